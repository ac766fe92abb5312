#include "dialogs/sluzby_dialogy.h"

#include "dialogs/interakce.h"
#include "dialogs/zpravy.h"
#include "invoice/chyba.h"
#include "invoice/funkce.h"

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int VyskaPanelu = 41;
constexpr int Okraj = 8;

// An amount as the program writes it everywhere else ("1 000,50"): it is shown that way, and the
// user types it that way, with thousands spaces, a decimal comma and at most two places; a
// minus only when the range has negative numbers. The arrows step by one.
class TCiselnyEdit : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

protected:
    QString textFromValue(double hodnota) const override { return FormatujCastku(hodnota); }
    double valueFromText(const QString& text) const override { return TextNaCislo(text); }
    QValidator::State validate(QString& text, int&) const override {
        // A decimal point (the numeric keypad's, or a habit) stands for the decimal comma;
        // dropped, it would join the decimals to the whole units ("7.5" read as 75).
        if (!text.contains(u',')) {
            const qsizetype tecka = text.indexOf(u'.');
            if (tecka >= 0) text[tecka] = u',';
        }
        bool cislice = false, carka = false;
        int mist = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar z = text[i];
            const bool mezera = z == u' ' && !carka;
            const bool minus = z == u'-' && i == 0 && minimum() < 0;
            if (z >= u'0' && z <= u'9') {
                cislice = true;
                if (carka && ++mist > decimals()) return QValidator::Invalid;
            } else if (z == u',' && !carka) {
                carka = true;
            } else if (!mezera && !minus) {
                return QValidator::Invalid;
            }
        }
        if (!cislice) return QValidator::Intermediate;
        const double hodnota = valueFromText(text);
        return hodnota >= minimum() && hodnota <= maximum() ? QValidator::Acceptable
                                                            : QValidator::Intermediate;
    }
    // An emptied field keeps the last number it held rather than turning into 0.
    void fixup(QString& text) const override {
        if (text.trimmed().isEmpty())
            text = textFromValue(value());
        else
            QDoubleSpinBox::fixup(text);
    }
};

// A text shown as typed: "&" in it is not a keyboard accelerator.
QString BezAkceleratoru(const QString& text) {
    QString vysledek = text;
    return vysledek.replace(QChar('&'), QStringLiteral("&&"));
}

void PripravOkno(QDialog& okno, const QString& nazev, const QString& titulek, int sirka, int vyska) {
    okno.setObjectName(nazev);
    okno.setWindowTitle(TitulekOkna(titulek));
    okno.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
    okno.setFixedSize(sirka, vyska);
    RozsirNaTitulek(okno);
    QPalette paleta = okno.palette();
    paleta.setColor(QPalette::Window, Qt::white);
    okno.setPalette(paleta);
    okno.setAutoFillBackground(true);
}

// The strip across the bottom with Ok (the default button) and Storno (also Esc).
void PridejSpodniPanel(QDialog& okno) {
    auto* panel = new QFrame(&okno);
    panel->setObjectName(QStringLiteral("SpodniPanel"));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setGeometry(0, okno.height() - VyskaPanelu, okno.width(), VyskaPanelu);
    QPalette paleta = panel->palette();
    paleta.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    panel->setPalette(paleta);
    panel->setAutoFillBackground(true);

    auto* ok = new QPushButton(QStringLiteral("Ok"), panel);
    ok->setObjectName(QStringLiteral("Tl_Ok"));
    ok->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), panel);
    storno->setObjectName(QStringLiteral("Tl_Storno"));

    const QSize velikost = ok->sizeHint()
                               .expandedTo(storno->sizeHint())
                               .expandedTo(QSize(75, 25))
                               .boundedTo(QSize(200, VyskaPanelu));
    const int y = (VyskaPanelu - velikost.height()) / 2;
    storno->setGeometry(okno.width() - Okraj - velikost.width(), y, velikost.width(), velikost.height());
    ok->setGeometry(storno->x() - 6 - velikost.width(), y, velikost.width(), velikost.height());

    QObject::connect(ok, &QPushButton::clicked, &okno, &QDialog::accept);
    QObject::connect(storno, &QPushButton::clicked, &okno, &QDialog::reject);
}

