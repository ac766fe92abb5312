#pragma once

#include "archive/seznamovy_dialog.h"

#include <QScopedPointer>
#include <QString>
#include <QStringList>

namespace Ui {
class Totevrit_odber;
}

// "Vybrat odběratele z archivu": every customer of every period, once each. After OK,
// `soubor` is the period folder, "/" and the file name of the invoice in which the chosen
// customer was found first, relative to the program folder (empty when no row was current).
class Totevrit_odber : public TSeznamovyDialog {
    Q_OBJECT
public:
    // `obdobi` is the period list in listing order; the periods are scanned in that order.
    Totevrit_odber(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi);
    ~Totevrit_odber() override;

    QString soubor;

private:
    void FormCreate();
    void DataSource1DataChange() override;
    void NactiOdberatele();

    const QScopedPointer<Ui::Totevrit_odber> m_ui;
    const QString m_slozkaProgramu;
    const QStringList m_obdobi;
};
