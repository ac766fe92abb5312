// The pictures the designer copies beside the template: only a file the template can take is
// copied, and a copy that nothing refers to any more goes when the template is saved or the
// designer closes, while undo and redo still bring it back as long as the designer is open. A
// file the user had there is never removed.

#include "navrhar_pomoc.h"
#include "tisk_pomoc.h"

#include "report/report_design_clipboard.h"
#include "report/report_designer.h"
#include "report/report_template.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

using namespace navrhar_pomoc;
using tisk_pomoc::Zaznamnik;

const QByteArray Prazdna = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<report>\n"
                           "  <band kind=\"title\" height=\"30\">\n"
                           "    <text name=\"Nadpis\" w=\"100\" h=\"8\">[Nadpis]</text>\n"
                           "  </band>\n"
                           "</report>\n";

// A PNG of one colour, 40 × 20 dots unless said otherwise.
QByteArray Png(const QColor& barva, const QSize& velikost = QSize(40, 20)) {
    QImage obrazek(velikost, QImage::Format_RGB32);
    obrazek.fill(barva);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    obrazek.save(&buffer, "PNG");
    return data;
}

// The files of a folder, sorted.
QStringList Soubory(const QString& slozka) {
    return QDir(slozka).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

class Obrazky : public NavrharNaKopii {
public:
    // The designer on a template of its own folder; `predem` are files the folder holds first.
    explicit Obrazky(const QList<std::pair<QString, QByteArray>>& predem = {},
                     const QByteArray& text = Prazdna) {
        for (const auto& [jmeno, obsah] : predem) Zapis(slozka.filePath(jmeno), obsah);
        EXPECT_TRUE(OtevriText("Predloha.fr3", text, Zobrazeni::Aktivni));
        puvodniSoubory = Soubory(slozka.path());
    }
    // Adds the picture from the tool bar, choosing the file in its dialog; the texts of the
    // messages shown.
    QStringList pridej(const QString& soubor) {
        Zaznamnik zaznam([&](QDialog& okno) {
            if (auto* vyber = qobject_cast<QFileDialog*>(&okno)) {
                vyber->selectFile(soubor);
                return int(QDialog::Accepted);
            }
            return tisk_pomoc::Klikni(okno, QMessageBox::Ok);
        });
        Tlacitko("addPictureAction");
        QStringList zpravy;
        for (const auto& o : zaznam.okna)
            if (o.jmeno != "pictureDialog") zpravy << o.text;
        return zpravy;
    }
    // Closes with Esc, answering the question about changes with `odpoved`.
    void zavri(QMessageBox::StandardButton odpoved) {
        Zaznamnik zaznam([&](QDialog& okno) { return tisk_pomoc::Klikni(okno, odpoved); });
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    }
    void uloz() {
        Zaznamnik zaznam;
        QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(d->isModified());
        EXPECT_TRUE(zaznam.okna.isEmpty());
    }
    QStringList soubory() { return Soubory(slozka.path()); }
    QStringList puvodniSoubory;
};

// A picture taken from elsewhere, then removed before any save (Delete, Ctrl+Z, its line deleted
// on the text's tab, cut and the clipboard used for other objects) leaves no copy once the
// designer closes without saving; cut objects waiting on the clipboard keep theirs.
TEST(NavrharObrazky, OdebranyPredUlozenimNezustane) {
    // What other windows left on the clipboard is none of this test's.
    QGuiApplication::clipboard()->clear();
    QTemporaryDir jinde;
    Zapis(jinde.filePath("logo.png"), Png(Qt::red));
    enum class Jak { Smazat, Zpet, VTextu, VyjmoutAKopirovatJine, Vyjmout };
    for (const Jak jak : {Jak::Smazat, Jak::Zpet, Jak::VTextu, Jak::VyjmoutAKopirovatJine, Jak::Vyjmout}) {
        SCOPED_TRACE(int(jak));
        Obrazky n;
        EXPECT_TRUE(n.pridej(jinde.filePath("logo.png")).isEmpty());
        ASSERT_TRUE(n.soubory().contains("logo.png"));
        EXPECT_EQ(Obsah(n.slozka.filePath("logo.png")), Obsah(jinde.filePath("logo.png")));
        switch (jak) {
        case Jak::Smazat:
            n.klavesa(Qt::Key_Delete);
            break;
        case Jak::Zpet:
            n.klavesa(Qt::Key_Z, Qt::ControlModifier);
            break;
        case Jak::VTextu: {
            n.Zalozka("sourceTab");
            auto* text = n.prvek<QPlainTextEdit>("sourceEdit");
            QTextCursor kurzor = text->textCursor();
            kurzor.setPosition(int(text->toPlainText().indexOf("    <picture")));
            text->setTextCursor(kurzor);
            QTest::keyClick(text, Qt::Key_Down, Qt::ShiftModifier);
            QTest::keyClick(text, Qt::Key_Delete);
            ASSERT_FALSE(text->toPlainText().contains("logo.png"));
            n.Zalozka("designTab");
            ASSERT_EQ(n.ref("Obrazek").band, -1);
            break;
        }
        case Jak::VyjmoutAKopirovatJine:
        case Jak::Vyjmout:
            n.klavesa(Qt::Key_X, Qt::ControlModifier);
            if (jak == Jak::Vyjmout) break;
            n.KlikniNa("Nadpis");
            n.klavesa(Qt::Key_C, Qt::ControlModifier);
            break;
        }
        n.zavri(QMessageBox::No);
        if (jak == Jak::Vyjmout) {
            EXPECT_TRUE(n.soubory().contains("logo.png"));
            QGuiApplication::clipboard()->clear();
            continue;
        }
        EXPECT_EQ(n.soubory(), n.puvodniSoubory);
    }
}

// Removed and saved, the copy goes with the save; Ctrl+Z brings the object and its file back, and
// a save that keeps it keeps the file, also after the designer closes.
TEST(NavrharObrazky, UlozeniBezObrazkuKopiiOdstraniAZpetJiVrati) {
    // What other windows left on the clipboard is none of this test's.
    QGuiApplication::clipboard()->clear();
    QTemporaryDir jinde;
    Zapis(jinde.filePath("logo.png"), Png(Qt::red));
    Obrazky n;
    n.pridej(jinde.filePath("logo.png"));
    n.klavesa(Qt::Key_Delete);
    n.uloz();
    EXPECT_EQ(n.soubory(), n.puvodniSoubory);
    n.klavesa(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(n.ref("Obrazek").band, -1);
    EXPECT_EQ(Obsah(n.slozka.filePath("logo.png")), Obsah(jinde.filePath("logo.png")));
    EXPECT_EQ(n.objekt("Obrazek").pictureData, Obsah(jinde.filePath("logo.png")));
    n.d->refreshPreview();
    EXPECT_EQ(n.d->errorText(), "");
    // Redo takes it away again; the file stays while an undo may need it.
    n.klavesa(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(n.ref("Obrazek").band, -1);
    n.klavesa(Qt::Key_Z, Qt::ControlModifier);
    n.uloz();
    n.zavri(QMessageBox::No);
    EXPECT_TRUE(n.soubory().contains("logo.png"));
    n.d.reset();
    EXPECT_TRUE(n.soubory().contains("logo.png"));
    EXPECT_TRUE(n.report.loadFromFile(n.soubor));
}

// A picture the user had beside the template is referred to where it is, and stays when its
// object goes; a copy whose name the user's file took gets a name of its own, and only the copy
// goes.
TEST(NavrharObrazky, SouborUzivateleZustane) {
    // What other windows left on the clipboard is none of this test's.
    QGuiApplication::clipboard()->clear();
    QTemporaryDir jinde;
    Zapis(jinde.filePath("logo.png"), Png(Qt::red));
    Obrazky n({{"moje.png", Png(Qt::blue)}, {"logo.png", Png(Qt::green)}});
    n.pridej(n.slozka.filePath("moje.png"));
    EXPECT_EQ(n.objekt("Obrazek").pictureFile, "moje.png");
    n.pridej(jinde.filePath("logo.png"));
    EXPECT_EQ(n.objekt("Obrazek1").pictureFile, "logo_1.png");
    n.view().setSelection({n.ref("Obrazek"), n.ref("Obrazek1")});
    n.klavesa(Qt::Key_Delete);
    n.uloz();
    n.zavri(QMessageBox::No);
    EXPECT_EQ(n.soubory(), n.puvodniSoubory);
    EXPECT_EQ(Obsah(n.slozka.filePath("logo.png")), Png(Qt::green));
}

// A file the template could not take (a GIF, a PNG over the size limit) is refused with the
// reader's reason before anything is copied.
TEST(NavrharObrazky, OdmitnutyObrazekSeNekopiruje) {
    QTemporaryDir jinde;
    const QByteArray gif =
        QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000"
                            "010001000002024401003b");
    Zapis(jinde.filePath("obrazek.gif"), gif);
    Zapis(jinde.filePath("velky.png"), Png(Qt::red) + QByteArray(MaxPictureBytes, '\0'));
    for (const char* soubor : {"obrazek.gif", "velky.png"}) {
        Obrazky n;
        const QStringList zpravy = n.pridej(jinde.filePath(soubor));
        ASSERT_EQ(zpravy.size(), 1) << soubor;
        EXPECT_TRUE(zpravy[0].startsWith("Obrázek nelze vložit:\n")) << zpravy[0].toStdString();
        EXPECT_TRUE(zpravy[0].contains(soubor)) << zpravy[0].toStdString();
        EXPECT_EQ(n.soubory(), n.puvodniSoubory);
        EXPECT_FALSE(n.d->isModified());
    }
}

// A picture the file alone would pass, refused because the template's pictures together would go
// beyond their bound (added from the tool bar, or pasted from another template's folder), leaves
// no copy beside the template, not even while the designer stays open.
TEST(NavrharObrazky, ObrazekNadMeziPredlohySeNekopiruje) {
    // Two pictures of 16 million dots each: the template's pictures hold all the dots they may.
    const QByteArray png = Png(Qt::white, QSize(4000, 4000));
    const QByteArray plna = QByteArray(Prazdna).replace(
        "  </band>", "    <picture name=\"A\" y=\"10\" w=\"10\" h=\"10\" file=\"a.png\"/>\n"
                     "    <picture name=\"B\" x=\"20\" y=\"10\" w=\"10\" h=\"10\" file=\"b.png\"/>\n  </band>");
    QTemporaryDir jinde;
    Zapis(jinde.filePath("logo.png"), Png(Qt::red));
    {
        Obrazky n({{"a.png", png}, {"b.png", png}}, plna);
        const QStringList zpravy = n.pridej(jinde.filePath("logo.png"));
        ASSERT_EQ(zpravy.size(), 1);
        EXPECT_TRUE(zpravy[0].contains("32 milionů bodů")) << zpravy[0].toStdString();
        EXPECT_EQ(n.soubory(), n.puvodniSoubory);
        EXPECT_FALSE(n.d->isModified());
    }
    // The same picture pasted from another template.
    const QByteArray sLogem = QByteArray(Prazdna).replace(
        "  </band>", "    <picture name=\"Logo\" x=\"120\" w=\"40\" h=\"20\" file=\"logo.png\"/>\n  </band>");
    Obrazky zdroj({{"logo.png", Png(Qt::red)}}, sLogem);
    zdroj.KlikniNa("Logo");
    zdroj.klavesa(Qt::Key_C, Qt::ControlModifier);
    Obrazky n({{"a.png", png}, {"b.png", png}}, plna);
    Zaznamnik zaznam([](QDialog& okno) { return tisk_pomoc::Klikni(okno, QMessageBox::Ok); });
    n.klavesa(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(zaznam.okna.size(), 1);
    EXPECT_TRUE(zaznam.okna[0].text.contains("32 milionů bodů")) << zaznam.okna[0].text.toStdString();
    EXPECT_EQ(n.ref("Logo").band, -1);
    EXPECT_EQ(n.soubory(), n.puvodniSoubory);
    EXPECT_FALSE(n.d->isModified());
    QGuiApplication::clipboard()->clear();
}

// A picture pasted from another template's folder is copied beside this one; undone and closed
// without saving, the copy goes; cut and saved, it waits on the clipboard to be pasted.
TEST(NavrharObrazky, VlozenyZJineSlozky) {
    const QByteArray sObrazkem = QByteArray(Prazdna).replace(
        "  </band>", "    <picture name=\"Logo\" x=\"120\" w=\"40\" h=\"20\" file=\"logo.png\"/>\n  </band>");
    Obrazky zdroj({{"logo.png", Png(Qt::red)}}, sObrazkem);
    zdroj.KlikniNa("Logo");
    zdroj.klavesa(Qt::Key_C, Qt::ControlModifier);

    {
        Obrazky n;
        Klikni(n.view(), n.view().bandOrigin(0) + QPointF(10, 15));
        n.klavesa(Qt::Key_V, Qt::ControlModifier);
        ASSERT_NE(n.ref("Logo").band, -1);
        EXPECT_EQ(Obsah(n.slozka.filePath("logo.png")), Png(Qt::red));
        n.klavesa(Qt::Key_Z, Qt::ControlModifier);
        n.zavri(QMessageBox::No);
        EXPECT_EQ(n.soubory(), n.puvodniSoubory);
    }
    {
        Obrazky n;
        n.klavesa(Qt::Key_V, Qt::ControlModifier);
        n.KlikniNa("Logo");
        n.klavesa(Qt::Key_X, Qt::ControlModifier);
        n.uloz();
        EXPECT_TRUE(n.soubory().contains("logo.png"));
        n.klavesa(Qt::Key_V, Qt::ControlModifier);
        ASSERT_NE(n.ref("Logo").band, -1);
        n.uloz();
        QGuiApplication::clipboard()->clear();
        n.zavri(QMessageBox::No);
        EXPECT_TRUE(n.soubory().contains("logo.png"));
        EXPECT_TRUE(n.report.loadFromFile(n.soubor));
    }
}

// A copy removed with the save keeps its name for the undo that may bring its object back: the
// same picture added again takes that name, a different one of the same name gets a name of its
// own, and the undone object shows its own picture again.
TEST(NavrharObrazky, JmenoOdstraneneKopieZustaneProZpet) {
    QGuiApplication::clipboard()->clear();
    QTemporaryDir cervene, modre;
    Zapis(cervene.filePath("logo.png"), Png(Qt::red));
    Zapis(modre.filePath("logo.png"), Png(Qt::blue));
    for (const auto& [jinde, jmeno] : {std::pair{&cervene, "logo.png"}, std::pair{&modre, "logo_1.png"}}) {
        SCOPED_TRACE(jmeno);
        Obrazky n;
        n.pridej(cervene.filePath("logo.png"));
        n.klavesa(Qt::Key_Delete);
        n.uloz();
        ASSERT_EQ(n.soubory(), n.puvodniSoubory);
        n.pridej(jinde->filePath("logo.png"));
        EXPECT_EQ(n.objekt("Obrazek").pictureFile, jmeno);
        EXPECT_EQ(Obsah(n.slozka.filePath(jmeno)), Obsah(jinde->filePath("logo.png")));
        n.klavesa(Qt::Key_Z, Qt::ControlModifier);
        n.klavesa(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_NE(n.ref("Obrazek").band, -1);
        EXPECT_EQ(n.objekt("Obrazek").pictureFile, "logo.png");
        EXPECT_EQ(n.objekt("Obrazek").pictureData, Png(Qt::red));
        EXPECT_EQ(Obsah(n.slozka.filePath("logo.png")), Png(Qt::red));
    }
}

} // namespace
