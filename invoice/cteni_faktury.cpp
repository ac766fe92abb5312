/*
 * Reads an invoice file in JSON into an EditorFaktury. Ctenar reads and parses the file once, then
 * keeps the root object and the original texts of large numbers. It hands out one Clen per member,
 * and the Clen checks the member's type and turns it into text, a date or a number. Each call
 * chooses, through two Pak values, what a missing or a null member does, so the same reader serves
 * a full invoice, a template and the customer data alone. Errors throw Chyba naming the file and
 * the member's path, and fields set before the error stay set. EditorSnimku applies the same calls
 * to its snimek.
 */
#include "invoice/cteni_faktury.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "invoice/json_soubor.h"
#include "invoice/soubory.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// What a member that is missing or null does to its field.
enum class Pak {
    Chyba,   // the reading stops
    Prazdne, // the field is set to the empty text
    Nechat,  // the field keeps what it held
};

// The Czech name of a JSON type, used in error messages. Undefined, which is what a missing key or
// an out-of-range array index gives, is named "nic".
QString NazevTypu(const QJsonValue& hodnota) {
    switch (hodnota.type()) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return "logická hodnota";
    case QJsonValue::Double:
        return "číslo";
    case QJsonValue::String:
        return "text";
    case QJsonValue::Array:
        return "pole";
    case QJsonValue::Object:
        return "objekt";
    case QJsonValue::Undefined:
        break;
    }
    return "nic";
}

// The customer members, in the order of the file and of the editor.
const std::array<std::pair<const char*, PoleFaktury>, 10> PoleOdberatele = {{
    {"odberatel", PoleFaktury::odberatel},
    {"provozovna", PoleFaktury::provozovna},
    {"ulice", PoleFaktury::ulice},
    {"psc", PoleFaktury::psc},
    {"mesto", PoleFaktury::mesto},
    {"stat", PoleFaktury::stat},
    {"ico", PoleFaktury::ico},
    {"dic", PoleFaktury::dic},
    {"prijemce", PoleFaktury::prijemce},
    {"misto_vyskladneni", PoleFaktury::misto_vyskladneni},
}};

// One member of an object in the file, with the place it is named by in an error.
class Clen {
public:
    // value() of a missing key gives Undefined, which ChybiNeboNull reports as missing. The place
    // is the prefix plus the quoted key; for the first item row it reads „tabulka“[0].„polozka“.
    // The file name and the big-number map are held by reference, so a Clen must not outlive the
    // Ctenar that made it.
    Clen(const QString& soubor, const QJsonObject& objekt, const QString& predpona, const char* klic,
         const QHash<double, QByteArray>& velkaCisla)
        : m_soubor(soubor)
        , m_hodnota(objekt.value(QLatin1String(klic)))
        , m_misto(predpona + "„" + QLatin1String(klic) + "“")
        , m_velkaCisla(velkaCisla) {}

    // The member's text; nullopt where the field stays as it is.
    std::optional<QString> Text(Pak chybi, Pak null) const {
        // Prazdne yields the empty text and Nechat yields nullopt, so the caller leaves the field
        // alone. Pak::Chyba has already thrown inside ChybiNeboNull.
        if (const auto pak = ChybiNeboNull(chybi, null, "text"))
            return *pak == Pak::Prazdne ? std::optional<QString>(QString()) : std::nullopt;
        if (!m_hodnota.isString()) throw SpatnyTyp("text");
        return m_hodnota.toString();
    }

    // An amount in the display form "1 234,50".
    std::optional<QString> Castka(Pak chybi, Pak null, bool nulaPrazdna = false) const {
        // A NaN from Cislo means a missing or null member mapped to Prazdne, and it shows as
        // empty. With nulaPrazdna an exact zero is empty too. The file's own text is preferred
        // over formatting the double.
        const auto cislo = Cislo(chybi, null);
        if (!cislo) return std::nullopt;
        if (std::isnan(*cislo) || (nulaPrazdna && *cislo == 0)) return QString();
        if (const auto text = TextVelkehoCisla(*cislo, 2)) return *text;
        return FormatujCastku(*cislo);
    }

