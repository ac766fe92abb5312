/*
 * Supplies the user-facing texts of the report preview, designer and error messages, looked up by
 * a short identifier. A fixed built-in table provides every text, and one process-wide State holds
 * the language name and the texts read from a localisation XML file. `load` parses a file into a
 * fresh State and swaps it in only after the whole file has been read, while `reset` puts back the
 * empty State. `text` looks in the loaded texts first, then in the built-in table, then falls back
 * to the identifier itself. Many texts carry %1, %2… placeholders that callers fill with
 * QString::arg, so a localisation file must keep the same placeholders.
 */
#include "report_localization.h"

#include "report_error.h"
#include "report_file.h"
#include "report_template.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

namespace {

// Built on the first call and never changed after it, because it is a function-local static. The
// reference it returns stays valid for the rest of the program. It backs every lookup that the
// loaded file does not cover, and its keys are the list that `builtInIds` hands out for checking
// files.
const QHash<QString, QString>& BuiltIn() {
    // Each value is the Czech text for its key; the %N markers are positional arguments that the
    // calling code fills in order.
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
        {"xmlHalfCharacter", "text obsahuje neúplný znak (samotnou polovinu dvojice UTF-16)"},
        {"xmlNotWellFormed", "text není správně zapsané XML"},
        {"tplDataOnly", "datovou sadu a podmínku řádku má jen pás „%1“"},
        {"tplBadBool", "atribut „%1“ má být true nebo false, ne „%2“"},
        {"tplHeaderNeedsData", "pás „%1“ potřebuje pás „%2“"},
        {"tplMinSize", "atribut „min-size“ nesmí být menší než %1"},
        {"tplBandTwice", "pás „%1“ je v předloze dvakrát"},
        {"tplBadNumber", "atribut „%1“ není platné číslo: „%2“"},
        {"tplQrSize", "QR symbol musí mít aspoň %1 × %1 mm"},
        {"tplNoDataset", "datový pás nemá atribut „dataset“"},
        {"tplPageTwice", "prvek <page> je uveden dvakrát"},
        {"tplFontTwice", "prvek <font> je uveden dvakrát"},
        {"tplBadPicture", "obrázek „%1“ nelze přečíst: %2"},
        {"tplMargins", "okraje jsou větší než stránka"},
        {"tplBadValign", "neznámé svislé zarovnání „%1“"},
        {"tplBadFormat", "neznámý formát zobrazení „%1“"},
        {"tplNoPictureFile", "obrázek nemá atribut „file“"},
        {"tplBadSide", "neznámá strana rámečku „%1“"},
        {"tplBadObjectKind", "neznámý druh objektu <%1>"},
        {"tplNoReport", "nezačíná prvkem <report>"},
        {"tplBadOrientation", "neznámá orientace „%1“"},
        {"tplBadBandKind", "neznámý druh pásu „%1“"},
        {"tplBadAlign", "neznámé zarovnání „%1“"},
        {"tplUnknownAttribute", "neznámý atribut „%1“"},
        {"tplUnexpectedElement", "nečekaný prvek <%1>"},
        {"tplUnknownElement", "neznámý prvek <%1>"},
        {"tplUnexpectedText", "nečekaný text „%1“"},
        {"tplBadColor", "neznámá barva „%1“"},
        {"tplExpression", "výraz „%1“: %2"},
        {"tplDefaultFont", "výchozí písmo"},
        {"tplVariableNamed", "proměnná „%1“"},
        {"tplUnexpectedTextPlain", "nečekaný text"},
        {"tplNoName", "chybí jméno"},
        {"tplObject", "objekt „%1“"},
        {"tplUnnamedObject", "%1. objekt pásu „%2“"},
        {"tplElement", "prvek <%1>"},
        {"tplVariable", "proměnná"},
        {"tplBand", "pás „%1“"},
        {"tplTemplate", "předloha"},
        {"tplPage", "stránka"},
        {"tplTooLarge", "atribut „%1“ nesmí být větší než %2: „%3“"},
        {"tplFontTooSmall", "velikost písma musí být aspoň %1 bod"},
        {"tplTooManyObjects", "pás má víc než %1 objektů"},
        {"tplPictureTooLarge", "obrázek „%1“ je větší než %2 MB"},
        {"tplPictureNotFile", "obrázek „%1“ není soubor"},
        {"tplPictureNotImage", "soubor „%1“ není obrázek PNG ani JPEG"},
        {"tplPictureTooManyPixels", "obrázek „%1“ má %2 × %3 bodů, víc než %4 milionů"},
        {"tplPicturesTooLarge", "obrázky předlohy mají dohromady víc než %1 MB"},
        {"tplPicturesTooManyPixels", "obrázky předlohy mají dohromady víc než %1 milionů bodů"},
        {"tplTextTooLarge", "text předlohy má víc než %1 MB"},
        {"tplExpressionsTooLong", "výrazy předlohy mají dohromady víc než %1 čísel, jmen, znamének a závorek"},
        {"tplPictureDamaged", "obrázek „%1“ je poškozený nebo má příliš mnoho bodů"},
        {"tplVariableTwice", "jméno se shoduje s proměnnou „%1“ (velikost písmen se nerozlišuje)"},
        {"exprTooLong", "výraz je příliš dlouhý (víc než %1 čísel, jmen, znamének a závorek)"},
        {"exprNoFieldName", "za tečkou chybí jméno pole v uvozovkách"},
        {"exprNoBracket", "výraz „%1“ nemá uzavírací závorku „]“"},
        {"exprNotCondition", "text „%1“ není podmínka (ano/ne)"},
        {"exprArguments", "funkce %1 potřebuje %2 argumenty"},
        {"exprFieldWithoutDataset", "jméno pole „%1“ bez datové sady"},
        {"exprOpenText", "neukončený text v apostrofech"},
        {"exprOpenName", "neukončené jméno v uvozovkách"},
        {"exprNotNumber", "text „%1“ není číslo"},
        {"exprBadCharacter", "nepovolený znak „%1“"},
        {"exprUnknownFunction", "neznámá funkce „%1“"},
        {"exprBadNumber", "chybné číslo „%1“"},
        {"exprIncomplete", "výraz je neúplný"},
        {"exprInText", "výraz „[%1]“: %2"},
        {"exprAtPosition", "%1 na pozici %2"},
        {"exprUnexpected", "nečekané „%1“"},
        {"exprDivisionByZero", "dělení nulou"},
        {"exprMissing", "chybí „%1“"},
        {"exprOutOfRange", "výsledek je mimo rozsah čísel"},
        {"exprTextTooLong", "text je delší než %1 znaků"},
        {"layoutTooDeep", "proměnné na sebe odkazují příliš hluboko (víc než %1 úrovní)"},
        {"layoutDatasetNotBound", "Předloha tisku %1, %2: datová sada %3 není připojena."},
        {"layoutQrTooLong", "hodnotu o %1 bajtech nelze zakódovat do QR symbolu"},
        {"layoutNoTemplate", "Tisková sestava nemá načtenou předlohu."},
        {"layoutExpressionError", "Předloha tisku %1, %2, výraz %3: %4."},
        {"layoutSelfReference", "proměnná %1 odkazuje sama na sebe"},
        {"layoutNoDataset", "datová sada %1 není připojena"},
        {"layoutNoField", "datová sada %1 nemá pole %2"},
        {"layoutUnknownVariable", "neznámá proměnná %1"},
        {"layoutRowCondition", "%1, podmínka řádku"},
        {"layoutVariable", "proměnná %1"},
        {"layoutObject", "objekt %1"},
        {"layoutBand", "pás %1"},
        {"layoutSumOutOfRange", "součet je mimo rozsah čísel"},
        {"layoutNestingTooDeep",
         "proměnné na sebe odkazují příliš hluboko (víc než %1 úrovní závorek, znamének a funkcí dohromady)"},
        {"layoutConditionSums", "podmínka nesmí sčítat (SUM): %1"},
        {"layoutConditionReadsSum", "podmínka čte proměnnou %1, která sčítá (SUM): %2"},
        {"layoutSumRows", "součet prochází právě řádky, které podmínka vybírá"},
        {"layoutTextTooLong", "text objektu je delší než %1 znaků"},
        {"layoutTooManyPages", "Předloha tisku %1 by dala víc než %2 stran."},
        {"layoutTooManyObjects", "Předloha tisku %1 by na stránky umístila víc než %2 objektů."},
        {"layoutTooManyCharacters", "Předloha tisku %1 by na stránky vytiskla víc než %2 znaků textu."},
        {"layoutTooManyModules", "Předloha tisku %1 by na stránky vytiskla QR symboly s víc než %2 moduly."},
        {"layoutTooMuchText", "Předloha tisku %1 by zalamovala do řádků víc než %2 znaků textu."},
        {"layoutTooMuchComputing", "Předloha tisku %1 by při výpočtu výrazů spočítala víc než %2 hodnot."},
        {"layoutBandFillsPage",
         "Předloha tisku %1: %2 je vysoký %3 mm a stránka má k tisku jen %4 mm na výšku, pod ním nezbývá místo pro řádky."},
        {"layoutBandsFillPage",
         "Předloha tisku %1: %2 jsou dohromady vysoké %3 mm a stránka má k tisku jen %4 mm na výšku, mezi nimi nezbývá místo pro řádky."},
        {"layoutBandNoRoom",
         "Předloha tisku %1: %2 potřebuje %3 mm a nedá se rozdělit, ale mezi záhlavím a zápatím stránky zbývá jen %4 mm."},
        {"exprTooDeep", "výraz je vnořen příliš hluboko (víc než %1 úrovní závorek, znamének a funkcí)"},
        {"fileCannotWrite", "Soubor „%1“ nelze zapsat: %2"},
        {"fileReadOnly", "soubor je jen pro čtení."},
        {"fileCannotOpen", "Soubor „%1“ nelze otevřít: %2"},
        {"printCannotOpen", "Tiskárnu nelze otevřít pro tisk."},
        {"printPagesChanged",
         "Sestava má nyní na zvoleném papíře %1 str. Vyberte znovu stránky, které se mají vytisknout."},
        {"printPagesMissing", "Sestava má %1 str., stránky %2 v ní nejsou. Nic nebylo vytištěno."},
        {"printNoOddPages", "Mezi stránkami %1 není žádná lichá. Nic nebylo vytištěno."},
        {"printNoEvenPages", "Mezi stránkami %1 není žádná sudá. Nic nebylo vytištěno."},
        {"pdfCannotCreate", "Dokument PDF nelze vytvořit."},
        {"datasetBound", "Datová sada „%1“ je již připojena k jiné tabulce."},
        {"datasetRowTooLong", "Řádek tabulky má %1 hodnot, tabulka jen %2 polí."},
        {"settingsIsFolder", "Soubor předvoleb „%1“ nelze načíst: na jeho místě je složka."},
        {"settingsCannotLoad", "Soubor předvoleb „%1“ nelze načíst."},
        {"settingsCannotSet", "Do souboru předvoleb „%1“ nelze zapsat klíč %2 sekce %3."},
        {"settingsCannotBuild", "Soubor předvoleb „%1“ nelze sestavit."},
        {"localizationCannotLoad", "Soubor lokalizace „%1“ nelze načíst: %2"},
        {"localizationNoRoot", "nezačíná prvkem <localization>."},
        {"localizationUnknownElement", "neznámý prvek <%1> na řádku %2."},
        {"localizationNoId", "text bez atributu „id“ na řádku %1."},
        {"localizationXmlError", "%1 (řádek %2)."},
        {"unknownError", "Neznámá chyba."},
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
        {"designerObjects", "Vybrané objekty: %1"},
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
        {"designerBadPicture", "Obrázek nelze vložit:\n%1"},
        {"designerBandKind", "Druh pásu"},
        {"designerBandTitle", "Titulek sestavy"},
        {"designerBandPageHeader", "Záhlaví stránky"},
        {"designerBandHeader", "Záhlaví dat"},
        {"designerBandData", "Data"},
        {"designerBandFooter", "Zápatí dat"},
        {"designerBandSummary", "Souhrn"},
        {"designerBandPageFooter", "Zápatí stránky"},
    };
    // A reference to the static table, so no lookup copies the whole hash.
    return texts;
}

