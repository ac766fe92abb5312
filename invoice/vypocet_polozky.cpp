#include "invoice/vypocet_polozky.h"

#include "invoice/chyba.h"
#include "invoice/faktura_json.h"
#include "invoice/funkce.h"
#include "invoice/typy_plneni.h"

#include <algorithm>
#include <charconv>

namespace {

VysledekEditace Zastav(const QString& zprava, PoleEditace fokus = PoleEditace::Zadne) {
    VysledekEditace v;
    v.zprava = zprava;
    v.fokus = fokus;
    return v;
}

// Typing "2.5" is the usual slip: the point is no separator in amounts here, so the user is
// told what is.
QString NeplatnyZnak(const char* kolonka, const QString& text) {
    QString zprava = QString("Kolonka \"%1\" obsahuje neplatný znak.").arg(QString::fromUtf8(kolonka));
    if (text.contains(u'.')) zprava += " Desetinná místa se oddělují čárkou, ne tečkou (např. 2,5).";
    return zprava;
}

QString NeniCislo(const char* kolonka, const QString& text) {
    return QString("Kolonka „%1“ neobsahuje platné číslo: „%2“.").arg(QString::fromUtf8(kolonka), text);
}

// A number as the user typed it: the value, and its display form with the digits typed (leading
// zeros and trailing decimal zeros aside), at least two decimals and a space between thousands.
struct ZadaneCislo {
    double hodnota = 0;
    QString tvar;
    int desetin = 0;      // decimals without the trailing zeros
    int celychCislic = 0; // whole digits without the leading zeros
};

// An optional minus in front, digits and at most one decimal comma, at least one digit. The text
// has passed JeCiselnyText already, so a text that fails here is malformed, not mistyped: Chyba.
ZadaneCislo CtiCislo(const QString& text, const char* kolonka) {
    const QByteArray b = text.toLatin1();
    const bool zaporne = b.startsWith('-');
    const QByteArray bezZnamenka = zaporne ? b.mid(1) : b;
    const qsizetype carka = bezZnamenka.indexOf(',');
    QByteArray cele = carka < 0 ? bezZnamenka : bezZnamenka.left(carka);
    QByteArray desetiny = carka < 0 ? QByteArray() : bezZnamenka.mid(carka + 1);
    const auto jenCislice = [](const QByteArray& t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!jenCislice(cele) || !jenCislice(desetiny) || cele.size() + desetiny.size() == 0)
        throw Chyba(NeniCislo(kolonka, text));
    while (cele.size() > 1 && cele[0] == '0') cele.remove(0, 1);
    if (cele.isEmpty()) cele = "0";
    while (!desetiny.isEmpty() && desetiny.endsWith('0')) desetiny.chop(1);

    ZadaneCislo c;
    c.desetin = static_cast<int>(desetiny.size());
    c.celychCislic = cele == "0" ? 0 : static_cast<int>(cele.size());
    const QByteArray zapis = (zaporne ? "-" : "") + cele + "." + (desetiny.isEmpty() ? "0" : desetiny);
    std::from_chars(zapis.constData(), zapis.constData() + zapis.size(), c.hodnota);
    c.tvar = TvarCisla(zaporne && c.hodnota != 0, cele, desetiny);
    return c;
}

QString MimoRozsah(const QString& kolonka, const char* nejvetsi) {
    return QString("Kolonka „%1“ je mimo rozsah: přípustné jsou hodnoty od -%2 do %2.")
        .arg(kolonka, QString::fromUtf8(nejvetsi));
}

// Why a typed quantity or unit price cannot be taken: more decimals than the row keeps, or a
// value of 10^12 and more; empty when it can.
QString KontrolaRozsahu(const ZadaneCislo& c, const char* kolonka) {
    if (c.desetin > DesetinPoctu)
        return QString("Kolonka „%1“ může mít nejvýše %2 desetinná místa.")
            .arg(QString::fromUtf8(kolonka))
            .arg(DesetinPoctu);
    if (c.celychCislic > 12) return MimoRozsah(QString::fromUtf8(kolonka), NejvetsiPocet);
    return {};
}

// An amount that the row computed, refused from 10^12 up; empty when it fits.
QString KontrolaCastky(double castka, const char* kolonka) {
    if (JeCastkaVRozsahu(castka)) return {};
    return QString("Kolonka „%1“ by vyšla mimo rozsah (%2): přípustné jsou částky od -%3 do %3.")
        .arg(QString::fromUtf8(kolonka), FormatujCastku(castka), QString::fromUtf8(NejvetsiCastka));
}

// The display form of a unit price that came from a division: rounded to the decimals a price
// keeps, then without the trailing zeros beyond two.
QString FormatujCenuMJ(double cena) {
    QString text = FormatujPevne(cena, DesetinPoctu, true);
    while (text.size() > 1 && text.endsWith(u'0') && text.indexOf(u',') < text.size() - 3) text.chop(1);
    return text;
}

// The quantity of Výpočet shora, read as Výpočet reads it: "2.5" read leniently would be 25.
VysledekEditace KontrolaPoctuShora(const QString& pocet, ZadaneCislo& q) {
    QString text = pocet;
    text.remove(u' ');
    if (!JeCiselnyText(text)) return Zastav(NeplatnyZnak("Počet MJ", text), PoleEditace::PocetMJ);
    q = CtiCislo(text, "Počet MJ");
    if (const QString z = KontrolaRozsahu(q, "Počet MJ"); !z.isEmpty()) return Zastav(z, PoleEditace::PocetMJ);
    return {};
}

} // namespace

