// The main window's side of the item editor.
#include "app/hlavni_f.h"
#include "dialogs/editace_polozky_f.h"
#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"

void THlavni::Akce_PolozkaEditaceExecute() {
    const int r = AktualniRadekPolozky();
    if (r == 0) return ZobrazInformaci(QStringLiteral("Není vybrán řádek s položkou!"));
    Teditace_polozky editor(this);
    editor.setWindowTitle(QStringLiteral("Editace položky"));
    editor.NactiRadek(RadekMrizky(r));
    editor.NastavSazby(SazbaDPHZaklFaktury(), SazbaDPHSnizFaktury());
    editor.NastavArchiv(SlozkaProgramu, SeznamObdobi());
    if (Interakce::Spust(editor) != QDialog::Accepted) return;
    NastavRadekMrizky(r, editor.Radek());
    PrepocitejRekapitulaci();
    OznacZmenu();
}
