#pragma once

#include "app/hlavni_f.h"
#include "app/vyber_data.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A program folder of its own for every window, with an optional settings file.
struct Okno {
    QTemporaryDir slozka;
    std::unique_ptr<THlavni> hlavni;

    explicit Okno(const QByteArray& nastaveni = QByteArray()) {
        if (!nastaveni.isNull()) {
            QFile f(slozka.path() + "/Tarvolin.ini");
            f.open(QIODevice::WriteOnly);
            f.write(nastaveni);
        }
        hlavni = std::make_unique<THlavni>(slozka.path());
    }
    THlavni& h() { return *hlavni; }
    template <typename T> T* w(const char* jmeno) {
        T* prvek = hlavni->findChild<T*>(jmeno);
        EXPECT_TRUE(prvek) << "chybí " << jmeno;
        return prvek;
    }
    QLineEdit* ed(const char* jmeno) { return w<QLineEdit>(jmeno); }
    TVyberData* da(const char* jmeno) { return w<TVyberData>(jmeno); }
    QAction* akce(const char* jmeno) { return w<QAction>(jmeno); }
    // Item row 1..25 as the grid shows it, and written into the grid.
    RadekPolozky Radek(int radek) {
        RadekPolozky bunky;
        for (int s = 1; s <= PocetSloupcuPolozek; ++s) bunky[s - 1] = hlavni->BunkaPolozky(s, radek);
        return bunky;
    }
    void Vypln(int radek, const RadekPolozky& bunky) {
        for (int s = 1; s <= PocetSloupcuPolozek; ++s) hlavni->NastavBunkuPolozky(s, radek, bunky[s - 1]);
    }
    // Rate, base, VAT and total of recapitulation row 1..4.
    QStringList Rekapitulace(int radek) {
        QStringList bunky;
        for (int s = 1; s <= 4; ++s) bunky << hlavni->BunkaRekapitulace(s, radek);
        return bunky;
    }
    // Opens an invoice as the new and open commands leave it.
    void Otevri() {
        hlavni->NastavOtevrenySoubor("2026001.json");
        hlavni->ZrusZmenu();
        hlavni->NastavAkce();
    }
};
