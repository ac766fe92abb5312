#pragma once

#include "archive/seznamovy_dialog.h"

#include <QScopedPointer>
#include <QString>
#include <QStringList>

namespace Ui {
class Totevrit_fkt;
}

// "Vybrat fakturu z archivu": the invoices of any period, narrowed by a piece of the
// customer's name; the chosen invoice is the template of a new one. After OK, `soubor` is the
// chosen file's name (empty when no row was current) and CBox_RokText() its period.
class Totevrit_fkt : public TSeznamovyDialog {
    Q_OBJECT
public:
    // `obdobi` is the period list in listing order; the newest, listed last, opens first.
    Totevrit_fkt(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi);
    ~Totevrit_fkt() override;

    QString CBox_RokText() const;

    QString soubor;

private:
    void FormCreate();
    void FormClose() override;
    void DataSource1DataChange() override;
    void CBox_RokSelect();
    void Ed_FiltrChange();
    bool MDataset1FilterRecord(const MemTable& tabulka, int radek) const;
    void NactiRok(const QString& rok);

    const QScopedPointer<Ui::Totevrit_fkt> m_ui;
    const QString m_slozkaProgramu;
    const QStringList m_obdobi;
    // The table's fields, kept for every rebuild because emptying the table drops them.
    QList<FieldDef> DefinicePoli;
};
