#pragma once

class QCoreApplication;

// Installs Qt's own Czech texts (the standard buttons "Ano", "Ne", "Zrušit", the context menus
// of the edits) so that every box reads in Czech whatever the language of the machine. The
// translator belongs to the application, as does a supplement with the Czech texts of the print
// dialog that Qt's translation lacks ("Strany", "Oboustranný tisk", "Rozšířené"). Returns false
// when Qt's translation file is missing; its texts then stay English and the program works on.
bool NactiCeskyPreklad(QCoreApplication& aplikace);
