#include "invoice/rekapitulace.h"

#include "invoice/funkce.h"
#include "invoice/typy_plneni.h"

#include <cmath>
#include <initializer_list>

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

// A sum that carries the rounding error of every addition along (Neumaier), so that twenty-five
// amounts just below 10^12 still sum to the cent, where plain additions of doubles lose one.
class Soucet {
public:
    void Pridej(double x) {
        const double t = m_soucet + x;
        m_oprava += std::fabs(m_soucet) >= std::fabs(x) ? (m_soucet - t) + x : (x - t) + m_soucet;
        m_soucet = t;
    }
    void Pridej(const Soucet& jiny) {
        Pridej(jiny.m_soucet);
        Pridej(jiny.m_oprava);
    }
    double Hodnota() const { return m_soucet + m_oprava; }

private:
    double m_soucet = 0;
    double m_oprava = 0;
};

struct Soucty {
    Soucet zaklad;
    Soucet dph;
    Soucet celkem;
};

Soucet Dohromady(std::initializer_list<const Soucet*> scitance) {
    Soucet s;
    for (const Soucet* scitanec : scitance) s.Pridej(*scitanec);
    return s;
}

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
            zakladni.zaklad.Pridej(Castka(Bunka(radek, 5)));
            zakladni.dph.Pridej(Castka(Bunka(radek, 8)));
            zakladni.celkem.Pridej(Castka(Bunka(radek, 9)));
        } else if (kod == TypyPlneni[1].Kod) {
            snizena.zaklad.Pridej(Castka(Bunka(radek, 5)));
            snizena.dph.Pridej(Castka(Bunka(radek, 8)));
            snizena.celkem.Pridej(Castka(Bunka(radek, 9)));
        } else if (kod == TypyPlneni[2].Kod) {
            // An exempt supply carries no VAT, whatever its VAT cell says.
            osvobozene.zaklad.Pridej(Castka(Bunka(radek, 5)));
            osvobozene.celkem.Pridej(Castka(Bunka(radek, 9)));
        }
    }

    const double celkem = Dohromady({&zakladni.celkem, &snizena.celkem, &osvobozene.celkem}).Hodnota();
    const auto radek = [](const Soucty& s) {
        return std::array<QString, 3>{NaDveMista(s.zaklad.Hodnota()), NaDveMista(s.dph.Hodnota()),
                                      NaDveMista(s.celkem.Hodnota())};
    };
    Rekapitulace r;
    r.bunky[0] = radek(zakladni);
    r.bunky[1] = radek(snizena);
    r.bunky[2] = {NaDveMista(osvobozene.zaklad.Hodnota()), NaDveMista(0), NaDveMista(osvobozene.celkem.Hodnota())};
    r.bunky[3] = {NaDveMista(Dohromady({&zakladni.zaklad, &snizena.zaklad, &osvobozene.zaklad}).Hodnota()),
                  NaDveMista(Dohromady({&zakladni.dph, &snizena.dph}).Hodnota()), NaDveMista(celkem)};
    r.celkem_k_uhrade = zaokrouhlovat ? FormatujCastku(Zaokrouhli(celkem, 0)) : r.bunky[3][2];
    return r;
}
