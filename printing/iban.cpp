#include "printing/iban.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <QByteArray>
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
// The message of a QR payment is kept short enough for every bank's app.
constexpr int NejdelsiZprava = 55;
// The amount field of a QR payment holds at most ten characters.
constexpr int NejdelsiCastka = 10;
constexpr int NejdelsiVariabilniSymbol = 10;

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

QString Duvod(const QString& co) {
    return "QR platbu nelze sestavit: " + co;
}

// The amount in the form of the QR payment ("1234.50"), or the reason why it has none.
struct CastkaQR {
    QString hodnota;
    QString duvod;
};

CastkaQR CastkaProQR(const QString& castka) {
    // The display form carries a space between thousands; a no-break space may come with a
    // pasted amount.
    const QString text = BezMezer(castka);
    if (text.isEmpty()) return {{}, Duvod("částka k úhradě není vyplněná.")};
    const bool zaporna = text.startsWith(u'-');
    const QString bezZnamenka = zaporna ? text.mid(1) : text;
    // One decimal comma (or point) followed by one or two digits: a point between thousands,
    // "1.234,50", must not reach a bank as 1.234.
    qsizetype oddelovac = bezZnamenka.indexOf(u',');
    if (oddelovac < 0) oddelovac = bezZnamenka.indexOf(u'.');
    QString cele = oddelovac < 0 ? bezZnamenka : bezZnamenka.left(oddelovac);
    const QString desetinne = oddelovac < 0 ? QString() : bezZnamenka.mid(oddelovac + 1);
    if (cele.isEmpty() || !JenCislice(cele) || !JenCislice(desetinne) ||
        (oddelovac >= 0 && (desetinne.isEmpty() || desetinne.size() > 2)))
        return {{}, Duvod("částka k úhradě „" + castka + "“ není zapsaná jako 1 234,50.")};
    while (cele.size() > 1 && cele.startsWith(u'0')) cele.remove(0, 1);
    const bool nulova = cele == "0" && desetinne.count(u'0') == desetinne.size();
    if (zaporna || nulova) return {{}, Duvod("částka k úhradě „" + castka + "“ není kladná.")};
    const QString hodnota = desetinne.isEmpty() ? cele : cele + "." + desetinne;
    if (hodnota.size() > NejdelsiCastka)
        return {{}, Duvod("částka k úhradě „" + castka + "“ je pro QR platbu příliš vysoká.")};
    return {hodnota, {}};
}

// The message of a QR payment: no diacritics, capital letters a to z, at most 55 bytes of
// UTF-8. "*" ends a field and "%" starts an escape, so both are escaped; a line break would end
// the string, so control characters become spaces. The cut never splits a character or an
// escape.
QString ZpravaProQR(const QString& zprava) {
    QString text = OdstranDiakritiku(zprava);
    for (QChar& znak : text)
        if (znak >= u'a' && znak <= u'z') znak = QChar(znak.unicode() - u'a' + u'A');
    const QByteArray bajty = text.toUtf8();
    QByteArray vysledek;
    for (qsizetype i = 0; i < bajty.size();) {
        const auto prvni = static_cast<unsigned char>(bajty[i]);
        const qsizetype delka = prvni < 0x80             ? 1
                                : (prvni & 0xE0) == 0xC0 ? 2
                                : (prvni & 0xF0) == 0xE0 ? 3
                                                         : 4;
        QByteArray kus = bajty.mid(i, delka);
        if (prvni == '*')
            kus = "%2A";
        else if (prvni == '%')
            kus = "%25";
        else if (prvni < 0x20 || prvni == 0x7F)
            kus = " ";
        if (vysledek.size() + kus.size() > NejdelsiZprava) break;
        vysledek += kus;
        i += delka;
    }
    return QString::fromUtf8(vysledek);
}

// The currency as the three capital letters of its code; "Kč" is what a Czech invoice often
// shows for CZK.
QString MenaProQR(const QString& mena) {
    QString text = BezMezer(mena);
    if (text.compare(QString::fromUtf8("Kč"), Qt::CaseInsensitive) == 0) return "CZK";
    for (QChar& znak : text)
        if (znak >= u'a' && znak <= u'z') znak = QChar(znak.unicode() - u'a' + u'A');
    if (text.size() != 3) return {};
    for (QChar znak : text)
        if (!JeVelkePismeno(znak)) return {};
    return text;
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

QString DuvodBezQRPlatby(const QString& mena, const QString& castka, const QString& variabilniSymbol) {
    const CastkaQR am = CastkaProQR(castka);
    if (!am.duvod.isEmpty()) return am.duvod;
    // Without a currency the bank would take the amount as CZK.
    if (MenaProQR(mena).isEmpty())
        return Duvod("měna „" + mena + "“ není třípísmenný kód měny (například CZK nebo EUR).");
    const QString vs = BezMezer(variabilniSymbol);
    if (!JenCislice(vs) || vs.size() > NejdelsiVariabilniSymbol)
        return Duvod("variabilní symbol „" + variabilniSymbol + "“ není nejvýše desetimístné číslo.");
    return {};
}

QString SestavQRPlatbu(const QString& iban, const QString& mena, const QString& castka,
                       const QString& variabilniSymbol, const QString& zprava) {
    if (!JeIBANSpravny(iban) || !DuvodBezQRPlatby(mena, castka, variabilniSymbol).isEmpty()) return {};
    QString qr = "SPD*1.0*ACC:" + iban + "*AM:" + CastkaProQR(castka).hodnota + "*CC:" + MenaProQR(mena);
    // A field without a value is left out: some banks' readers refuse an empty one.
    const QString vs = BezMezer(variabilniSymbol);
    if (!vs.isEmpty()) qr += "*X-VS:" + vs;
    if (!zprava.isEmpty()) qr += "*MSG:" + ZpravaProQR(zprava);
    return qr;
}

PlatbaFaktury SestavPlatbuFaktury(const QString& ucet, const QString& smerKod, const QString& jazyk,
                                  const QString& mena, const QString& castka, const QString& variabilniSymbol,
                                  const QString& predmet) {
    PlatbaFaktury platba;
    platba.iban = SestavIBAN(ucet, smerKod, jazyk);
    platba.ibanSpravny = JeIBANSpravny(platba.iban);
    if (platba.ibanSpravny) {
        platba.duvodBezQR = DuvodBezQRPlatby(mena, castka, variabilniSymbol);
        if (platba.duvodBezQR.isEmpty())
            platba.qr = SestavQRPlatbu(platba.iban, mena, castka, variabilniSymbol, predmet);
    }
    return platba;
}

QString UpozorneniKPlatbe(const PlatbaFaktury& platba) {
    // Only a failed IBAN check is worth a box on every print; a credit note or a zero amount
    // simply prints without the QR symbol, and the check window tells why.
    if (!platba.ibanSpravny) return "Sestavený IBAN pravděpodobně není správný!";
    return {};
}

QString TextKontrolyPlatby(const PlatbaFaktury& platba) {
    QString text = "IBAN:\n" + platba.iban + "\n" +
                   (platba.ibanSpravny ? "IBAN je správný" : "IBAN je chybný!") + "\n\nQR code:\n" +
                   platba.qr + "\n";
    if (!platba.duvodBezQR.isEmpty()) text += platba.duvodBezQR + "\n";
    return text;
}
