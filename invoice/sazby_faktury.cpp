#include "invoice/sazby_faktury.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"
#include "invoice/rekapitulace.h"
#include "invoice/typy_plneni.h"
#include "invoice/vypocet_polozky.h"

#include <QStringList>
#include <cmath>
#include <optional>

namespace {

// What the user is told of a row that cannot follow, the same on every way a rate reaches it;
// uvod says what did not happen, zaver what stays.
QString Odmitnuti(const char* uvod, int radek, const QString& proc, const char* zaver) {
    return QString("%1: položku na řádku %2 %3 %4")
        .arg(QString::fromUtf8(uvod))
        .arg(radek)
        .arg(proc, QString::fromUtf8(zaver));
}

// An amount cell as the recapitulation reads it: nullopt for one it does not count.
std::optional<double> Castka(const QString& bunka) {
    QString text = OrizniBunkuPolozky(bunka);
    text.remove(u' ');
    if (text.isEmpty() || !JeCiselnyText(text)) return std::nullopt;
    return TextNaCislo(text);
}

bool StejneCenty(double a, double b) {
    return qRound64(a * 100) == qRound64(b * 100);
}

// The row states the rate `sazba` and is exactly what Výpočet shora gives for its total at it.
// Its VAT was computed from the top, which the tax allows: computed again from the base it could
// be a cent off, and the total the user asked for with it.
bool JeSpocitanShora(const RadekPolozky& radek, int sazba) {
    const std::optional<double> stav = Castka(radek[6]), zaklad = Castka(radek[4]), dph = Castka(radek[7]),
                                celkem = Castka(radek[8]);
    if (!stav || *stav != sazba || !zaklad || !dph || !celkem || !JeCastkaVRozsahu(*celkem)) return false;
    if (!StejneCenty(*celkem, Zaokrouhli(*celkem, -2))) return false;
    const RozpadShora shora = RozlozShora(*celkem, sazba);
    return StejneCenty(*zaklad, shora.zaklad) && StejneCenty(*dph, shora.dph);
}

// Why the row cannot follow the rates (it then stays as it was), or empty when it now does.
QString ProcNelzePrepocitat(RadekPolozky& radek, int sazbaZakl, int sazbaSniz) {
    // A row follows a rate exactly when the recapitulation counts it under the rate, its cells
    // read as the recapitulation reads them.
    const QString kod = OrizniBunkuPolozky(radek[5]);
    const int sazba = SazbaTypuPlneni(kod, sazbaZakl, sazbaSniz);
    if (sazba < 0) return {};
    QString zaklad = OrizniBunkuPolozky(radek[4]);
    zaklad.remove(u' ');
    if (zaklad.isEmpty()) {
        // Its VAT or total would stay counted at another rate.
        if (Castka(radek[7]) || Castka(radek[8]))
            return QStringLiteral(
                "s částkou DPH nebo cenou včetně DPH, ale bez základu, s novou sazbou program "
                "nespočítá.");
        radek[6] = QString::number(sazba);
        return {};
    }
    if (!JeCiselnyText(zaklad)) return {};
    // One unit at the base as its price: Výpočet's own arithmetic gives the VAT and the total of
    // exactly this base, which stays as the row has it. Without VAT it shows whether the base
    // itself is one that Výpočet gives back as it stands.
    const auto vypocet = [&](const QString& kodVypoctu) {
        VysledekEditace v;
        try {
            v = VypoctiPolozku(QStringLiteral("1"), zaklad, kodVypoctu, sazbaZakl, sazbaSniz);
        } catch (const Chyba& chyba) {
            v.zprava = chyba.Zprava();
        }
        return v;
    };
    const VysledekEditace bezDPH = vypocet(TypyPlneni[2].Kod);
    QString duvod;
    if (!bezDPH.Probehl() || TextNaCislo(bezDPH.CenaCelkem) != TextNaCislo(bezDPH.CenaMJ))
        duvod = QString("Přípustné jsou základy od -%1 do %1 v celých haléřích.")
                    .arg(QString::fromUtf8(NejvetsiCastka));
    const VysledekEditace v = duvod.isEmpty() ? vypocet(kod) : VysledekEditace{};
    if (duvod.isEmpty() && !v.Probehl()) duvod = v.zprava;
    if (!duvod.isEmpty())
        return QString("se základem „%1“ s novou sazbou program nespočítá. %2")
            .arg(OrizniBunkuPolozky(radek[4]), duvod);
    const std::optional<double> dph = Castka(radek[7]);
    if (JeSpocitanShora(radek, sazba) && !(dph && StejneCenty(*dph, TextNaCislo(v.DPH_castka)))) return {};
    radek[6] = v.DPH_sazba;
    radek[7] = v.DPH_castka;
    radek[8] = v.CenaVcetneDPH;
    return {};
}

// Why the quantity and the unit price of a row of a supply type do not give its base, or empty
// when they do. The base may be their product rounded to cents either way; a row without one of
// them is judged by its base alone, as the recapitulation judges it.
QString ProcNesediSoucin(const RadekPolozky& radek) {
    const QString pocet = OrizniBunkuPolozky(radek[2]), cena = OrizniBunkuPolozky(radek[3]);
    if (pocet.isEmpty() && cena.isEmpty()) return {};
    QStringList cisla;
    if (!pocet.isEmpty()) cisla << QString("počtem MJ „%1“").arg(pocet);
    if (!cena.isEmpty()) cisla << QString("cenou MJ „%1“").arg(cena);
    const QString uvod = "s " + cisla.join(" a ") + " program nepřevezme: ";
    const VysledekEditace cisel = KontrolaCisel(pocet, cena);
    if (!cisel.Probehl()) return uvod + cisel.zprava;
    if (pocet.isEmpty() || cena.isEmpty()) return {};
    const double soucin = TextNaCislo(QString(pocet).remove(u' ')) * TextNaCislo(QString(cena).remove(u' '));
    const std::optional<double> zaklad = Castka(radek[4]);
    if (zaklad && std::fabs(soucin - *zaklad) <= 0.005 + 1e-9 * std::fabs(soucin)) return {};
    const QString ma =
        zaklad ? QString("má základ „%1“").arg(OrizniBunkuPolozky(radek[4])) : QStringLiteral("základ nemá");
    return uvod + QString("počet MJ krát cena MJ dává základ %1, ale položka %2.")
                      .arg(FormatujCastku(Zaokrouhli(soucin, -2)), ma);
}

// A row taken into the invoice from elsewhere (pasted, or from the invoice a new one is derived
// from) follows its rates as a change of the rate does, and its quantity and unit price must
// give its base: the amounts the invoice states follow from what it states.
QString ProcNelzePrevzit(RadekPolozky& radek, int sazbaZakl, int sazbaSniz) {
    RadekPolozky novy = radek;
    if (const QString proc = ProcNelzePrepocitat(novy, sazbaZakl, sazbaSniz); !proc.isEmpty()) return proc;
    if (SazbaTypuPlneni(OrizniBunkuPolozky(radek[5]), sazbaZakl, sazbaSniz) >= 0)
        if (const QString proc = ProcNesediSoucin(radek); !proc.isEmpty()) return proc;
    radek = novy;
    return {};
}

// The rows that `plati` picks follow the rates by the rule `pravidlo`, all of them or none.
template <typename Vyber, typename Pravidlo>
QString PrepocitejRadky(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int sazbaZakl, int sazbaSniz,
                        Vyber plati, Pravidlo pravidlo, const char* uvod, const char* zaver) {
    std::array<RadekPolozky, PocetRadkuPolozek> nove = polozky;
    for (int i = 0; i < PocetRadkuPolozek; ++i) {
        if (!plati(nove[i])) continue;
        if (const QString proc = pravidlo(nove[i], sazbaZakl, sazbaSniz); !proc.isEmpty())
            return Odmitnuti(uvod, i + 1, proc, zaver);
    }
    polozky = nove;
    return {};
}

} // namespace

