#pragma once

#include <QString>
#include <QStringList>

// The texts of the report preview (and of its dialogs) in the user's language. Built-in Czech
// texts serve until a localisation file is loaded, and for every text a file leaves out.
namespace ReportLocalization {

// Loads a file ("Lokalizace/Czech.xml", "Lokalizace/Slovak.xml"); returns false and keeps
// the texts when there is no such file. Throws ReportError naming the file when it does not parse.
bool load(const QString& path);
// Back to the built-in Czech texts.
void reset();
// The language the loaded file names ("Czech" for the built-in texts).
QString language();
// The text of an identifier such as "print"; an unknown identifier comes back as itself.
QString text(const char* id);
// The identifiers of the built-in texts, for checking a localisation file against them.
QStringList builtInIds();

} // namespace ReportLocalization
