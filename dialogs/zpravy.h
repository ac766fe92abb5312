#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

// The program's message boxes and its read-only text window. Every call builds its box, shows
// it modally through the Interakce seam and releases it before it returns; nothing is kept
// between calls. An empty caption stands for the application title.

// The answers of ZobrazDotaz (the codes callers compare with).
constexpr uint8_t OdpovedAno = 6;
constexpr uint8_t OdpovedNe = 7;
constexpr uint8_t OdpovedZrusit = 2;

// The text with one OK button, no icon, under the application title.
void ZobrazZpravu(const QString& Text);
// The text with one OK button and the information icon, under the application title.
void ZobrazInformaci(const QString& Text);
// As ZobrazInformaci under the given caption.
void ZobrazInformaciSTitulkem(const QString& Titulek, const QString& Text);
// A question. Druh 1: Yes/No with the question icon, 2: Yes/No with the warning icon,
// 3: Yes/No/Cancel with the question icon, 4: Yes/No/Cancel with the warning icon. No is the
// default button (Enter answers No). Returns OdpovedAno, OdpovedNe or OdpovedZrusit (Esc and
// the close box cancel a box that has Cancel; a Yes/No box takes only Yes or No). Any other
// kind shows nothing and returns 0.
uint8_t ZobrazDotaz(const QString& Titulek, const QString& Text, uint8_t Druh);
// The same with the captions of Yes, No and Cancel given, for a window that speaks another
// language than the program (the designer in Slovak); an empty list keeps Qt's captions.
uint8_t ZobrazDotaz(const QString& Titulek, const QString& Text, uint8_t Druh, const QStringList& Tlacitka);
// The text in a fixed 450 x 250 window, read-only and wrapped at the window's width; a vertical
// scroll bar only when Posuvnik, never a horizontal one. No buttons: the close box (or Esc)
// closes it.
void ZobrazText(const QString& Titulek, const QString& Text, bool Posuvnik);

// The caption rule of every window built here: an empty caption is the application title.
QString TitulekOkna(const QString& titulek);
// The width a window needs for the window manager to show its whole caption: the caption in a
// bold face of the title-bar font with room for the window's icon and buttons.
int SirkaTitulku(const QString& titulek);
// Widens a window to SirkaTitulku of its caption: a fixed-size window keeps its height, a
// message box sizes itself to it when shown, any other window gets it as its least width.
void RozsirNaTitulek(QWidget& okno);
// Keeps a window that is built without an owner above the active window of the program and
// centred over it (the main window, or the dialog the call came from). The active window does
// not own it, so it is released by whoever built it even if the active window goes first.
void PripojKAktivnimuOknu(QWidget& okno);
// Line ends as the boxes show them: CR LF, LF CR and a lone CR become LF.
QString TextProOkno(const QString& text);
