#include "report_localization.h"

#include "report_error.h"
#include "report_file.h"
#include "report_template.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

namespace {

const QHash<QString, QString>& BuiltIn() {
    static const QHash<QString, QString> texts = {
        {"previewTitle", "Náhled"},
        {"print", "Tisk"},
        {"exportPdf", "Export do PDF"},
        {"pageSetup", "Vzhled stránky"},
        {"firstPage", "První stránka"},
        {"previousPage", "Předchozí stránka"},
        {"nextPage", "Další stránka"},
        {"lastPage", "Poslední stránka"},
        {"zoom", "Lupa"},
        {"zoomWholePage", "Celá stránka"},
        {"zoomPageWidth", "Šířka stránky"},
        {"close", "Zavřít"},
        {"pageOf", "Stránka %1 z %2"},
        {"pdfTitle", "Export do PDF"},
        {"pdfFilter", "Dokument PDF (*.pdf)"},
        {"overwrite", "Soubor „%1“ již existuje. Chcete ho přepsat?"},
        {"noPages", "Sestava nemá žádnou stránku."},
        {"printHint", "Vytisknout sestavu na tiskárně"},
        {"exportPdfHint", "Uložit sestavu jako dokument PDF"},
        {"pageSetupHint", "Nastavit papír a okraje stránky"},
        {"pageHint", "Číslo zobrazené stránky"},
        {"zoomHint", "Zvětšení stránky (také Ctrl a kolečko myši)"},
        {"closeHint", "Zavřít náhled"},
        {"designerTitle", "Návrh předlohy"},
        {"designerSave", "Uložit"},
        {"designerRefresh", "Obnovit náhled"},
        {"designerSource", "Zdrojový text"},
        {"designerPreview", "Náhled"},
        {"designerError", "Předlohu nelze zobrazit:"},
        {"designerErrorLine", "Chyba je na řádku %1 textu předlohy."},
        {"designerModified", "změněno"},
        {"designerSaveChanges", "Předloha byla změněna. Chcete změny uložit?"},
        {"designerCannotSave", "Předlohu nelze uložit, protože ji nelze načíst:\n%1"},
        {"designerSaveAnyway",
         "Předlohu nelze připravit s daty této tiskové úlohy:\n%1\n\nChcete ji přesto uložit?"},
        {"yes", "&Ano"},
        {"no", "&Ne"},
        {"cancel", "Zrušit"},
        {"designerCopy", "Kopírovat"},
        {"designerCut", "Vyjmout"},
        {"designerPaste", "Vložit"},
        {"designerSelectAll", "Vybrat vše"},
        {"designerNothingToPaste", "Schránka neobsahuje objekty předlohy."},
        {"designerCannotPaste", "Objekty ze schránky nelze vložit:\n%1"},
        {"designerSourceError", "Text předlohy nelze načíst, chyba je na řádku %1:\n%2"},
        {"designerNoTemplate", "Návrh předlohy nelze otevřít: tisková sestava nemá načtenou předlohu."},
        {"designerNotUtf8", "Předlohu tisku „%1“ nelze upravit: není v kódování UTF-8."},
        {"designerCannotPrepare", "Náhled předlohy „%1“ nelze připravit."},
        {"templateCannotLoad", "Předlohu tisku „%1“ nelze načíst: %2."},
        {"templateLine", "(řádek %1)"},
        {"xmlExpected", "očekává se %1, ale je tam %2"},
        {"xmlOr", "nebo"},
        {"xmlUnexpected", "nečekaný znak %1"},
        {"xmlLetter", "písmeno"},
        {"xmlDigit", "číslice"},
        {"xmlSpace", "mezera"},
        {"xmlBadCharacter", "nepovolený znak"},
        {"xmlTagMismatch", "koncová značka neodpovídá počáteční"},
        {"xmlPrematureEnd", "text končí dřív, než se uzavřou všechny prvky"},
        {"xmlExtraContent", "za koncem prvku <report> následuje další obsah"},
        {"xmlStartTagExpected", "chybí počáteční značka prvku"},
        {"xmlBadReference", "chybný odkaz na znak"},
        {"xmlEncoding", "text není v kódování UTF-8"},
        {"xmlCdataEnd", "posloupnost „]]>“ nesmí stát v textu"},
        {"xmlUnknownEntity", "neznámá entita „&%1;“ (znak & se píše &amp;)"},
        {"xmlAttributeTwice", "atribut „%1“ je uveden dvakrát"},
        {"xmlUnknownPrefix", "neznámá předpona jména „%1“"},
        {"xmlNotWellFormed", "text není správně zapsané XML"},
        {"designerPage", "Stránka"},
        {"designerUndo", "Zpět"},
        {"designerRedo", "Znovu"},
        {"designerAddText", "Text"},
        {"designerAddLine", "Čára"},
        {"designerAddRect", "Obdélník"},
        {"designerAddPicture", "Obrázek"},
        {"designerAddQr", "QR kód"},
        {"designerDelete", "Odstranit"},
        {"designerDuplicate", "Duplikovat"},
        {"designerFront", "Do popředí"},
        {"designerBack", "Do pozadí"},
        {"designerAlignLeft", "Vlevo"},
        {"designerAlignRight", "Vpravo"},
        {"designerAlignTop", "Nahoru"},
        {"designerAlignBottom", "Dolů"},
        {"designerAlignCenter", "Na střed"},
        {"designerSameWidth", "Stejná šířka"},
        {"designerSameHeight", "Stejná výška"},
        {"designerZoomReal", "100 %"},
        {"designerSnap", "Mřížka"},
        {"designerMove", "Posun"},
        {"designerBandHeight", "Výška pásu"},
        {"designerObject", "Objekt"},
        {"designerName", "Název"},
        {"designerNameTaken", "Objekt se jménem „%1“ už v předloze je."},
        {"designerX", "X (mm)"},
        {"designerY", "Y (mm)"},
        {"designerWidth", "Šířka (mm)"},
        {"designerHeight", "Výška (mm)"},
        {"designerContent", "Text"},
        {"designerFontFamily", "Písmo"},
        {"designerFontSize", "Velikost písma"},
        {"designerBold", "Tučné"},
        {"designerItalic", "Kurzíva"},
        {"designerUnderline", "Podtržené"},
        {"designerColor", "Barva"},
        {"designerAlignment", "Zarovnání"},
        {"designerVerticalAlignment", "Svislé zarovnání"},
        {"designerWrap", "Zalamovat"},
        {"designerGrow", "Roste"},
        {"designerShrink", "Zmenšit"},
        {"designerMinimumSize", "Nejmenší písmo"},
        {"designerShrinkAlike", "Celý sloupec v jedné velikosti"},
        {"designerPadding", "Odsazení (mm)"},
        {"designerFrame", "Rámeček"},
        {"designerFrameLeft", "Vlevo"},
        {"designerFrameTop", "Nahoře"},
        {"designerFrameRight", "Vpravo"},
        {"designerFrameBottom", "Dole"},
        {"designerFrameWidth", "Šířka čáry (mm)"},
        {"designerFrameColor", "Barva rámečku"},
        {"designerChooseColor", "Vybrat barvu"},
        {"designerFill", "Výplň"},
        {"designerFormat", "Formát zobrazení"},
        {"designerVisible", "Podmínka viditelnosti"},
        {"designerBand", "Pás"},
        {"designerCondition", "Podmínka řádku"},
        {"designerFields", "Proměnné a pole (dvojklik nebo přetažení vloží)"},
        {"designerBadColor", "Neznámá barva „%1“."},
        {"designerCannotChange", "Změnu nelze provést:\n%1"},
        {"designerInsert", "Vložení"},
        {"designerAdd", "Přidání objektu"},
        {"designerNewText", "Text"},
        {"designerPictureFilter", "Obrázky (*.png *.jpg *.jpeg)"},
        {"designerBadPicture", "Soubor „%1“ není obrázek PNG ani JPEG."},
        {"designerBandKind", "Druh pásu"},
        {"designerBandTitle", "Titulek sestavy"},
        {"designerBandPageHeader", "Záhlaví stránky"},
        {"designerBandHeader", "Záhlaví dat"},
        {"designerBandData", "Data"},
        {"designerBandFooter", "Zápatí dat"},
        {"designerBandSummary", "Souhrn"},
        {"designerBandPageFooter", "Zápatí stránky"},
    };
    return texts;
}

struct State {
    QString language = QStringLiteral("Czech");
    QHash<QString, QString> texts;
};

State& Current() {
    static State state;
    return state;
}

} // namespace

