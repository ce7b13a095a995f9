#include "platform/ui/TextAtOffset.h"

#include <QTextBoundaryFinder>

namespace ui {

namespace {

constexpr QTextBoundaryFinder::BoundaryReasons kItemEdge =
    QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;

// The edge of an item at or before `offset`, else the text's start.
int itemStart(QTextBoundaryFinder& finder, int offset)
{
    finder.setPosition(offset);
    if (finder.isAtBoundary() && (finder.boundaryReasons() & kItemEdge))
        return offset;
    while (finder.toPreviousBoundary() > 0) {
        if (finder.boundaryReasons() & kItemEdge)
            return int(finder.position());
    }
    return 0;
}

// The edge of an item after `start`, else the text's end.
int itemEnd(QTextBoundaryFinder& finder, int start, int length)
{
    finder.setPosition(start);
    for (qsizetype next = finder.toNextBoundary(); next > 0 && next < length; next = finder.toNextBoundary()) {
        if (finder.boundaryReasons() & kItemEdge)
            return int(next);
    }
    return length;
}

} // namespace

QString textAtOffset(const QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType boundary,
                     int* startOffset, int* endOffset)
{
    if (boundary != QAccessible::WordBoundary && boundary != QAccessible::SentenceBoundary)
        return text.QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    const QString whole = text.text(0, text.characterCount());
    const int length = int(whole.size());
    *startOffset = *endOffset = -1;
    if (whole.isEmpty() || offset < 0 || offset > length)
        return {};
    QTextBoundaryFinder finder(
        boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence, whole);
    // At the text's end, the word or sentence that ends there.
    *startOffset = itemStart(finder, offset == length ? length - 1 : offset);
    *endOffset = itemEnd(finder, *startOffset, length);
    return whole.mid(*startOffset, *endOffset - *startOffset);
}

} // namespace ui
