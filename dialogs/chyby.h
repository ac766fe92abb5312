#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// The default error dialog: an error that leaves a handler is shown with its message, OK to go
// on, "Ukončit program" to end the program. Nothing else in the program catches errors.

// Shows the message. "Ukončit program" hands the end to the program's own way out (see
// NastavUkonceniProgramu); without one the program ends at once.
void ZobrazChybu(const QString& zprava);

// The program's own way to end at the user's wish: the main window closed as by its command
// Konec, which asks about an unsaved invoice and may be refused. Set by the main window while
// it lives; empty: none.
void NastavUkonceniProgramu(std::function<void()> ukonceni);

// Runs a handler of the user interface; an exception that leaves it is shown by the error
// dialog once the handler is unwound, so that Qt never sees it. While the error dialog is open
// a further error is not stacked on it in a second one; it goes to the standard error output.
void SpustObsluhu(const std::function<void()>& obsluha);

// Catches what leaves any event handler that did not go through SpustObsluhu. In every window
// an Alt with a letter that no button, label or menu took types nothing into a text field:
// the user meant a command, and the field would change unseen. For the same reason the wheel
// changes a spin box, a date or a drop-down list only once the user has clicked into it or
// reached it with Tab; otherwise it scrolls what is under it.
class TAplikace : public QApplication {
public:
    TAplikace(int& argc, char** argv);
    bool notify(QObject* prijemce, QEvent* udalost) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
};
