#pragma once

#include "report_design.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QMimeData;

// Objects copied in the designer travel as a template text of their own: the page and the
// default font of the template they come from and one band holding them, where they stand
// relative to their bands. The same reader and writer as the template's serve them, so a copy
// pastes into any template of any designer window (through the system clipboard), and a text
// editor receives readable template XML.

// The MIME type of the copied objects; the clipboard holds the same text as plain text too.
inline constexpr char DesignObjectsMimeType[] = "application/x-tarvolin-report-objects";
// The folder of the template the objects were copied from, where their pictures lie.
inline constexpr char DesignObjectsFolderMimeType[] = "application/x-tarvolin-report-folder";

// The objects as a template text, in one band: those of several bands one band under the other,
// in the order the bands print, so that they keep the arrangement the page shows.
QByteArray ObjectsClipText(const ReportTemplate& report, const QList<ObjectRef>& objects);

// The objects of a template text (every object of every band, stacked as above), their pictures
// read beside `fileName`. Throws ReportError when the text is not a template.
QList<ReportObject> ObjectsFromClipText(const QByteArray& text, const QString& fileName);

// The clipboard's contents for the objects of a template in `folder`.
QMimeData* ObjectsMimeData(const ReportTemplate& report, const QList<ObjectRef>& objects,
                           const QString& folder);

// The template text the clipboard offers and the folder of its pictures (the given one when
// it names none); an empty text when it holds neither copied objects nor a template's text.
std::pair<QByteArray, QString> ClipTextOf(const QMimeData* data, const QString& folder);
