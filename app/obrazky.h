#pragma once

#include "dialogs/kresleni.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPen>

// The kit the program's painted pictures share (Kresleni::Ikona renders a drawing on the 16 × 16
// grid): pens and colours.
namespace Kresleni {
QPen Pero(const QColor& barva, double sirka = 1.0);
extern const QColor Obrys;
extern const QColor Modra;
extern const QColor Zelena;
extern const QColor Cervena;
extern const QColor Zluta;
} // namespace Kresleni

// Pictures of the image list that other windows show for the same commands.
constexpr int ObrazekKonec = 0;
constexpr int ObrazekTisk = 4;
constexpr int ObrazekNastaveniTisku = 13;

// The pictures of the main window's actions, toolbars and menus, indexed like the image list of
// the action table (equal indices share one picture). They are painted here, so that every
// action shows its picture also on a desktop without an icon theme.
constexpr int PocetObrazku = 26;

// Index 23: the customer from the archive; index 24: emptying a date.
QList<QIcon> VytvorSeznamObrazku();

// The program's own icon.
QIcon IkonaProgramu();
