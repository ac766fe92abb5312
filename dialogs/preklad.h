#pragma once

class QCoreApplication;

// Installs Qt's own Czech texts (the standard buttons "Ano", "Ne", "Zrušit", the context menus
// of the edits) so that every box reads in Czech whatever the language of the machine. The
// translator belongs to the application. Returns false when the translation file is missing;
// the texts then stay English and the program works on.
bool NactiCeskyPreklad(QCoreApplication& aplikace);
