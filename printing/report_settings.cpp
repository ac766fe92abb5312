#include "printing/report_settings.h"

#include "invoice/soubory.h"

#include <QFileInfo>

// Debian's SimpleIni keeps its template bodies behind SI_IMPLEMENTATION; they are templates,
// so another unit of the program may define it as well.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace {

void Load(CSimpleIniA& ini, const QByteArray& text) {
    ini.SetUnicode(true);
    ini.LoadData(text.constData(), size_t(text.size()));
}

} // namespace

void ReportSettings::setFile(const QString& path) {
    m_file = path;
    m_text.clear();
    if (!path.isEmpty() && QFileInfo(path).isFile()) m_text = PrectiSoubor(path);
}

QString ReportSettings::value(const QString& section, const QString& key, const QString& fallback) const {
    CSimpleIniA ini;
    Load(ini, m_text);
    const char* v = ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    return v ? QString::fromUtf8(v) : fallback;
}

int ReportSettings::intValue(const QString& section, const QString& key, int fallback) const {
    bool ok = false;
    const int v = value(section, key).toInt(&ok);
    return ok ? v : fallback;
}

void ReportSettings::setValue(const QString& section, const QString& key, const QString& value) {
    CSimpleIniA ini;
    Load(ini, m_text);
    ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), value.toUtf8().constData());
    std::string text;
    ini.Save(text, false);
    const QByteArray bytes = QByteArray::fromStdString(text);
    if (!m_file.isEmpty()) ZapisSouborAtomicky(m_file, bytes);
    m_text = bytes;
}
