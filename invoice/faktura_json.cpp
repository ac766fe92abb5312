#include "invoice/faktura_json.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "invoice/soubory.h"
#include "invoice/typy_plneni.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace {

constexpr const char* KonecRadku = "\r\n";

QString BezUvozovek(const QString& text) {
    // Spaces and control characters at the ends of a value are never stored.
    QString t = OrizniOkraje(text);
    t.remove(QLatin1Char('"'));
    return t;
}

// The JSON string of a text value, quotes included: trimmed, double quotes dropped, backslashes
// and the remaining control characters escaped so that the value reads back as it was.
QByteArray HodnotaTextu(const QString& text) {
    const QString t = BezUvozovek(text);
    QString vysledek;
    vysledek.reserve(t.size() + 2);
    vysledek += QLatin1Char('"');
    for (const QChar znak : t) {
        const char16_t kod = znak.unicode();
        if (kod == '\\')
            vysledek += QLatin1String("\\\\");
        else if (kod >= 32)
            vysledek += znak;
        else if (kod == '\b')
            vysledek += QLatin1String("\\b");
        else if (kod == '\f')
            vysledek += QLatin1String("\\f");
        else if (kod == '\n')
            vysledek += QLatin1String("\\n");
        else if (kod == '\r')
            vysledek += QLatin1String("\\r");
        else if (kod == '\t')
            vysledek += QLatin1String("\\t");
        else
            vysledek += QString::asprintf("\\u%04x", unsigned(kod));
    }
    vysledek += QLatin1Char('"');
    return vysledek.toUtf8();
}

bool JeCislice(QChar znak) {
    return znak.unicode() >= '0' && znak.unicode() <= '9';
}

// A number as JSON writes it: an optional minus, an integer part without superfluous leading
// zeros, an optional fraction and an optional exponent.
bool JeCisloJSON(const QString& t) {
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && t[i] == QLatin1Char('-')) ++i;
    if (i >= n || !JeCislice(t[i])) return false;
    if (t[i] == QLatin1Char('0'))
        ++i;
    else
        while (i < n && JeCislice(t[i])) ++i;
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        if (i >= n || !JeCislice(t[i])) return false;
        while (i < n && JeCislice(t[i])) ++i;
    }
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
        if (i >= n || !JeCislice(t[i])) return false;
        while (i < n && JeCislice(t[i])) ++i;
    }
    return i == n;
}

// For a JSON number whose value is not 0: the count of its whole digits, or for a value below 1
// minus the count of zeros after the point. Above 0 for a number out of range that is too large
// for a double rather than too small (which only rounds to 0).
long long Rad(const QByteArray& cislo) {
    qsizetype e = cislo.indexOf('e');
    if (e < 0) e = cislo.indexOf('E');
    if (e < 0) e = cislo.size();
    long long exponent = 0;
    if (e < cislo.size()) {
        const QByteArray t = cislo.mid(cislo[e + 1] == '+' ? e + 2 : e + 1);
        // An exponent beyond a long long is all the more out of range.
        if (std::from_chars(t.constData(), t.constData() + t.size(), exponent).ec != std::errc())
            exponent = t.startsWith('-') ? -1000000 : 1000000;
        exponent = std::clamp(exponent, -1000000LL, 1000000LL);
    }
    qsizetype tecka = cislo.indexOf('.');
    if (tecka < 0 || tecka > e) tecka = e;
    qsizetype prvni = cislo.startsWith('-') ? 1 : 0;
    while (prvni < e && (cislo[prvni] == '0' || cislo[prvni] == '.')) ++prvni;
    if (prvni == e) return 0;
    return exponent + (prvni < tecka ? tecka - prvni : tecka + 1 - prvni);
}

enum class DruhCisla { Platne, Null, PrilisVelke };

// The JSON number of an amount text in display form ("12 345,60" gives 12345.60); an empty
// text, and any text that is not a number, gives null so that the file stays readable. A number
// beyond the range of a double ("1e400", or "INF" that an overflowing computation shows) has no
// form that a reader parses, and null would quietly empty the cell: it is PrilisVelke.
DruhCisla HodnotaCisla(const QString& text, QByteArray& vysledek) {
    QString t = BezUvozovek(text);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.remove(QLatin1Char(' '));
    vysledek = "null";
    if (t == QLatin1String("INF") || t == QLatin1String("-INF")) return DruhCisla::PrilisVelke;
    if (t.isEmpty() || !JeCisloJSON(t)) return DruhCisla::Null;
    const QByteArray cislo = t.toLatin1();
    double hodnota = 0;
    const char* konec = cislo.constData() + cislo.size();
    if (std::from_chars(cislo.constData(), konec, hodnota).ec == std::errc()) {
        vysledek = cislo;
        return DruhCisla::Platne;
    }
    return Rad(cislo) > 0 ? DruhCisla::PrilisVelke : DruhCisla::Null;
}

