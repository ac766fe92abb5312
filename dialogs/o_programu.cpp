/*
 * Builds the about box in code and shows it modally. Popisek places each plain-text label at a
 * fixed position. The labels sit in rows: the title, then the version, then the home page. TOdkaz
 * attaches to the link label and turns its mouse events into opening the address and switching the
 * underline. The window lives on the stack, is run through Interakce::Spust and is released when
 * the function returns.
 */
#include "dialogs/o_programu.h"

#include "dialogs/chyby.h"
#include "dialogs/interakce.h"
#include "dialogs/verze.h"
#include "dialogs/zpravy.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int LevyOkrajPopisku = 48;
// Values start 140 pixels right of the captions, at 48 + 140 = 188.
constexpr int LevyOkrajHodnot = LevyOkrajPopisku + 140;
constexpr int VyskaRadku = 24;

// The link's events: a click opens the address it shows, hovering takes its underline away.
class TOdkaz : public QObject {
public:
    // Parented to the label, the filter is deleted together with it.
    TOdkaz(QLabel* odkaz)
        : QObject(odkaz)
        , m_odkaz(odkaz) {
        odkaz->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override {
        if (objekt == m_odkaz) {
            switch (udalost->type()) {
            case QEvent::MouseButtonRelease: {
                const auto* mys = static_cast<QMouseEvent*>(udalost);
                // Only a left button released over the label counts, so pressing and then dragging
                // off the link opens nothing.
                if (mys->button() == Qt::LeftButton && m_odkaz->rect().contains(mys->position().toPoint()))
                    SpustObsluhu([this] { La_URLClick(); });
                break;
            }
            case QEvent::Enter:
                SpustObsluhu([this] { La_URLMouseEnter(); });
                break;
            case QEvent::Leave:
                SpustObsluhu([this] { La_URLMouseLeave(); });
                break;
            default:
                break;
            }
        }
        // The base result is returned, so the label still receives every event it watches.
        return QObject::eventFilter(objekt, udalost);
    }

private:
    void La_URLClick() { Interakce::OtevriOdkaz(m_odkaz->text()); }
    void La_URLMouseEnter() { NastavPodtrzeni(false); }
    void La_URLMouseLeave() { NastavPodtrzeni(true); }

    // Only the underline changes; the other styles are cleared so that hovering never leaves a
    // bold or italic link.
    void NastavPodtrzeni(bool podtrzeno) {
        QFont pismo = m_odkaz->font();
        pismo.setBold(false);
        pismo.setItalic(false);
        pismo.setStrikeOut(false);
        pismo.setUnderline(podtrzeno);
        m_odkaz->setFont(pismo);
    }

    QLabel* m_odkaz;
};

QLabel* Popisek(QDialog& okno, const char* nazev, const QString& text, int vlevo, int nahore) {
    auto* popisek = new QLabel(text, &okno);
    popisek->setObjectName(QString::fromLatin1(nazev));
    // Plain text shows the title, the version and the address exactly as given, with no markup.
    popisek->setTextFormat(Qt::PlainText);
    popisek->move(vlevo, nahore);
    popisek->adjustSize();
    return popisek;
}

void NastavBarvu(QLabel* popisek, const QColor& barva) {
    QPalette paleta = popisek->palette();
    paleta.setColor(QPalette::WindowText, barva);
    popisek->setPalette(paleta);
}

} // namespace

void ZobrazOProgramu(const QString& titul, const QString& verze) {
    QDialog okno;
    okno.setObjectName(QStringLiteral("OProgramu"));
    okno.setWindowTitle(QStringLiteral("O programu"));
    okno.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint);
    QPalette paleta = okno.palette();
    paleta.setColor(QPalette::Window, Qt::white);
    okno.setPalette(paleta);
    okno.setAutoFillBackground(true);

    // Rows fall at 16, 72 (title + 56) and 96. The button's row is 120, so the button sits at 140
    // and the window is 120 + 69 = 189 high.
    int radek = 16;
    QLabel* nazev = Popisek(okno, "La_Titul", titul, LevyOkrajPopisku, radek);
    QFont pismo = nazev->font();
    pismo.setPointSize(24);
    pismo.setBold(true);
    pismo.setItalic(true);
    nazev->setFont(pismo);
    nazev->adjustSize();
    NastavBarvu(nazev, QColor(0x00, 0x00, 0x80));

    radek += 56;
    Popisek(okno, "La_VerzeProgramu", QStringLiteral("Verze programu:"), LevyOkrajPopisku, radek);
    Popisek(okno, "La_CisloVerze", verze, LevyOkrajHodnot, radek);

    radek += VyskaRadku;
    Popisek(okno, "La_DomovskaStranka", QStringLiteral("Domovská stránka:"), LevyOkrajPopisku, radek);
    // The shown text is also the address that a click opens.
    QLabel* odkaz = Popisek(okno, "La_URL", AdresaWebuVyrobce(), LevyOkrajHodnot, radek);
    QFont pismoOdkazu = odkaz->font();
    pismoOdkazu.setUnderline(true);
    odkaz->setFont(pismoOdkazu);
    odkaz->adjustSize();
    NastavBarvu(odkaz, QColor(0x80, 0x00, 0x00));
    odkaz->setCursor(Qt::PointingHandCursor);
    // TOdkaz belongs to the label and needs no further reference here.
    new TOdkaz(odkaz);

    radek += VyskaRadku;
    auto* ok = new QPushButton(QStringLiteral("Ok"), &okno);
    ok->setObjectName(QStringLiteral("Tl_Ok"));
    ok->move(380, radek + 20);
    ok->resize(ok->sizeHint().expandedTo(QSize(75, 25)));
    // The button only closes the box: its result is Cancel, as for Esc.
    QObject::connect(ok, &QPushButton::clicked, &okno, &QDialog::reject);

    okno.setFixedSize(550, radek + 69);
    // Attached to the active window before the modal run, so it opens over it.
    PripojKAktivnimuOknu(okno);
    Interakce::Spust(okno);
}
