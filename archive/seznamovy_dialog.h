#pragma once

#include "archive/memtable.h"
#include "archive/memtable_grid.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

// What every list window over the invoice archive shares: the in-memory table shown in a
// read-only grid, a change handler that runs whenever the current row or the table changes,
// a double-click on the grid that closes a picking dialog with OK, and closing the table when
// the window closes.
class TSeznamovyDialog : public QDialog {
    Q_OBJECT
public:
    ~TSeznamovyDialog() override;

    MemTable MDataset1;

    void done(int vysledek) override;

protected:
    explicit TSeznamovyDialog(QWidget* owner);

    // Binds the grid to the table with the given columns and connects the handlers.
    void PripojMrizku(QTableView* DBGrid1, const QList<GridColumn>& sloupce, GridOptions moznosti = {});
    // The counter "N z M" of the current row among all rows.
    QString Pocitadlo() const;

    // Runs on every change of the current row or of the table.
    virtual void DataSource1DataChange() = 0;
    // Closes the table; runs once when the dialog closes, whatever closes it.
    virtual void FormClose();
    // Closes the dialog with OK exactly as the OK button would, even while it is disabled.
    virtual void DBGrid1DblClick();

    MemTableModel* DataSource1;

private:
    MemTableGrid* m_mrizka = nullptr;
};
