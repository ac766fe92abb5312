/*
 * Keeps the program's settings in an INI file beside the program, read and written through
 * SimpleIni kept behind the private Data. SouborNastaveni loads the whole file when it is built.
 * Its readers turn stored text into text, numbers and flags, with a default for anything missing
 * or malformed. Its writers change only the copy in memory, and Uloz hands the whole text to
 * ZapisSouborAtomicky. Each free reader or writer builds its own SouborNastaveni, so every write
 * starts from the file as it is on disk and keeps the keys it does not touch.
 */
#include "app/nastaveni.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "invoice/soubory.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <string>

// Debian's header holds the template's member definitions behind SI_IMPLEMENTATION.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace {

const QString SekceNastaveni = QStringLiteral("Nastaveni");
const QString SekceDodavatel = QStringLiteral("Dodavatel");

// The supplier keys in the order in which they are read and written.
struct PoleDodavatele {
    const char* klic;
    // A pointer to a member, so that dodavatel.*p.pole picks the same field in any TDodavatel for
    // both the reader and the writers.
    QString TDodavatel::*pole;
};
// The size must equal the number of entries: any further element would hold a null key and a null
// member pointer, and the loops below use every element.
const std::array<PoleDodavatele, 16> KliceDodavatele = {{
    {"Nazev", &TDodavatel::Nazev},
    {"Jmeno", &TDodavatel::Jmeno},
    {"Ulice", &TDodavatel::Ulice},
    {"Mesto", &TDodavatel::Mesto},
    {"ICO", &TDodavatel::ICO},
    {"DIC", &TDodavatel::DIC},
    {"Registrace", &TDodavatel::Registrace},
    {"Banka", &TDodavatel::Banka},
    {"Ucet", &TDodavatel::Ucet},
    {"SmerKod", &TDodavatel::SmerKod},
    {"BIC", &TDodavatel::BIC},
    {"Tel", &TDodavatel::Tel},
    {"Mobil", &TDodavatel::Mobil},
    {"Email", &TDodavatel::Email},
    {"WWW", &TDodavatel::WWW},
    {"Osoba", &TDodavatel::Osoba},
}};

} // namespace

struct SouborNastaveni::Data {
    // The flags are SimpleIni's UTF-8, multi-key and multi-line switches: text is UTF-8, a key
    // holds one value (so SetValue replaces an existing one rather than adding a second), and no
    // value spans lines.
    CSimpleIniA ini{true, false, false};
};

QString CestaSouboruNastaveni(const QString& slozkaProgramu) {
    return slozkaProgramu + QStringLiteral("Tarvolin.ini");
}

SouborNastaveni::SouborNastaveni(const QString& cesta)
    : m_cesta(cesta)
    , m_data(std::make_unique<Data>()) {
    m_data->ini.SetSpaces(false);
    const QFileInfo info(cesta);
    // A missing file leaves the store empty, so every read gives its default and Uloz creates the
    // file.
    if (!info.exists()) return;
    if (info.isDir())
        throw Chyba(QString("Soubor nastavení „%1“ nelze načíst: na jeho místě je složka.")
                        .arg(QDir::toNativeSeparators(cesta)));
    const QByteArray obsah = PrectiSoubor(cesta);
    if (m_data->ini.LoadData(obsah.constData(), size_t(obsah.size())) < 0)
        throw Chyba(QString("Soubor nastavení „%1“ nelze načíst.").arg(QDir::toNativeSeparators(cesta)));
}

SouborNastaveni::~SouborNastaveni() = default;

QString SouborNastaveni::CtiText(const QString& sekce, const QString& klic, const QString& vychozi) const {
    // Asking with a null default tells a missing key from an empty one: a key stored as
    // "VychoziMena=" gives the empty text, not vychozi.
    const char* hodnota =
        m_data->ini.GetValue(sekce.toUtf8().constData(), klic.toUtf8().constData(), nullptr);
    return hodnota ? QString::fromUtf8(hodnota) : vychozi;
}

int32_t SouborNastaveni::CtiCislo(const QString& sekce, const QString& klic, int32_t vychozi) const {
    // Example: " +14 " trims to "+14", the sign is set aside, "14" passes the shape test and toInt
    // gives 14. A lone "+" leaves nothing and gives the default, and "14 dni" fails the shape
    // test. "99999999999" passes it, but toInt reports failure, so it also gives the default.
    const QString text = CtiText(sekce, klic, QString()).trimmed();
    // Only decimal digits after an optional sign count as a number.
    const QString cislice = text.startsWith('-') || text.startsWith('+') ? text.mid(1) : text;
    const bool tvar = !cislice.isEmpty() && JsouJenCislice(cislice);
    if (!tvar) return vychozi;
    bool ok = false;
    const int hodnota = text.toInt(&ok, 10);
    return ok ? hodnota : vychozi;
}

bool SouborNastaveni::CtiLogicky(const QString& sekce, const QString& klic, bool vychozi) const {
    const QString text = CtiText(sekce, klic, QString());
    if (text.isEmpty()) return vychozi;
    // Only the first character decides: "1" and "10" are true, while "0", "true" and "yes" are
    // false.
    return text.front() == '1';
}

