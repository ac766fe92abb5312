#pragma once

#include <QIcon>
#include <QList>

// The pictures of the main window's actions, toolbars and menus, indexed like the image list of
// the action table (equal indices share one picture). They are painted here, so that every
// action shows its picture also on a desktop without an icon theme.
constexpr int PocetObrazku = 26;

// Index 23: the customer from the archive; index 24: emptying a date.
QList<QIcon> VytvorSeznamObrazku();

// The program's own icon.
QIcon IkonaProgramu();
