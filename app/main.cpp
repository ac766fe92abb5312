#include "app/hlavni_f.h"
#include "dialogs/chyby.h"
#include "dialogs/preklad.h"
#include "invoice/soubory.h"
#include "printing/modul_fr_dm.h"

int main(int argc, char* argv[]) {
    PripravZapisSouboru();
    TAplikace aplikace(argc, argv);
    // The application title: the caption of the main window and of every message box.
    aplikace.setApplicationName("Tarvolin");
    // The standard buttons and dialogs of the widget library in Czech.
    NactiCeskyPreklad(aplikace);
    PripojReportKProgramu();

    THlavni okno;
    // The report module reads the language setting of the main window, so it comes second.
    Tmodul_fr modul;
    okno.show();
    return aplikace.exec();
}
