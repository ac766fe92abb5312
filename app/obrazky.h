#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPen>
#include <functional>

class QPainter;

// The kit the program's painted pictures share: each is drawn on a 16 × 16 grid and rendered at
// the sizes that toolbars and menus ask for.
namespace Kresleni {
using Kresba = std::function<void(QPainter&)>;
QIcon Ikona(const Kresba& kresba);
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
