#include "invoice/vypocet_polozky.h"

#include "invoice/chyba.h"
#include "invoice/faktura_json.h"
#include "invoice/funkce.h"
#include "invoice/typy_plneni.h"

#include <QRegularExpression>
#include <cmath>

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

// A number as the user may type it: an optional minus in front, digits and at most one decimal
// comma, at least one digit. The text has passed JeCiselnyText already.
double CtiCislo(const QString& text, const char* kolonka) {
    int cislic = 0, carek = 0;
    bool platne = !text.isEmpty();
    for (qsizetype i = 0; i < text.size() && platne; ++i) {
        const QChar z = text[i];
        if (z == u'-')
            platne = i == 0;
        else if (z == u',')
            platne = ++carek == 1;
        else
            ++cislic;
    }
    if (!platne || cislic == 0) throw Chyba(NeniCislo(kolonka, text));
    // The lenient reader gives 0 for a number beyond the range of a double; typed, it is a mistake.
    const double hodnota = TextNaCislo(text);
    if (hodnota == 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        throw Chyba(
            QString("Kolonka „%1“ obsahuje příliš velké číslo: „%2“.").arg(QString::fromUtf8(kolonka), text));
    return hodnota;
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
    const double q = CtiCislo(textPoctu, "Počet MJ");
    const double p = CtiCislo(textCeny, "Cena MJ");

    const double zaklad = Zaokrouhli(q * p, -2);
    const double dph = Zaokrouhli((sazba * zaklad) * 0.01, -2);
    const double celkem = Zaokrouhli(zaklad + dph, -2);
    // An overflow would show "INF", which no invoice file can hold.
    if (!std::isfinite(celkem))
        throw Chyba(QString("Cena položky je příliš velká: %1 × %2.").arg(pocet.trimmed(), cenaMJ.trimmed()));
    VysledekEditace v;
    v.PocetMJ = FormatujCastku(q);
    v.CenaMJ = FormatujCastku(p);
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
    return {};
}

VysledekEditace VypoctiPolozkuShora(const QString& pocet, const QString& kod, int sazbaZakl, int sazbaSniz,
                                    double konecnaCastka) {
    const VysledekEditace kontrola = KontrolaVypoctuShora(pocet, kod);
    if (!kontrola.Probehl()) return kontrola;
    const int sazba = SazbaTypuPlneni(kod, sazbaZakl, sazbaSniz);
    const double q = TextNaCislo(pocet);
    const double f = static_cast<double>(sazba + 100) * 0.01;
    if (q == 0)
        throw Chyba(
            QString("Z konečné částky nelze spočítat cenu MJ: kolonka „Počet MJ“ („%1“) má hodnotu 0.")
                .arg(pocet));

    const double b = konecnaCastka / f;
    const double dph = Zaokrouhli(konecnaCastka - b, -2);
    const double zaklad = Zaokrouhli(b, -2);
    VysledekEditace v;
    v.PocetMJ = pocet;
    v.CenaMJ = FormatujCastku(zaklad / q);
    v.CenaCelkem = FormatujCastku(zaklad);
    v.DPH_sazba = QString::number(sazba);
    v.DPH_castka = FormatujCastku(dph);
    v.CenaVcetneDPH = FormatujCastku(konecnaCastka);
    return v;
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
    }
    return {};
}
