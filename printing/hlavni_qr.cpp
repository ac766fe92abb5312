// The main window's check of the supplier's IBAN and the QR payment string.
#include "app/hlavni_f.h"
#include "dialogs/zpravy.h"
#include "printing/iban.h"

#include <QLineEdit>

#include "ui_hlavni_f.h"

void THlavni::Akce_VypisQRCodeExecute() {
    const Ui::THlavni& ui = *m_ui;
    const PlatbaFaktury platba = SestavPlatbuFaktury(
        UdajeDodavatele.Ucet, UdajeDodavatele.SmerKod, NastaveniProgramu.Jazyk, ui.Ed_mena->text(),
        ui.Ed_celkem_k_uhrade->text(), ui.Ed_variabilni_symbol->text(), ui.Ed_predmet->text());
    ZobrazText(TitulekKontrolyPlatby, TextKontrolyPlatby(platba), false);
}
