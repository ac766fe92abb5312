#pragma once

// Temporary program folders with period folders and small invoice files, for the tests of the
// archive lists.

#include "dialogs/interakce.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>

// Texts in failure messages as text, not as bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// The members that the list dialogs read, with plain values; a test overrides what it needs.
inline QJsonObject Faktura(const QString& cislo, const QString& odberatel = "Jan Novák") {
    return QJsonObject{
        {"cislo", cislo},
        {"datum_vystaveni", "2024-03-05"},
        {"datum_splatnosti", "2024-03-19"},
        {"mena", "CZK"},
        {"odberatel", odberatel},
        {"ulice", "Dlouhá 1"},
        {"psc", "110 00"},
        {"mesto", "Praha"},
        {"ico", ""},
        {"tabulka", QJsonArray{}},
        {"celkem_k_uhrade", 12100.0},
        {"datum_uhrady", ""},
    };
}

// An invoice whose texts are as wide as the lists show them: full dates with two-digit days and
// months, a seven-digit number, an amount in millions, and a long customer name.
inline QJsonObject SirokaFaktura() {
    QJsonObject faktura = Faktura("2026001", "Stavební firma Novák a synové, společnost s ručením omezeným");
    for (const char* datum : {"datum_vystaveni", "datum_splatnosti", "datum_uhrady"})
        faktura[datum] = "2026-12-28";
    faktura["celkem_k_uhrade"] = 1234567.89;
    faktura["uhrada_vych_mena"] = 1234567.89;
    return faktura;
}

// One item row of "tabulka".
inline QJsonObject Polozka(const QString& polozka, const QString& mj, const QJsonValue& cena) {
    return QJsonObject{{"polozka", polozka}, {"mj", mj}, {"cena_mj", cena}};
}

class ProgramovaSlozka {
public:
    ProgramovaSlozka() { EXPECT_TRUE(m_dir.isValid()); }
    // The program folder, with a trailing "/".
    QString Cesta() const { return m_dir.path() + "/"; }
    void Obdobi(const QString& obdobi) const { QDir(m_dir.path()).mkpath(obdobi); }
    void Zapis(const QString& obdobi, const QString& nazev, const QJsonObject& faktura) const {
        ZapisBajty(obdobi, nazev, QJsonDocument(faktura).toJson(QJsonDocument::Indented));
    }
    void ZapisBajty(const QString& obdobi, const QString& nazev, const QByteArray& obsah) const {
        Obdobi(obdobi);
        QFile soubor(Cesta() + obdobi + "/" + nazev);
        ASSERT_TRUE(soubor.open(QIODevice::WriteOnly));
        soubor.write(obsah);
    }

private:
    QTemporaryDir m_dir;
};

// Answers the error dialog with OK and keeps its texts; any other modal window fails the test.
struct ChybovaHlaseni {
    ChybovaHlaseni() {
        Interakce::NastavScenar({
            [this](QDialog& okno) {
                auto* box = qobject_cast<QMessageBox*>(&okno);
                if (okno.objectName() != "ChybovyDialog" || !box) {
                    ADD_FAILURE() << "nečekané okno " << okno.objectName().toStdString();
                    return int(QDialog::Rejected);
                }
                texty << box->text();
                box->button(QMessageBox::Ok)->click();
                return int(QMessageBox::Ok);
            },
            {},
            [] { ADD_FAILURE() << "nečekané ukončení programu"; },
        });
    }
    QStringList texty;
};

#include "archive/memtable_model.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>

// What the grid of a list dialog shows, row by row, the visible columns joined by "|".
inline QStringList RadkyMrizky(const QWidget& dialog) {
    const auto* mrizka = dialog.findChild<QTableView*>("DBGrid1");
    const QAbstractItemModel* model = mrizka->model();
    QStringList radky;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList bunky;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!mrizka->isColumnHidden(c)) bunky << model->data(model->index(r, c)).toString();
        radky << bunky.join('|');
    }
    return radky;
}

inline QStringList TitulkyMrizky(const QWidget& dialog) {
    const auto* mrizka = dialog.findChild<QTableView*>("DBGrid1");
    QStringList titulky;
    for (int c = 0; c < mrizka->model()->columnCount(); ++c)
        if (!mrizka->isColumnHidden(c)) titulky << mrizka->model()->headerData(c, Qt::Horizontal).toString();
    return titulky;
}

inline QString Pocitadlo(const QWidget& dialog) {
    return dialog.findChild<QLabel*>("La_Pocitadlo")->text();
}

inline bool OkPovoleno(const QWidget& dialog) {
    return dialog.findChild<QWidget*>("Tl_Ok")->isEnabled();
}

