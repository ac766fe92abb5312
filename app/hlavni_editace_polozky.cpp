// The main window's side of the item editor.
#include "app/hlavni_f.h"
#include "dialogs/editace_polozky_f.h"
#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"

// Opens the modal item editor on the highlighted row with the invoice's VAT rates and archive, and
// writes its row back to the grid only when accepted.
void THlavni::Akce_PolozkaEditaceExecute() {
    const int r = AktualniRadekPolozky();
    if (r == 0) return ZobrazInformaci(QStringLiteral("Není vybrán řádek s položkou!"));
    Teditace_polozky editor(this);
    editor.setWindowTitle(QStringLiteral("Editace položky"));
    editor.NactiRadek(RadekMrizky(r));
    editor.NastavSazby(SazbaDPHZaklFaktury(), SazbaDPHSnizFaktury());
    editor.NastavArchiv(SlozkaProgramu, SeznamObdobi());
    // While it is open, a way out of the program asks about the row typed there.
    m_editorPolozky = &editor;
    m_radekEditoru = r;
    // Destroyed before `editor`, on any way out including a throw from Spust, it nulls
    // m_editorPolozky so the pointer never outlives the editor.
    struct Zavreny {
        Teditace_polozky*& editor;
        ~Zavreny() { editor = nullptr; }
    } zavreny{m_editorPolozky};
    if (Interakce::Spust(editor) != QDialog::Accepted) return;
    PrevezmiRadekEditoru(r, editor);
}

void THlavni::PrevezmiRadekEditoru(int r, const Teditace_polozky& editor) {
    NastavRadekMrizky(r, editor.Radek());
    PrepocitejRekapitulaci();
    OznacZmenu();
}

bool THlavni::JeRadekVEditoru() const {
    return m_editorPolozky && m_editorPolozky->JeRadekZmenen();
}

// Returns false only when an open editor's changed row cannot be prepared for saving; with no
// editor or an unchanged row there is nothing to take.
bool THlavni::PrevezmiRadekOtevrenehoEditoru() {
    if (!JeRadekVEditoru()) return true;
    if (!m_editorPolozky->PripravUlozeni()) return false;
    PrevezmiRadekEditoru(m_radekEditoru, *m_editorPolozky);
    return true;
}
