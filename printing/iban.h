#pragma once

#include <QString>

// The supplier's IBAN and the Czech QR payment string ("SPD*1.0*...") printed on an invoice.
// Plain functions of their texts; nothing here shows a message.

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

// Why no QR payment string can be built from these invoice values (a Czech sentence), or an
// empty text when they are fit for one. The amount must be a positive amount such as
// "1 234,50", the currency a three-letter code, the variable symbol empty or 1 to 10 digits.
QString DuvodBezQRPlatby(const QString& mena, const QString& castka, const QString& variabilniSymbol);

// The QR payment string, e.g. "SPD*1.0*ACC:CZ...*AM:1234.50*CC:CZK*X-VS:123*MSG:OPRAVA STRECHY".
// Empty when the IBAN fails the check or DuvodBezQRPlatby names a reason. The message is the
// subject without diacritics, upper-cased, at most 55 bytes, with "*" and "%" escaped. An empty
// variable symbol or message leaves its field out.
QString SestavQRPlatbu(const QString& iban, const QString& mena, const QString& castka,
                       const QString& variabilniSymbol, const QString& zprava);

// What the invoice print and the check window need to know about the payment.
struct PlatbaFaktury {
    QString iban; // ungrouped, as built
    bool ibanSpravny = false;
    QString qr;         // the QR payment string; empty when none is printed
    QString duvodBezQR; // why there is no string although the IBAN passed; empty otherwise
};

// The supplier's account, bank code and language setting with the open invoice's currency,
// amount to pay, variable symbol and subject. Throws Chyba for an unsupported language.
PlatbaFaktury SestavPlatbuFaktury(const QString& ucet, const QString& smerKod, const QString& jazyk,
                                  const QString& mena, const QString& castka, const QString& variabilniSymbol,
                                  const QString& predmet);

// The warning to show under the title "Pozor" before the print goes on without a QR payment
// string: only when the IBAN failed its check; empty otherwise.
QString UpozorneniKPlatbe(const PlatbaFaktury& platba);

// The text of the check window: the IBAN, the verdict, and the QR payment string.
QString TextKontrolyPlatby(const PlatbaFaktury& platba);

// The caption of the check window.
inline constexpr const char* TitulekKontrolyPlatby = "Test IBAN a sestavení QR code";