// The row of the grid that the user has clicked (0 for the first one it shows).
inline void KlikniNaRadek(const QWidget& dialog, int radek) {
    auto* mrizka = dialog.findChild<QTableView*>("DBGrid1");
    mrizka->selectionModel()->setCurrentIndex(
        mrizka->model()->index(radek, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

inline void DvojklikNaMrizku(const QWidget& dialog) {
    auto* mrizka = dialog.findChild<QTableView*>("DBGrid1");
    const QPointF misto(20, 200);
    QMouseEvent udalost(QEvent::MouseButtonDblClick, misto, mrizka->viewport()->mapToGlobal(misto),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mrizka->viewport(), &udalost);
}

// The grid's visible columns as "title|width|title alignment|cell alignment", the width as the
// window lays the column out (the font may widen it), the alignments written l, c or r. The
// cells are read from the first row, so the grid must show one.
inline QStringList SloupceMrizky(const QWidget& dialog) {
    const auto* mrizka = dialog.findChild<QTableView*>("DBGrid1");
    const auto* model = qobject_cast<const MemTableModel*>(mrizka->model());
    const auto pismeno = [](const QVariant& zarovnani) {
        const Qt::Alignment a = zarovnani.value<Qt::Alignment>();
        return a & Qt::AlignHCenter ? "c" : a & Qt::AlignRight ? "r" : "l";
    };
    QStringList sloupce;
    for (int c = 0; c < model->columnCount(); ++c)
        if (!mrizka->isColumnHidden(c))
            sloupce << QString("%1|%2|%3|%4")
                           .arg(model->headerData(c, Qt::Horizontal).toString())
                           .arg(model->columns()[c].width)
                           .arg(pismeno(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole)))
                           .arg(pismeno(model->data(model->index(0, c), Qt::TextAlignmentRole)));
    return sloupce;
}

// The controls that Tab visits, in order, from the first one of the window.
inline QStringList PoradiTabulatoru(const QWidget& dialog) {
    QStringList poradi;
    for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && dialog.isAncestorOf(w)) poradi << w->objectName();
    return poradi;
}

// Every title and the texts of every row shown whole in the window's font: each visible column
// at least as wide as laid out, as its title with the header's margins and as each of its
// cells with the cell margins, except the columns of free text (named by title) that may cut a
// long name; and every column within the grid, none pushed out of sight.
inline void OverCitelneSloupce(QWidget& dialog, const QStringList& volne) {
    dialog.show();
    auto* mrizka = dialog.findChild<QTableView*>("DBGrid1");
    const auto* model = qobject_cast<const MemTableModel*>(mrizka->model());
    const QHeaderView* titulky = mrizka->horizontalHeader();
    const int okrajTitulku = 2 * mrizka->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulky);
    const int okrajBunky =
        2 * (mrizka->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, mrizka) + 1);
    int celkem = 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (mrizka->isColumnHidden(c)) continue;
        const int sirka = mrizka->columnWidth(c);
        const QString titulek = model->headerData(c, Qt::Horizontal).toString();
        const std::string popis = titulek.toStdString();
        celkem += sirka;
        EXPECT_GE(sirka, model->columns()[c].width) << popis;
        EXPECT_GE(sirka, titulky->fontMetrics().horizontalAdvance(titulek) + okrajTitulku) << popis;
        if (volne.contains(titulek)) continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->data(model->index(r, c)).toString();
            EXPECT_GE(sirka, mrizka->fontMetrics().horizontalAdvance(text) + okrajBunky)
                << popis << " " << text.toStdString();
        }
    }
    EXPECT_LE(celkem, mrizka->viewport()->width());
    dialog.hide();
}

// A picking dialog's fixed window, at least as wide as laid out, its buttons and where the
// focus stands when it opens.
inline void OverPevneOkno(const QWidget& dialog, QSize velikost, const char* fokus) {
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_GE(dialog.minimumWidth(), velikost.width());
    EXPECT_EQ(dialog.minimumHeight(), velikost.height());
    EXPECT_EQ(dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString(), fokus);
    for (const auto& [jmeno, text] : {std::pair{"Tl_Ok", "Otevřít"}, {"Tl_Storno", "Storno"}}) {
        const auto* tlacitko = dialog.findChild<QPushButton*>(jmeno);
        ASSERT_TRUE(tlacitko) << jmeno;
        EXPECT_EQ(tlacitko->text(), QString::fromUtf8(text));
        // Enter does not confirm.
        EXPECT_FALSE(tlacitko->autoDefault() || tlacitko->isDefault()) << jmeno;
    }
}
