#pragma once

#include <QString>
#include <functional>

class QDialog;

// What the engine's windows ask of the program that hosts them: showing a modal dialog, running
// a handler of the user interface, a message and a question. A host sets the functions once at
// start, so that its own message boxes, its error dialog and its test scripts answer the
// engine's windows too. Without a host, plain QDialog::exec and QMessageBox serve.
namespace ReportHost {

enum class Answer { Yes, No, Cancel };

struct Functions {
    // Shows the built, not yet shown dialog modally and returns its result code.
    std::function<int(QDialog& dialog)> runDialog;
    // Runs a handler of a window's control; what it throws must not leave it, since Qt is
    // below, so the host shows it to the user.
    std::function<void(const std::function<void()>& handler)> runHandler;
    // A message with an OK button.
    std::function<void(const QString& message)> showMessage;
    // A question under the window's title: Yes/No, or Yes/No/Cancel when `withCancel`. No is
    // the default answer, and a box without Cancel never answers Cancel.
    std::function<Answer(const QString& title, const QString& question, bool withCancel)> ask;
};

// Replaces the functions; an empty member stands for the engine's default.
void set(Functions functions);

int runDialog(QDialog& dialog);
void runHandler(const std::function<void()>& handler);
void showMessage(const QString& message);
Answer ask(const QString& title, const QString& question, bool withCancel);

} // namespace ReportHost