template <class T> T* NajdiOvladac(QDialog& okno, const QString& nazev) {
    T* ovladac = okno.findChild<T*>(nazev);
    if (!ovladac)
        throw Chyba(QStringLiteral("V okně %1 chybí ovládací prvek %2.").arg(okno.objectName(), nazev));
    return ovladac;
}

} // namespace

QString VychoziVyzvaCisla(double Min, double Max) {
    return QStringLiteral("Zadejte číslo v rozsahu od ") + FormatujObecne(Min) + QStringLiteral(" do ") +
           FormatujObecne(Max);
}

bool ZadejCislo(double& Hodnota, double Min, double Max, const QString& Titulek, const QString& Vyzva) {
    QDialog okno;
    PripravOkno(okno, QStringLiteral("ZadaniCisla"), Titulek, 220, 169);

    auto* popiska = new QLabel(Vyzva.isEmpty() ? VychoziVyzvaCisla(Min, Max) : Vyzva, &okno);
    popiska->setObjectName(QStringLiteral("La_Popiska"));
    popiska->setTextFormat(Qt::PlainText);
    popiska->setWordWrap(true);
    popiska->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    popiska->setGeometry(Okraj, Okraj, 201, 33);
    popiska->setFixedSize(201, 33);

    auto* edit = new TCiselnyEdit(&okno);
    edit->setObjectName(QStringLiteral("Ed_Cislo"));
    edit->setDecimals(2);
    edit->setRange(Min, Max);
    edit->setSingleStep(1);
    edit->setValue(Hodnota);
    edit->setAlignment(Qt::AlignCenter);
    // A number typed outside the range is taken as the nearest bound, not silently dropped.
    edit->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The widest number of the range must show whole in the platform's font.
    const int sirkaEditu = std::max(104, edit->sizeHint().width());
    edit->setGeometry(Okraj, popiska->y() + popiska->height() + Okraj, sirkaEditu, edit->sizeHint().height());
    edit->setFixedWidth(sirkaEditu);

    PridejSpodniPanel(okno);
    edit->setFocus();
    edit->selectAll();

    PripojKAktivnimuOknu(okno);
    if (Interakce::Spust(okno) != QDialog::Accepted) return false;
    auto* cislo = NajdiOvladac<QDoubleSpinBox>(okno, QStringLiteral("Ed_Cislo"));
    // What is still being typed counts, as it does when Enter confirms it.
    cislo->interpretText();
    Hodnota = cislo->value();
    return true;
}

bool VyberMoznost(const QStringList& Polozky, int& Index, const QString& Titulek,
                  const QString& NadpisSkupiny) {
    const int vyskaSkupiny = 24 * int(Polozky.size()) + 9;
    QDialog okno;
    PripravOkno(okno, QStringLiteral("VyberMoznosti"), Titulek, 376, vyskaSkupiny + 58);

    auto* skupina = new QGroupBox(BezAkceleratoru(NadpisSkupiny), &okno);
    skupina->setObjectName(QStringLiteral("RadioGroup1"));
    // 353 pixels in a window of 376, wider with a window widened for its caption.
    skupina->setGeometry(Okraj, Okraj, okno.width() - 376 + 353, vyskaSkupiny);
    auto* rozvrzeni = new QVBoxLayout(skupina);
    rozvrzeni->setContentsMargins(Okraj, 0, Okraj, 0);
    rozvrzeni->setSpacing(0);
    for (int i = 0; i < Polozky.size(); ++i) {
        auto* volba = new QRadioButton(BezAkceleratoru(Polozky[i]), skupina);
        volba->setObjectName(QStringLiteral("Moznost%1").arg(i));
        volba->setChecked(i == Index);
        rozvrzeni->addWidget(volba, 1);
    }

    PridejSpodniPanel(okno);

    PripojKAktivnimuOknu(okno);
    if (Interakce::Spust(okno) != QDialog::Accepted) return false;
    const auto volby = NajdiOvladac<QGroupBox>(okno, QStringLiteral("RadioGroup1"))
                           ->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    int vybrana = -1;
    for (int i = 0; i < volby.size(); ++i)
        if (volby[i]->isChecked()) vybrana = i;
    Index = vybrana;
    return true;
}
