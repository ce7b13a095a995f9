#pragma once
// The word or sentence of an accessible text at an offset, which screen
// readers ask for as the caret moves (Orca on Ctrl+Home in a report's page,
// on Ctrl+Right in a text box). Qt 6.4's own answer loops for ever where the
// text ends at the offset ("abc" at 3) or where it begins without a word
// ("正社員" at 0), and the program stops there; the other boundaries are
// Qt's.

#include <QAccessible>
#include <QString>

namespace ui {

QString textAtOffset(const QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType boundary,
                     int* startOffset, int* endOffset);

} // namespace ui
