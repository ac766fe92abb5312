#include "printing/iban.h"

#include "invoice/chyba.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Czech and Slovak accounts share one form: a bank code of four digits, a prefix of six and a
// number of ten, so both IBANs have 24 characters.
constexpr int DelkaPredcisli = 6;
constexpr int DelkaCislaUctu = 10;
constexpr int DelkaDomacihoIBAN = 24;
// The shortest and the longest IBAN that any country issues.
constexpr int NejkratsiIBAN = 15;
constexpr int NejdelsiIBAN = 34;

bool JeCislice(QChar znak) {
    return znak >= u'0' && znak <= u'9';
}
bool JeVelkePismeno(QChar znak) {
    return znak >= u'A' && znak <= u'Z';
}

bool JenCislice(const QString& text) {
    for (QChar znak : text)
        if (!JeCislice(znak)) return false;
    return true;
}

QString BezMezer(const QString& text) {
    QString vysledek;
    for (QChar znak : text)
        if (!znak.isSpace()) vysledek += znak;
    return vysledek;
}

// The MOD 97-10 remainder of a text in which each capital letter stands for its two-digit
// value (A = 10 ... Z = 35); nothing when the text holds any other character.
std::optional<int> ZbytekMod97(const QString& text) {
    int64_t zbytek = 0;
    for (QChar znak : text) {
        if (JeCislice(znak))
            zbytek = (zbytek * 10 + (znak.unicode() - u'0')) % 97;
        else if (JeVelkePismeno(znak))
            zbytek = (zbytek * 100 + (znak.unicode() - u'A' + 10)) % 97;
        else
            return std::nullopt;
    }
    return static_cast<int>(zbytek);
}

// The prefix and the number of a domestic account as sixteen digits, or nothing when the
// text is not an account. "19-2000145399" keeps the prefix apart from the number, which a
// plain fill from the left would merge ("19-123" is not "19123").
std::optional<QString> DomaciUcet(const QString& ucet) {
    const qsizetype pomlcka = ucet.indexOf(u'-');
    if (pomlcka < 0) {
        if (!JenCislice(ucet) || ucet.size() > DelkaPredcisli + DelkaCislaUctu) return std::nullopt;
        return ucet.rightJustified(DelkaPredcisli + DelkaCislaUctu, u'0');
    }
    const QString predcisli = ucet.left(pomlcka);
    const QString cislo = ucet.mid(pomlcka + 1);
    if (!JenCislice(predcisli) || !JenCislice(cislo) || predcisli.size() > DelkaPredcisli ||
        cislo.isEmpty() || cislo.size() > DelkaCislaUctu)
        return std::nullopt;
    return predcisli.rightJustified(DelkaPredcisli, u'0') + cislo.rightJustified(DelkaCislaUctu, u'0');
}

// The domestic modulo-11 check of an account's prefix or number, whose last digit weighs 1.
bool ProjdeModulo11(const QString& cislice) {
    static constexpr std::array<int, 10> Vahy{6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    const qsizetype posun = Vahy.size() - cislice.size();
    int soucet = 0;
    for (qsizetype i = 0; i < cislice.size(); ++i) soucet += (cislice[i].unicode() - u'0') * Vahy[posun + i];
    return soucet % 11 == 0;
}

// A Czech or Slovak IBAN carries digits only, a non-zero account number, and a prefix and a
// number that pass the modulo-11 check that every domestic account is given.
bool JeDomaciUcetSpravny(const QString& iban) {
    if (iban.size() != DelkaDomacihoIBAN) return false;
    const QString bban = iban.mid(4);
    if (!JenCislice(bban)) return false;
    const QString predcisli = bban.mid(4, DelkaPredcisli);
    const QString cislo = bban.mid(4 + DelkaPredcisli);
    return cislo != QString(DelkaCislaUctu, u'0') && ProjdeModulo11(predcisli) && ProjdeModulo11(cislo);
}

} // namespace

QString SestavIBAN(const QString& ucet, const QString& smerKod, const QString& jazyk) {
    QString zeme;
    if (jazyk == "Czech")
        zeme = "CZ";
    else if (jazyk == "Slovak")
        zeme = "SK";
    else
        throw Chyba("Nepodporovaný kód země: " + jazyk);
    const QString kod = BezMezer(smerKod);
    const QString cislo = BezMezer(ucet);
    const std::optional<QString> domaci = DomaciUcet(cislo);
    const QString bban = kod + domaci.value_or(cislo.rightJustified(DelkaPredcisli + DelkaCislaUctu, u'0'));
    // Check digits over what is not an account would only make it look valid.
    QString kontrolni = "00";
    if (domaci && JenCislice(kod))
        kontrolni = QString::number(98 - *ZbytekMod97(bban + zeme + "00")).rightJustified(2, u'0');
    return zeme + kontrolni + bban;
}

bool JeIBANSpravny(const QString& iban) {
    if (iban.size() < NejkratsiIBAN || iban.size() > NejdelsiIBAN) return false;
    if (!JeVelkePismeno(iban[0]) || !JeVelkePismeno(iban[1]) || !JeCislice(iban[2]) || !JeCislice(iban[3]))
        return false;
    // The remainder leaves two values for each check, of which ISO 13616 issues only 02 to 98.
    const QString kontrolni = iban.mid(2, 2);
    if (kontrolni == "00" || kontrolni == "01" || kontrolni == "99") return false;
    const QString zeme = iban.left(2);
    if ((zeme == "CZ" || zeme == "SK") && !JeDomaciUcetSpravny(iban)) return false;
    const std::optional<int> zbytek = ZbytekMod97(iban.mid(4) + iban.left(4));
    return zbytek && *zbytek == 1;
}

QString SeskupIBAN(const QString& iban) {
    QString vysledek;
    for (qsizetype i = 0; i < iban.size(); ++i) {
        vysledek += iban[i];
        if ((i + 1) % 4 == 0 && i + 1 < iban.size()) vysledek += u' ';
    }
    return vysledek;
}
