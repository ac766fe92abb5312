#pragma once

#include "app/nastaveni.h"
#include "dialogs/verze.h"
#include "invoice/faktura.h"

#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QScopedPointer>
#include <memory>

namespace Ui {
class THlavni;
}
class QAbstractButton;
class QAction;
class QCloseEvent;
class QLineEdit;
class QMenu;
class QSpinBox;
class QTableWidget;
class Teditace_polozky;
class TVyberData;

// The main window. The invoice being edited has no object of its own: it lives in this
// window's controls, which the invoice writer and readers reach through SnimekEditoru and
// Editor. The window also holds the program's shared state.
class THlavni : public QMainWindow {
    Q_OBJECT
public:
    // slozkaProgramu: the program folder; empty means the folder of the program file.
    explicit THlavni(const QString& slozkaProgramu = QString(), QWidget* vlastnik = nullptr);
    ~THlavni() override;

    // The program folder, with a trailing "/": settings file, templates and period folders.
    const QString& Slozka() const { return SlozkaProgramu; }
    // The settings record; AktualniRok is the current period.
    const TNastaveni& Nastaveni() const { return NastaveniProgramu; }
    const TDodavatel& Dodavatel() const { return UdajeDodavatele; }
    // The open invoice's file name without folder; empty while no invoice is open.
    const QString& Soubor() const { return OtevrenySoubor; }
    // The open invoice's file with its folder; empty while no invoice is open.
    QString CestaOtevreneFaktury() const;
    // The open invoice differs from its file.
    bool JeZmeneno() const { return Zmeneno; }
    // The open invoice's own VAT rates (the two spin edits of the header).
    int SazbaDPHZaklFaktury() const;
    int SazbaDPHSnizFaktury() const;

    // Every command of the window, in the order of the action table.
    const QList<QAction*>& ActionList1() const { return m_akce; }
    // The pictures of the actions, by their image index.
    const QList<QIcon>& ImageList1() const { return m_obrazky; }

    // Puts the editor into its blank state and forgets the open file.
    void VycistiFakturu();
    // Enables the invoice commands and shows the editor by the document state.
    void NastavAkce();
    // Marks the open invoice as modified; nothing while no invoice is open.
    void OznacZmenu();
    // Shows the current period on the year panel.
    void ZobrazObdobi();
    // Gives the actions that have no hint their caption as hint.
    void DoplnNapovedy();

    // Sets the open invoice's file name (empty: none open) and shows its full path in the
    // file label. Leaving the open state also clears the modified mark.
    void NastavOtevrenySoubor(const QString& soubor);
    // The open invoice agrees with its file again: no mark, save disabled.
    void ZrusZmenu();
    // Uložit is there while the open invoice is modified or a VAT rate is being typed.
    void PovolUlozeni();

    // Every control of the editor in plain data.
    SnimekFaktury SnimekEditoru() const;
    // Fills the editor's controls field by field; each change runs the control's change event
    // as a user's edit would. The rounding box's click handler runs whenever its state changes,
    // by the user or by the program; setting the state it already has runs nothing. The rate
    // spin edits keep a value within 0 to 50; set here, they change nothing else (only the
    // user's change of a rate marks the invoice and recomputes its rows).
    EditorFaktury& Editor();

    // Item grid cell: sloupec 1..9, radek 1..25. Throws Chyba outside the grid.
    QString BunkaPolozky(int sloupec, int radek) const;
    void NastavBunkuPolozky(int sloupec, int radek, const QString& text);
    // Recapitulation cell: sloupec 0..4, radek 1..4. Throws Chyba outside the grid.
    QString BunkaRekapitulace(int sloupec, int radek) const;
    void NastavBunkuRekapitulace(int sloupec, int radek, const QString& text);

    // Invoice files (defined in invoice/hlavni_faktura.cpp): the editor written to a file, and a
    // file read into the editor whole, as the template of a new invoice, or for its customer.
    void UlozFakturu(const QString& cesta);
    void NactiFakturu(const QString& cesta);
    void NactiVzorovouFakturu(const QString& cesta);
    void NactiUdajeOdberatele(const QString& cesta);

