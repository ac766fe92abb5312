#pragma once

#include "app/nastaveni.h"

#include <QString>

// The defaults for a new invoice as the settings dialog shows and edits them: plain texts in,
// the settings record out.

struct TextyNastaveni {
    QString VychoziMena;
    int FormaUhrady = 0; // the selected payment form, -1 for none
    QString DobaSplatnosti;
    QString SazbaDPHZakl;
    QString SazbaDPHSniz;
    bool ZaokrouhlovatCenuKUhrade = false;
};

// The dialog's texts for the record: the numbers as decimal text, a payment form other than
// 0 "PP" or 1 "H" as none.
TextyNastaveni TextyZNastaveni(const TNastaveni& nastaveni);

// Why a field blocks the confirmation, or the empty text when it does not: an empty field
// ("Musí být vyplněná kolonka "<popisek>"!"), or one that must hold a whole number and does not.
// The text is taken as typed, not trimmed.
QString ChybaKolonky(const QString& text, const QString& popisek, bool celeCislo);

// The record with the dialog's values; AktualniRok and Jazyk stay. The currency is taken as
// typed. Throws Chyba when one of the three numbers is not a whole number; nothing is taken then.
TNastaveni PrevezmiNastaveni(const TNastaveni& puvodni, const TextyNastaveni& texty);
