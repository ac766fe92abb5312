// The main window's check of the supplier's IBAN and the QR payment string.
#include "app/hlavni_f.h"
#include "dialogs/zpravy.h"
#include "invoice/funkce.h"
#include "printing/iban.h"

#include <QLineEdit>

#include "ui_hlavni_f.h"

void THlavni::Akce_VypisQRCodeExecute() {
    const Ui::THlavni& ui = *m_ui;
    // The amount as the print would take it, also while the user is still typing it ("0001234").
    const QString castka = TvarCastky(ui.Ed_celkem_k_uhrade->text()).value_or(ui.Ed_celkem_k_uhrade->text());
    const PlatbaFaktury platba = SestavPlatbuFaktury(UdajeDodavatele.Ucet, UdajeDodavatele.SmerKod,
                                                     NastaveniProgramu.Jazyk, ui.Ed_mena->text(), castka,
                                                     ui.Ed_variabilni_symbol->text(), ui.Ed_predmet->text());
    ZobrazText(TitulekKontrolyPlatby, TextKontrolyPlatby(platba), false);
}