    // Periods and numbering (defined in invoice/hlavni_obdobi.cpp).
    QStringList SeznamObdobi() const;
    void NactiObdobiDoSeznamu(const QString& slozka, QStringList& seznam) const;
    QString DalsiPoradoveCislo();

    // Supply types and the recalculation (defined in invoice/hlavni_rekapitulace.cpp).
    QString PopisTypuPlneni(const QString& kod) const;
    void PrepocitejRekapitulaci();

    // Conversion of the older product's data files (defined in invoice/hlavni_konverze.cpp).
    void Akce_KonverzeDatovychSouboruExecute();

    // The check of the IBAN and the QR payment string (defined in printing/hlavni_qr.cpp).
    void Akce_VypisQRCodeExecute();

    // Item grid and clipboard (defined in app/hlavni_polozky.cpp): commands on the whole current
    // row of the item grid, and the enabling of the item commands by the selected tab.
    void Akce_PolozkaKopirovatExecute();
    void Akce_PolozkaVyjmoutExecute();
    void Akce_PolozkaVlozitExecute();
    void Akce_PolozkaSmazatExecute();
    void Akce_PolozkaSmazatVseExecute();
    void Akce_PolozkaNahoruExecute();
    void Akce_PolozkaDoluExecute();
    void GridDblClick();
    void HMenu_PolozkyClick();

    // Item editor (defined in app/hlavni_editace_polozky.cpp): edits the current item row.
    void Akce_PolozkaEditaceExecute();

    // Overview of the period (defined in archive/hlavni_prehled.cpp).
    void Akce_PrehledFakturExecute();

    // Where the version check asks: the maker's server unless a test points it elsewhere.
    void NastavSluzbuVerze(const SpojeniSluzby& spojeni) { SluzbaVerze = spojeni; }

    // Printing the invoice and designing its templates (defined in printing/hlavni_tisk.cpp). The
    // five print actions and the design action share the handler; the action's name, caption
    // and Tag choose the template and the document's title.
    void Akce_Tisk_FakturaExecute(QAction* akce);
    // The report variables of the invoice in the editor, for the document's title and kind.
    void NastavPromenneTisku(const QString& nadpis, const QString& druh);

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    void changeEvent(QEvent* udalost) override;
    // Asks before a modified invoice goes with the window (FormCloseQuery).
    void closeEvent(QCloseEvent* udalost) override;

private:
    class TEditorOkna;

    void DoplnRozvrzeni();
    void PripojUdalosti();
    void FormCreate();

    void Akce_KonecExecute();
    // The end asked for in the error dialog: the question about an unsaved invoice first, then
    // the windows above this one close as their user would close them, then this one; the
    // question and any of the windows may refuse.
    void UkonciNaPrani();
    void Ed_cisloChange();
    void ChBox_ZaokrouhlovatCenuKUhradeClick();
    void SB_DatumUhradyClick();
    // The user changed the invoice's base (typ 0) or reduced (typ 1) VAT rate (defined in
    // app/hlavni_sazby.cpp).
    void Ed_SazbaDPHChange(int typ);
    // The user confirmed a rate that the field does not take; it keeps its value.
    void Ed_SazbaDPHMimoRozsah(int typ, const QString& text);
    // Before a command that reads the invoice's rates (save, print, close): a rate typed and not
    // yet confirmed is taken as Enter takes it. False when one was refused with a message; the
    // command then stops.
    bool PotvrdNapsaneSazby();
    // Before a command that reads the invoice (save, print, close): the dates still being typed
    // are taken as leaving their fields takes them, then the rates as PotvrdNapsaneSazby does.
    // False when a rate was refused; the command then stops.
    bool PotvrdNapsanaPole();
    // A derived invoice's rows taxed at its own rates, and its recapitulation after them; the
    // message of a row that cannot be, the editor then left as it was.
    QString PrepocitejOdvozenouFakturu();
    void La_SouborMouseEnter();
    void La_SouborMouseLeave();

