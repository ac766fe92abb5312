#pragma once

#include "invoice/faktura.h"
#include "invoice/vypocet_polozky.h"

#include <QDialog>
#include <QScopedPointer>
#include <QStringList>

namespace Ui {
class Teditace_polozky;
}
class QAction;
class QLineEdit;
class QMenu;

// The item editor: one item row of the invoice in nine fields, the supply-type menu, the item
// catalogue of earlier invoices, and the calculations forward from quantity and unit price or
// back from a final amount. Uložit is enabled only by a choice of supply type, a calculation
// that went through or one of the two clear buttons; when the quantity, the price or the type
// changed since the last calculation, it computes the row before it takes it.
class Teditace_polozky : public QDialog {
    Q_OBJECT
public:
    explicit Teditace_polozky(QWidget* owner);
    ~Teditace_polozky() override;

    // Fills the fields from the nine cells of an item row, taken as they stand; an empty rate
    // shows as "0".
    void NactiRadek(const RadekPolozky& radek);
    // The nine cells as the fields hold them.
    RadekPolozky Radek() const;
    // The invoice's own rates: the supply-type menu shows them and the calculations apply them.
    void NastavSazby(int sazbaZakl, int sazbaSniz);
    // Where the item catalogue looks for earlier invoices: the program folder and its periods.
    void NastavArchiv(const QString& slozkaProgramu, const QStringList& obdobi);

    // The fields hold another row than the one they were filled with: the user typed, chose or
    // computed something that only Uložit would take.
    bool JeRadekZmenen() const;
    // What Uložit does before the dialog closes: the close check, the check of the numbers and,
    // when the quantity, the price or the type changed since the last calculation, Výpočet, each
    // with its message; true when the fields now hold a row that Uložit takes.
    bool PripravUlozeni();

    // Closing goes through the close check, and with OK through everything Uložit does first.
    void done(int vysledek) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void FormCloseQuery(int vysledek, bool& CanClose);
    void MenuItem1Click(QAction* polozka);
    void SB_MenuDPHClick();
    void SB_VybratVzorOdberateleClick();
    void Tl_VypocetClick();
    void Tl_VypocetShoraClick();
    void Tl_VyprazdnitCenoveUdajeClick();
    void Tl_VyprazdnitVseClick();

    // Shows why a calculation or check stopped (as information or as a plain message) and puts
    // the focus on its field; false when it went through.
    bool Zastav(const VysledekEditace& vysledek, bool informace);
    // Writes the fields that a calculation gave and enables Uložit.
    void Zapis(const VysledekEditace& vysledek);
    QLineEdit* Pole(PoleEditace pole) const;
    void NastavPopiskyMenu();

    const QScopedPointer<Ui::Teditace_polozky> m_ui;
    QMenu* PopupMenu1 = nullptr;
    int m_sazbaZakl = 0;
    int m_sazbaSniz = 0;
    QString m_slozkaProgramu;
    QStringList m_obdobi;
    // The row as it was opened, and as the last calculation that went through left it.
    RadekPolozky m_otevreny{};
    RadekPolozky m_poVypoctu{};
};