    // A quantity or a unit price with every decimal it has, at least two ("1,125", "2,00").
    std::optional<QString> Pocet(Pak chybi, Pak null, bool nulaPrazdna = false) const {
        const auto cislo = Cislo(chybi, null);
        if (!cislo) return std::nullopt;
        if (std::isnan(*cislo) || (nulaPrazdna && *cislo == 0)) return QString();
        // Same path as Castka, but the file's text may carry up to DesetinPoctu decimals instead
        // of two.
        if (const auto text = TextVelkehoCisla(*cislo, DesetinPoctu)) return *text;
        return FormatujPocet(*cislo);
    }

    // A VAT rate as the number's own text ("21", "12,5").
    std::optional<QString> Sazba(Pak chybi, Pak null, bool nulaPrazdna = false) const {
        const auto cislo = Cislo(chybi, null);
        if (!cislo) return std::nullopt;
        // Zero is tested on the truncated value, so with nulaPrazdna a rate of 0.4 also shows as
        // empty, unlike the exact zero test of Castka and Pocet.
        if (std::isnan(*cislo) || (nulaPrazdna && std::trunc(*cislo) == 0)) return QString();
        return FormatujObecne(*cislo);
    }

    // A date; nullopt for the empty text, which leaves the picker as it is.
    std::optional<QDate> Datum() const {
        // A missing or null date always stops reading; only the empty string leaves the date
        // untouched.
        const QString text = *Text(Pak::Chyba, Pak::Chyba);
        if (text.isEmpty()) return std::nullopt;
        try {
            return ISONaDatum(text);
        } catch (const Chyba& chyba) {
            // The date reader does not know the file and the member; the user needs both.
            throw Chyba(Zprava(": " + chyba.Zprava()));
        }
    }

    int CeleCislo() const {
        // Both policies are Chyba, so this call either throws or finds a value; its result needs
        // no check. For example, 21.0 passes, 21.5 fails, and 3e9 fails as larger than int.
        ChybiNeboNull(Pak::Chyba, Pak::Chyba, "celé číslo");
        if (!m_hodnota.isDouble()) throw SpatnyTyp("celé číslo");
        const double cislo = m_hodnota.toDouble();
        if (std::trunc(cislo) != cislo || cislo < std::numeric_limits<int>::min() ||
            cislo > std::numeric_limits<int>::max())
            throw Chyba(Zprava(QString(" má být celé číslo, je %1.").arg(FormatujObecne(cislo))));
        return static_cast<int>(cislo);
    }

    bool Logicka() const {
        ChybiNeboNull(Pak::Chyba, Pak::Chyba, "logická hodnota (true nebo false)");
        if (!m_hodnota.isBool()) throw SpatnyTyp("logická hodnota (true nebo false)");
        return m_hodnota.toBool();
    }

    QJsonArray Pole() const {
        ChybiNeboNull(Pak::Chyba, Pak::Chyba, "pole");
        if (!m_hodnota.isArray()) throw SpatnyTyp("pole");
        return m_hodnota.toArray();
    }

    const QString& Misto() const { return m_misto; }

private:
    // From 10^12 up a double may not hold the cents the file states: such a number is shown as
    // the file writes it, so that the invoice saves it again unchanged. Only a plain decimal
    // number of at most `desetin` decimals qualifies, since the display form has no other.
    std::optional<QString> TextVelkehoCisla(double cislo, int desetin) const {
        // The map is keyed by the parsed double, so a number that is not in it gives an empty text
        // and falls back to formatting. For "-1234567890123.45": the minus is found, the point is
        // at 14, the whole part is mid(1, 13) = "1234567890123", and the decimals are "45". Two
        // decimals with desetin 2 qualify, but "…123.456" would not.
        const QByteArray text = m_velkaCisla.value(cislo);
        if (text.isEmpty() || text.contains('e') || text.contains('E')) return std::nullopt;
        const bool zaporne = text.startsWith('-');
        const qsizetype tecka = text.indexOf('.');
        const QByteArray cele = text.mid(zaporne ? 1 : 0, tecka < 0 ? -1 : tecka - (zaporne ? 1 : 0));
        const QByteArray desetiny = tecka < 0 ? QByteArray() : text.mid(tecka + 1);
        if (desetiny.size() > desetin) return std::nullopt;
        return TvarCisla(zaporne, cele, desetiny);
    }