    // The invoice's life in the window: new, open, save, close, the data file and the customer
    // from the archive (defined in app/hlavni_zivot_faktury.cpp).
    void Akce_NovaFakturaExecute(QAction* akce);
    void Akce_OtevritFakturuExecute();
    void Akce_UlozitFakturuExecute();
    void Akce_ZavritFakturuExecute();
    void FormCloseQuery(bool& CanClose);
    // Before the open invoice leaves the window, closed or with the program: a rate typed and not
    // yet confirmed is taken, and a change (a row typed in the open item editor too) is saved or
    // dropped as the user answers. False when the invoice stays: a rate, a row or a save refused,
    // or the question cancelled.
    bool PripravOdchodFaktury();
    void Akce_ZobrazeniDatovehoSouboruExecute();
    void La_SouborClick();
    void SB_VybratVzorOdberateleClick();

    // New and changed periods (defined in app/hlavni_obdobi_prikazy.cpp).
    void Akce_ZalozeniNovehoObdobiExecute();
    void Akce_ZmenaObdobiExecute();
    void PrepniObdobi(int rok, bool vytvoritSlozku);

    // The item grid's highlighted row, which is its current row, as an item row 1..25; 0 when no
    // row is highlighted.
    int AktualniRadekPolozky() const;
    RadekPolozky RadekMrizky(int radek) const;
    void NastavRadekMrizky(int radek, const RadekPolozky& bunky);
    // The row of the item editor into item row r, the recapitulation recomputed, the invoice marked.
    void PrevezmiRadekEditoru(int r, const Teditace_polozky& editor);
    // The open item editor holds a row typed there and not yet taken.
    bool JeRadekVEditoru() const;
    // On the way out with the answer to save: the row typed in the open item editor goes into the
    // invoice as Uložit would take it. False when the editor refused it and said why.
    bool PrevezmiRadekOtevrenehoEditoru();
    // Exchanges two item rows and makes the second one current.
    void PresunRadek(int odkud, int kam);
    // The item commands are available on the tab "Položky" of an open invoice.
    void PovolPolozkyPodleKarty();

    // Settings and supplier dialogs (defined in app/hlavni_nastaveni.cpp).
    void Akce_NastaveniProgramuExecute();
    void Akce_NastaveniDodavateleExecute();

    // Help links, about box and the version check (defined in app/hlavni_napoveda.cpp).
    void Akce_NapovedaExecute();
    void Akce_DomuExecute();
    void Akce_OProgramuExecute();
    void Akce_KontrolaNoveVerzeExecute();

    // With an invoice open the keyboard belongs to the editor: unless a control of the editor has
    // it, the first field of the shown tab gets it. Without one nothing has it.
    void ZamerEditor();
    void ObarviZmenu(bool zmeneno);
    // Before the invoice is saved or printed: each of the two amount fields that the user types
    // into holds an amount in its display form, or nothing. A text that is no amount is named in
    // a message and gets the focus, and the command stops (false).
    bool OverPoleCastek();
    // An amount typed into one of those fields shows its display form once the user leaves it.
    void UpravCastku(QLineEdit* edit);
    QLineEdit* TextovePole(PoleFaktury pole) const;
    TVyberData* DatumovePole(PoleFaktury pole) const;
    QSpinBox* SazbovePole(PoleFaktury pole) const;

    bool Zmeneno = false;
    // The save question has been answered on the way out; closing does not ask it again.
    bool m_dotazZodpovezen = false;
    // The item editor while it is open, and the item row it edits.
    Teditace_polozky* m_editorPolozky = nullptr;
    int m_radekEditoru = 0;
    QString OtevrenySoubor;
    QString SlozkaProgramu;
    TDodavatel UdajeDodavatele;
    TNastaveni NastaveniProgramu;
    SpojeniSluzby SluzbaVerze;

    const QScopedPointer<Ui::THlavni> m_ui;
    std::unique_ptr<TEditorOkna> m_editor;
    QList<QAction*> m_akce;
    QList<QIcon> m_obrazky;
    QMenu* m_menuOtevrit = nullptr;
    QMenu* m_menuTisk = nullptr;
    QMenu* m_menuVymaz = nullptr;
    QAbstractButton* m_rohMrizky = nullptr;
};

// The one main window of the program.
extern THlavni* Hlavni;
