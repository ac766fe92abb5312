#include "app/omezeni_vstupu.h"

#include "dialogs/zpravy.h"
#include "invoice/funkce.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace {

// The field's name for a message: the caption of the label that names the edit as its buddy.
QString NazevPole(const QLineEdit* edit) {
    for (const QLabel* popisek : edit->window()->findChildren<QLabel*>())
        if (popisek->buddy() == edit) {
            QString nazev = popisek->text().remove(u'&').trimmed();
            while (nazev.endsWith(u':')) nazev.chop(1);
            return nazev.trimmed();
        }
    return {};
}

QString Znaku(qsizetype pocet) {
    const QString slovo = pocet == 1 ? "znak" : pocet >= 2 && pocet <= 4 ? "znaky" : "znaků";
    return QString("%1 %2").arg(pocet).arg(slovo);
}

// A pasted text as a message quotes it: on one line and not longer than a line of the box.
QString Ukazka(const QString& text) {
    QString t = text;
    for (QChar& z : t)
        if (z.unicode() < 32) z = u' ';
    return t.size() > 40 ? t.left(40) + u'…' : t;
}

bool JeCislice(QChar z) {
    return z >= u'0' && z <= u'9';
}

} // namespace

TOmezeniVstupu::TOmezeniVstupu(QLineEdit* edit, int maxDelka, Znaky znaky)
    : QObject(edit)
    , m_edit(edit)
    , m_maxDelka(maxDelka)
    , m_znaky(znaky) {
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
}

QString TOmezeniVstupu::Odmitnuti(const QString& text) const {
    // The text as it would be with `text` in place of the selection or at the cursor.
    QString vysledek = m_edit->text();
    if (m_edit->hasSelectedText())
        vysledek.replace(m_edit->selectionStart(), m_edit->selectedText().size(), text);
    else
        vysledek.insert(m_edit->cursorPosition(), text);
    const auto pocet = [](const QString& t, char16_t znak) { return t.count(QChar(znak)); };
    QString kolonka = NazevPole(m_edit);
    kolonka = kolonka.isEmpty() ? QStringLiteral("této kolonky") : "kolonky „" + kolonka + "“";
    const auto znaky = [&](const char* co) {
        return QString("Text „%1“ nelze vložit do %2: %3").arg(Ukazka(text), kolonka, QString::fromUtf8(co));
    };
    switch (m_znaky) {
    case LibovolneZnaky:
        break;
    case JenCislice:
        if (!std::all_of(text.begin(), text.end(), JeCislice)) return znaky("kolonka přijímá jen číslice.");
        break;
    case CisloUctu:
        if (!std::all_of(text.begin(), text.end(), [](QChar z) { return JeCislice(z) || z == u'-'; }) ||
            pocet(vysledek, u'-') > 1)
            return znaky("kolonka přijímá jen číslice a jednu pomlčku mezi předčíslím a číslem účtu.");
        break;
    case Castka:
        if (!std::all_of(text.begin(), text.end(),
                         [](QChar z) { return JeCislice(z) || z == u' ' || z == u',' || z == u'-'; }) ||
            pocet(vysledek, u',') > 1 || pocet(vysledek, u'-') > (vysledek.startsWith(u'-') ? 1 : 0))
            return znaky("kolonka přijímá jen číslice, mezery mezi tisíci, jednu desetinnou čárku a minus "
                         "na začátku.");
        break;
    }
    if (m_maxDelka < 0 || vysledek.size() <= m_maxDelka) return {};
    const qsizetype zbyva = m_maxDelka - (m_edit->text().size() - m_edit->selectedText().size());
    const QString misto = zbyva >= m_maxDelka ? QString()
                          : zbyva > 0         ? QString(" a zbývá v ní místo pro %1").arg(zbyva)
                                              : QStringLiteral(" a je už plná");
    return QString("Text „%1“ má %2, do %3 se vejde nejvýše %4%5. Nic nebylo vloženo.")
        .arg(Ukazka(text), Znaku(text.size()), kolonka, QString::number(m_maxDelka), misto);
}

void TOmezeniVstupu::Vloz(const QString& schranka) {
    QString text = OrizniOkraje(schranka);
    if (text.isEmpty()) return;
    // An amount copied from a document or another program often has a no-break space between
    // thousands; the program's amounts have the plain one.
    if (m_znaky == Castka)
        for (QChar& z : text)
            if (z == QChar(0x00A0) || z == QChar(0x2007) || z == QChar(0x202F)) z = u' ';
    const QString duvod = Odmitnuti(text);
    if (duvod.isEmpty())
        m_edit->insert(text);
    else
        ZobrazZpravu(duvod);
}

QMenu* TOmezeniVstupu::MistniNabidka() {
    QMenu* menu = m_edit->createStandardContextMenu();
    // Newer Qt names the menu's actions; older ones are known by the edit's own caption.
    const QString vlozit = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* akce : menu->actions())
        if (akce->objectName() == QLatin1String("edit-paste") ||
            (akce->objectName().isEmpty() && akce->text().startsWith(vlozit))) {
            disconnect(akce, &QAction::triggered, nullptr, nullptr);
            connect(akce, &QAction::triggered, this, [this] { Vloz(QGuiApplication::clipboard()->text()); });
        }
    return menu;
}

bool TOmezeniVstupu::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt != m_edit || m_edit->isReadOnly()) return QObject::eventFilter(objekt, udalost);
    switch (udalost->type()) {
    case QEvent::KeyPress: {
        auto* klavesa = static_cast<QKeyEvent*>(udalost);
        if (klavesa == QKeySequence::Paste) {
            Vloz(QGuiApplication::clipboard()->text());
            return true;
        }
        const QString text = klavesa->text();
        // A decimal point (the numeric keypad's, or a habit) means the decimal comma; left out, it
        // would join the decimals to the whole units ("1234.50" read as 123 450).
        if (m_znaky == Castka && text == QLatin1String(".") &&
            !(klavesa->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            if (Odmitnuti(QStringLiteral(",")).isEmpty()) m_edit->insert(QStringLiteral(","));
            return true;
        }
        const bool znaky =
            !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar z) { return z.isPrint(); });
        if (znaky && !(klavesa->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return !Odmitnuti(text).isEmpty(); // refused or too long: the key does nothing
        break;
    }
    case QEvent::InputMethod: {
        auto* vstup = static_cast<QInputMethodEvent*>(udalost);
        const QString text = vstup->commitString();
        if (!text.isEmpty() && !Odmitnuti(text).isEmpty()) return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection of X11 desktops: through the same limits.
        if (static_cast<QMouseEvent*>(udalost)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            break;
        Vloz(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    case QEvent::ContextMenu: {
        QPointer<QMenu> menu = MistniNabidka();
        menu->exec(static_cast<QContextMenuEvent*>(udalost)->globalPos());
        delete menu;
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(objekt, udalost);
}