    // NaN stands for null where the field becomes empty.
    std::optional<double> Cislo(Pak chybi, Pak null) const {
        // NaN is the in-band mark for "make empty". nullopt means "keep the field".
        if (const auto pak = ChybiNeboNull(chybi, null, "číslo"))
            return *pak == Pak::Prazdne ? std::optional<double>(std::nan("")) : std::nullopt;
        if (!m_hodnota.isDouble()) throw SpatnyTyp("číslo");
        return m_hodnota.toDouble();
    }

    // For a missing or null member what becomes of the field (or the error); nullopt when the
    // member has a value to read.
    std::optional<Pak> ChybiNeboNull(Pak chybi, Pak null, const char* ocekavano) const {
        // Undefined means the key is absent. Each of the two cases throws when its policy is
        // Chyba, otherwise it returns that policy to the caller.
        if (m_hodnota.isUndefined()) {
            if (chybi == Pak::Chyba) throw Chyba(Zprava(" chybí."));
            return chybi;
        }
        if (m_hodnota.isNull()) {
            if (null == Pak::Chyba)
                throw Chyba(Zprava(QString(" nemá hodnotu (null), má být %1.").arg(ocekavano)));
            return null;
        }
        return std::nullopt;
    }

    // Returns rather than throws, so callers write throw SpatnyTyp(...) and the compiler sees that
    // the path ends.
    Chyba SpatnyTyp(const char* ocekavano) const {
        return Chyba(Zprava(QString(" má být %1, je %2.").arg(ocekavano, NazevTypu(m_hodnota))));
    }

    QString Zprava(const QString& co) const {
        return QString("Soubor „%1“: položka %2%3").arg(m_soubor, m_misto, co);
    }

    const QString& m_soubor;
    QJsonValue m_hodnota;
    QString m_misto;
    const QHash<double, QByteArray>& m_velkaCisla;
};

class Ctenar {
public:
    // The path is kept with native separators for messages. The whole file is read and parsed
    // before any field is set. TextyVelkychCisel gets the raw bytes because the parsed object
    // holds only doubles.
    Ctenar(const QString& cesta, EditorFaktury& editor)
        : m_soubor(QDir::toNativeSeparators(cesta))
        , m_editor(editor) {
        const QByteArray obsah = PrectiSoubor(cesta);
        m_koren = ParsujObjektJSON(obsah, cesta);
        m_velkaCisla = TextyVelkychCisel(obsah);
    }

    // The root object has no prefix, so the place in a message is just the quoted key.
    Clen Koren(const char* klic) const { return Clen(m_soubor, m_koren, QString(), klic, m_velkaCisla); }

    // By default a missing or null member stops the reading.
    void Text(PoleFaktury pole, const char* klic, Pak chybi = Pak::Chyba, Pak null = Pak::Chyba) {
        if (const auto text = Koren(klic).Text(chybi, null)) m_editor.NastavText(pole, *text);
    }
    void Castka(PoleFaktury pole, const char* klic) {
        // A missing or null total empties the field rather than keeping an old amount.
        if (const auto text = Koren(klic).Castka(Pak::Prazdne, Pak::Prazdne))
            m_editor.NastavText(pole, *text);
    }
    void Datum(PoleFaktury pole, const char* klic) {
        if (const auto datum = Koren(klic).Datum()) m_editor.NastavDatum(pole, *datum);
    }
    void Odberatel() {
        // All ten customer members are required texts, set in the table's order.
        for (const auto& [klic, pole] : PoleOdberatele) Text(pole, klic);
    }

