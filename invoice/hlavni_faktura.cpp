// The main window's side of the invoice file: the editor's controls in and out.
#include "app/hlavni_f.h"
#include "invoice/cteni_faktury.h"
#include "invoice/faktura_json.h"

void THlavni::UlozFakturu(const QString& cesta) {
    UlozFakturuDoSouboru(cesta, SnimekEditoru());
}

void THlavni::NactiFakturu(const QString& cesta) {
    ::NactiFakturu(cesta, Editor());
}

void THlavni::NactiVzorovouFakturu(const QString& cesta) {
    ::NactiVzorovouFakturu(cesta, Editor(), NastaveniProgramu.SazbaDPHZakl, NastaveniProgramu.SazbaDPHSniz);
}

void THlavni::NactiUdajeOdberatele(const QString& cesta) {
    ::NactiUdajeOdberatele(cesta, Editor());
}
