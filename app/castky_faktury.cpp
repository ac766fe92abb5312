/*
 * Turns the text of an invoice amount field into its display form, via TvarCastky, or into a
 * message saying why it is refused; only a typed amount is held to the size limit.
 */
#include "app/castky_faktury.h"

#include "invoice/funkce.h"

CastkaPole PrectiCastkuPole(const QString& nazev, const QString& text, bool napsana) {
    if (text.trimmed().isEmpty()) return {};
    const std::optional<QString> tvar = TvarCastky(text);
    if (!tvar)
        return {{},
                QString("Kolonka „%1“ neobsahuje částku: „%2“. Zapište ji číslicemi, tisíce případně "
                        "oddělené mezerou, s nejvýše dvěma místy za desetinnou čárkou, například 1 234,50.")
                    .arg(nazev, text.trimmed())};
    // The display form has no leading zeros: thirteen whole digits are 10^12 and more.
    const QString cele = tvar->left(tvar->indexOf(u',')).remove(u' ').remove(u'-');
    // Example: "1 234 567 890 123,00" gives cele "1234567890123", thirteen digits, refused only
    // when typed.
    if (napsana && cele.size() > 12)
        return {{},
                QString("Kolonka „%1“ je mimo rozsah: přípustné jsou částky od -%2 do %2.")
                    .arg(nazev, QString::fromUtf8(NejvetsiCastka))};
    return {*tvar, {}};
}
