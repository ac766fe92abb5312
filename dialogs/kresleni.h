#pragma once

#include <QIcon>
#include <functional>

class QPainter;

// The program's painted pictures: each is drawn on a 16 × 16 grid and rendered at the sizes that
// toolbars and menus ask for, so that it shows also on a desktop without an icon theme.
namespace Kresleni {
using Kresba = std::function<void(QPainter&)>;
QIcon Ikona(const Kresba& kresba);
} // namespace Kresleni
