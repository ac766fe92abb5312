/*
 * Base of the archive's list dialogs. It wraps MDataset1 in the model DataSource1 and sends table
 * changes and grid double-clicks through SpustObsluhu to the virtual handlers. Derived dialogs
 * call PripojMrizku once their layout exists. done() runs FormClose before the dialog closes, so
 * every close that goes through done also closes the table.
 */
#include "archive/seznamovy_dialog.h"

#include "archive/seznamy.h"
#include "dialogs/chyby.h"

#include <QLayout>
#include <QTableView>
#include <algorithm>

TSeznamovyDialog::TSeznamovyDialog(QWidget* owner)
    : QDialog(owner)
    , DataSource1(new MemTableModel(&MDataset1, this)) {
    connect(&MDataset1, &MemTable::changed, this,
            [this] { SpustObsluhu([this] { DataSource1DataChange(); }); });
}

TSeznamovyDialog::~TSeznamovyDialog() {
    // The grid must not reach the table while the dialog's members are taken apart.
    if (m_mrizka) m_mrizka->view()->setModel(nullptr);
}

void TSeznamovyDialog::PripojMrizku(QTableView* DBGrid1, const QList<GridColumn>& sloupce,
                                    GridOptions moznosti) {
    m_mrizka = new MemTableGrid(DBGrid1, DataSource1, moznosti);
    m_mrizka->setColumns(sloupce);
    // The window's size was made for a smaller font: it grows until every column shows whole.
    DBGrid1->setMinimumWidth(m_mrizka->fullWidth());
    if (layout()) {
        const int sirka = layout()->totalMinimumSize().width();
        // A fixed window is recognised by its equal minimum and maximum width. For example, a
        // fixed width of 597 with a layout minimum of 640 becomes a fixed 640. A resizable window
        // only gets a larger minimum width.
        if (minimumWidth() == maximumWidth())
            setFixedWidth(std::max(width(), sirka));
        else
            setMinimumWidth(std::max(minimumWidth(), sirka));
    }
    // The double-click goes through SpustObsluhu like the table-change handler. The base
    // DBGrid1DblClick accepts the dialog even while its OK button is disabled.
    connect(m_mrizka, &MemTableGrid::doubleClicked, this,
            [this] { SpustObsluhu([this] { DBGrid1DblClick(); }); });
}

QString TSeznamovyDialog::Pocitadlo() const {
    return TextPocitadla(MDataset1.recNo(), MDataset1.recordCount());
}

void TSeznamovyDialog::FormClose() {
    MDataset1.close();
}

void TSeznamovyDialog::DBGrid1DblClick() {
    done(QDialog::Accepted);
}

void TSeznamovyDialog::done(int vysledek) {
    // FormClose runs before QDialog::done finishes the dialog, so the table is closed by the time
    // the dialog ends.
    SpustObsluhu([this] { FormClose(); });
    QDialog::done(vysledek);
}
