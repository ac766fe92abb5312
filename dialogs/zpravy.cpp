#include "dialogs/zpravy.h"

#include "dialogs/interakce.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace {

// A question box that may refuse to be closed: a Yes/No question waits for Yes or No, so Esc
// and the close box do nothing there (Qt would otherwise take them for No).
class TDotaz : public QMessageBox {
public:
    TDotaz(QMessageBox::Icon ikona, const QString& titulek, const QString& text, bool jenAnoNe)
        : QMessageBox(ikona, titulek, text)
        , m_jenAnoNe(jenAnoNe) {}

protected:
    void keyPressEvent(QKeyEvent* udalost) override {
        if (m_jenAnoNe && udalost->matches(QKeySequence::Cancel)) {
            udalost->accept();
            return;
        }
        QMessageBox::keyPressEvent(udalost);
    }
    void closeEvent(QCloseEvent* udalost) override {
        if (m_jenAnoNe && !clickedButton()) {
            udalost->ignore();
            return;
        }
        QMessageBox::closeEvent(udalost);
    }

private:
    const bool m_jenAnoNe;
};

// The title-bar font, bold and a fifth larger.
QFont TucnePismoTitulku() {
    QFont pismo = QApplication::font("QMdiSubWindowTitleBar");
    pismo.setBold(true);
    if (pismo.pointSizeF() > 0)
        pismo.setPointSizeF(pismo.pointSizeF() * 1.2);
    else
        pismo.setPixelSize(pismo.pixelSize() * 6 / 5);
    return pismo;
}

// The common part of the boxes with one OK button.
void ZobrazOk(const QString& nazev, QMessageBox::Icon ikona, const QString& titulek, const QString& text) {
    QMessageBox box(ikona, TitulekOkna(titulek), TextProOkno(text));
    box.setObjectName(nazev);
    // A file name or a customer's name may hold "<": the box shows it as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    RozsirNaTitulek(box);
    PripojKAktivnimuOknu(box);
    Interakce::Spust(box);
}

} // namespace

QString TitulekOkna(const QString& titulek) {
    return titulek.isEmpty() ? QCoreApplication::applicationName() : titulek;
}

QString TextProOkno(const QString& text) {
    QString vysledek;
    vysledek.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar z = text[i];
        if (z != u'\r' && z != u'\n') {
            vysledek += z;
            continue;
        }
        vysledek += u'\n';
        // A CR with an LF next to it, in either order, ends one line, not two.
        if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != z) ++i;
    }
    return vysledek;
}

int SirkaTitulku(const QString& titulek) {
    // Window managers draw captions in a bold face that is often larger than the program's
    // text, beside the window's icon and up to three buttons as wide as the title bar is high.
    const QFont pismo = TucnePismoTitulku();
    const QFontMetrics metriky(pismo);
    return metriky.horizontalAdvance(titulek) + 4 * metriky.height() * 3 / 2;
}

void RozsirNaTitulek(QWidget& okno) {
    const int sirka = SirkaTitulku(okno.windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(&okno)) {
        // A message box takes the least width of its layout when it is shown: a strip across
        // the layout holds it open.
        if (auto* mrizka = qobject_cast<QGridLayout*>(box->layout())) {
            const QMargins okraje = mrizka->contentsMargins();
            mrizka->addItem(new QSpacerItem(sirka - okraje.left() - okraje.right(), 0), mrizka->rowCount(), 0,
                            1, mrizka->columnCount());
        }
    } else if (okno.minimumWidth() == okno.maximumWidth()) {
        okno.setFixedWidth(std::max(okno.width(), sirka));
    } else {
        okno.setMinimumWidth(std::max(okno.minimumWidth(), sirka));
        // A layout that sets the window's least width itself (the input box's does) would undo
        // that when the window is shown; the width goes into the layout too. The input box builds
        // its layout only when asked for its size.
        okno.minimumSizeHint();
        QLayout* rozvrzeni = okno.layout();
        if (!rozvrzeni) return;
        const QMargins okraje = rozvrzeni->contentsMargins();
        const int uvnitr = sirka - okraje.left() - okraje.right();
        if (auto* sloupec = qobject_cast<QBoxLayout*>(rozvrzeni);
            sloupec && (sloupec->direction() == QBoxLayout::TopToBottom ||
                        sloupec->direction() == QBoxLayout::BottomToTop))
            sloupec->addStrut(uvnitr);
        else
            rozvrzeni->addItem(new QSpacerItem(uvnitr, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    }
}

void PripojKAktivnimuOknu(QWidget& okno) {
    QWidget* aktivni = QApplication::activeModalWidget();
    if (!aktivni) aktivni = QApplication::activeWindow();
    if (!aktivni) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(w) && w->isVisible()) {
                aktivni = w;
                break;
            }
    }
    if (!aktivni || aktivni->window() == &okno) return;
    // The native window is made now so that it can be tied to the other one; Qt then keeps it
    // above that window and centres it over it when it is shown.
    okno.winId();
    QWindow* vlastni = okno.windowHandle();
    QWindow* nad = aktivni->window()->windowHandle();
    if (vlastni && nad) vlastni->setTransientParent(nad);
}

