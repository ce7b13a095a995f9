#include "personnel/record/Reading.h"

#include "common/TextChecks.h"
#include "platform/base/Text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace personnel {

namespace {

int g_readingMode = 0;

bool isPrintable(QChar c)
{
    return c.unicode() >= 32 && c.unicode() != 0x7F;
}

} // namespace

void setReadingMode(int mode)
{
    g_readingMode = mode;
}

int readingMode()
{
    return g_readingMode;
}

int readingModeInForce()
{
    return g_readingMode == 0 ? int(ReadingHalfKatakana) : g_readingMode;
}

QString convertReading(const QString& reading, int mode)
{
    switch (mode) {
    case ReadingFullKatakana:
        return text::toFullWidthKatakana(text::toFullWidthAscii(reading));
    case ReadingHiragana:
        return text::toHiragana(text::toFullWidthAscii(reading));
    default:
        return text::toHalfWidthKatakana(text::toFullWidthKatakana(text::toHalfWidthAscii(reading)));
    }
}

void captureReading(QLineEdit* nameBox, QLineEdit* readingBox)
{
    if (!nameBox->findChild<ReadingCapture*>(QString(), Qt::FindDirectChildrenOnly))
        new ReadingCapture(nameBox, readingBox);
}

ReadingCapture::ReadingCapture(QLineEdit* nameBox, QLineEdit* readingBox)
    : QObject(nameBox), m_name(nameBox), m_reading(readingBox)
{
    nameBox->installEventFilter(this);
}

// Sees the name box's events before the box does, so the caret and text are
// those before the event takes effect.
bool ReadingCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_name || !m_reading)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        typed(static_cast<QKeyEvent*>(event)->text());
        break;
    case QEvent::KeyRelease:
        // A key that left the name empty (Backspace on its last character,
        // cutting all of it) empties the reading as well.
        if (m_name->text().isEmpty())
            m_reading->clear();
        break;
    case QEvent::InputMethod: {
        const auto* im = static_cast<QInputMethodEvent*>(event);
        inputMethod(im->preeditString(), im->commitString());
        break;
    }
    default:
        break;
    }
    return false;
}

void ReadingCapture::typed(const QString& text)
{
    QString printable;
    for (QChar c : text) {
        if (isPrintable(c))
            printable += c;
    }
    if (!printable.isEmpty())
        m_reading->setText(m_reading->text() + printable);
}

void ReadingCapture::inputMethod(const QString& preedit, const QString& commit)
{
    if (!commit.isEmpty()) {
        QString reading;
        if (isSingleByteText(text::toHalfWidthAscii(text::toHalfWidthKatakana(commit)))) {
            reading = commit;
        } else if (!m_kana.isEmpty()) {
            reading = m_kana;
            // Part of the pre-edit stays uncommitted: it belongs to a later commit.
            if (!preedit.isEmpty() && reading.endsWith(preedit))
                reading.chop(preedit.size());
        } else if (text::isAllKana(commit)) {
            reading = commit;
        }
        if (!reading.isEmpty())
            placeReading(convertReading(reading, readingModeInForce()));
        m_kana.clear();
    }
    if (preedit.isEmpty())
        m_kana.clear();
    else if (text::isAllKana(preedit))
        m_kana = preedit;
}

// At the very start of the name the reading goes in front, anywhere else at
// the end of the reading.
void ReadingCapture::placeReading(const QString& reading)
{
    if (m_name->cursorPosition() > 0)
        m_reading->setText(m_reading->text() + reading);
    else
        m_reading->setText(reading + m_reading->text());
}

} // namespace personnel
