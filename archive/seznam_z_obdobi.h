#pragma once

#include "archive/seznamovy_dialog.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;

// A picking dialog over one period chosen in the combo box CBox_Rok, narrowed by the filter
// edit Ed_Filtr: the invoice archive and the item catalogue. Choosing another period rebuilds
// the table and empties the filter.
class TSeznamZObdobi : public TSeznamovyDialog {
    Q_OBJECT
protected:
    // `obdobi` is the period list in listing order; the newest, listed last, opens first.
    TSeznamZObdobi(QWidget* owner, const QString& slozkaProgramu, const QStringList& obdobi);

    // Connects the combo box and the filter edit of the derived window's layout.
    void PripojObdobiAFiltr(QComboBox* CBox_Rok, QLineEdit* Ed_Filtr);
    // Fills the combo box with the periods, newest first, and selects the newest.
    void NaplnObdobi();

    void FormClose() override;
    void CBox_RokSelect();
    void Ed_FiltrChange();
    void NactiRok(const QString& rok);

    // The scan of one period into the freshly built table.
    virtual void NaplnTabulku(const QString& rok) = 0;
    // Whether a row passes the filter text.
    virtual bool ProchaziRadek(const MemTable& tabulka, int radek, const QString& filtr) const = 0;

    const QString m_slozkaProgramu;
    const QStringList m_obdobi;
    // The table's fields, kept for every rebuild because emptying the table drops them.
    QList<FieldDef> DefinicePoli;

private:
    QComboBox* m_rok = nullptr;
    QLineEdit* m_filtr = nullptr;
};
