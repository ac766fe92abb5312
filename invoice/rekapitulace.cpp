#include "invoice/rekapitulace.h"

#include "invoice/funkce.h"
#include "invoice/typy_plneni.h"

namespace {

// Trims spaces and control characters only: the grid's amounts carry plain spaces, so a cell with
// a no-break space is not read as an amount.
QString Orizni(const QString& text) {
    qsizetype zacatek = 0, konec = text.size();
    while (zacatek < konec && text[zacatek].unicode() <= u' ') ++zacatek;
    while (konec > zacatek && text[konec - 1].unicode() <= u' ') --konec;
    return text.mid(zacatek, konec - zacatek);
}

// The value of an amount cell; a cell that is not an amount adds nothing.
double Castka(const QString& bunka) {
    QString text = Orizni(bunka);
    text.remove(u' ');
    return JeCiselnyText(text) ? TextNaCislo(text) : 0.0;
}

QString NaDveMista(double hodnota) {
    return FormatujCastku(Zaokrouhli(hodnota, -2));
}

// Cells 5 to 9 of a row, numbered as in the item grid.
const QString& Bunka(const RadekPolozky& radek, int cislo) {
    return radek[cislo - 1];
}

struct Soucty {
    double zaklad = 0;
    double dph = 0;
    double celkem = 0;
};

} // namespace

Rekapitulace SpoctiRekapitulaci(const std::array<RadekPolozky, PocetRadkuPolozek>& polozky,
                                bool zaokrouhlovat) {
    Soucty zakladni, snizena, osvobozene;
    for (const RadekPolozky& radek : polozky) {
        bool prazdny = true;
        for (int s = 5; s <= 9; ++s)
            if (!Orizni(Bunka(radek, s)).isEmpty()) prazdny = false;
        if (prazdny) continue;

        const QString kod = Orizni(Bunka(radek, 6));
        if (kod == TypyPlneni[0].Kod) {
            zakladni.zaklad += Castka(Bunka(radek, 5));
            zakladni.dph += Castka(Bunka(radek, 8));
            zakladni.celkem += Castka(Bunka(radek, 9));
        } else if (kod == TypyPlneni[1].Kod) {
            snizena.zaklad += Castka(Bunka(radek, 5));
            snizena.dph += Castka(Bunka(radek, 8));
            snizena.celkem += Castka(Bunka(radek, 9));
        } else if (kod == TypyPlneni[2].Kod) {
            // An exempt supply carries no VAT, whatever its VAT cell says.
            osvobozene.zaklad += Castka(Bunka(radek, 5));
            osvobozene.celkem += Castka(Bunka(radek, 9));
        }
    }

    const double celkem = (zakladni.celkem + snizena.celkem) + osvobozene.celkem;
    Rekapitulace r;
    r.bunky[0] = {NaDveMista(zakladni.zaklad), NaDveMista(zakladni.dph), NaDveMista(zakladni.celkem)};
    r.bunky[1] = {NaDveMista(snizena.zaklad), NaDveMista(snizena.dph), NaDveMista(snizena.celkem)};
    r.bunky[2] = {NaDveMista(osvobozene.zaklad), NaDveMista(0), NaDveMista(osvobozene.celkem)};
    r.bunky[3] = {NaDveMista((zakladni.zaklad + snizena.zaklad) + osvobozene.zaklad),
                  NaDveMista(zakladni.dph + snizena.dph), NaDveMista(celkem)};
    r.celkem_k_uhrade = zaokrouhlovat ? FormatujCastku(Zaokrouhli(celkem, 0)) : r.bunky[3][2];
    return r;
}
