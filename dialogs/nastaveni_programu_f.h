#pragma once

#include "dialogs/vychozi_hodnoty.h"

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class Tnastaveni_programu;
}

// The settings dialog: the defaults that a new invoice takes. "Uložit" stays disabled until the
// user changes something; confirming checks that no field is empty and every number is whole.
class Tnastaveni_programu : public QDialog {
    Q_OBJECT
public:
    explicit Tnastaveni_programu(QWidget* owner);
    ~Tnastaveni_programu() override;

    // Fills the controls; "Uložit" is disabled afterwards, whatever the filling changed.
    void Napln(const TextyNastaveni& texty);
    // The controls' values as the user left them.
    TextyNastaveni Texty() const;

    // The close check: true when the dialog may close with its result. A confirmation with an
    // empty field or a field that is not a whole number shows why, puts the focus there and
    // keeps the dialog open.
    bool FormCloseQuery(int vysledek);

    void done(int vysledek) override;

private:
    void Ed_VychoziMenaChange();
    void CBox_FormaUhradySelect();
    void ChBox_ZaokrouhlovatCenuKUhradeClick();

    const QScopedPointer<Ui::Tnastaveni_programu> m_ui;
};