    // Every element of the array goes to the next row; an element beyond the grid's last row
    // means the file is not an invoice of this program.
    template <typename Radek>
    void Radky(const char* klic, int pocetRadku, const QString& nazevRadku, Radek radek) {
        // Elements go to rows 1, 2, … in order. Rows past the array's end are not touched. With
        // more elements than pocetRadku, the rows already filled stay filled when the extra
        // element throws. For example, three elements and two rows set rows 1 and 2, then throw at
        // index 2.
        const Clen pole = Koren(klic);
        const QJsonArray prvky = pole.Pole();
        for (qsizetype i = 0; i < prvky.size(); ++i) {
            const QString misto = QString("%1[%2].").arg(pole.Misto()).arg(i);
            if (i >= pocetRadku)
                throw Chyba(QString("Soubor „%1“: pole %2 má %3 prvků, faktura má jen %4 %5.")
                                .arg(m_soubor, pole.Misto())
                                .arg(prvky.size())
                                .arg(pocetRadku)
                                .arg(nazevRadku));
            if (!prvky[i].isObject())
                throw Chyba(QString("Soubor „%1“: položka %2[%3] má být objekt, je %4.")
                                .arg(m_soubor, pole.Misto())
                                .arg(i)
                                .arg(NazevTypu(prvky[i])));
            const QJsonObject objekt = prvky[i].toObject();
            // The clen callback builds members over objekt by reference, so it may be used only
            // inside this call of radek.
            radek(static_cast<int>(i) + 1,
                  [&](const char* k) { return Clen(m_soubor, objekt, misto, k, m_velkaCisla); });
        }
    }

    void Rekapitulace() {
        // A missing member keeps its cell, and a null empties it. The four values fill columns 1
        // to 4 of the row.
        Radky("rekapitulace", PocetRadkuRekapitulace, "řádky rekapitulace", [&](int radek, auto clen) {
            Bunka(radek, 1, clen("dph_sazba").Sazba(Pak::Nechat, Pak::Prazdne), true);
            Bunka(radek, 2, clen("cena_celkem").Castka(Pak::Nechat, Pak::Prazdne), true);
            Bunka(radek, 3, clen("dph_castka").Castka(Pak::Nechat, Pak::Prazdne), true);
            Bunka(radek, 4, clen("cena_vc_dph").Castka(Pak::Nechat, Pak::Prazdne), true);
        });
    }

    // nullopt means Nechat, so the cell is left as it was.
    void Bunka(int radek, int sloupec, const std::optional<QString>& text, bool rekapitulace = false) {
        if (!text) return;
        if (rekapitulace)
            m_editor.NastavBunkuRekapitulace(radek, sloupec, *text);
        else
            m_editor.NastavBunkuPolozky(radek, sloupec, *text);
    }

    EditorFaktury& Editor() { return m_editor; }

private:
    QString m_soubor;
    QJsonObject m_koren;
    QHash<double, QByteArray> m_velkaCisla;
    EditorFaktury& m_editor;
};

} // namespace

void NactiFakturu(const QString& cesta, EditorFaktury& editor) {
    Ctenar c(cesta, editor);
    c.Text(PoleFaktury::cislo, "cislo");
    c.Text(PoleFaktury::variabilni_symbol, "variabilni_symbol");
    c.Text(PoleFaktury::objednavka, "objednavka");
    c.Datum(PoleFaktury::datum_vystaveni, "datum_vystaveni");
    c.Datum(PoleFaktury::datum_zdan_plneni, "datum_zdan_plneni");
    c.Datum(PoleFaktury::datum_splatnosti, "datum_splatnosti");
    c.Text(PoleFaktury::forma_uhrady, "forma_uhrady");
    c.Text(PoleFaktury::mena, "mena");
    // Rates are read as whole numbers and go through NastavSazbu, which in EditorSnimku holds them
    // to 0..50.
    editor.NastavSazbu(PoleFaktury::sazba_dph_zakl, c.Koren("sazba_dph_zakl").CeleCislo());
    editor.NastavSazbu(PoleFaktury::sazba_dph_sniz, c.Koren("sazba_dph_sniz").CeleCislo());
    editor.NastavZaokrouhleni(c.Koren("zaokrouhlovat").Logicka());
    c.Odberatel();
    // Only predmet may be missing; it then becomes empty, while the other header texts must be
    // present.
    c.Text(PoleFaktury::predmet, "predmet", Pak::Prazdne, Pak::Prazdne);
    c.Text(PoleFaktury::text, "text");
    // The item name and unit are required texts. A missing number keeps its cell and a null
    // empties it.
    c.Radky("tabulka", PocetRadkuPolozek, "řádků položek", [&](int radek, auto clen) {
        c.Bunka(radek, 1, clen("polozka").Text(Pak::Chyba, Pak::Chyba));
        c.Bunka(radek, 2, clen("mj").Text(Pak::Chyba, Pak::Chyba));
        c.Bunka(radek, 3, clen("pocet").Pocet(Pak::Nechat, Pak::Prazdne));
        c.Bunka(radek, 4, clen("cena_mj").Pocet(Pak::Nechat, Pak::Prazdne));
        c.Bunka(radek, 5, clen("cena_celkem").Castka(Pak::Nechat, Pak::Prazdne));
        c.Bunka(radek, 6, clen("typ_plneni").Text(Pak::Nechat, Pak::Prazdne));
        c.Bunka(radek, 7, clen("dph_sazba").Sazba(Pak::Nechat, Pak::Prazdne));
        c.Bunka(radek, 8, clen("dph_castka").Castka(Pak::Nechat, Pak::Prazdne));
        c.Bunka(radek, 9, clen("cena_vc_dph").Castka(Pak::Nechat, Pak::Prazdne));
    });
    c.Rekapitulace();
    c.Castka(PoleFaktury::celkem_k_uhrade, "celkem_k_uhrade");
    c.Datum(PoleFaktury::datum_uhrady, "datum_uhrady");
    c.Castka(PoleFaktury::uhrada_vych_mena, "uhrada_vych_mena");
}

