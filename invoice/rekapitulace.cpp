#include "invoice/rekapitulace.h"

#include "invoice/funkce.h"
#include "invoice/typy_plneni.h"

#include <QRegularExpression>
#include <cstdlib>
#include <initializer_list>
#include <optional>

namespace {

// Cells 5 to 9 of a row, numbered as in the item grid.
const QString& Bunka(const RadekPolozky& radek, int cislo) {
    return radek[cislo - 1];
}

// A sum of amount cells. Cells in whole cents, as the program writes them, are summed as a whole
// number of cents, exact at any size: a double sum and its rounding lose a cent from about 10^13,
// which twenty-five rows below 10^12 reach. A cell with more decimals ("0,006") is added
// unrounded, and the sum is then rounded once when it is shown.
class Soucet {
public:
    // A cell that is not an amount adds nothing.
    void Pridej(const QString& bunka) {
        QString text = OrizniBunkuPolozky(bunka);
        text.remove(u' ');
        if (!JeCiselnyText(text)) return;
        if (const std::optional<qint64> halere = Halere(text))
            m_halere += *halere;
        else
            PridejZbytek(TextNaCislo(text));
    }
    void Pridej(const Soucet& jiny) {
        m_halere += jiny.m_halere;
        if (jiny.m_sezbytkem) PridejZbytek(jiny.m_zbytek);
    }
    double Hodnota() const { return static_cast<double>(m_halere) / 100 + m_zbytek; }
    QString Text() const {
        if (!m_sezbytkem) return TextHaleru(m_halere);
        return FormatujCastku(Zaokrouhli(Hodnota(), -2));
    }

private:
    void PridejZbytek(double hodnota) {
        m_zbytek += hodnota;
        m_sezbytkem = true;
    }

    // An optional minus, at most fifteen whole digits and at most two decimals after a comma.
    static std::optional<qint64> Halere(const QString& text) {
        static const QRegularExpression halere(QStringLiteral("^(-?)([0-9]{1,15})(?:,([0-9]{0,2}))?$"));
        const QRegularExpressionMatch shoda = halere.match(text);
        if (!shoda.hasMatch()) return std::nullopt;
        const QString desetiny = (shoda.captured(3) + "00").left(2);
        const qint64 hodnota = shoda.captured(2).toLongLong() * 100 + desetiny.toLongLong();
        return shoda.captured(1).isEmpty() ? hodnota : -hodnota;
    }

    static QString TextHaleru(qint64 halere) {
        return TvarCisla(halere < 0, QByteArray::number(std::abs(halere / 100)),
                         QByteArray::number(std::abs(halere % 100)).rightJustified(2, '0'));
    }

    qint64 m_halere = 0;
    double m_zbytek = 0;
    bool m_sezbytkem = false;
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

// Spaces and control characters only: the grid's amounts carry plain spaces, so a cell with a
// no-break space is not read as an amount.
QString OrizniBunkuPolozky(const QString& text) {
    return OrizniOkraje(text);
}

Rekapitulace SpoctiRekapitulaci(const std::array<RadekPolozky, PocetRadkuPolozek>& polozky,
                                bool zaokrouhlovat) {
    Soucty zakladni, snizena, osvobozene;
    for (const RadekPolozky& radek : polozky) {
        bool prazdny = true;
        for (int s = 5; s <= 9; ++s)
            if (!OrizniBunkuPolozky(Bunka(radek, s)).isEmpty()) prazdny = false;
        if (prazdny) continue;

        const QString kod = OrizniBunkuPolozky(Bunka(radek, 6));
        if (kod == TypyPlneni[0].Kod) {
            zakladni.zaklad.Pridej(Bunka(radek, 5));
            zakladni.dph.Pridej(Bunka(radek, 8));
            zakladni.celkem.Pridej(Bunka(radek, 9));
        } else if (kod == TypyPlneni[1].Kod) {
            snizena.zaklad.Pridej(Bunka(radek, 5));
            snizena.dph.Pridej(Bunka(radek, 8));
            snizena.celkem.Pridej(Bunka(radek, 9));
        } else if (kod == TypyPlneni[2].Kod) {
            // An exempt supply carries no VAT, whatever its VAT cell says.
            osvobozene.zaklad.Pridej(Bunka(radek, 5));
            osvobozene.celkem.Pridej(Bunka(radek, 9));
        }
    }

    const Soucet celkem = Dohromady({&zakladni.celkem, &snizena.celkem, &osvobozene.celkem});
    const auto radek = [](const Soucty& s) {
        return std::array<QString, 3>{s.zaklad.Text(), s.dph.Text(), s.celkem.Text()};
    };
    Rekapitulace r;
    r.bunky[0] = radek(zakladni);
    r.bunky[1] = radek(snizena);
    r.bunky[2] = {osvobozene.zaklad.Text(), Soucet().Text(), osvobozene.celkem.Text()};
    r.bunky[3] = {Dohromady({&zakladni.zaklad, &snizena.zaklad, &osvobozene.zaklad}).Text(),
                  Dohromady({&zakladni.dph, &snizena.dph}).Text(), celkem.Text()};
    r.celkem_k_uhrade = zaokrouhlovat ? FormatujCastku(Zaokrouhli(celkem.Hodnota(), 0)) : r.bunky[3][2];
    return r;
}
