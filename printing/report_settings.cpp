/*
 * Reads and writes report settings through a SouborNastaveni. The settings start with an empty
 * path until setFile opens a named file, and each written value is saved at once only when a file
 * has been named. setFile replaces the previous settings object.
 */
#include "printing/report_settings.h"

#include "app/nastaveni.h"

ReportSettings::ReportSettings()
    : m_ini(std::make_unique<SouborNastaveni>(QString())) {}

ReportSettings::~ReportSettings() = default;

void ReportSettings::setFile(const QString& path) {
    m_ini = std::make_unique<SouborNastaveni>(path);
    m_file = path;
}

QString ReportSettings::value(const QString& section, const QString& key, const QString& fallback) const {
    return m_ini->CtiText(section, key, fallback);
}

int ReportSettings::intValue(const QString& section, const QString& key, int fallback) const {
    return m_ini->CtiCislo(section, key, fallback);
}

void ReportSettings::setValue(const QString& section, const QString& key, const QString& value) {
    m_ini->ZapisText(section, key, value);
    // Without a named file, writes stay in memory only.
    if (!m_file.isEmpty()) m_ini->Uloz();
}