namespace ReportLocalization {

bool load(const QString& path) {
    if (!QFileInfo(path).isFile()) return false;
    const QByteArray bytes = ReadWholeFile(path);
    const auto chyba = [&](const QString& what) {
        return ReportError(
            QString("Soubor lokalizace „%1“ nelze načíst: %2").arg(QDir::toNativeSeparators(path), what));
    };
    QXmlStreamReader xml(bytes);
    State state;
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("localization"))
        throw chyba("nezačíná prvkem <localization>.");
    state.language = xml.attributes().value(QLatin1String("language")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("text"))
            throw chyba(
                QString("neznámý prvek <%1> na řádku %2.").arg(xml.name().toString()).arg(xml.lineNumber()));
        const QString id = xml.attributes().value(QLatin1String("id")).toString();
        if (id.isEmpty()) throw chyba(QString("text bez atributu „id“ na řádku %1.").arg(xml.lineNumber()));
        state.texts.insert(id, xml.readElementText());
    }
    if (xml.hasError())
        throw chyba(QString("%1 (řádek %2).").arg(XmlProblem(xml.error(), xml.errorString())).arg(xml.lineNumber()));
    Current() = state;
    return true;
}

void reset() {
    Current() = State{};
}

QString language() {
    return Current().language;
}

QString text(const char* id) {
    const QString key = QString::fromLatin1(id);
    const State& s = Current();
    auto it = s.texts.find(key);
    if (it != s.texts.end()) return *it;
    return BuiltIn().value(key, key);
}

} // namespace ReportLocalization