void SouborNastaveni::ZapisText(const QString& sekce, const QString& klic, const QString& hodnota) {
    QString jednoradkova = hodnota;
    // Example: "a\r\nb" becomes "a  b", with one space for each break.
    jednoradkova.replace('\r', ' ').replace('\n', ' ');
    if (m_data->ini.SetValue(sekce.toUtf8().constData(), klic.toUtf8().constData(),
                             jednoradkova.toUtf8().constData()) < 0)
        throw Chyba(QString("Do souboru nastavení „%1“ nelze zapsat klíč %2 sekce %3.")
                        .arg(QDir::toNativeSeparators(m_cesta), klic, sekce));
}

void SouborNastaveni::ZapisCislo(const QString& sekce, const QString& klic, int32_t hodnota) {
    ZapisText(sekce, klic, QString::number(hodnota));
}

void SouborNastaveni::ZapisLogicky(const QString& sekce, const QString& klic, bool hodnota) {
    ZapisText(sekce, klic, hodnota ? QStringLiteral("1") : QStringLiteral("0"));
}

void SouborNastaveni::Uloz() const {
    std::string obsah;
    // The second argument false leaves out the byte-order mark. The text is built whole in memory
    // before anything is written, so a failure here leaves the file as it was.
    if (m_data->ini.Save(obsah, false) < 0)
        throw Chyba(QString("Soubor nastavení „%1“ nelze sestavit.").arg(QDir::toNativeSeparators(m_cesta)));
    ZapisSouborAtomicky(m_cesta, QByteArray::fromStdString(obsah));
}

TNastaveni VychoziNastaveni() {
    TNastaveni n;
    // The two VAT rates stay 0, which Akce_NovaFakturaExecute reads as not set and so refuses a
    // new invoice.
    n.AktualniRok = RokDnes();
    n.VychoziMena = QStringLiteral("CZK");
    n.FormaUhrady = 0;
    n.DobaSplatnosti = 14;
    n.SazbaDPHZakl = 0;
    n.SazbaDPHSniz = 0;
    n.ZaokrouhlovatCenuKUhrade = false;
    n.Jazyk = QStringLiteral("Czech");
    return n;
}

void NactiNastaveni(const QString& slozkaProgramu, TNastaveni& nastaveni, TDodavatel& dodavatel) {
    const TNastaveni v = VychoziNastaveni();
    nastaveni = v;
    dodavatel = TDodavatel();
    const SouborNastaveni soubor(CestaSouboruNastaveni(slozkaProgramu));
    const QString& s = SekceNastaveni;
    // Each read names the default of its own field, so a missing key or an unreadable number keeps
    // that default.
    nastaveni.AktualniRok = soubor.CtiCislo(s, "AktualniRok", v.AktualniRok);
    nastaveni.VychoziMena = soubor.CtiText(s, "VychoziMena", v.VychoziMena);
    nastaveni.FormaUhrady = soubor.CtiCislo(s, "FormaUhrady", v.FormaUhrady);
    nastaveni.DobaSplatnosti = soubor.CtiCislo(s, "DobaSplatnosti", v.DobaSplatnosti);
    nastaveni.SazbaDPHZakl = soubor.CtiCislo(s, "SazbaDPHZakl", v.SazbaDPHZakl);
    nastaveni.SazbaDPHSniz = soubor.CtiCislo(s, "SazbaDPHSniz", v.SazbaDPHSniz);
    nastaveni.ZaokrouhlovatCenuKUhrade =
        soubor.CtiLogicky(s, "ZaokrouhlovatCenuKUhrade", v.ZaokrouhlovatCenuKUhrade);
    nastaveni.Jazyk = soubor.CtiText(s, "Jazyk", v.Jazyk);
    for (const PoleDodavatele& p : KliceDodavatele)
        dodavatel.*p.pole = soubor.CtiText(SekceDodavatel, p.klic, QString());
}

void ZapisAktualniRok(const QString& slozkaProgramu, int32_t rok) {
    SouborNastaveni soubor(CestaSouboruNastaveni(slozkaProgramu));
    soubor.ZapisCislo("NASTAVENI", "AktualniRok", rok);
    soubor.Uloz();
}

void ZapisNastaveniProgramu(const QString& slozkaProgramu, const TNastaveni& nastaveni) {
    SouborNastaveni soubor(CestaSouboruNastaveni(slozkaProgramu));
    const QString& s = SekceNastaveni;
    // AktualniRok and Jazyk are not written here; whatever the file holds for them stays.
    soubor.ZapisText(s, "VychoziMena", nastaveni.VychoziMena);
    soubor.ZapisCislo(s, "FormaUhrady", nastaveni.FormaUhrady);
    soubor.ZapisCislo(s, "DobaSplatnosti", nastaveni.DobaSplatnosti);
    soubor.ZapisCislo(s, "SazbaDPHZakl", nastaveni.SazbaDPHZakl);
    soubor.ZapisCislo(s, "SazbaDPHSniz", nastaveni.SazbaDPHSniz);
    soubor.ZapisLogicky(s, "ZaokrouhlovatCenuKUhrade", nastaveni.ZaokrouhlovatCenuKUhrade);
    soubor.Uloz();
}

void ZapisUdajeDodavatele(const QString& slozkaProgramu, const TDodavatel& dodavatel) {
    SouborNastaveni soubor(CestaSouboruNastaveni(slozkaProgramu));
    for (const PoleDodavatele& p : KliceDodavatele)
        soubor.ZapisText(SekceDodavatel, p.klic, dodavatel.*p.pole);
    soubor.Uloz();
}
