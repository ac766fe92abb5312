#include "dialogs/chyby.h"

#include "dialogs/interakce.h"

#include <QMessageBox>
#include <QPushButton>
#include <exception>

namespace {

QString TextVyjimky(std::exception_ptr vyjimka) {
    try {
        std::rethrow_exception(vyjimka);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Neznámá chyba.");
    }
}

} // namespace

void ZobrazChybu(const QString& zprava) {
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), zprava);
    box.setObjectName("ChybovyDialog");
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    QPushButton* prerusit = box.addButton(QMessageBox::Abort);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    Interakce::Spust(box);
    if (box.clickedButton() == prerusit) Interakce::UkonciProgram();
}

void SpustObsluhu(const std::function<void()>& obsluha) {
    std::exception_ptr vyjimka;
    try {
        obsluha();
    } catch (...) {
        vyjimka = std::current_exception();
    }
    if (vyjimka) ZobrazChybu(TextVyjimky(vyjimka));
}

TAplikace::TAplikace(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool TAplikace::notify(QObject* prijemce, QEvent* udalost) {
    std::exception_ptr vyjimka;
    bool vysledek = false;
    try {
        vysledek = QApplication::notify(prijemce, udalost);
    } catch (...) {
        vyjimka = std::current_exception();
    }
    if (vyjimka) ZobrazChybu(TextVyjimky(vyjimka));
    return vysledek;
}
