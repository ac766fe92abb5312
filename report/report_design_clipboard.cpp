#include "report_design_clipboard.h"

#include "report_error.h"

#include <QDir>
#include <QMimeData>
#include <algorithm>

namespace {

// The objects with their bands stacked in the order they print, each band as high as it is (or
// as its objects reach), starting at the top of the first band that holds one of them.
QList<ReportObject> Stacked(const ReportTemplate& report, const QList<ObjectRef>& objects) {
    QList<ObjectRef> order = objects;
    // In each band in the order of its list, which is the order they are drawn in.
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    std::stable_sort(order.begin(), order.end(), [&](const ObjectRef& a, const ObjectRef& b) {
        return report.bands[a.band].kind < report.bands[b.band].kind;
    });
    QList<ReportObject> stacked;
    double top = 0, below = 0;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const ReportBand& band = report.bands[order[i].band];
        if (i > 0 && order[i].band != order[i - 1].band) top = below;
        ReportObject o = band.objects[order[i].object];
        o.comments.clear();
        o.gapBefore = false;
        o.geometry = TidyGeometry(o.geometry.translated(0, top), o.geometry);
        below = std::max({below, top + band.height, o.geometry.normalized().bottom()});
        stacked.append(o);
    }
    return stacked;
}

} // namespace

QByteArray ObjectsClipText(const ReportTemplate& report, const QList<ObjectRef>& objects) {
    ReportTemplate clip;
    clip.pageSize = report.pageSize;
    clip.margins = report.margins;
    clip.font = report.font;
    ReportBand band;
    band.kind = ReportBand::Kind::Summary;
    band.name = QLatin1String(BandKindName(band.kind));
    band.objects = Stacked(report, objects);
    for (const ReportObject& o : band.objects)
        band.height = std::max(band.height, o.geometry.normalized().bottom());
    clip.bands.append(band);
    return WriteReportTemplate(clip);
}

QList<ReportObject> ObjectsFromClipText(const QByteArray& text, const QString& fileName) {
    const auto clip = ParseReportTemplate(text, fileName);
    QList<ObjectRef> all;
    for (int b = 0; b < clip->bands.size(); ++b)
        for (int o = 0; o < clip->bands[b].objects.size(); ++o) all.append({b, o});
    return Stacked(*clip, all);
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
