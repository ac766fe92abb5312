#include "app/hlavni_f.h"

#include "dialogs/interakce.h"
#include "dialogs/kontrola_verze.h"
#include "dialogs/o_programu.h"
#include "dialogs/verze.h"
#include "dialogs/zpravy.h"

#include <QApplication>
#include <QCoreApplication>

// A refused address is not reported: the desktop has its own way of saying so.

void THlavni::Akce_NapovedaExecute() {
    Interakce::OtevriOdkaz(AdresaNapovedy());
}

void THlavni::Akce_DomuExecute() {
    Interakce::OtevriOdkaz(AdresaDomovskeStranky());
}

void THlavni::Akce_OProgramuExecute() {
    ZobrazOProgramu(QCoreApplication::applicationName(), VerzeProgramu());
}

void THlavni::Akce_KontrolaNoveVerzeExecute() {
    QString nejnovejsi;
    {
        // The request blocks the window until the server answers or the time runs out.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        struct Kurzor {
            ~Kurzor() { QApplication::restoreOverrideCursor(); }
        } kurzor;
        nejnovejsi = ZjistiAktualniVerzi(KodProduktu, SluzbaVerze);
    }
    ZobrazZpravu(ZpravaKontrolyVerze(VerzeProgramu(), nejnovejsi));
}
