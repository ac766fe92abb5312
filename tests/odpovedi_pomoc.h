#pragma once

// Scripted answers to the modal windows of one test, in the order in which they come, and a
// record of what each window showed.

#include "dialogs/interakce.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QUrl>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

// What a modal window showed, kept after it is gone. For a choice of options, `text` is the
// group caption and `moznosti` the options, the chosen one in brackets.
struct Ukazane {
    QString nazev;
    QString titulek;
    QString text;
    QStringList moznosti;
};

class Odpovedi {
public:
    using Krok = std::function<int(QDialog&)>;

    // Each step answers one window; a window beyond the steps fails the test, and so does a
    // step left over at the end.
    Odpovedi(std::initializer_list<Krok> kroky = {})
        : m_kroky(kroky.begin(), kroky.end()) {
        Interakce::NastavScenar({
            [this](QDialog& okno) {
                okna.push_back(Zaznam(okno));
                if (m_kroky.empty()) {
                    ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString() << " „"
                                  << okno.windowTitle().toStdString() << "“";
                    return int(QDialog::Rejected);
                }
                // Taken off first: a step may open further windows of its own.
                const Krok krok = m_kroky.front();
                m_kroky.pop_front();
                return krok(okno);
            },
            [this](const QUrl& adresa) {
                odkazy.push_back(adresa);
                return true;
            },
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
    }
    ~Odpovedi() {
        EXPECT_TRUE(m_kroky.empty()) << m_kroky.size() << " očekávaných oken se neukázalo";
        Interakce::NastavScenar({
            [](QDialog& okno) {
                ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
                return int(QDialog::Rejected);
            },
            {},
            {},
        });
    }
    // The steps of a list built by the test.
    template <typename Rada>
    explicit Odpovedi(const Rada& kroky)
        : Odpovedi() {
        for (const Krok& krok : kroky) Pridej(krok);
    }
    Odpovedi(const Odpovedi&) = delete;
    Odpovedi& operator=(const Odpovedi&) = delete;

    // A further expected window, answered after the ones given so far.
    void Pridej(Krok krok) { m_kroky.push_back(std::move(krok)); }
    bool Hotovo() const { return m_kroky.empty(); }

    // The texts of the message boxes shown, in order.
    QStringList Texty() const {
        QStringList texty;
        for (const Ukazane& u : okna) texty << u.text;
        return texty;
    }

    std::vector<Ukazane> okna;
    std::vector<QUrl> odkazy;

private:
    static Ukazane Zaznam(QDialog& okno) {
        Ukazane u{okno.objectName(), okno.windowTitle(), QString(), {}};
        if (auto* box = qobject_cast<QMessageBox*>(&okno)) u.text = box->text();
        if (auto* skupina = okno.findChild<QGroupBox*>("RadioGroup1")) {
            u.text = skupina->title();
            for (QRadioButton* volba : skupina->findChildren<QRadioButton*>())
                u.moznosti << (volba->isChecked() ? "[" + volba->text() + "]" : volba->text());
        }
        return u;
    }

    std::deque<Krok> m_kroky;
};

// A click on a standard button of a message box.
inline Odpovedi::Krok Stiskni(QMessageBox::StandardButton tlacitko) {
    return [tlacitko](QDialog& okno) {
        auto* box = qobject_cast<QMessageBox*>(&okno);
        if (!box || !box->button(tlacitko)) {
            ADD_FAILURE() << "okno " << okno.objectName().toStdString() << " nemá tlačítko " << tlacitko;
            return int(QDialog::Rejected);
        }
        box->button(tlacitko)->click();
        return box->result();
    };
}

inline Odpovedi::Krok Ano() {
    return Stiskni(QMessageBox::Yes);
}
inline Odpovedi::Krok Ne() {
    return Stiskni(QMessageBox::No);
}
inline Odpovedi::Krok Zrusit() {
    return Stiskni(QMessageBox::Cancel);
}
inline Odpovedi::Krok Ok() {
    return Stiskni(QMessageBox::Ok);
}

// Closes a dialog with OK or Cancel after `pred` has set its controls.
inline Odpovedi::Krok Potvrd(std::function<void(QDialog&)> pred = {}) {
    return [pred](QDialog& okno) {
        if (pred) pred(okno);
        okno.accept();
        return okno.result();
    };
}
inline Odpovedi::Krok Storno() {
    return [](QDialog& okno) {
        okno.reject();
        return okno.result();
    };
}

// A message box of the given kind ("Zprava", "Informace", "ChybovyDialog") with this text,
// answered with OK. An empty text accepts any text.
inline Odpovedi::Krok Hlaseni(const char* druh, const QString& text = QString()) {
    return [druh, text](QDialog& okno) {
        auto* box = qobject_cast<QMessageBox*>(&okno);
        EXPECT_TRUE(box) << okno.objectName().toStdString();
        EXPECT_EQ(okno.objectName().toStdString(), druh);
        if (!box) return int(QDialog::Rejected);
        if (!text.isNull()) {
            EXPECT_EQ(box->text().toStdString(), text.toStdString());
        }
        box->button(QMessageBox::Ok)->click();
        return int(QMessageBox::Ok);
    };
}
inline Odpovedi::Krok Zprava(const QString& text) {
    return Hlaseni("Zprava", text);
}
inline Odpovedi::Krok Informace(const QString& text) {
    return Hlaseni("Informace", text);
}

// A control of a scripted window by its object name; a missing one ends the step.
template <class T> T& Prvek(QDialog& okno, const char* nazev) {
    T* prvek = okno.findChild<T*>(nazev);
    if (!prvek) throw std::runtime_error(std::string("chybí ") + nazev);
    return *prvek;
}

// A text field of a window by its object name.
inline QLineEdit* Pole(QDialog& okno, const char* jmeno) {
    auto* pole = okno.findChild<QLineEdit*>(jmeno);
    EXPECT_TRUE(pole) << jmeno;
    return pole;
}

// Types over a field's text as a user does: the old text selected, the new one typed.
inline void Prepis(QDialog& okno, const char* jmeno, const QString& text) {
    QLineEdit* pole = Pole(okno, jmeno);
    pole->setFocus();
    pole->selectAll();
    QTest::keyClicks(pole, text);
}

// The least width at which a window manager shows a caption whole: the caption in a bold face a
// fifth larger than the title-bar font of the program, beside the window's icon and its close
// button.
inline int SirkaCelehoTitulku(const QString& titulek) {
    QFont pismo = QApplication::font("QMdiSubWindowTitleBar");
    pismo.setBold(true);
    pismo.setPointSizeF(pismo.pointSizeF() * 1.2);
    const QFontMetrics metriky(pismo);
    return metriky.horizontalAdvance(titulek) + 2 * 2 * metriky.height();
}

// Answers a window with `krok` after checking that the window, as shown, is wide enough for
// its whole caption.
inline Odpovedi::Krok SCelymTitulkem(Odpovedi::Krok krok) {
    return [krok](QDialog& okno) {
        okno.show();
        EXPECT_GE(okno.width(), SirkaCelehoTitulku(okno.windowTitle())) << okno.windowTitle().toStdString();
        return krok(okno);
    };
}
