#pragma once
// The checks every free-text field runs, and the whole years between two dates
// that ages and years of service are counted with.

#include "common/Refusal.h"

#include <QDate>
#include <QString>

// Refuses, titled "入力のエラー", a text that is empty when a value is
// required, holds a double or single quote or a control character (a line
// break or tab, which only a paste brings into a one-line box), or is longer
// than `limit` bytes in Shift-JIS. A character the Japanese code page lacks
// (𠮷, 𩸽, 葛󠄀's selector) is taken and counts 2 bytes, as a kanji does:
// names hold them. `label` is "･･･" and the field's name.
MaybeRefusal inputTextRefusal(const QString& text, int limit, bool allowEmpty, const QString& label);

// The refusal, titled "入力のエラー", of a text whose length (bytes or
// characters, as the field counts) passes the field's limit.
Refusal inputLengthRefusal(int length, int limit, const QString& label);

// The characters of a text a field counting characters sees: a pair of
// surrogates (𠮷) is one character.
qsizetype characterCount(QStringView text);

// Whole years from `start` to `end` as decimal text ("35", "0", "-1"). The
// anniversary of 29 February is 1 March in a year without that day.
QString wholeYearsBetween(const QDate& start, const QDate& end);

// True when every character takes one byte in Shift-JIS (the empty text too).
bool isSingleByteText(const QString& text);
