/*
 * Lets a handler see and swallow character keys before a one-line edit takes them, and lays out
 * memo text at a fixed line height with widened blanks. KeyPressEdit turns each key event into at
 * most one character through typedCharacter, hands it to onKeyPress under the application's guard,
 * and passes the event on to SkinEdit unless the handler cleared it. LinesMemo keeps plain text
 * only; setLines formats every block and then each blank.
 */
#include "fortune/game_controls.h"

#include "platform/ui/application.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace augurel {
namespace {

// The character that a key press types, or null for a key that types none (arrows, function
// keys, Ctrl or Alt combinations).
QChar typedCharacter(const QKeyEvent* event)
{
    // Enter, Backspace and Escape are matched before the modifier test, so Ctrl+Enter still yields
    // '\r'.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QLatin1Char('\r');
    case Qt::Key_Backspace: return QLatin1Char('\b');
    case Qt::Key_Escape: return QChar(0x1b);
    default: break;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = event->text();
    // Only the first character of the event's text counts; empty text or a non-printable first
    // character yields null, and the key goes to the edit unseen.
    return !text.isEmpty() && text.front().isPrint() ? text.front() : QChar();
}

} // namespace

KeyPressEdit::KeyPressEdit(QWidget* parent) : SkinEdit(parent) {}

void KeyPressEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar typed = typedCharacter(event);
    if (!typed.isNull() && onKeyPress) {
        QChar key = typed;
        // The handler is copied before the call, so it stays alive even if it replaces onKeyPress
        // while it runs.
        const auto handler = onKeyPress;
        Application::instance().guard([&] { handler(key); });
        // Only clearing the key has an effect: any other value, even a changed one, lets the
        // original event through to the edit.
        if (key.isNull()) {
            event->accept();
            return;
        }
    }
    SkinEdit::keyPressEvent(event);
}

LinesMemo::LinesMemo(int lineHeight, QWidget* parent) : QTextEdit(parent), lineHeight_(lineHeight)
{
    setAcceptRichText(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
}

QStringList LinesMemo::lines() const
{
    const QString text = toPlainText();
    // Empty text gives no lines, so setLines with a single empty line reads back as an empty list.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void LinesMemo::setLines(const QStringList& lines)
{
    const QString text = lines.join(QLatin1Char('\n'));
    setPlainText(text);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat lineFormat;
    lineFormat.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(lineFormat);
    // Leading blanks centre the lines, as in a font whose blank is half as wide as a Chinese
    // character; this font's blanks are widened to match.
    const QFontMetricsF metrics(font());
    QTextCharFormat blankFormat;
    blankFormat.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    // Each blank gets half the width of 中 minus its own width as extra spacing; with a 14-pixel 中
    // and a 4-pixel blank, that is 3 more pixels, for 7 in all.
    blankFormat.setFontLetterSpacing(metrics.horizontalAdvance(QChar(0x4E2D)) / 2 -
                                     metrics.horizontalAdvance(QLatin1Char(' ')));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char(' '))
            continue;
        // Plain-text indices equal document positions, because each line break takes one position,
        // as a block boundary does.
        cursor.setPosition(static_cast<int>(i));
        cursor.setPosition(static_cast<int>(i + 1), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(blankFormat);
    }
}

} // namespace augurel