int SazbaTypuPlneni(const QString& kod, int sazbaZakl, int sazbaSniz) {
    if (kod == TypyPlneni[0].Kod) return sazbaZakl;
    if (kod == TypyPlneni[1].Kod) return sazbaSniz;
    if (kod == TypyPlneni[2].Kod) return 0;
    return -1;
}

QString PopiskaTypuPlneni(int t, int sazbaZakl, int sazbaSniz) {
    const int sazba = SazbaTypuPlneni(TypyPlneni[t].Kod, sazbaZakl, sazbaSniz);
    return QString("%1 (%2 %)").arg(TypyPlneni[t].Popis).arg(sazba);
}

VysledekEditace VypoctiPolozku(const QString& pocet, const QString& cenaMJ, const QString& kod, int sazbaZakl,
                               int sazbaSniz) {
    // A code that is no item type would leave the row out of every sum of the invoice.
    const int sazba = SazbaTypuPlneni(kod, sazbaZakl, sazbaSniz);
    if (sazba < 0) return Zastav("Není vybrané plnění (sazba DPH).");
    if (pocet.isEmpty()) return Zastav("Není vyplněna kolonka \"Počet MJ\".", PoleEditace::PocetMJ);
    if (cenaMJ.isEmpty()) return Zastav("Není vyplněna kolonka \"Cena MJ\".", PoleEditace::CenaMJ);
    QString textPoctu = pocet, textCeny = cenaMJ;
    textPoctu.remove(u' ');
    textCeny.remove(u' ');
    if (!JeCiselnyText(textPoctu)) return Zastav(NeplatnyZnak("Počet MJ", textPoctu), PoleEditace::PocetMJ);
    if (!JeCiselnyText(textCeny)) return Zastav(NeplatnyZnak("Cena MJ", textCeny), PoleEditace::CenaMJ);
    const ZadaneCislo q = CtiCislo(textPoctu, "Počet MJ");
    const ZadaneCislo p = CtiCislo(textCeny, "Cena MJ");
    if (const QString z = KontrolaRozsahu(q, "Počet MJ"); !z.isEmpty()) return Zastav(z, PoleEditace::PocetMJ);
    if (const QString z = KontrolaRozsahu(p, "Cena MJ"); !z.isEmpty()) return Zastav(z, PoleEditace::CenaMJ);

    // The row is computed from the numbers as typed, and shows them as typed, so that it
    // multiplies out on screen and on paper and a second calculation gives the same row.
    const double zaklad = Zaokrouhli(q.hodnota * p.hodnota, -2);
    const double dph = Zaokrouhli((sazba * zaklad) * 0.01, -2);
    const double celkem = Zaokrouhli(zaklad + dph, -2);
    for (const auto& [castka, kolonka] : {std::pair{zaklad, "Cena celkem"},
                                          {dph, "Částka DPH"},
                                          {celkem, "Cena včetně DPH"}})
        if (const QString z = KontrolaCastky(castka, kolonka); !z.isEmpty())
            return Zastav(z, PoleEditace::CenaMJ);
    VysledekEditace v;
    v.PocetMJ = q.tvar;
    v.CenaMJ = p.tvar;
    v.CenaCelkem = FormatujCastku(zaklad);
    v.DPH_sazba = QString::number(sazba);
    v.DPH_castka = FormatujCastku(dph);
    v.CenaVcetneDPH = FormatujCastku(celkem);
    return v;
}

VysledekEditace KontrolaVypoctuShora(const QString& pocet, const QString& kod) {
    if (pocet.isEmpty())
        return Zastav("Pro výpočet zhora musí být uvedena kolonka \"Počet MJ\"!", PoleEditace::PocetMJ);
    if (SazbaTypuPlneni(kod, 0, 0) < 0) return Zastav("Není vybrán typ plnění (sazba DPH)!");
    ZadaneCislo q;
    return KontrolaPoctuShora(pocet, q);
}

