#include "formkit/LimitedTextEdit.h"

#include "common/TextChecks.h"
#include "formkit/ShowRefusal.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

// The text a key press types into the box, as Qt's text control takes it:
// a printable character (or a format or private-use one, a surrogate pair, a
// tab) not pressed with Control alone, or a line break; empty for a key
// that types nothing (a move, a deletion, a shortcut such as a paste).
QString typedText(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))
        return QStringLiteral("\n");
    const QString text = event->text();
    if (text.isEmpty())
        return {};
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return {};
    const QChar first = text.front();
    const bool types = first.isPrint() || first.category() == QChar::Other_Format ||
                       first.category() == QChar::Other_PrivateUse || first.isHighSurrogate() || first == u'\t';
    return types ? text : QString();
}

} // namespace

LimitedTextEdit::LimitedTextEdit(int limit, const QString& label, QWidget* parent)
    : QPlainTextEdit(parent), m_limit(limit), m_label(label)
{
}

qsizetype LimitedTextEdit::lengthWith(const QString& inserted, qsizetype replaced) const
{
    const QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    const qsizetype start = cursor.selectionStart();
    const qsizetype end = std::min(text.size(), qsizetype(cursor.selectionEnd()) + replaced);
    return characterCount(text) - characterCount(QStringView(text).mid(start, end - start)) + characterCount(inserted);
}

bool LimitedTextEdit::allows(qsizetype length) const
{
    return length <= m_limit || length <= std::max(characterCount(toPlainText()), m_lengthBeforeDrop);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (!allows(lengthWith(typedText(event)))) {
        event->accept();
        QApplication::beep();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A refused commit still ends the composition: the input method has let go
// of the text.
void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const qsizetype length = lengthWith(event->commitString(), event->replacementLength());
    if (event->commitString().isEmpty() || allows(length)) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
    event->accept();
    showRefusal(inputLengthRefusal(int(length), m_limit, m_label));
}

// A line break pasted as CR LF becomes one character, as Qt inserts it.
void LimitedTextEdit::insertFromMimeData(const QMimeData* source)
{
    const QString text =
        source->hasText() ? source->text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString();
    const qsizetype length = lengthWith(text);
    if (!allows(length)) {
        showRefusal(inputLengthRefusal(int(length), m_limit, m_label));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

// A piece moved within the box is taken out before the drop inserts it: a
// text longer than the limit is then as long as before, and the piece must
// not be refused, which would lose it.
void LimitedTextEdit::dropEvent(QDropEvent* event)
{
    const QScopedValueRollback lengthBefore(m_lengthBeforeDrop, characterCount(toPlainText()));
    QPlainTextEdit::dropEvent(event);
}
