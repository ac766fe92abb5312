/*
 * Converts between the settings record and the texts the defaults dialog edits, and checks the
 * dialog's fields. TextyZNastaveni fills the dialog, ChybaKolonky decides whether confirmation may
 * proceed, and PrevezmiNastaveni writes the values back. Both of the last two use the same
 * whole-number parser, so a field that passes ChybaKolonky is not rejected later by
 * PrevezmiNastaveni.
 */
#include "dialogs/vychozi_hodnoty.h"

#include "invoice/chyba.h"
#include "invoice/funkce.h"

namespace {

// A decimal whole number of 32 bits with an optional sign, nothing else around it.
bool PrevedCeleCislo(const QString& text, int32_t& cislo) {
    // A single sign is removed only for the JsouJenCislice check. Text that is just "+" or "-"
    // leaves nothing to check and is refused.
    const QString cislice = text.startsWith('-') || text.startsWith('+') ? text.mid(1) : text;
    if (cislice.isEmpty() || !JsouJenCislice(cislice)) return false;
    bool ok = false;
    // The full text, sign included, is converted here. If the number does not fit in an int, for
    // example "2147483648", ok is false and the caller's variable keeps its old value.
    const int hodnota = text.toInt(&ok, 10);
    if (ok) cislo = hodnota;
    return ok;
}

int32_t CeleCislo(const QString& text, const char* kolonka) {
    int32_t cislo = 0;
    if (!PrevedCeleCislo(text, cislo))
        throw Chyba(QString("Kolonka „%1“ nastavení programu neobsahuje celé číslo: „%2“.")
                        .arg(QString::fromUtf8(kolonka), text));
    return cislo;
}

} // namespace

TextyNastaveni TextyZNastaveni(const TNastaveni& n) {
    TextyNastaveni t;
    t.VychoziMena = n.VychoziMena;
    // Any other stored form becomes -1, the dialog's "none selected". For example, 2 becomes -1.
    t.FormaUhrady = n.FormaUhrady == 0 || n.FormaUhrady == 1 ? n.FormaUhrady : -1;
    t.DobaSplatnosti = QString::number(n.DobaSplatnosti);
    t.SazbaDPHZakl = QString::number(n.SazbaDPHZakl);
    t.SazbaDPHSniz = QString::number(n.SazbaDPHSniz);
    t.ZaokrouhlovatCenuKUhrade = n.ZaokrouhlovatCenuKUhrade;
    return t;
}

QString ChybaKolonky(const QString& text, const QString& popisek, bool celeCislo) {
    if (text.isEmpty())
        return QStringLiteral("Musí být vyplněná kolonka \"") + popisek + QStringLiteral("\"!");
    int32_t cislo = 0;
    // The whole-number test runs only after the emptiness test, so an empty field always gets the
    // "must be filled" message and never the number message.
    if (celeCislo && !PrevedCeleCislo(text, cislo))
        return QStringLiteral("Kolonka \"") + popisek + QStringLiteral("\" musí obsahovat celé číslo!");
    return QString();
}

TNastaveni PrevezmiNastaveni(const TNastaveni& puvodni, const TextyNastaveni& t) {
    // The record is copied first, so fields the dialog does not show keep their values.
    TNastaveni n = puvodni;
    n.VychoziMena = t.VychoziMena;
    n.FormaUhrady = t.FormaUhrady;
    // A throw in any of these three conversions leaves the local copy unreturned, so the caller's
    // record stays as it was.
    n.DobaSplatnosti = CeleCislo(t.DobaSplatnosti, "Doba splatnosti");
    n.SazbaDPHZakl = CeleCislo(t.SazbaDPHZakl, "Sazba DPH základní");
    n.SazbaDPHSniz = CeleCislo(t.SazbaDPHSniz, "Sazba DPH snížená");
    n.ZaokrouhlovatCenuKUhrade = t.ZaokrouhlovatCenuKUhrade;
    return n;
}
