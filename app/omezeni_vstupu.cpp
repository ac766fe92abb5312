#include "app/omezeni_vstupu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

TOmezeniVstupu::TOmezeniVstupu(QLineEdit* edit, int maxDelka, Znaky znaky)
    : QObject(edit)
    , m_edit(edit)
    , m_maxDelka(maxDelka)
    , m_znaky(znaky) {
    edit->setAcceptDrops(false);
    edit->installEventFilter(this);
}

QString TOmezeniVstupu::Prijatelne(const QString& text) const {
    const auto pomlcek = [](const QString& t) { return t.count(QLatin1Char('-')); };
    const auto cislice = [](QChar z) { return z >= '0' && z <= '9'; };
    const auto cisliceNeboPomlcka = [&](QChar z) { return cislice(z) || z == '-'; };
    switch (m_znaky) {
    case LibovolneZnaky:
        break;
    case JenCislice:
        if (!std::all_of(text.begin(), text.end(), cislice)) return QString();
        break;
    case CisloUctu:
        if (!std::all_of(text.begin(), text.end(), cisliceNeboPomlcka) ||
            pomlcek(m_edit->text()) - pomlcek(m_edit->selectedText()) + pomlcek(text) > 1)
            return QString();
        break;
    }
    if (m_maxDelka < 0) return text;
    const qsizetype zbyva = m_maxDelka - (m_edit->text().size() - m_edit->selectedText().size());
    return zbyva > 0 ? text.left(zbyva) : QString();
}

void TOmezeniVstupu::Vloz() {
    const QString text = Prijatelne(QGuiApplication::clipboard()->text());
    if (!text.isEmpty()) m_edit->insert(text);
}

QMenu* TOmezeniVstupu::MistniNabidka() {
    QMenu* menu = m_edit->createStandardContextMenu();
    // Newer Qt names the menu's actions; older ones are known by the edit's own caption.
    const QString vlozit = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* akce : menu->actions())
        if (akce->objectName() == QLatin1String("edit-paste") ||
            (akce->objectName().isEmpty() && akce->text().startsWith(vlozit))) {
            disconnect(akce, &QAction::triggered, nullptr, nullptr);
            connect(akce, &QAction::triggered, this, &TOmezeniVstupu::Vloz);
        }
    return menu;
}

bool TOmezeniVstupu::eventFilter(QObject* objekt, QEvent* udalost) {
    if (objekt != m_edit || m_edit->isReadOnly()) return QObject::eventFilter(objekt, udalost);
    switch (udalost->type()) {
    case QEvent::KeyPress: {
        auto* klavesa = static_cast<QKeyEvent*>(udalost);
        if (klavesa == QKeySequence::Paste) {
            Vloz();
            return true;
        }
        const QString text = klavesa->text();
        const bool znaky =
            !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar z) { return z.isPrint(); });
        if (znaky && !(klavesa->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
            return Prijatelne(text).size() != text.size(); // refused or too long: the key does nothing
        break;
    }
    case QEvent::InputMethod: {
        auto* vstup = static_cast<QInputMethodEvent*>(udalost);
        const QString text = vstup->commitString();
        if (!text.isEmpty() && Prijatelne(text).size() != text.size()) return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        // The middle button pastes the selection of X11 desktops: through the same limits.
        if (static_cast<QMouseEvent*>(udalost)->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
            break;
        const QString text = Prijatelne(QGuiApplication::clipboard()->text(QClipboard::Selection));
        if (!text.isEmpty()) m_edit->insert(text);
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