// A template fills a new invoice. The number and the issue, taxable supply and due dates are not
// read, so the editor's values stay. The VAT rates come from the caller, not from the file.
void NactiVzorovouFakturu(const QString& cesta, EditorFaktury& editor, int sazbaZakl, int sazbaSniz) {
    Ctenar c(cesta, editor);
    c.Text(PoleFaktury::variabilni_symbol, "variabilni_symbol");
    c.Text(PoleFaktury::objednavka, "objednavka");
    c.Text(PoleFaktury::forma_uhrady, "forma_uhrady");
    c.Text(PoleFaktury::mena, "mena");
    editor.NastavSazbu(PoleFaktury::sazba_dph_zakl, sazbaZakl);
    editor.NastavSazbu(PoleFaktury::sazba_dph_sniz, sazbaSniz);
    editor.NastavZaokrouhleni(c.Koren("zaokrouhlovat").Logicka());
    c.Odberatel();
    c.Text(PoleFaktury::predmet, "predmet", Pak::Prazdne, Pak::Prazdne);
    c.Text(PoleFaktury::text, "text");
    c.Radky("tabulka", PocetRadkuPolozek, "řádků položek", [&](int radek, auto clen) {
        c.Bunka(radek, 1, clen("polozka").Text(Pak::Chyba, Pak::Chyba));
        c.Bunka(radek, 2, clen("mj").Text(Pak::Chyba, Pak::Chyba));
        // In a template the quantity and the unit price must be present, and zeros show as empty
        // cells.
        c.Bunka(radek, 3, clen("pocet").Pocet(Pak::Chyba, Pak::Prazdne, true));
        c.Bunka(radek, 4, clen("cena_mj").Pocet(Pak::Chyba, Pak::Prazdne, true));
        // A missing line total in a template empties the cell instead of keeping it.
        c.Bunka(radek, 5, clen("cena_celkem").Castka(Pak::Prazdne, Pak::Prazdne, true));
        c.Bunka(radek, 6, clen("typ_plneni").Text(Pak::Chyba, Pak::Chyba));
        c.Bunka(radek, 7, clen("dph_sazba").Sazba(Pak::Nechat, Pak::Prazdne, true));
        c.Bunka(radek, 8, clen("dph_castka").Castka(Pak::Nechat, Pak::Prazdne, true));
        c.Bunka(radek, 9, clen("cena_vc_dph").Castka(Pak::Nechat, Pak::Prazdne, true));
    });
    c.Rekapitulace();
    c.Castka(PoleFaktury::celkem_k_uhrade, "celkem_k_uhrade");
    // The payment date and the foreign-currency amount are cleared, since a template never carries
    // a payment. QDate() is the null date.
    editor.NastavDatum(PoleFaktury::datum_uhrady, QDate());
    editor.NastavText(PoleFaktury::uhrada_vych_mena, QString());
}