class TextSouboru {
public:
    explicit TextSouboru(const QString& cesta)
        : m_cesta(cesta) {
        m_text.reserve(12 * 1024);
        m_text += '{';
    }

    void Radek(int odsazeni, const char* obsah) {
        m_text += KonecRadku;
        m_text.append(odsazeni, ' ');
        m_text += obsah;
    }

    void Clen(int odsazeni, const char* klic, const QByteArray& hodnota, bool carka) {
        m_text += KonecRadku;
        m_text.append(odsazeni, ' ');
        m_text += '"';
        m_text += klic;
        m_text += "\": ";
        m_text += hodnota;
        if (carka) m_text += ',';
    }
    void Text(int odsazeni, const char* klic, const QString& hodnota, bool carka = true) {
        Clen(odsazeni, klic, HodnotaTextu(hodnota), carka);
    }
    void Cislo(int odsazeni, const char* klic, const QString& hodnota, bool carka = true) {
        QByteArray cislo;
        if (HodnotaCisla(hodnota, cislo) == DruhCisla::PrilisVelke) {
            const QString kde = m_misto.isEmpty() ? QString() : m_misto + ", ";
            throw Chyba(Zprava(QString("číslo „%1“ (%2„%3“) je příliš velké, soubor faktury ho nepojme.")
                                   .arg(BezUvozovek(hodnota), kde, QLatin1String(klic))));
        }
        Clen(odsazeni, klic, cislo, carka);
    }
    // The amount to pay and the amount paid are typed by the user: the text is an amount as
    // TvarCastky reads it ("0001234" is 1234), or empty for null. Any other text stops the save,
    // since null would drop what the field shows without a word.
    void Castka(const char* klic, const QString& hodnota, bool carka = true) {
        const std::optional<QString> tvar = TvarCastky(hodnota);
        QByteArray cislo;
        if (!tvar && !BezUvozovek(hodnota).isEmpty() &&
            HodnotaCisla(hodnota, cislo) != DruhCisla::PrilisVelke)
            throw Chyba(Zprava(QString("„%1“ („%2“) není částka; zapište ji jako 1 234,50.")
                                   .arg(OrizniOkraje(hodnota), QLatin1String(klic))));
        Cislo(2, klic, tvar.value_or(hodnota), carka);
    }
    void CeleCislo(int odsazeni, const char* klic, int hodnota) {
        Clen(odsazeni, klic, QByteArray::number(hodnota), true);
    }
    // Where the members that follow belong, for errors: "položka 5".
    void Misto(const QString& misto) { m_misto = misto; }
    void Logicka(int odsazeni, const char* klic, bool hodnota) {
        Clen(odsazeni, klic, hodnota ? "true" : "false", true);
    }

    // A header date has no empty form: the invoice cannot be saved without it.
    void PovinneDatum(const char* klic, const QDate& datum, const char* nazev) {
        if (!datum.isValid()) throw Chyba(Zprava(QString("není vyplněno %1.").arg(nazev)));
        Text(2, klic, DatumSouboru(datum, nazev));
    }
    void NepovinneDatum(const char* klic, const QDate& datum, const char* nazev) {
        Text(2, klic, datum.isValid() ? DatumSouboru(datum, nazev) : QString());
    }

    QByteArray Vysledek() {
        m_text += KonecRadku;
        m_text += '}';
        return m_text;
    }

private:
    // Only four-digit years read back as dates.
    QString DatumSouboru(const QDate& datum, const char* nazev) const {
        if (datum.year() < 1 || datum.year() > 9999)
            throw Chyba(Zprava(QString("%1 má rok %2 mimo rozsah 1 až 9999.")
                                   .arg(QString::fromUtf8(nazev))
                                   .arg(datum.year())));
        return DatumNaISO(datum);
    }

    QString Zprava(const QString& duvod) const {
        if (m_cesta.isEmpty()) return "Fakturu nelze uložit: " + duvod;
        return QString("Fakturu „%1“ nelze uložit: %2").arg(QDir::toNativeSeparators(m_cesta), duvod);
    }

