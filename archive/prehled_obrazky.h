#pragma once

#include <QIcon>
#include <QList>

// The nine pictures of the overview's actions, in the order of its actions: end, first, back,
// forward, last, filter, cancel the filter, print, print design. They are painted here, so that
// every button shows its picture also on a desktop without an icon theme.
QList<QIcon> ObrazkyPrehledu();
