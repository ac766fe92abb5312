/*
 * Routes the engine's dialogs, handler errors, messages and questions through host functions kept
 * in one static Functions, falling back to QDialog::exec and a plain-text QMessageBox when a
 * member is empty. ShowBox builds every fallback box and runs it through runDialog, so a host that
 * sets only runDialog still sees those boxes.
 */
#include "report_host.h"

#include "report_localization.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <exception>

namespace {

ReportHost::Functions& Host() {
    static ReportHost::Functions functions;
    return functions;
}

int ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text,
            QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, title.isEmpty() ? QApplication::applicationName() : title, text, buttons,
                    QApplication::activeWindow());
    // Plain text keeps a message from being read as rich-text markup.
    box.setTextFormat(Qt::PlainText);
    // The answers in the language of the engine's texts, whatever Qt's translation says.
    const std::pair<QMessageBox::StandardButton, const char*> answers[] = {
        {QMessageBox::Yes, "yes"}, {QMessageBox::No, "no"}, {QMessageBox::Cancel, "cancel"}};
    for (const auto& [button, id] : answers)
        if (QAbstractButton* b = box.button(button)) b->setText(ReportLocalization::text(id));
    // No is the default wherever it is offered, so pressing Enter answers No.
    if (buttons & QMessageBox::No) box.setDefaultButton(QMessageBox::No);
    return ReportHost::runDialog(box);
}

} // namespace

namespace ReportHost {

void set(Functions functions) {
    Host() = std::move(functions);
}

int runDialog(QDialog& dialog) {
    return Host().runDialog ? Host().runDialog(dialog) : dialog.exec();
}

void runHandler(const std::function<void()>& handler) {
    if (Host().runHandler) return Host().runHandler(handler);
    QString message;
    // Exceptions are caught here so they never unwind through Qt's event loop; the what() text
    // becomes the error box.
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = ReportLocalization::text("unknownError");
    }
    ShowBox(QMessageBox::Critical, QString(), message, QMessageBox::Ok);
}

void showMessage(const QString& message) {
    if (Host().showMessage) return Host().showMessage(message);
    ShowBox(QMessageBox::NoIcon, QString(), message, QMessageBox::Ok);
}

Answer ask(const QString& title, const QString& question, bool withCancel) {
    if (Host().ask) return Host().ask(title, question, withCancel);
    const int answer = ShowBox(withCancel ? QMessageBox::Question : QMessageBox::Warning, title, question,
                               withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                          : QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) return Answer::Yes;
    // In a box with Cancel, any result but Yes or No, such as closing the box, counts as Cancel;
    // without Cancel, anything but Yes is No.
    return withCancel && answer != QMessageBox::No ? Answer::Cancel : Answer::No;
}

} // namespace ReportHost
