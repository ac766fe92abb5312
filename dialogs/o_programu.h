#pragma once

#include <QString>

// The about box, built in code: the product's name, the program's version and the maker's web
// site as a link. It is shown modally over the active window and released before the call
// returns; its button, Esc and the close box close it.
void ZobrazOProgramu(const QString& titul, const QString& verze);
