/*
 * Splits a resource menu text at its first tab into the item's name and a shortcut. keyOf reads
 * every part of the key text before the last as a German modifier word and hands the last part to
 * keyNamed, which maps German key names, F-keys, letters, digits, plus and minus to Qt keys. apply
 * gives the action the shortcut only when keyOf yields a non-empty sequence; otherwise the whole
 * text, tab and key included, stays the action's text.
 */
#include "platform/widgets/MenuItemText.h"

#include <QAction>
#include <QStringList>

namespace {

// The key names of the menus, as a German keyboard labels them.
Qt::Key keyNamed(const QString& name)
{
    struct Named {
        const char* name;
        Qt::Key key;
    };
    // clang-format off
    static const Named kNames[] = {
        {"Einfg", Qt::Key_Insert}, {"Entf", Qt::Key_Delete}, {"Pos1", Qt::Key_Home}, {"Ende", Qt::Key_End},
        {"Bild auf", Qt::Key_PageUp}, {"Bild ab", Qt::Key_PageDown}, {"Tab", Qt::Key_Tab},
        {"Rück", Qt::Key_Backspace}, {"Eingabe", Qt::Key_Return}, {"Esc", Qt::Key_Escape},
    };
    // clang-format on
    for (const Named& entry : kNames) {
        if (name == QString::fromUtf8(entry.name))
            return entry.key;
    }
    // "F" followed by a number from 1 to 24 maps onto consecutive Qt F-keys, so "F11" gives Key_F1
    // + 10. A lone "F" fails the size test and is read as a letter below, while "F0" or "Fx" names
    // no key.
    if (name.size() > 1 && name.startsWith(QLatin1Char('F'))) {
        bool number = false;
        const int n = name.mid(1).toInt(&number);
        if (number && n >= 1 && n <= 24)
            return Qt::Key(Qt::Key_F1 + n - 1);
    }
    if (name.size() == 1) {
        const QChar c = name.at(0).toUpper();
        // Qt's key codes for A to Z and 0 to 9 equal their upper-case Unicode values, so the
        // character itself is the key, and "x" becomes Key_X.
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return Qt::Key(c.unicode());
        if (c == QLatin1Char('+'))
            return Qt::Key_Plus;
        if (c == QLatin1Char('-'))
            return Qt::Key_Minus;
    }
    return Qt::Key_unknown;
}

}  // namespace

QKeySequence MenuItemText::keyOf(const QString& keyText)
{
    // "Strg+Alt+X" gives "Strg", "Alt" and "X", and the last part is always the key.
    QStringList parts = keyText.trimmed().split(QLatin1Char('+'));
    // "Strg++": the last key is the plus itself.
    if (parts.size() >= 2 && parts.last().isEmpty() && parts.at(parts.size() - 2).isEmpty()) {
        // "Strg++" splits into "Strg", "" and "", so the two empty tail parts are merged into a
        // single "+" part.
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    if (parts.isEmpty())
        return {};
    Qt::KeyboardModifiers modifiers;
    // Any part that is not a known modifier makes the whole text name no key, so "Strg+Foo+X"
    // returns an empty sequence.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString modifier = parts.at(i).trimmed();
        if (modifier == QLatin1String("Strg"))
            modifiers |= Qt::ControlModifier;
        else if (modifier == QLatin1String("Alt"))
            modifiers |= Qt::AltModifier;
        else if (modifier == QLatin1String("Umschalt"))
            modifiers |= Qt::ShiftModifier;
        else
            return {};
    }
    const Qt::Key key = keyNamed(parts.last().trimmed());
    if (key == Qt::Key_unknown)
        return {};
    return QKeySequence(QKeyCombination(modifiers, key));
}

void MenuItemText::apply(QAction* action, const QString& textWithKey)
{
    const qsizetype tab = textWithKey.indexOf(QLatin1Char('\t'));
    // Only the text after the first tab is read as the key, so "&Hilfe\tF1" gives "F1".
    const QKeySequence key = tab < 0 ? QKeySequence() : keyOf(textWithKey.mid(tab + 1));
    // A key this table does not know stays in the text, where the menu still shows it.
    if (tab < 0 || key.isEmpty()) {
        action->setText(textWithKey);
        return;
    }
    action->setText(textWithKey.left(tab));
    action->setShortcut(key);
    // With widget context the key triggers the action only through the widget that holds it and
    // has focus, so it does not also fire from elsewhere in the window.
    action->setShortcutContext(Qt::WidgetShortcut);
}
