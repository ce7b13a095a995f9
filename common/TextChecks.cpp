/*
 * Checks input text and counts characters and years, keeping no state. inputTextRefusal runs its
 * checks in a fixed order and returns the first refusal, so a text that breaks several rules is
 * told of one at a time.
 */
#include "common/TextChecks.h"

#include "common/Messages.h"
#include "platform/base/Text.h"

#include <algorithm>

namespace {

Refusal refusal(const QString& rule, const QString& label)
{
    // Nothing is put between rule and label; a rule that needs a space ends with it.
    return {rule + label, messages::kTextErrorTitle, ui::Icon::Critical};
}

// A line break, tab or other control character: stored, it would break the
// line of every list and sheet the text is printed in.
bool holdsControlCharacter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), text::isControlCharacter);
}

} // namespace

MaybeRefusal inputTextRefusal(const QString& text, int limit, bool allowEmpty, const QString& label)
{
    if (text.isEmpty()) {
        if (allowEmpty)
            return std::nullopt;
        return refusal(messages::kRequired + u' ', label);
    }
    if (text.contains(QLatin1Char('"')))
        return refusal(QStringLiteral("項目中に \" を含むことはできません。 "), label);
    if (text.contains(QLatin1Char('\'')))
        return refusal(QStringLiteral("項目中に ' を含むことはできません。 "), label);
    if (holdsControlCharacter(text))
        return refusal(QStringLiteral("項目中に改行やタブなどの制御文字を含むことはできません。 "), label);
    const int length = text::countedSjisBytes(text);
    // A text of exactly `limit` bytes is accepted.
    if (length > limit)
        return inputLengthRefusal(length, limit, label);
    return std::nullopt;
}

Refusal inputLengthRefusal(int length, int limit, const QString& label)
{
    return refusal(text::lengthOverLimit(length, limit), label);
}

qsizetype characterCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the second half of a complete pair is skipped: "a𠮷" is three UTF-16 units and
        // counts 2, while a lone surrogate counts as one.
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

QString wholeYearsBetween(const QDate& start, const QDate& end)
{
    int years = end.year() - start.year();
    // A day the end year lacks (29 February) rolls over into the next month.
    const QDate anniversary = QDate(end.year(), start.month(), 1).addDays(start.day() - 1);
    // From 29 February 2000 to 28 February 2023 the difference is 23, but the anniversary is 1
    // March, so 22; on 1 March it is 23.
    if (anniversary > end)
        --years;
    return QString::number(years);
}

bool isSingleByteText(const QString& text)
{
    for (const QChar c : text) {
        if (text::sjisByteLength(QString(c)) != 1)
            return false;
    }
    return true;
}