VysledekEditace VypoctiPolozkuShora(const QString& pocet, const QString& kod, int sazbaZakl, int sazbaSniz,
                                    double konecnaCastka) {
    const VysledekEditace kontrola = KontrolaVypoctuShora(pocet, kod);
    if (!kontrola.Probehl()) return kontrola;
    ZadaneCislo q;
    KontrolaPoctuShora(pocet, q);
    if (!JeCastkaVRozsahu(konecnaCastka))
        return Zastav(QString("Konečná částka je mimo rozsah: přípustné jsou částky od -%1 do %1.")
                          .arg(QString::fromUtf8(NejvetsiCastka)));
    if (q.hodnota == 0)
        throw Chyba(
            QString("Z konečné částky nelze spočítat cenu MJ: kolonka „Počet MJ“ („%1“) má hodnotu 0.")
                .arg(pocet));

    const int sazba = SazbaTypuPlneni(kod, sazbaZakl, sazbaSniz);
    const auto [zaklad, dph] = RozlozShora(konecnaCastka, sazba);
    // The unit price keeps four decimals; the row must still multiply out to its base, or the
    // invoice would print a quantity and a price that do not give it.
    // The base as shown: what the rounding leaves below the cent would show in the fourth
    // decimal of a large price.
    const QString textZakladu = FormatujCastku(zaklad);
    const QString cenaMJ = FormatujCenuMJ(TextNaCislo(textZakladu) / q.hodnota);
    const ZadaneCislo cena = CtiCislo(QString(cenaMJ).remove(u' '), "Cena MJ");
    if (const QString z = KontrolaRozsahu(cena, "Cena MJ"); !z.isEmpty()) return Zastav(z, PoleEditace::CenaMJ);
    const QString soucin = FormatujCastku(Zaokrouhli(q.hodnota * cena.hodnota, -2));
    if (soucin != textZakladu)
        return Zastav(QString("Cenu MJ nelze z konečné částky spočítat přesně: %1 × %2 dává základ %3, ne %4. "
                              "Upravte počet MJ nebo konečnou částku, nebo zadejte cenu MJ a použijte "
                              "Výpočet.")
                          .arg(q.tvar, cenaMJ, soucin, textZakladu),
                      PoleEditace::PocetMJ);
    VysledekEditace v;
    v.PocetMJ = pocet;
    v.CenaMJ = cenaMJ;
    v.CenaCelkem = textZakladu;
    v.DPH_sazba = QString::number(sazba);
    v.DPH_castka = FormatujCastku(dph);
    v.CenaVcetneDPH = FormatujCastku(konecnaCastka);
    return v;
}

RozpadShora RozlozShora(double konecnaCastka, int sazba) {
    const double f = static_cast<double>(sazba + 100) * 0.01;
    const double b = konecnaCastka / f;
    return {Zaokrouhli(b, -2), Zaokrouhli(konecnaCastka - b, -2)};
}

VysledekEditace KontrolaUlozeni(const QString& pocet, const QString& cenaMJ) {
    if (!pocet.isEmpty() && cenaMJ.isEmpty())
        return Zastav("Je zadaný počet jednotek, ale není zadaná cena. Zadejte cenu.", PoleEditace::CenaMJ);
    if (pocet.isEmpty() && !cenaMJ.isEmpty())
        return Zastav("Je zadaná cena, schází zadat počet jednotek.", PoleEditace::PocetMJ);
    return {};
}

VysledekEditace KontrolaCisel(const QString& pocet, const QString& cenaMJ) {
    const struct {
        const QString& text;
        const char* kolonka;
        PoleEditace pole;
    } kolonky[] = {{pocet, "Počet MJ", PoleEditace::PocetMJ}, {cenaMJ, "Cena MJ", PoleEditace::CenaMJ}};
    for (const auto& k : kolonky) {
        if (k.text.isEmpty()) continue;
        QString text = k.text;
        text.remove(u' ');
        if (!JeCiselnyText(text)) return Zastav(NeplatnyZnak(k.kolonka, text), k.pole);
        if (!JeCastkaSouboru(text)) return Zastav(NeniCislo(k.kolonka, k.text), k.pole);
        if (const QString z = KontrolaRozsahu(CtiCislo(text, k.kolonka), k.kolonka); !z.isEmpty())
            return Zastav(z, k.pole);
    }
    return {};
}

bool UlozeniPocita(const RadekPolozky& radek, const RadekPolozky& poVypoctu) {
    // Cells of the quantity, the unit price, the type and the rate; then the three amounts.
    constexpr int vstupy[] = {2, 3, 5, 6};
    constexpr int cisla[] = {2, 3, 4, 7, 8};
    if (std::all_of(std::begin(cisla), std::end(cisla), [&](int i) { return radek[i].isEmpty(); }))
        return false;
    return std::any_of(std::begin(vstupy), std::end(vstupy), [&](int i) { return radek[i] != poVypoctu[i]; });
}
