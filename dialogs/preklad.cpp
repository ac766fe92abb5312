#include "dialogs/preklad.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool NactiCeskyPreklad(QCoreApplication& aplikace) {
    auto* preklad = new QTranslator(&aplikace);
    if (!preklad->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete preklad;
        return false;
    }
    return QCoreApplication::installTranslator(preklad);
}
