#include "report_design_clipboard.h"

#include "report_error.h"

#include <QDir>
#include <QMimeData>
#include <algorithm>

QByteArray ObjectsClipText(const ReportTemplate& report, const QList<ObjectRef>& objects) {
    ReportTemplate clip;
    clip.pageSize = report.pageSize;
    clip.margins = report.margins;
    clip.font = report.font;
    ReportBand band;
    band.kind = ReportBand::Kind::Summary;
    band.name = QLatin1String(BandKindName(band.kind));
    for (const ObjectRef& r : objects) {
        ReportObject o = report.bands[r.band].objects[r.object];
        o.comments.clear();
        o.gapBefore = false;
        band.height = std::max(band.height, o.geometry.bottom());
        band.objects.append(o);
    }
    clip.bands.append(band);
    return WriteReportTemplate(clip);
}

QList<ReportObject> ObjectsFromClipText(const QByteArray& text, const QString& fileName) {
    const auto clip = ParseReportTemplate(text, fileName);
    QList<ReportObject> objects;
    for (const ReportBand& band : clip->bands) objects.append(band.objects);
    return objects;
}

QList<ObjectRef> PasteObjects(ReportTemplate& report, int band, QList<ReportObject> objects) {
    QList<ObjectRef> pasted;
    if (band < 0 || band >= report.bands.size()) return pasted;
    ReportBand& target = report.bands[band];
    for (ReportObject& o : objects) {
        o.name = UniqueObjectName(report, o.name);
        o.comments.clear();
        o.gapBefore = false;
        target.height = std::max(target.height, o.geometry.height());
        o.geometry = KeepInside(o.geometry, BandArea(report, band));
        // A copy pasted where it was copied from would hide the original.
        for (int step = 0; step < 50; ++step) {
            const bool taken =
                std::any_of(target.objects.begin(), target.objects.end(), [&](const ReportObject& other) {
                    return other.geometry.topLeft() == o.geometry.topLeft();
                });
            if (!taken) break;
            const QRectF moved = KeepInside(o.geometry.translated(2, 2), BandArea(report, band));
            if (moved == o.geometry) break;
            o.geometry = moved;
        }
        target.objects.append(o);
        pasted.append({band, int(target.objects.size()) - 1});
    }
    return pasted;
}

QMimeData* ObjectsMimeData(const ReportTemplate& report, const QList<ObjectRef>& objects,
                           const QString& folder) {
    const QByteArray text = ObjectsClipText(report, objects);
    auto* data = new QMimeData;
    data->setData(QLatin1String(DesignObjectsMimeType), text);
    data->setData(QLatin1String(DesignObjectsFolderMimeType), QDir(folder).absolutePath().toUtf8());
    data->setText(QString::fromUtf8(text));
    return data;
}

std::pair<QByteArray, QString> ClipTextOf(const QMimeData* data, const QString& folder) {
    if (!data) return {};
    if (data->hasFormat(QLatin1String(DesignObjectsMimeType))) {
        const QString from = QString::fromUtf8(data->data(QLatin1String(DesignObjectsFolderMimeType)));
        return {data->data(QLatin1String(DesignObjectsMimeType)), from.isEmpty() ? folder : from};
    }
    // A template's text copied from an editor (or from the designer's own text tab).
    const QString text = data->text();
    const QString start = text.trimmed();
    // As it stands, so that an error counts its lines as the user sees them.
    if (start.startsWith(QLatin1String("<?xml")) || start.startsWith(QLatin1String("<report")))
        return {text.toUtf8(), folder};
    return {};
}
