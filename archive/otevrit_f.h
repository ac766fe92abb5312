#pragma once

#include "archive/seznamovy_dialog.h"

#include <QScopedPointer>
#include <QString>

namespace Ui {
class Totevrit;
}

// "Otevřít fakturu": the invoices of the current period, one of which the main window opens.
// After OK, `soubor` is the chosen file's name in the period folder (empty when no row was
// current).
class Totevrit : public TSeznamovyDialog {
    Q_OBJECT
public:
    // `slozkaProgramu` ends with "/"; the list shows the folder of `aktualniRok` in it.
    Totevrit(QWidget* owner, const QString& slozkaProgramu, int aktualniRok);
    ~Totevrit() override;

    QString soubor;

private:
    void FormCreate();
    void DataSource1DataChange() override;
    void NactiRok(const QString& rok);

    const QScopedPointer<Ui::Totevrit> m_ui;
    const QString m_slozkaProgramu;
    const int m_aktualniRok;
};
