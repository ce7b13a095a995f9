/*
 * Checks text::formatValue against one table of values, format strings and expected texts. The
 * formats follow spreadsheet number formats: date letters, digit places, quoted literals, and
 * sections split by semicolons. Each row is independent, so a new rule needs only a new row.
 */
#include "platform/base/Format.h"

#include <QDateTime>

#include <gtest/gtest.h>
#include <limits>

namespace {

struct FormatCase {
    // A QVariant, because the same format must work on text, numbers and dates. A null one prints
    // as empty text.
    QVariant value;
    const char* format;
    const char* expected;
};

// Both m and M print the month. Halves round away from zero (3.5 gives 4, -3.5 gives -4), and a
// value that rounds to zero loses its minus sign (-0.04 gives 0.0). Text that the format cannot
// read as a date or number, such as 未定 or AB, comes back unchanged.
TEST(FormatValue, DatesNumbersAndTextPrintAsTheFormatAsks)
{
    const FormatCase cases[] = {
        // dates, stored as ISO text or given as dates
        {QStringLiteral("2018-04-01"), "yyyy/m/d", "2018/4/1"},
        {QStringLiteral("2018-04-01"), "yyyy\"年\"M\"月\"d\"日\"", "2018年4月1日"},
        {QStringLiteral("2018-11-23"), "yyyy\"年\"M\"月\"d\"日\"", "2018年11月23日"},
        {QDate(2009, 1, 5), "yyyy/mm/dd", "2009/01/05"},
        {QStringLiteral("2018/4/1"), "yy-m-d", "18-4-1"},
        {QDateTime(QDate(2020, 10, 9), QTime(13, 5)), "m/d aaa", "10/9 金"},
        {QStringLiteral("2020-10-09"), "yyyy\"年\"m\"月\"d\"日\"(aaaa)", "2020年10月9日(金曜日)"},
        {QStringLiteral(""), "yyyy\"年\"M\"月\"d\"日\"", ""},
        {QVariant(), "yyyy/m/d", ""},
        {QStringLiteral("未定"), "yyyy/m/d", "未定"},
        // numbers, given as numbers or as text
        {QStringLiteral("5"), "00", "05"},
        {QStringLiteral("10"), "00", "10"},
        {QStringLiteral("123"), "00", "123"},
        {7, "000000", "000007"},
        {3.5, "0", "4"},
        {-3.5, "0", "-4"},
        {2.25, "0.0", "2.3"},
        {-0.04, "0.0", "0.0"},
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {1234.5, "##,##0.00", "1,234.50"},
        {0, "#,##0", "0"},
        {12.5, "0.0\"点\"", "12.5点"},
        {1.005, "0.00", "1.01"}, // rounds the decimal digits, not the binary value
        {QStringLiteral(" 0.256 "), "0.0%", "25.6%"},
        {-5, "0;(0)", "(5)"}, // sections: positive;negative;zero
        {0, "0;(0);\"なし\"", "なし"},
        {QVariant::fromValue(short(12)), "000", "012"},
        {QStringLiteral("AB"), "00", "AB"},
        {-std::numeric_limits<double>::infinity(), "#,##0.0", "-inf"},
        // no format: the value as it stands
        {3.0, "", "3"},
        {0.1 + 0.2, "", "0.3"},
        {QStringLiteral("000123"), "", "000123"},
        {QVariant(), "", ""},
    };
    for (const FormatCase& c : cases) {
        // The literals are UTF-8 bytes, so both are decoded explicitly. The message names the
        // value and format, as the rows have no names of their own.
        EXPECT_EQ(text::formatValue(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.expected))
            << c.value.toString().toStdString() << " as " << c.format;
    }
}

} // namespace
