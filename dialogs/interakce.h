#pragma once

#include <QUrl>
#include <functional>

class QDialog;

// Every modal window of the program and every hand-over to the desktop goes through here, so
// that tests can answer them without a person. Without a script the real thing happens.
namespace Interakce {

struct Scenar {
    // Gets the built, not yet shown window; sets its controls or clicks its buttons as the
    // user would and returns the window's result code (QDialog::Accepted, a button's code...).
    std::function<int(QDialog&)> okno;
    // Gets the address that would be opened; returns whether the desktop accepted it.
    std::function<bool(const QUrl&)> odkaz;
    // Called instead of ending the program (Abort in the error dialog).
    std::function<void()> konec;
};

// Shows the window modally (exec) and returns its result code, or lets the script answer.
int Spust(QDialog& okno);
// Opens a file with the program that the desktop associates with its type; true when the
// desktop accepted the request.
bool OtevriDokument(const QString& cesta);
// Opens a web address in the desktop's browser; true when the desktop accepted the request.
bool OtevriOdkaz(const QString& adresa);
// Ends the program at once; every file it writes is complete at the end of its command.
void UkonciProgram();

void NastavScenar(Scenar scenar);
void ZrusScenar();

} // namespace Interakce
