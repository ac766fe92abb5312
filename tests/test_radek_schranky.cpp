/*
 * Checks how an invoice item row is copied to the clipboard as text and pasted back. RadekSchranky
 * joins the row's nine cells with '|' exactly as they are stored. VlozRadekSchranky splits a text
 * back into the row: nine fields fill the whole row, a text without '|' replaces only the
 * description, and an empty text gives ZadnyText. Any other field count gives SpatnyFormat and
 * leaves the row as it was.
 */
#include "invoice/radek_schranky.h"
#include "tests/vzorove_faktury.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The row every paste starts from. Its cells differ from every pasted value, so the comparison
// shows both a cell the paste should have left alone and one it should have filled.
const RadekPolozky Vrtacka =
    Radek({"Vrtačka", "ks", "1,00", "1 500,00", "1 500,00", "zdanit_zakl", "21", "315,00", "1 815,00"});

std::string Text(const RadekPolozky& r) {
    return RadekSchranky(r).toStdString();
}

TEST(RadekSchranky, DevetBunekOddelenychSvislitkem) {
    struct Pripad {
        RadekPolozky radek;
        const char* text;
    };
    // Cells go out untrimmed: spaces, empty cells and a trailing "\r\n" stay as stored, and an
    // empty row still gives its eight separators.
    for (const Pripad& p :
         {Pripad{Konzultace, "Konzultace|hod|2,00|400,00|800,00|zdanit_zakl|21|168,00|968,00"},
          {RadekPolozky{}, "||||||||"},
          {Radek({"Jen popis"}), "Jen popis||||||||"},
          {Radek({" mezery ", "", "", "", "", "", "", "", "1 210,50\r\n"}), " mezery ||||||||1 210,50\r\n"}})
        EXPECT_EQ(Text(p.radek), p.text);
}

TEST(RadekSchranky, ZkopirovanyRadekSeVloziBezeZmeny) {
    for (const RadekPolozky& puvodni :
         {Konzultace, RadekPolozky{}, Radek({"Ř", "m²", "", "", "", "", "", "", ""})}) {
        // Pasting over a full row also proves that an empty cell of the copied row overwrites a
        // filled one.
        RadekPolozky cil = Vrtacka;
        EXPECT_EQ(VlozRadekSchranky(RadekSchranky(puvodni), cil), VlozeniRadku::CelyRadek) << Text(puvodni);
        EXPECT_EQ(cil, puvodni) << Text(puvodni);
    }
}

TEST(RadekSchranky, VlozeniPodlePoctuPoli) {
    struct Pripad {
        const char* popis;
        QString text;
        VlozeniRadku vysledek;
        RadekPolozky radek; // the row after pasting over Vrtacka
    };
    // A text without '|' changes only cell 0, taken with its spaces and line end as they are.
    RadekPolozky slovo = Vrtacka;
    slovo[0] = "Hmoždinky";
    RadekPolozky sKoncemRadku = Konzultace;
    // A line end after the ninth field is not stripped; it stays in the last cell.
    sKoncemRadku[8] = "968,00\n";
    RadekPolozky nevycisteny = Vrtacka;
    nevycisteny[0] = " Montáž \r\n";
    for (const Pripad& p : {
             Pripad{"slovo z jiného programu", "Hmoždinky", VlozeniRadku::Popis, slovo},
             {"popis s mezerami a koncem řádku", " Montáž \r\n", VlozeniRadku::Popis, nevycisteny},
             {"devět polí", RadekSchranky(Konzultace), VlozeniRadku::CelyRadek, Konzultace},
             {"prázdný řádek", "||||||||", VlozeniRadku::CelyRadek, RadekPolozky{}},
             {"konec řádku za posledním polem", RadekSchranky(Konzultace) + "\n", VlozeniRadku::CelyRadek,
              sKoncemRadku},
             {"osm polí", "a|b|c|d|e|f|g|h", VlozeniRadku::SpatnyFormat, Vrtacka},
             {"deset polí", RadekSchranky(Konzultace) + "|", VlozeniRadku::SpatnyFormat, Vrtacka},
             {"dvě pole", "|", VlozeniRadku::SpatnyFormat, Vrtacka},
             {"dva řádky", RadekSchranky(Konzultace) + "\n" + RadekSchranky(Konzultace),
              VlozeniRadku::SpatnyFormat, Vrtacka},
             {"svislítko v popisu", RadekSchranky(Radek({"A|B", "ks"})), VlozeniRadku::SpatnyFormat, Vrtacka},
             {"prázdná schránka", "", VlozeniRadku::ZadnyText, Vrtacka},
         }) {
        // On SpatnyFormat or ZadnyText, every cell of Vrtacka must be unchanged.
        RadekPolozky radek = Vrtacka;
        EXPECT_EQ(VlozRadekSchranky(p.text, radek), p.vysledek) << p.popis;
        EXPECT_EQ(radek, p.radek) << p.popis;
    }
}

} // namespace
