#pragma once

class QWidget;

// The mouse wheel changes a spin box (a date edit is one too) or a combo box only once the user
// has clicked into it or reached it with Tab. Until then the wheel passes it by to the widgets
// under it, so that a form in a scroll area scrolls under the pointer instead of changing
// whatever value happens to be beneath it. Left to itself, Qt gives such a control the focus
// and a new value from a turn of the wheel alone.

// Guards one spin box or combo box.
void GuardWheel(QWidget* control);
// Guards every spin box and combo box inside the widget (a window, a panel) as it stands now.
void GuardWheelInside(QWidget* widget);
// Guards every spin box and combo box of the application, in every window it shows from now on;
// called once at start, before the first window is made.
void GuardWheelEverywhere();
