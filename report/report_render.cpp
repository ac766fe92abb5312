#include "report_render.h"

#include "report_error.h"
#include "report_localization.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The dots of `mm` millimetres on a device of `dpi`.
double Dots(double mm, double dpi) {
    return mm * dpi / 25.4;
}

QRectF DotsRect(const QRectF& mm, double dpi) {
    return QRectF(Dots(mm.x(), dpi), Dots(mm.y(), dpi), Dots(mm.width(), dpi), Dots(mm.height(), dpi));
}

QPen Pen(const QColor& color, double widthMm, double dpi) {
    QPen pen(color);
    pen.setWidthF(std::max(Dots(widthMm, dpi), 0.5));
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void DrawFrame(QPainter& p, const QRectF& box, int sides, const QPen& pen) {
    if (!sides) return;
    p.setPen(pen);
    if (sides & ReportObject::Left) p.drawLine(box.topLeft(), box.bottomLeft());
    if (sides & ReportObject::Top) p.drawLine(box.topLeft(), box.topRight());
    if (sides & ReportObject::Right) p.drawLine(box.topRight(), box.bottomRight());
    if (sides & ReportObject::Bottom) p.drawLine(box.bottomLeft(), box.bottomRight());
}

void DrawText(QPainter& p, const PreparedItem& item, double dpi) {
    const ReportObject& o = *item.object;
    const QRectF box = DotsRect(item.rect, dpi);
    if (o.fill.isValid()) p.fillRect(box, o.fill);
    if (!item.lines.isEmpty()) {
        const double spacing = ReportTextMetrics::lineSpacing(item.font);
        const double ascent = ReportTextMetrics::ascent(item.font);
        // Only the lines in view of the box are measured and drawn.
        const TextLinesInView view = LinesInView(item);
        QList<double> widths(item.lines.size(), 0.0);
        bool tooWide = false;
        for (qsizetype i = view.first; i <= view.last; ++i) {
            widths[i] = ReportTextMetrics::width(item.font, item.lines[i]);
            tooWide = tooWide || widths[i] > item.rect.width() - 2 * o.padding + 0.01;
        }
        // Text that does not fit stays inside its object instead of running over its neighbours.
        const bool clip = tooWide || view.overflows;
        p.save();
        if (clip) p.setClipRect(box);
        p.setFont(ReportTextMetrics::font(item.font));
        p.setPen(o.color);
        for (qsizetype i = view.first; i <= view.last; ++i) {
            const QString& line = item.lines[i];
            if (line.isEmpty()) continue;
            // Lines wholly outside a clipped box would be laid out only to be thrown away.
            const double lineTop = view.top + i * spacing;
            if (clip && (lineTop + spacing < item.rect.top() || lineTop > item.rect.bottom())) continue;
            double x = item.rect.left() + o.padding;
            if (o.alignment & Qt::AlignRight) x = item.rect.right() - o.padding - widths[i];
            if (o.alignment & Qt::AlignHCenter) x = item.rect.left() + (item.rect.width() - widths[i]) / 2;
            p.drawText(QPointF(Dots(x, dpi), Dots(lineTop + ascent, dpi)), line);
        }
        p.restore();
    }
    DrawFrame(p, box, o.frameSides & ~item.openSides, Pen(o.frameColor, o.frameWidth, dpi));
}

void DrawQr(QPainter& p, const PreparedItem& item, double dpi) {
    if (item.qrWidth <= 0) return;
    // The symbol fills the object's square with a quiet zone of four modules on each side.
    const double side = Dots(std::min(item.rect.width(), item.rect.height()), dpi);
    const int modules = item.qrWidth + 8;
    const double module = side / modules;
    const QPointF origin = DotsRect(item.rect, dpi).topLeft();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRectF(origin, QSizeF(side, side)), Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Edges on whole dots keep the modules of a raster image equal and without seams.
    const auto edge = [&](int i) { return std::round(i * module); };
    for (int y = 0; y < item.qrWidth; ++y) {
        int x = 0;
        while (x < item.qrWidth) {
            if (!item.qrModules.testBit(y * item.qrWidth + x)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < item.qrWidth && item.qrModules.testBit(y * item.qrWidth + end)) ++end;
            p.drawRect(QRectF(origin.x() + edge(x + 4), origin.y() + edge(y + 4), edge(end + 4) - edge(x + 4),
                              edge(y + 5) - edge(y + 4)));
            x = end;
        }
    }
    p.restore();
}

} // namespace

void RenderReportItem(QPainter& p, const PreparedItem& item, double dpi) {
    const ReportObject& o = *item.object;
    switch (o.kind) {
    case ReportObject::Kind::Text:
        DrawText(p, item, dpi);
        break;
    case ReportObject::Kind::Line:
        p.setPen(Pen(o.color, o.lineWidth, dpi));
        p.drawLine(QPointF(Dots(item.rect.left(), dpi), Dots(item.rect.top(), dpi)),
                   QPointF(Dots(item.rect.right(), dpi), Dots(item.rect.bottom(), dpi)));
        break;
    case ReportObject::Kind::Rect:
        // A frame cut by a page break stays open where it continues.
        if (item.openSides) {
            if (o.fill.isValid()) p.fillRect(DotsRect(item.rect, dpi), o.fill);
            if (o.lineWidth > 0)
                DrawFrame(
                    p, DotsRect(item.rect, dpi),
                    (ReportObject::Left | ReportObject::Top | ReportObject::Right | ReportObject::Bottom) &
                        ~item.openSides,
                    Pen(o.color, o.lineWidth, dpi));
            break;
        }
        p.setPen(o.lineWidth > 0 ? Pen(o.color, o.lineWidth, dpi) : QPen(Qt::NoPen));
        p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
        p.drawRect(DotsRect(item.rect, dpi));
        p.setBrush(Qt::NoBrush);
        break;
    case ReportObject::Kind::Picture: {
        // Decoded once when the template was read, shared by every object and page that shows it.
        const QImage& image = o.picture;
        if (image.isNull()) break;
        const QRectF box = DotsRect(item.rect, dpi);
        QSizeF size = image.size();
        size.scale(box.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(box.topLeft(), size), image);
        break;
    }
    case ReportObject::Kind::QrCode:
        DrawQr(p, item, dpi);
        break;
    }
}

