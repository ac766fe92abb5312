#pragma once

// Answers the modal windows of a test in the order in which the test expects them: each step
// gets the window, checks it, sets its controls or clicks its buttons, and returns its result.
// A window beyond the expected ones, or an expected one that never came, fails the test.

#include "dialogs/interakce.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

class PoradiOken {
public:
    using Krok = std::function<int(QDialog&)>;

    PoradiOken(std::initializer_list<Krok> kroky = {})
        : m_kroky(kroky) {
        Interakce::NastavScenar({
            [this](QDialog& okno) {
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
            [](const QUrl& adresa) {
                ADD_FAILURE() << "nečekané otevření " << adresa.toString().toStdString();
                return false;
            },
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
    }
    ~PoradiOken() {
        EXPECT_TRUE(m_kroky.empty()) << "nezobrazená okna: " << m_kroky.size();
        Interakce::NastavScenar({
            [](QDialog& okno) {
                ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
                return int(QDialog::Rejected);
            },
            {},
            {},
        });
    }
    PoradiOken(const PoradiOken&) = delete;
    PoradiOken& operator=(const PoradiOken&) = delete;

    void Pridej(Krok krok) { m_kroky.push_back(std::move(krok)); }
    bool Hotovo() const { return m_kroky.empty(); }

private:
    std::deque<Krok> m_kroky;
};

// A message box of the given kind ("Zprava", "Informace", "ChybovyDialog") with this text,
// answered with OK. An empty text accepts any text.
inline PoradiOken::Krok Hlaseni(const char* druh, const QString& text = QString()) {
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
inline PoradiOken::Krok Zprava(const QString& text) {
    return Hlaseni("Zprava", text);
}
inline PoradiOken::Krok Informace(const QString& text) {
    return Hlaseni("Informace", text);
}
