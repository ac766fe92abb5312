/*
 * Turns an item row into clipboard text and back: the cells are joined with "|", and pasting
 * splits the text with RozdelText, where one field fills only the description and exactly
 * PocetSloupcuPolozek fields replace the whole row.
 */
#include "invoice/radek_schranky.h"

#include "invoice/funkce.h"

#include <QStringList>

QString RadekSchranky(const RadekPolozky& radek) {
    QString text;
    for (int i = 0; i < PocetSloupcuPolozek; ++i) {
        if (i > 0) text += u'|';
        text += radek[i];
    }
    return text;
}

VlozeniRadku VlozRadekSchranky(const QString& text, RadekPolozky& radek) {
    // An empty clipboard (or one holding a picture) would otherwise wipe the description.
    if (text.isEmpty()) return VlozeniRadku::ZadnyText;
    QStringList pole;
    RozdelText(text, pole);
    // With a single field, the pasted text itself, not the split field, goes into cell 0.
    if (pole.size() == 1) {
        radek[0] = text;
        return VlozeniRadku::Popis;
    }
    if (pole.size() != PocetSloupcuPolozek) return VlozeniRadku::SpatnyFormat;
    for (int i = 0; i < PocetSloupcuPolozek; ++i) radek[i] = pole[i];
    return VlozeniRadku::CelyRadek;
}
