#pragma once

#include <QIcon>
#include <functional>

class QPainter;

// A picture drawn on a 16 × 16 grid, rendered at the sizes that toolbars and menus ask for, so
// that it shows also on a desktop without an icon theme.
using IconDrawing = std::function<void(QPainter&)>;
QIcon PaintedIcon(const IconDrawing& drawing);
