#include "dialogs/preklad.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace {

// The texts of Qt's print dialog that Qt's Czech translation leaves in English. Qt looks them up
// under the class of the form or dialog that shows them; which class that is differs between Qt
// versions, so any of the print dialog's classes will do.
const QStringList KontextyTisku = {
    QStringLiteral("QPrintDialog"),           QStringLiteral("QPrintSettingsOutput"),
    QStringLiteral("QPrintPropertiesDialog"), QStringLiteral("QPrintPropertiesWidget"),
    QStringLiteral("QUnixPrintWidget"),       QStringLiteral("QPrintWidget"),
    QStringLiteral("QCupsJobWidget"),         QStringLiteral("QPageSetupWidget"),
};

const QHash<QString, QString>& TextyTisku() {
    static const QHash<QString, QString> texty = {
        {"Pages", "Strany"},
        {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated "
         "by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         "Zadejte strany nebo rozsahy stran oddělené čárkami. Rozsah se zadává dvěma čísly "
         "spojenými pomlčkou. Například 3,5-7,9 vytiskne strany 3, 5, 6, 7 a 9."},
        {"Double Sided Printing", "Oboustranný tisk"},
        {"Off", "Vypnuto"},
        {"Long side binding", "Vazba na delší straně"},
        {"Short side binding", "Vazba na kratší straně"},
        {"Advanced", "Rozšířené"},
        {"There are conflicts in some options. Please fix them.",
         "Některá nastavení si odporují. Opravte je, prosím."},
        {"Invalid Pages Definition", "Chybné zadání stran"},
        {"%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to "
         "define ranges and make sure ranges do not intersect with each other.",
         "%1 nemá správný tvar. Strany a rozsahy oddělte čárkou „,“, rozsah zadejte pomlčkou „-“ a "
         "dbejte, aby se rozsahy nepřekrývaly."},
        {"Duplex Settings Conflicts", "Rozpor v nastavení oboustranného tisku"},
        {"There are conflicts in duplex settings. Do you want to fix them?",
         "Nastavení oboustranného tisku si odporuje. Chcete ho opravit?"},
        {"Page Setup Conflicts", "Rozpor ve vzhledu stránky"},
        {"There are conflicts in page setup options. Do you want to fix them?",
         "Nastavení vzhledu stránky si odporuje. Chcete ho opravit?"},
        {"Advanced Option Conflicts", "Rozpor v rozšířeném nastavení"},
        {"There are conflicts in some advanced options. Do you want to fix them?",
         "Některá rozšířená nastavení si odporují. Chcete je opravit?"},
        {"Banner page at start", "Úvodní stránka na začátku"},
        {"Banner page at end", "Úvodní stránka na konci"},
    };
    return texty;
}

// The kinds of files in the type column of the file dialogs (the export to PDF among them): Qt
// names them under a class its Czech translation does not know yet.
const QHash<QString, QString>& TextySouboru() {
    static const QHash<QString, QString> texty = {
        {"Folder", "Složka"},     {"File", "Soubor"},
        {"%1 File", "Soubor %1"}, {"Drive", "Disková jednotka"},
        {"Unknown", "Neznámý"},   {"Shortcut", "Zástupce"},
        {"Alias", "Alias"},
    };
    return texty;
}

// Consulted before Qt's own translation, it answers only for the texts above and leaves every
// other text to Qt.
class DoplnekTisku : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* kontext, const char* text, const char*, int) const override {
        if (!kontext || !text) return {};
        const QLatin1String trida(kontext);
        if (trida == QLatin1String("QAbstractFileIconProvider"))
            return TextySouboru().value(QString::fromUtf8(text));
        if (!KontextyTisku.contains(trida)) return {};
        return TextyTisku().value(QString::fromUtf8(text));
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool NactiCeskyPreklad(QCoreApplication& aplikace) {
    auto* preklad = new QTranslator(&aplikace);
    const bool nacteno =
        preklad->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(preklad);
    if (!nacteno) delete preklad;
    // Installed last, so asked first.
    QCoreApplication::installTranslator(new DoplnekTisku(&aplikace));
    return nacteno;
}
