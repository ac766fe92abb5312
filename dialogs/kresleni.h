#pragma once

#include "report/report_icon.h"

// The program's painted pictures are drawn as the report engine paints its own (each on a
// 16 × 16 grid), so that the preview's buttons and the main window's look alike.
namespace Kresleni {
using Kresba = IconDrawing;
inline QIcon Ikona(const Kresba& kresba) {
    return PaintedIcon(kresba);
}
} // namespace Kresleni
