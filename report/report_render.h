#pragma once

#include "report_layout.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QPainter;

// Draws prepared pages on any device: the preview's image, the printer, the PDF.

// Draws one page with the painter on a device of `dpi` dots per inch whose origin is the
// page's top left corner.
void RenderReportPage(QPainter& painter, const PreparedReport& report, int page, double dpi);

// Draws one object as the page would: the designer draws its objects with this.
void RenderReportItem(QPainter& painter, const PreparedItem& item, double dpi);

// One page as a white image of the given resolution.
QImage RenderReportPageImage(const PreparedReport& report, int page, double dpi);

// What the PDF's document information says.
struct PdfMetadata {
    QString title;
    QString author;
    QString producer;
    QString creator;
};

// The whole report as a PDF document with embedded fonts, so that its text can be searched and
// copied with the Czech letters.
QByteArray RenderReportPdf(const PreparedReport& report, const PdfMetadata& metadata);
