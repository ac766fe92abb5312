#include "dialogs/chyby.h"

#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"
#include "report/report_wheel_guard.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <exception>
#include <new>

namespace {

QString TextVyjimky(std::exception_ptr vyjimka) {
    try {
        std::rethrow_exception(vyjimka);
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Nedostatek paměti.");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Neznámá chyba.");
    }
}

// Set while the error dialog is open. Only events the program did not ask for (painting,
// resizing) can fail meanwhile, since the dialog blocks every other window; one that fails on
// every repaint would otherwise stack dialogs until the stack runs out.
bool g_chybaZobrazena = false;

std::function<void()> g_ukonceni;

// Alt (without Ctrl, which with Alt stands for AltGr on some desktops) and a key that types a
// character.
bool JeAltSeZnakem(const QKeyEvent& klavesa) {
    const Qt::KeyboardModifiers m = klavesa.modifiers();
    return (m & Qt::AltModifier) && !(m & Qt::ControlModifier) && !klavesa.text().isEmpty() &&
           klavesa.text().front().isPrint();
}

void ZobrazVyjimku(std::exception_ptr vyjimka) {
    const QString text = TextVyjimky(vyjimka);
    if (g_chybaZobrazena) {
        qWarning("%s", qUtf8Printable(QStringLiteral("Chyba během zobrazení jiné chyby: ") + text));
        return;
    }
    g_chybaZobrazena = true;
    struct Konec {
        ~Konec() { g_chybaZobrazena = false; }
    } konec;
    ZobrazChybu(text);
}

} // namespace

void ZobrazChybu(const QString& zprava) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), TextProOkno(zprava));
    box.setObjectName("ChybovyDialog");
    // File names in the message are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* prerusit = box.addButton(QMessageBox::Abort);
    // Qt's Czech text for Abort is "Zrušit", which a user takes for "close this box"; this
    // button ends the program.
    prerusit->setText(QStringLiteral("Ukončit program"));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    PripojKAktivnimuOknu(box);
    Interakce::Spust(box);
    if (box.clickedButton() != prerusit) return;
    // The program's own way out asks about an unsaved invoice like every other way out does.
    if (g_ukonceni)
        g_ukonceni();
    else
        Interakce::UkonciProgram();
}

void NastavUkonceniProgramu(std::function<void()> ukonceni) {
    g_ukonceni = std::move(ukonceni);
}

void SpustObsluhu(const std::function<void()>& obsluha) {
    std::exception_ptr vyjimka;
    try {
        obsluha();
    } catch (...) {
        vyjimka = std::current_exception();
    }
    if (vyjimka) ZobrazVyjimku(vyjimka);
}

TAplikace::TAplikace(int& argc, char** argv)
    : QApplication(argc, argv) {
    // The application's filter sees a key press after the shortcuts have had it.
    installEventFilter(this);
    // No window's spin box, date or list changes under a wheel turned only to scroll.
    GuardWheelEverywhere();
}

bool TAplikace::eventFilter(QObject* objekt, QEvent* udalost) {
    if (udalost->type() == QEvent::KeyPress && JeAltSeZnakem(*static_cast<QKeyEvent*>(udalost))) {
        // Text fields, spin boxes and editable lists take typed text through the input method.
        const auto* prvek = qobject_cast<QWidget*>(objekt);
        if (prvek && prvek->testAttribute(Qt::WA_InputMethodEnabled)) return true;
    }
    return QApplication::eventFilter(objekt, udalost);
}

bool TAplikace::notify(QObject* prijemce, QEvent* udalost) {
    std::exception_ptr vyjimka;
    bool vysledek = false;
    try {
        vysledek = QApplication::notify(prijemce, udalost);
    } catch (...) {
        vyjimka = std::current_exception();
    }
    if (vyjimka) ZobrazVyjimku(vyjimka);
    return vysledek;
}