namespace {

// A text of the document information as UTF-16 in hexadecimal, which needs no escaping.
QByteArray PdfText(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// QPdfWriter sets only the title and the creator of the document information and names
// itself the producer; the information object is written anew with all four, and the
// cross-reference table is moved by the difference in length.
QByteArray WithMetadata(const QByteArray& pdf, const PdfMetadata& m) {
    const QByteArray start = "\n1 0 obj\n";
    const qsizetype objStart = pdf.indexOf(start);
    const qsizetype objEnd = objStart < 0 ? -1 : pdf.indexOf("endobj\n", objStart);
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    if (objStart < 0 || objEnd < 0 || xref < objEnd || startxref < xref) return pdf;
    const QByteArray old = pdf.mid(objStart + 1, objEnd - objStart - 1);
    static const QRegularExpression datum(QStringLiteral("/CreationDate \\((D:[0-9Z+\\-']*)\\)"));
    const QRegularExpressionMatch match = datum.match(QString::fromLatin1(old));
    QByteArray info = "1 0 obj\n<<\n";
    info += "/Title " + PdfText(m.title) + "\n";
    info += "/Author " + PdfText(m.author) + "\n";
    info += "/Creator " + PdfText(m.creator) + "\n";
    info += "/Producer " + PdfText(m.producer) + "\n";
    if (match.hasMatch()) info += "/CreationDate (" + match.captured(1).toLatin1() + ")\n";
    info += ">>\n";
    const qsizetype delta = info.size() - old.size();
    QByteArray out = pdf.left(objStart + 1) + info + pdf.mid(objEnd, xref - objEnd);
    // The table: "xref", "0 N", then one line of 20 bytes per object.
    const QList<QByteArray> lines = pdf.mid(xref + 1, startxref - xref - 2).split('\n');
    QByteArray table;
    for (const QByteArray& line : lines) {
        if (line.size() >= 18 && line.at(10) == ' ' && line.endsWith(" n ")) {
            qsizetype offset = line.left(10).toLongLong();
            if (offset > objStart + 1) offset += delta;
            table += QByteArray::number(offset).rightJustified(10, '0') + line.mid(10) + '\n';
        } else {
            table += line + '\n';
        }
    }
    table.chop(1);
    out += '\n' + table + '\n';
    const qsizetype oldXref = pdf.mid(startxref + 10).trimmed().split('\n').first().trimmed().toLongLong();
    out += "startxref\n" + QByteArray::number(oldXref + delta) + "\n%%EOF\n";
    return out;
}

} // namespace

void RenderReportPage(QPainter& painter, const PreparedReport& report, int page, double dpi) {
    if (page < 0 || page >= report.pages.size()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(report.scale, report.scale);
    for (const PreparedItem& item : report.pages[page].items) RenderReportItem(painter, item, dpi);
    painter.restore();
}

QImage RenderReportPageImage(const PreparedReport& report, int page, double dpi) {
    // A large page at a high zoom would take gigabytes; it is shown at the resolution that
    // keeps its image within bounds instead.
    constexpr double MaxPixels = 32.0 * 1024 * 1024;
    const double area = Dots(report.pageSize.width(), dpi) * Dots(report.pageSize.height(), dpi);
    // (A little below the bound, so that rounding to whole dots stays within it.)
    if (!(area <= MaxPixels)) dpi = area > 0 ? dpi * std::sqrt(MaxPixels / area) * 0.999 : 96;
    const QSize size(qRound(Dots(report.pageSize.width(), dpi)), qRound(Dots(report.pageSize.height(), dpi)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // At a screen's few dots per inch a font comes in whole pixel sizes, up to a tenth wider or
    // narrower than the layout measured it, so that right-aligned text would run over its box.
    // The page is drawn at the resolution of the PDF, whose fonts keep their measured widths,
    // and scaled down to the image.
    constexpr double drawnDpi = 1200;
    const auto setDpi = [&image](double value) {
        image.setDotsPerMeterX(qRound(value / 0.0254));
        image.setDotsPerMeterY(qRound(value / 0.0254));
    };
    setDpi(drawnDpi);
    {
        QPainter painter(&image);
        painter.scale(dpi / drawnDpi, dpi / drawnDpi);
        RenderReportPage(painter, report, page, drawnDpi);
    }
    setDpi(dpi);
    return image;
}

QByteArray RenderReportPdf(const PreparedReport& report, const PdfMetadata& metadata) {
    constexpr int dpi = 1200;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(report.pageSize, QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(metadata.title);
        writer.setCreator(metadata.creator);
        QPainter painter;
        if (!painter.begin(&writer)) throw ReportError(ReportLocalization::text("pdfCannotCreate"));
        for (int i = 0; i < report.pages.size(); ++i) {
            if (i > 0) writer.newPage();
            RenderReportPage(painter, report, i, dpi);
        }
        painter.end();
    }
    return WithMetadata(buffer.data(), metadata);
}
