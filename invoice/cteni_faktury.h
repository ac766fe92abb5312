#pragma once

#include "invoice/faktura.h"

#include <QString>

// Readers of an invoice file into the editor. Each parses the whole file first (nothing is set
// when it does not parse, a byte-order mark included), then sets the editor's fields member by
// member in file order. A member that is missing, null or of the wrong type where the invoice
// needs it, a date that is not a date, or more item or recapitulation elements than the grid
// has rows stop the reading with Chyba naming the file and the member: the fields set before
// keep their new values and nothing after is read.
//
// Display forms: amounts as "1 234,50"; quantities and unit prices with every decimal they have,
// at least two ("1,125", "2,00"); rates as the number's own text with a decimal comma
// ("21", "12,5"); dates through ISONaDatum; the empty date text leaves the date unchanged.

// The whole invoice, for opening it.
void NactiFakturu(const QString& cesta, EditorFaktury& editor);

// An archived invoice as the template of a new one: no number, header dates, rates or payment.
// The rates become the settings' defaults, the payment date and the amount paid become empty;
// a zero quantity, price, amount or rate of an item shows as an empty cell.
void NactiVzorovouFakturu(const QString& cesta, EditorFaktury& editor, int sazbaZakl, int sazbaSniz);

// Only the customer, the subject and the comment, taken over into the open invoice.
void NactiUdajeOdberatele(const QString& cesta, EditorFaktury& editor);

// An editor without widgets: fills a snapshot. Like the spin edits, it keeps the rates within
// 0 to 50; the rounding box only records its state (the window's box also recalculates).
class EditorSnimku : public EditorFaktury {
public:
    EditorSnimku() = default;
    explicit EditorSnimku(const SnimekFaktury& vychozi)
        : snimek(vychozi) {}

    void NastavText(PoleFaktury pole, const QString& text) override;
    void NastavDatum(PoleFaktury pole, const QDate& datum) override;
    void NastavSazbu(PoleFaktury pole, int sazba) override;
    void NastavZaokrouhleni(bool zaskrtnuto) override;
    void NastavBunkuPolozky(int radek, int sloupec, const QString& text) override;
    void NastavBunkuRekapitulace(int radek, int sloupec, const QString& text) override;

    SnimekFaktury snimek;
};