QString PrepocitejRadkyTypu(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int typ, int sazbaZakl,
                            int sazbaSniz) {
    const QString& kod = TypyPlneni[typ].Kod;
    return PrepocitejRadky(
        polozky, sazbaZakl, sazbaSniz,
        [&](const RadekPolozky& radek) { return OrizniBunkuPolozky(radek[5]) == kod; }, ProcNelzePrepocitat,
        "Sazbu DPH nelze změnit", "Sazba zůstává původní; položku upravte, nebo ji odstraňte.");
}

QString PrepocitejOdvozeneRadky(std::array<RadekPolozky, PocetRadkuPolozek>& polozky, int sazbaZakl,
                                int sazbaSniz) {
    return PrepocitejRadky(
        polozky, sazbaZakl, sazbaSniz, [](const RadekPolozky&) { return true; }, ProcNelzePrevzit,
        "Fakturu nelze odvodit",
        "Nová faktura nebyla založena; položku ve vybrané faktuře upravte, nebo ji odstraňte.");
}

QString PrepocitejVlozenyRadek(RadekPolozky& radek, int cislo, int sazbaZakl, int sazbaSniz) {
    if (const QString proc = ProcNelzePrevzit(radek, sazbaZakl, sazbaSniz); !proc.isEmpty())
        return Odmitnuti("Položku nelze vložit", cislo, proc, "Řádek zůstává, jak byl.");
    return {};
}

QString ZpravaSazbaMimoRozsah(int typ, const QString& text, int od, int po, int zustava) {
    return QString(
               "%1 sazba DPH %2 % je mimo rozsah: přípustné jsou sazby od %3 do %4 %. Sazba zůstává %5 %.")
        .arg(typ == 0 ? QStringLiteral("Základní") : QStringLiteral("Snížená"), text)
        .arg(od)
        .arg(po)
        .arg(zustava);
}
