#include "report_settings.h"

#include "report_error.h"
#include "report_file.h"
#include "report_localization.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <string>

// The header holds the template's member definitions behind SI_IMPLEMENTATION.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

// Section and key names compare without regard to case; a write keeps every other section and
// key in its order.
struct ReportSettings::Ini {
    Ini() { ini.SetSpaces(false); }
    CSimpleIniA ini{true, false, false};
};

namespace {

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

ReportSettings::ReportSettings()
    : m_ini(std::make_unique<Ini>()) {}

ReportSettings::~ReportSettings() = default;

void ReportSettings::setFile(const QString& path) {
    auto read = std::make_unique<Ini>();
    const QFileInfo info(path);
    // A file that exists but cannot be read is an error, so that the next write never replaces
    // it with only the preferences changed in this run.
    if (info.isDir()) throw ReportError(ReportLocalization::text("settingsIsFolder").arg(Native(path)));
    if (info.exists()) {
        const QByteArray content = ReadWholeFile(path);
        if (read->ini.LoadData(content.constData(), size_t(content.size())) < 0)
            throw ReportError(ReportLocalization::text("settingsCannotLoad").arg(Native(path)));
    }
    m_ini = std::move(read);
    m_file = path;
}

QString ReportSettings::value(const QString& section, const QString& key, const QString& fallback) const {
    const char* value = m_ini->ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return value ? QString::fromUtf8(value) : fallback;
}

int ReportSettings::intValue(const QString& section, const QString& key, int fallback) const {
    // Only decimal digits after an optional sign count as a number.
    const QString text = value(section, key).trimmed();
    const QString digits = text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text;
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return fallback;
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok ? number : fallback;
}

void ReportSettings::setValue(const QString& section, const QString& key, const QString& value) {
    QString line = value;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    if (m_ini->ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(),
                            line.toUtf8().constData()) < 0)
        throw ReportError(ReportLocalization::text("settingsCannotSet").arg(Native(m_file), key, section));
    if (m_file.isEmpty()) return;
    std::string content;
    if (m_ini->ini.Save(content, false) < 0)
        throw ReportError(ReportLocalization::text("settingsCannotBuild").arg(Native(m_file)));
    WriteFileAtomically(m_file, QByteArray::fromStdString(content));
}
