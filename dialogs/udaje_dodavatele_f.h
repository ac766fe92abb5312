#pragma once

#include "app/nastaveni.h"

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class Tudaje_dodavatele;
}

// The supplier dialog: the sixteen texts of the supplier's own data, one edit each. It checks
// nothing; every text, empty included, is taken as typed.
class Tudaje_dodavatele : public QDialog {
    Q_OBJECT
public:
    explicit Tudaje_dodavatele(QWidget* owner);
    ~Tudaje_dodavatele() override;

    void Napln(const TDodavatel& dodavatel);
    TDodavatel Udaje() const;

private:
    const QScopedPointer<Ui::Tudaje_dodavatele> m_ui;
};
