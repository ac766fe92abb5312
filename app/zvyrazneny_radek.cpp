#include "app/zvyrazneny_radek.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace {

void ZvyrazniAktualniRadek(QAbstractItemView* pohled) {
    QItemSelectionModel* vyber = pohled->selectionModel();
    const QModelIndex aktualni = vyber->currentIndex();
    if (!aktualni.isValid()) {
        if (vyber->hasSelection()) vyber->clearSelection();
        return;
    }
    if (ZvyraznenyRadek(pohled) == aktualni.row() && vyber->isRowSelected(aktualni.row())) return;
    vyber->select(aktualni, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace

void DrzZvyrazneniNaAktualnimRadku(QAbstractItemView* pohled) {
    pohled->setSelectionBehavior(QAbstractItemView::SelectRows);
    pohled->setSelectionMode(QAbstractItemView::SingleSelection);
    QItemSelectionModel* vyber = pohled->selectionModel();
    // Some moves leave the selection where it was (Ctrl+Home, Ctrl+End) or read modifiers still
    // held; the current row is what moved, and the highlight goes after it.
    QObject::connect(vyber, &QItemSelectionModel::currentChanged, pohled,
                     [pohled] { ZvyrazniAktualniRadek(pohled); });
    // A click with Ctrl on the highlighted row takes the highlight away while the row stays
    // current. A selection of another row is left alone here: it comes from a move of the
    // current row, which follows it.
    QObject::connect(vyber, &QItemSelectionModel::selectionChanged, pohled, [pohled] {
        if (!pohled->selectionModel()->hasSelection()) ZvyrazniAktualniRadek(pohled);
    });
}

int ZvyraznenyRadek(const QAbstractItemView* pohled) {
    const QItemSelectionModel* vyber = pohled->selectionModel();
    int radek = -1;
    for (const QModelIndex& bunka : vyber ? vyber->selectedIndexes() : QModelIndexList()) {
        if (radek >= 0 && bunka.row() != radek) return -1;
        radek = bunka.row();
    }
    return radek;
}
