#pragma once

#include <QString>

// The supplier's IBAN printed on an invoice. Plain functions of their texts; nothing here shows
// a message.

// The IBAN of a domestic account: "CZ" for the language setting "Czech", "SK" for "Slovak".
// The account may be written with its prefix as "19-2000145399"; without a hyphen it is filled
// with zeros from the left to sixteen digits. Spaces are ignored. An account or bank code that
// is not made of digits still gives a text, with the check digits "00", so that the check
// refuses it and the user sees what was typed. Throws Chyba for any other language setting.
QString SestavIBAN(const QString& ucet, const QString& smerKod, const QString& jazyk);

// True for an IBAN in its machine form (capital letters and digits, no spaces) whose check
// digits pass the MOD 97-10 check; a Czech or Slovak one must also have 24 characters and a
// non-zero account number whose prefix and number pass the domestic modulo-11 check.
bool JeIBANSpravny(const QString& iban);

// The IBAN in groups of four characters for print: "CZ65 0800 0000 1920 0014 5399".
QString SeskupIBAN(const QString& iban);