void ZobrazZpravu(const QString& Text) {
    ZobrazOk(QStringLiteral("Zprava"), QMessageBox::NoIcon, QString(), Text);
}

void ZobrazInformaci(const QString& Text) {
    ZobrazOk(QStringLiteral("Informace"), QMessageBox::Information, QString(), Text);
}

void ZobrazInformaciSTitulkem(const QString& Titulek, const QString& Text) {
    ZobrazOk(QStringLiteral("Informace"), QMessageBox::Information, Titulek, Text);
}

uint8_t ZobrazDotaz(const QString& Titulek, const QString& Text, uint8_t Druh) {
    return ZobrazDotaz(Titulek, Text, Druh, {});
}

uint8_t ZobrazDotaz(const QString& Titulek, const QString& Text, uint8_t Druh, const QStringList& Tlacitka) {
    if (Druh < 1 || Druh > 4) return 0;
    const bool sZrusenim = Druh >= 3;
    const QMessageBox::Icon ikona = Druh % 2 == 1 ? QMessageBox::Question : QMessageBox::Warning;
    TDotaz box(ikona, TitulekOkna(Titulek), TextProOkno(Text), !sZrusenim);
    box.setObjectName(QStringLiteral("Dotaz"));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ano = box.addButton(QMessageBox::Yes);
    QPushButton* ne = box.addButton(QMessageBox::No);
    QPushButton* zrusit = sZrusenim ? box.addButton(QMessageBox::Cancel) : nullptr;
    QPushButton* const tlacitka[] = {ano, ne, zrusit};
    for (int i = 0; i < 3 && i < Tlacitka.size(); ++i)
        if (tlacitka[i]) tlacitka[i]->setText(Tlacitka[i]);
    box.setDefaultButton(ne);
    if (sZrusenim) {
        box.setEscapeButton(zrusit);
    } else {
        // Without a close box the window manager offers no way out but the two answers.
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    }
    RozsirNaTitulek(box);
    PripojKAktivnimuOknu(box);
    Interakce::Spust(box);
    const QAbstractButton* stisknute = box.clickedButton();
    if (stisknute == ano) return OdpovedAno;
    if (stisknute == ne) return OdpovedNe;
    // A box closed without an answer (only possible for a Yes/No box when something else
    // closes it) must never read as Yes: callers go on with anything but No.
    return sZrusenim ? OdpovedZrusit : OdpovedNe;
}

void ZobrazText(const QString& Titulek, const QString& Text, bool Posuvnik) {
    QDialog okno;
    okno.setObjectName(QStringLiteral("TextoveOkno"));
    okno.setWindowTitle(TitulekOkna(Titulek));
    okno.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
    okno.setFixedSize(450, 250);
    RozsirNaTitulek(okno);

    auto* memo = new QPlainTextEdit(&okno);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    // Read-only, but the user may still select and copy what the window says.
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setVerticalScrollBarPolicy(Posuvnik ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setPlainText(TextProOkno(Text));

    auto* rozvrzeni = new QVBoxLayout(&okno);
    rozvrzeni->setContentsMargins(0, 0, 0, 0);
    rozvrzeni->addWidget(memo);

    PripojKAktivnimuOknu(okno);
    Interakce::Spust(okno);
}
