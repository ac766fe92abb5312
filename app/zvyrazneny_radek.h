#pragma once

class QAbstractItemView;

// Keeps exactly one row of a view highlighted, its current row: every key, click and command that
// moves the current row moves the highlight with it, a click with Ctrl or Shift held included,
// and nothing highlights a row beside it or leaves the current row unmarked. A command on "the
// row" then acts on the row the user sees.
void DrzZvyrazneniNaAktualnimRadku(QAbstractItemView* pohled);

// The row the view highlights; -1 when none is.
int ZvyraznenyRadek(const QAbstractItemView* pohled);