// Only the customer block, predmet and text are read. Here predmet is required, unlike the other
// two readers.
void NactiUdajeOdberatele(const QString& cesta, EditorFaktury& editor) {
    Ctenar c(cesta, editor);
    c.Odberatel();
    c.Text(PoleFaktury::predmet, "predmet");
    c.Text(PoleFaktury::text, "text");
}

namespace {

// Maps each text field to its member of the snapshot. Dates, rates and the rounding flag reach
// default and throw std::logic_error, not Chyba, because a wrong field is a program error and not
// a fault in the file.
QString& TextoveMisto(SnimekFaktury& s, PoleFaktury pole) {
    switch (pole) {
    case PoleFaktury::cislo:
        return s.cislo;
    case PoleFaktury::variabilni_symbol:
        return s.variabilni_symbol;
    case PoleFaktury::objednavka:
        return s.objednavka;
    case PoleFaktury::forma_uhrady:
        return s.forma_uhrady;
    case PoleFaktury::mena:
        return s.mena;
    case PoleFaktury::odberatel:
        return s.odberatel;
    case PoleFaktury::provozovna:
        return s.provozovna;
    case PoleFaktury::ulice:
        return s.ulice;
    case PoleFaktury::psc:
        return s.psc;
    case PoleFaktury::mesto:
        return s.mesto;
    case PoleFaktury::stat:
        return s.stat;
    case PoleFaktury::ico:
        return s.ico;
    case PoleFaktury::dic:
        return s.dic;
    case PoleFaktury::prijemce:
        return s.prijemce;
    case PoleFaktury::misto_vyskladneni:
        return s.misto_vyskladneni;
    case PoleFaktury::predmet:
        return s.predmet;
    case PoleFaktury::text:
        return s.text;
    case PoleFaktury::celkem_k_uhrade:
        return s.celkem_k_uhrade;
    case PoleFaktury::uhrada_vych_mena:
        return s.uhrada_vych_mena;
    default:
        break;
    }
    throw std::logic_error("pole faktury nemá text");
}

} // namespace

void EditorSnimku::NastavText(PoleFaktury pole, const QString& text) {
    TextoveMisto(snimek, pole) = text;
}

void EditorSnimku::NastavDatum(PoleFaktury pole, const QDate& datum) {
    switch (pole) {
    case PoleFaktury::datum_vystaveni:
        snimek.datum_vystaveni = datum;
        return;
    case PoleFaktury::datum_zdan_plneni:
        snimek.datum_zdan_plneni = datum;
        return;
    case PoleFaktury::datum_splatnosti:
        snimek.datum_splatnosti = datum;
        return;
    case PoleFaktury::datum_uhrady:
        snimek.datum_uhrady = datum;
        return;
    default:
        break;
    }
    throw std::logic_error("pole faktury nemá datum");
}

void EditorSnimku::NastavSazbu(PoleFaktury pole, int sazba) {
    // Rates are held to 0..50: 60 becomes 50 and -1 becomes 0.
    const int omezena = std::clamp(sazba, 0, 50);
    if (pole == PoleFaktury::sazba_dph_zakl)
        snimek.sazba_dph_zakl = omezena;
    else if (pole == PoleFaktury::sazba_dph_sniz)
        snimek.sazba_dph_sniz = omezena;
    else
        throw std::logic_error("pole faktury nemá sazbu");
}

void EditorSnimku::NastavZaokrouhleni(bool zaskrtnuto) {
    snimek.zaokrouhlovat = zaskrtnuto;
}

void EditorSnimku::NastavBunkuPolozky(int radek, int sloupec, const QString& text) {
    // Rows and columns arrive 1-based from the reader and are shifted to 0-based indexes here.
    snimek.polozky.at(radek - 1).at(sloupec - 1) = text;
}

void EditorSnimku::NastavBunkuRekapitulace(int radek, int sloupec, const QString& text) {
    snimek.rekapitulace.at(radek - 1).at(sloupec) = text;
}
