#pragma once

#include <QString>
#include <memory>

// The engine's own preferences (the preview's last zoom and the like), kept in an INI
// file that the program names ("FastReport.ini" in the program folder). Without a file the
// preferences live only while the program runs.
class ReportSettings {
public:
    ReportSettings();
    ~ReportSettings();

    // Reads the file when it exists; a missing file is an empty set of preferences.
    void setFile(const QString& path);
    QString file() const { return m_file; }

    QString value(const QString& section, const QString& key, const QString& fallback = QString()) const;
    // Changes a preference and writes the whole file at once (throws ReportError when it cannot).
    void setValue(const QString& section, const QString& key, const QString& value);

    int intValue(const QString& section, const QString& key, int fallback) const;

private:
    QString m_file;
    struct Ini;
    std::unique_ptr<Ini> m_ini;
};
