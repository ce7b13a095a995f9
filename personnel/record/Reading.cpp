#include "personnel/record/Reading.h"

#include "common/TextChecks.h"
#include "platform/base/Text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace personnel {

namespace {

int g_readingMode = 0;

bool isPrintable(QChar c)
{
    return c.unicode() >= 32 && c.unicode() != 0x7F;
}

bool isRomajiN(QChar c)
{
    return c == u'n' || c == u'N' || c == u'ｎ' || c == u'Ｎ';
}

// The kana a pre-edit stands for: the pre-edit itself when it is all kana.
// A single romaji n after the kana stands for ん, which the input method makes
// of it on conversion (けn converts as けん). Any other romaji, or text already
// converted, stands for no kana.
QString preeditKana(const QString& preedit)
{
    if (preedit.isEmpty())
        return {};
    if (text::isAllKana(preedit))
        return preedit;
    const QString before = preedit.chopped(1);
    if (isRomajiN(preedit.back()) && text::isAllKana(before))
        return before + u'ん';
    return {};
}

} // namespace

void setReadingMode(int mode)
{
    g_readingMode = mode;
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
    if (!printable.isEmpty()) {
        m_reading->setText(m_reading->text() + printable);
        m_unsure.clear();
    }
}

// An input method reports a composition as a run of events: each new pre-edit,
// then the committed text, with what stays of the composition either in the
// same event or (ibus, fcitx) in the events that follow it. A composition ends
// with an event that commits nothing and leaves no pre-edit.
void ReadingCapture::inputMethod(const QString& preedit, const QString& commit)
{
    if (!commit.isEmpty())
        committed(commit);
    const QString kana = preeditKana(preedit);
    if (!kana.isEmpty()) {
        if (!m_unsure.isEmpty())
            takeBackRest(kana);
        m_kana = kana;
    } else if (preedit.isEmpty() && commit.isEmpty()) {
        m_kana.clear();
        m_unsure.clear();
    }
}

void ReadingCapture::committed(const QString& commit)
{
    QString reading;
    m_unsure.clear();
    if (isSingleByteText(text::toHalfWidthAscii(text::toHalfWidthKatakana(commit)))) {
        reading = commit;
    } else if (!m_kana.isEmpty()) {
        // When only part of the composition was committed, its kana are those
        // of the whole; the rest's kana come off again once the input method
        // shows them (takeBackRest). An input method that never shows them has
        // the rest's reading in already when the rest is committed.
        reading = m_kana;
        m_unsure = m_kana;
        m_unsureAtFront = m_name->cursorPosition() == 0;
    } else if (text::isAllKana(commit)) {
        reading = commit;
    }
    if (!reading.isEmpty())
        placeReading(convertReading(reading, readingModeInForce()));
    m_kana.clear();
}

// The composition goes on after a commit with the pre-edit kana `restKana`:
// when they end the kana the commit placed, they belong to the rest, which
// places them again when it is committed.
void ReadingCapture::takeBackRest(const QString& restKana)
{
    const QString unsure = text::toHiragana(std::exchange(m_unsure, QString()));
    const QString rest = text::toHiragana(restKana);
    if (rest.size() >= unsure.size() || !unsure.endsWith(rest))
        return;
    const int mode = readingModeInForce();
    const QString placed = convertReading(unsure, mode);
    const QString kept = convertReading(unsure.chopped(rest.size()), mode);
    const QString reading = m_reading->text();
    if (m_unsureAtFront && reading.startsWith(placed))
        m_reading->setText(kept + reading.mid(placed.size()));
    else if (!m_unsureAtFront && reading.endsWith(placed))
        m_reading->setText(reading.chopped(placed.size()) + kept);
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
