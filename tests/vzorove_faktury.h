#pragma once

#include "invoice/faktura.h"

#include <QStringList>

// Invoices shared by the writer's and the readers' tests.

// The invoice of the golden file prazdna.json: nothing but the three header dates.
inline SnimekFaktury PrazdnaFaktura() {
    SnimekFaktury s;
    s.datum_vystaveni = QDate(2024, 1, 2);
    s.datum_zdan_plneni = QDate(2024, 1, 2);
    s.datum_splatnosti = QDate(2024, 1, 16);
    return s;
}

// The invoice of the golden file vyplnena.json.
inline SnimekFaktury VyplnenaFaktura() {
    SnimekFaktury s;
    s.cislo = "2024001";
    s.variabilni_symbol = "2024001";
    s.objednavka = "OBJ-17/2024";
    s.datum_vystaveni = QDate(2024, 3, 5);
    s.datum_zdan_plneni = QDate(2024, 3, 5);
    s.datum_splatnosti = QDate(2024, 3, 19);
    s.forma_uhrady = "PP";
    s.mena = "CZK";
    s.sazba_dph_zakl = 21;
    s.sazba_dph_sniz = 12;
    s.zaokrouhlovat = true;
    s.odberatel = "Novák a syn s.r.o.";
    s.provozovna = "Sklad Brno";
    s.ulice = "Dlouhá 12";
    s.psc = "602 00";
    s.mesto = "Brno";
    s.stat = "Česká republika";
    s.ico = "12345678";
    s.dic = "CZ12345678";
    s.prijemce = "Jana Veselá";
    s.misto_vyskladneni = "Brno, Dlouhá 12";
    s.polozky[0] = {"Konzultace",  "hod", "10,00",    "1 500,00", "15 000,00",
                    "zdanit_zakl", "21",  "3 150,00", "18 150,00"};
    s.polozky[1] = {"Kniha „Účetnictví“", "ks", "2,00",   "450,00",  "900,00",
                    "zdanit_sniz",        "12", "108,00", "1 008,00"};
    s.polozky[2] = {"Poštovné", "ks", "1,00", "89,00", "89,00", "osvoboz", "0", "0,00", "89,00"};
    s.rekapitulace[0] = {"", "21", "15 000,00", "3 150,00", "18 150,00"};
    s.rekapitulace[1] = {"", "12", "900,00", "108,00", "1 008,00"};
    s.rekapitulace[2] = {"", "0", "89,00", "0,00", "89,00"};
    s.rekapitulace[3] = {"", "", "15 989,00", "3 258,00", "19 247,00"};
    s.predmet = "Fakturujeme Vám za konzultace a zboží:";
    s.text = "Děkujeme za spolupráci.";
    s.celkem_k_uhrade = "19 247,00";
    s.datum_uhrady = QDate(2024, 3, 18);
    s.uhrada_vych_mena = "19 247,00";
    return s;
}

// An item row from its cells in order; missing cells stay empty.
inline RadekPolozky Radek(const QStringList& bunky) {
    RadekPolozky r;
    for (int i = 0; i < PocetSloupcuPolozek; ++i) r[i] = bunky.value(i);
    return r;
}

// A filled item row at the base rate.
inline const RadekPolozky Konzultace =
    Radek({"Konzultace", "hod", "2,00", "400,00", "800,00", "zdanit_zakl", "21", "168,00", "968,00"});
