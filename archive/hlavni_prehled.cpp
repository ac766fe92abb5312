#include "app/hlavni_f.h"
#include "archive/prehled_f.h"
#include "dialogs/interakce.h"

void THlavni::Akce_PrehledFakturExecute() {
    // The window is released when the handler ends, also when showing it fails.
    Tprehled prehled(this, Slozka(), Nastaveni().AktualniRok, Nastaveni().VychoziMena);
    Interakce::Spust(prehled);
}