    QString m_cesta;
    QString m_misto;
    QByteArray m_text;
};

QByteArray SestavText(const SnimekFaktury& s, const QString& cesta) {
    TextSouboru f(cesta);
    f.Text(2, "cislo", s.cislo);
    f.Text(2, "variabilni_symbol", s.variabilni_symbol);
    f.Text(2, "objednavka", s.objednavka);
    f.PovinneDatum("datum_vystaveni", s.datum_vystaveni, "datum vystavení");
    f.PovinneDatum("datum_zdan_plneni", s.datum_zdan_plneni, "datum zdanitelného plnění");
    f.PovinneDatum("datum_splatnosti", s.datum_splatnosti, "datum splatnosti");
    f.Text(2, "forma_uhrady", s.forma_uhrady);
    f.Text(2, "mena", s.mena);
    f.CeleCislo(2, "sazba_dph_zakl", s.sazba_dph_zakl);
    f.CeleCislo(2, "sazba_dph_sniz", s.sazba_dph_sniz);
    f.Logicka(2, "zaokrouhlovat", s.zaokrouhlovat);
    f.Text(2, "odberatel", s.odberatel);
    f.Text(2, "provozovna", s.provozovna);
    f.Text(2, "ulice", s.ulice);
    f.Text(2, "psc", s.psc);
    f.Text(2, "mesto", s.mesto);
    f.Text(2, "stat", s.stat);
    f.Text(2, "ico", s.ico);
    f.Text(2, "dic", s.dic);
    f.Text(2, "prijemce", s.prijemce);
    f.Text(2, "misto_vyskladneni", s.misto_vyskladneni);

    f.Radek(2, "\"tabulka\": [");
    for (int r = 0; r < PocetRadkuPolozek; ++r) {
        const RadekPolozky& bunky = s.polozky[r];
        f.Radek(4, "{");
        f.Misto(QString("položka %1").arg(r + 1));
        f.CeleCislo(4, "radek", r + 1);
        f.Text(4, "polozka", bunky[0]);
        f.Text(4, "mj", bunky[1]);
        f.Cislo(4, "pocet", bunky[2]);
        f.Cislo(4, "cena_mj", bunky[3]);
        f.Cislo(4, "cena_celkem", bunky[4]);
        f.Text(4, "typ_plneni", bunky[5]);
        f.Cislo(4, "dph_sazba", bunky[6]);
        f.Cislo(4, "dph_castka", bunky[7]);
        f.Cislo(4, "cena_vc_dph", bunky[8], false);
        f.Radek(4, r + 1 < PocetRadkuPolozek ? "}," : "}");
    }
    f.Radek(2, "],");

    f.Radek(2, "\"rekapitulace\": [");
    for (int r = 0; r < PocetRadkuRekapitulace; ++r) {
        const RadekRekapitulace& bunky = s.rekapitulace[r];
        f.Radek(4, "{");
        f.Misto(QString("rekapitulace, řádek %1").arg(r + 1));
        f.CeleCislo(4, "radek", r + 1);
        f.Text(4, "typ_plneni", TypyPlneni[r].Kod);
        f.Cislo(4, "dph_sazba", bunky[1]);
        f.Cislo(4, "cena_celkem", bunky[2]);
        f.Cislo(4, "dph_castka", bunky[3]);
        f.Cislo(4, "cena_vc_dph", bunky[4], false);
        f.Radek(4, r + 1 < PocetRadkuRekapitulace ? "}," : "}");
    }
    f.Radek(2, "],");
    f.Misto(QString());

    f.Text(2, "predmet", s.predmet);
    f.Text(2, "text", s.text);
    f.Castka("celkem_k_uhrade", s.celkem_k_uhrade);
    f.NepovinneDatum("datum_uhrady", s.datum_uhrady, "datum úhrady");
    f.Castka("uhrada_vych_mena", s.uhrada_vych_mena, false);
    return f.Vysledek();
}

} // namespace

bool JeCastkaSouboru(const QString& text) {
    QByteArray cislo;
    return HodnotaCisla(text, cislo) == DruhCisla::Platne;
}

QByteArray TextFakturyJSON(const SnimekFaktury& snimek) {
    return SestavText(snimek, QString());
}

void UlozFakturuDoSouboru(const QString& cesta, const SnimekFaktury& snimek) {
    ZapisSouborAtomicky(cesta, SestavText(snimek, cesta));
}