// What a loaded localisation file contributes: its language name and its own texts by identifier.
// `texts` is empty by default, so a default State defers every lookup to the built-in table.
struct State {
    // The default shown while no file is loaded, and again after `reset`.
    QString language = QStringLiteral("Czech");
    // Holds only the identifiers the file gives. It may also hold identifiers that the built-in
    // table lacks, and `text` finds those too.
    QHash<QString, QString> texts;
};

// The single State shared by `load`, `reset`, `language` and `text`. Replacing it by assignment is
// how a load or reset takes effect.
State& Current() {
    static State state;
    return state;
}

} // namespace

namespace ReportLocalization {

// Returns false without touching the current texts when `path` is missing or is a directory. On a
// parse problem it throws and also leaves the current texts in force. It returns true only after
// the new texts have replaced the old ones.
bool load(const QString& path) {
    // A directory or a missing path is the quiet "no file" case, not an error.
    if (!QFileInfo(path).isFile()) return false;
    const QByteArray bytes = ReadWholeFile(path);
    // Every failure below becomes a ReportError that names the file in the platform's own
    // separators and adds the detail `what`. The message is taken through `text`, which still
    // reads the old State here, so errors appear in the previously active language.
    const auto chyba = [&](const QString& what) {
        return ReportError(text("localizationCannotLoad").arg(QDir::toNativeSeparators(path), what));
    };
    QXmlStreamReader xml(bytes);
    // The new texts are gathered apart from Current(), so a throw partway through leaves the
    // earlier texts untouched.
    State state;
    // An empty file, a file that breaks before its first element, and a file whose root is some
    // other element all end here as "no root".
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("localization"))
        throw chyba(text("localizationNoRoot"));
    // A missing `language` attribute yields an empty string, which replaces the default "Czech"
    // for this State.
    state.language = xml.attributes().value(QLatin1String("language")).toString();
    // Walks the children of <localization>; readNextStartElement returns false at </localization>
    // or on an XML error, and the check after the loop tells the two apart.
    while (xml.readNextStartElement()) {
        // Any child other than <text> is rejected, and the message gives its name and the line it
        // stands on.
        if (xml.name() != QLatin1String("text"))
            throw chyba(text("localizationUnknownElement").arg(xml.name().toString()).arg(xml.lineNumber()));
        const QString id = xml.attributes().value(QLatin1String("id")).toString();
        // An absent or empty `id` gives an empty string, so both cases land here.
        if (id.isEmpty()) throw chyba(text("localizationNoId").arg(xml.lineNumber()));
        // readElementText consumes the element up to its end tag, leaving the reader ready for the
        // next sibling. A repeated id overwrites the earlier one, so the last occurrence wins. An
        // empty <text/> stores an empty string, which then hides the built-in text.
        state.texts.insert(id, xml.readElementText());
    }
    // Reached when the loop stopped on an error rather than at </localization>. The detail is what
    // XmlProblem makes of the reader's error code and message, followed by the line number.
    if (xml.hasError())
        throw chyba(text("localizationXmlError")
                        .arg(XmlProblem(xml.error(), xml.errorString()))
                        .arg(xml.lineNumber()));
    // The whole State is replaced, so an identifier present in an earlier file but absent from
    // this one falls back to the built-in text again.
    Current() = state;
    return true;
}

// Returns to the built-in texts and the language "Czech", discarding any loaded file.
void reset() {
    Current() = State{};
}

// Reports the `language` attribute of the loaded file; this can be empty when the file gave none.
QString language() {
    return Current().language;
}

// Resolves in three steps: the loaded file's text, then the built-in text, then the identifier
// itself. For example, with no file loaded, "print" gives the built-in entry, while an identifier
// found in neither table, such as "foo", comes back as "foo".
QString text(const char* id) {
    // The identifier is read as Latin-1, so identifiers are expected to be plain ASCII like every
    // key in the built-in table.
    const QString key = QString::fromLatin1(id);
    const State& s = Current();
    auto it = s.texts.find(key);
    if (it != s.texts.end()) return *it;
    // value(key, key) uses the identifier as the default, so an unknown identifier shows up
    // visibly in the interface instead of as an empty string.
    return BuiltIn().value(key, key);
}

// QHash keeps no order, so the list comes back in no particular order; a caller that compares or
// displays it must sort it.
QStringList builtInIds() {
    return BuiltIn().keys();
}

} // namespace ReportLocalization
