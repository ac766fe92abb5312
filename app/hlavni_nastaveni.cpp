#include "app/hlavni_f.h"

#include "app/nastaveni.h"
#include "dialogs/interakce.h"
#include "dialogs/nastaveni_programu_f.h"
#include "dialogs/udaje_dodavatele_f.h"
#include "dialogs/vychozi_hodnoty.h"
#include "ui_hlavni_f.h"

// Neither command touches the open invoice: it keeps the defaults with which it was created.

void THlavni::Akce_NastaveniProgramuExecute() {
    TNastaveni nove;
    {
        Tnastaveni_programu dialog(this);
        dialog.setWindowTitle(QStringLiteral("Nastavení programu"));
        dialog.Napln(TextyZNastaveni(NastaveniProgramu));
        if (Interakce::Spust(dialog) != QDialog::Accepted) return;
        nove = PrevezmiNastaveni(NastaveniProgramu, dialog.Texty());
    }
    // The record first: it keeps the new values for this run even if the file cannot be written.
    NastaveniProgramu = nove;
    m_ui->La_uhrada_vych_mena->setText(QStringLiteral("Úhrada v ") + NastaveniProgramu.VychoziMena);
    ZapisNastaveniProgramu(SlozkaProgramu, NastaveniProgramu);
}

void THlavni::Akce_NastaveniDodavateleExecute() {
    {
        Tudaje_dodavatele dialog(this);
        dialog.setWindowTitle(QStringLiteral("Nastavení údajů dodavatele"));
        dialog.Napln(UdajeDodavatele);
        if (Interakce::Spust(dialog) != QDialog::Accepted) return;
        UdajeDodavatele = dialog.Udaje();
    }
    ZapisUdajeDodavatele(SlozkaProgramu, UdajeDodavatele);
}
