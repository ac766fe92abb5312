#pragma once

#include "archive/seznam_z_obdobi.h"

#include <QScopedPointer>
#include <QString>
#include <QStringList>

namespace Ui {
class Totevrit_fkt;
}

// "Vybrat fakturu z archivu": the invoices of any period, narrowed by a piece of the
// customer's name; the chosen invoice is the template of a new one. After OK, `soubor` is the
// chosen file's name (empty when no row was current) and CBox_RokText() its period.
class Totevrit_fkt : public TSeznamZObdobi {
    Q_OBJECT
public:
    // `obdobi` is the period list in listing order; the newest, listed last, opens first.
    Totevrit_fkt(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi);
    ~Totevrit_fkt() override;

    QString CBox_RokText() const;

    QString soubor;

private:
    void FormCreate();
    void DataSource1DataChange() override;
    void NaplnTabulku(const QString& rok) override;
    bool ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr) const override;

    const QScopedPointer<Ui::Totevrit_fkt> m_ui;
};
