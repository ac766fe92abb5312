#pragma once

#include "archive/prehled_cteni.h"
#include "archive/seznamovy_dialog.h"

#include <QList>
#include <QScopedPointer>
#include <QString>

namespace Ui {
class Tprehled;
}
class QAction;
class QIcon;
class QLabel;

// "Přehled faktur za rok …": every invoice of the current period with the sum of the amounts
// paid, a filter on one column, moving through the rows and the printed list. It changes no
// file and returns nothing.
class Tprehled : public TSeznamovyDialog {
    Q_OBJECT
public:
    // `slozkaProgramu` ends with "/"; the list shows the folder of `aktualniRok` in it, and the
    // sums are followed by `vychoziMena`.
    Tprehled(QWidget* owner, const QString& slozkaProgramu, int aktualniRok, const QString& vychoziMena);
    ~Tprehled() override;

    // Fills the table from the period's invoice files; the table is filled once, at creation.
    void NactiRok(const QString& rok);
    // Reads one invoice file.
    void NactiZaznam(const QString& cesta, prehled_f::TZaznam& zaznam) const;
    // The sum of the amounts paid over the rows that pass the filter in force.
    double SoucetUhrazeno() const;
    // Whether a row that passes the filter in force holds the text in that field.
    bool ExistujeShoda(const QString& pole, const QString& hodnota) const;

    // The filter in force; both texts are empty without one.
    const prehled_f::TPodminkaF& PodminkaF() const { return m_podminkaF; }
    // The text of status-bar panel 0 (counter), 1 (sum) or 2 (filter).
    QString TextPanelu(int panel) const;
    // The pictures of the nine actions, in the order of the actions.
    const QList<QIcon>& ImageList1() const { return m_obrazky; }

private:
    void FormCreate();
    void FormClose() override;
    void DataSource1DataChange() override;
    // A double-click only selects a cell: the overview has nothing to confirm.
    void DBGrid1DblClick() override {}
    bool MDataset1FilterRecord(const MemTable& tabulka, int radek) const;

    void Akce_KonecExecute();
    void Akce_NaZacatekExecute();
    void Akce_VzadExecute();
    void Akce_VpredExecute();
    void Akce_NaKonecExecute();
    void Akce_FiltrExecute();
    void Akce_FiltrZrusitExecute();

    // Printing of the list: the report gets MDataset1 as it stands, with the filter in force,
    // and the titles of the current period and the default currency (defined with the print job).
    void Akce_TiskExecute();
    void Akce_TiskNavrhExecute();
    // Frees the report's hold on MDataset1 before the table closes (defined with the print job).
    void UvolniTisk();
    // The list through the report module: the preview, or the designer of its template.
    void TiskniPrehled(bool navrh);

    void DoplnRozvrzeni();
    void PripojAkci(QAction* akce, void (Tprehled::*obsluha)());
    void ZobrazSoucet(const QString& nadpis);

    const QScopedPointer<Ui::Tprehled> m_ui;
    const QString m_slozkaProgramu;
    const int m_aktualniRok;
    const QString m_vychoziMena;
    prehled_f::TPodminkaF m_podminkaF;
    QList<QLabel*> m_panely;
    QList<QIcon> m_obrazky;
};
