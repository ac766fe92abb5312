#pragma once

#include <QDate>
#include <QString>
#include <array>

// The invoice as the main window's editor holds it, in plain data. The editor has no invoice
// object of its own: the writer takes a snapshot of its controls, and the readers fill the
// controls one field after another through EditorFaktury.

constexpr int PocetRadkuPolozek = 25;       // item rows of the grid, numbered 1 to 25
constexpr int PocetSloupcuPolozek = 9;      // cells 1 to 9 of an item row
constexpr int PocetRadkuRekapitulace = 4;   // base rate, reduced rate, exempt, sum
constexpr int PocetSloupcuRekapitulace = 5; // cells 0 (label) to 4
// The customer's DIČ as the user may type it: the longest VAT number of the EU has 14 characters.
constexpr int NejdelsiDIC = 14;

// Cells of an item row: index 0 holds cell 1 (description) ... index 8 cell 9 (total).
using RadekPolozky = std::array<QString, PocetSloupcuPolozek>;
// Cells of a recapitulation row: index 0 the label, 1 rate, 2 base, 3 VAT, 4 total.
using RadekRekapitulace = std::array<QString, PocetSloupcuRekapitulace>;

struct SnimekFaktury {
    QString cislo;
    QString variabilni_symbol;
    QString objednavka;
    QDate datum_vystaveni; // a null date is the picker's empty state
    QDate datum_zdan_plneni;
    QDate datum_splatnosti;
    QString forma_uhrady; // the combo box's text
    QString mena;
    int sazba_dph_zakl = 0;
    int sazba_dph_sniz = 0;
    bool zaokrouhlovat = false;
    QString odberatel;
    QString provozovna;
    QString ulice;
    QString psc;
    QString mesto;
    QString stat;
    QString ico;
    QString dic;
    QString prijemce;
    QString misto_vyskladneni;
    std::array<RadekPolozky, PocetRadkuPolozek> polozky;
    std::array<RadekRekapitulace, PocetRadkuRekapitulace> rekapitulace;
    QString predmet;
    QString text;
    QString celkem_k_uhrade;
    QDate datum_uhrady;
    QString uhrada_vych_mena;
};

// The editor's single-value fields, named like the invoice file's members.
enum class PoleFaktury {
    cislo,
    variabilni_symbol,
    objednavka,
    datum_vystaveni,
    datum_zdan_plneni,
    datum_splatnosti,
    forma_uhrady,
    mena,
    sazba_dph_zakl,
    sazba_dph_sniz,
    zaokrouhlovat,
    odberatel,
    provozovna,
    ulice,
    psc,
    mesto,
    stat,
    ico,
    dic,
    prijemce,
    misto_vyskladneni,
    predmet,
    text,
    celkem_k_uhrade,
    datum_uhrady,
    uhrada_vych_mena,
};

// What the readers fill, one field at a time, in file order: the main window sets its
// controls (so their change events run as for a user's edit); tests fill a snapshot.
class EditorFaktury {
public:
    virtual ~EditorFaktury() = default;
    // Edits, the payment-form combo box's text and the amount edits.
    virtual void NastavText(PoleFaktury pole, const QString& text) = 0;
    // A date picker; a null date puts it into its empty state.
    virtual void NastavDatum(PoleFaktury pole, const QDate& datum) = 0;
    // A rate spin edit; it limits the value to 0..50.
    virtual void NastavSazbu(PoleFaktury pole, int sazba) = 0;
    // The rounding check box.
    virtual void NastavZaokrouhleni(bool zaskrtnuto) = 0;
    // Item grid cell: radek 1..25, sloupec 1..9.
    virtual void NastavBunkuPolozky(int radek, int sloupec, const QString& text) = 0;
    // Recapitulation cell: radek 1..4, sloupec 0..4.
    virtual void NastavBunkuRekapitulace(int radek, int sloupec, const QString& text) = 0;
};
