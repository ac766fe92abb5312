// The main window's command that converts the older product's data files.
#include "app/hlavni_f.h"
#include "dialogs/zpravy.h"
#include "invoice/konverze.h"

#include <QApplication>
#include <QCursor>

namespace {

// The wait cursor for the span of a long command, restored on every path.
struct KurzorCekani {
    // Qt keeps override cursors on a stack, so this pair pushes one wait cursor and the destructor
    // pops exactly that one, also when the conversion throws.
    KurzorCekani() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~KurzorCekani() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Shows the warning about VAT rates, asks for confirmation, converts under the wait cursor and
// then shows the summary.
void THlavni::Akce_KonverzeDatovychSouboruExecute() {
    ZobrazInformaciSTitulkem(
        "Upozornění",
        "Původní program Brisolet byl určen pro neplátce DPH. Později byl program dodatečně modifikován i "
        "pro plátce DPH. Vzhledem k tomu, že nebylo možné změnit datový formát, jsou sazby DPH přebírány z "
        "celkového nastavení. To je vyhovující kompromis, ale funkční pouze pro určité období. V průběhu "
        "doby se rovněž měnila metodika výpoštu DPH. Pro zpětnou rekonstrukci je to ovšem zásadní problém "
        "a proto nelze data, zejména sazby DPH a výpočet, spolehlivě zpětně rekonstruovat.\r\n\r\n"
        "Pokud požadujete mít všechny vystavené faktury v novém datovém formátu, je potřeba je postupně "
        "všechny otevřít, náležitosti faktury a tabulku položek překontrolovat a uložit.");
    if (ZobrazDotaz("Konverze datových souborů", "Opravdu chcete spustit konverzi?", 2) == OdpovedNe) return;
    Konverze::VysledekKonverze vysledek;
    {
        // The block ends before the summary, so the normal cursor is back before the information
        // dialog opens.
        const KurzorCekani kurzor;
        // The callback runs after each old file found in the listing and keeps the window
        // repainting.
        vysledek =
            Konverze::KonverzeDatovychSouboru(SlozkaProgramu, [] { QCoreApplication::processEvents(); });
    }
    ZobrazInformaci(Konverze::TextDokonceniKonverze(vysledek, SlozkaProgramu));
}
