#pragma once

#include "archive/seznam_z_obdobi.h"

#include <QScopedPointer>
#include <QString>
#include <QStringList>

namespace Ui {
class Tseznam_polozek;
}

// The item catalogue: every distinct item description of one period with the unit and unit
// price of its first occurrence, narrowed by a piece of the description. The caller sets the
// caption. After OK, `polozka`, `mj` and `cena_mj` are the chosen row's values (empty texts
// and 0 when no row was current).
class Tseznam_polozek : public TSeznamZObdobi {
    Q_OBJECT
public:
    // `obdobi` is the period list in listing order; the newest, listed last, opens first.
    Tseznam_polozek(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi);
    ~Tseznam_polozek() override;

    QString polozka;
    QString mj;
    double cena_mj = 0;

private:
    void FormCreate();
    void DataSource1DataChange() override;
    void NaplnTabulku(const QString& rok) override;
    bool ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr) const override;

    const QScopedPointer<Ui::Tseznam_polozek> m_ui;
};
