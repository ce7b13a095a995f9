/*
 * Reads a workbook back by having unzip print single parts and walking their XML with stream
 * readers. sheetCells() joins the sheet's cells with the shared strings; the number scan joins
 * them with the styles instead, to show each number as its format does.
 * expectColumnsFitTheirValues() brings the results together by 0-based column and compares them
 * with the widths set, all measured in units of one half-width character.
 */
#include "tests/support/Xlsx.h"

#include "platform/base/Format.h"
#include "platform/workbook/Workbook.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace testsupport {

QString xlsxPart(const QString& xlsx, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    // Only the finish is checked, not the exit code: a member that the workbook lacks gives an
    // empty text, which the XML readers below take as a document without elements.
    EXPECT_TRUE(unzip.waitForFinished(10000)) << "unzip did not finish on " << xlsx.toStdString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

namespace {

// A cell of the first sheet that holds a value: its text, and whether it is a
// text rather than a number.
struct Cell {
    QString value;
    bool text = false;
};

// A cell's stored text as a spreadsheet shows it: "_x" with four hexadecimal
// digits and "_" is the character of that code.
QString shownText(const QString& stored)
{
    // Matches do not overlap, which keeps an escaped underscore right: in "_x005F_x000D_" the
    // first seven characters become "_", the remaining "x000D_" has no leading underscore to
    // match, and the result is the literal "_x000D_".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString shown;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(stored); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        shown += stored.mid(from, match.capturedStart() - from) + QChar(match.captured(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    return shown + stored.mid(from);
}

// The cells of the first sheet that hold a value, by reference ("A1").
QMap<QString, Cell> sheetCells(const QString& xlsx)
{
    // A shared string is the text of all the runs of its <si>.
    QStringList strings;
    QXmlStreamReader shared(xlsxPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        // Each <si> adds an entry, even an empty one, because cells refer to shared strings by
        // their position.
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"si")
            strings << shownText(shared.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    QMap<QString, Cell> cells;
    QXmlStreamReader sheet(xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    bool isString = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            isString = sheet.attributes().value(QStringLiteral("t")) == u"s";
        } else if (sheet.name() == u"v") {
            const QString value = sheet.readElementText();
            // With t="s" the value is an index into the shared strings, so <v>0</v> is the first
            // of them; an index past the end gives an empty text.
            cells.insert(ref, isString ? Cell{strings.value(value.toInt()), true} : Cell{value, false});
        } else if (sheet.name() == u"is") { // a text held by its cell
            cells.insert(ref, {shownText(sheet.readElementText(QXmlStreamReader::IncludeChildElements)), true});
        }
    }
    return cells;
}

} // namespace

QMap<QString, QString> xlsxCells(const QString& xlsx)
{
    const QMap<QString, Cell> cells = sheetCells(xlsx);
    QMap<QString, QString> values;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        values.insert(it.key(), it->value);
    return values;
}

namespace {

// Excel's default column width, in character units.
constexpr double kDefaultWidth = 8.43;

// 0-based column of a cell reference ("AB12" -> 27).
int columnOf(const QString& ref)
{
    int col = 0;
    for (const QChar c : ref) {
        if (!c.isLetter())
            break;
        // Letters are digits from 1 to 26 with no zero: "AB" gives 1, then 1 * 26 + 2 = 28, and
        // the final step down makes it 27.
        col = col * 26 + (c.unicode() - u'A' + 1);
    }
    return col - 1;
}

// The number format of each cell style (cellXfs), "" for General.
QStringList styleFormats(const QString& xlsx)
{
    // These built-in formats are known by number alone, without a <numFmt> in the file. A number
    // neither listed here nor declared gives "", and so is shown as General.
    QMap<int, QString> formats{{1, QStringLiteral("0")},
                               {2, QStringLiteral("0.00")},
                               {3, QStringLiteral("#,##0")},
                               {4, QStringLiteral("#,##0.00")}};
    QStringList styles;
    QXmlStreamReader xml(xlsxPart(xlsx, QStringLiteral("xl/styles.xml")));
    bool inCellStyles = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellStyles = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == u"numFmt")
            formats.insert(a.value(QStringLiteral("numFmtId")).toInt(),
                           a.value(QStringLiteral("formatCode")).toString());
        else if (xml.name() == u"cellXfs")
            inCellStyles = true;
        else if (inCellStyles && xml.name() == u"xf")
            styles << formats.value(a.value(QStringLiteral("numFmtId")).toInt());
    }
    return styles;
}

QString shown(double value, const QString& format)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 10);
    // Day zero is 30 December 1899, so 45292 is 1 January 2024. The cast drops the fraction, which
    // is the time of day.
    if (text::isDateFormat(format))
        return text::formatDate(QDate(1899, 12, 30).addDays(qint64(value)), format);
    return text::formatNumber(value, format);
}

// ASCII and half-width katakana take one unit, other characters two.
int characterUnits(const QString& text)
{
    int units = 0;
    // The condition as a whole chooses between 1 and 2, as || binds tighter than ?:. Two ASCII
    // letters and one kanji make 1 + 1 + 2 = 4.
    for (const QChar c : text)
        units += c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F) ? 1 : 2;
    return units;
}

// The row number of a cell reference ("AB12" -> "12").
QString rowOf(const QString& ref)
{
    qsizetype letters = 0;
    while (letters < ref.size() && ref[letters].isLetter())
        ++letters;
    return ref.mid(letters);
}

QString columnName(int col)
{
    QString name;
    // The reverse of columnOf(): 27 becomes 28, which gives "B" and leaves 1, which gives "A", so
    // the name is "AB". Taking one off before each division is what makes up for the missing zero
    // digit.
    for (++col; col > 0; col = (col - 1) / 26)
        name.prepend(QChar(u'A' + (col - 1) % 26));
    return name;
}

} // namespace

QMap<int, double> xlsxColumnWidths(const QString& xlsx)
{
    QMap<int, double> widths;
    QXmlStreamReader sheet(xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement || sheet.name() != u"col")
            continue;
        const QXmlStreamAttributes a = sheet.attributes();
        // One <col> covers a range counted from 1: min 2 and max 4 set columns 1, 2 and 3 of the
        // map.
        for (int col = a.value(QStringLiteral("min")).toInt(); col <= a.value(QStringLiteral("max")).toInt(); ++col)
            widths.insert(col - 1, a.value(QStringLiteral("width")).toDouble());
    }
    return widths;
}

QMap<int, QString> xlsxWidestShownNumbers(const QString& xlsx)
{
    const QStringList styles = styleFormats(xlsx);
    QMap<int, QString> widest;
    QXmlStreamReader sheet(xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    int col = 0;
    QString format;
    bool number = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = sheet.attributes();
        // The <c> comes before its <v>, so column, format and kind are remembered here for the
        // value that follows. A cell without an s attribute takes style 0, and one without a t
        // attribute is a number.
        if (sheet.name() == u"c") {
            col = columnOf(a.value(QStringLiteral("r")).toString());
            format = styles.value(a.value(QStringLiteral("s")).toInt());
            number = a.value(QStringLiteral("t")).isEmpty() || a.value(QStringLiteral("t")) == u"n";
        } else if (sheet.name() == u"v" && number) {
            const QString text = shown(sheet.readElementText().toDouble(), format);
            // A column not yet in the map counts as zero units, so its first number is taken; of
            // equally wide ones the first stays.
            if (characterUnits(text) > characterUnits(widest.value(col)))
                widest.insert(col, text);
        }
    }
    return widest;
}

QMap<int, QString> xlsxWidestCutTexts(const QString& xlsx)
{
    const QMap<QString, Cell> cells = sheetCells(xlsx);
    QMap<int, QString> widest;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        if (!it->text)
            continue;
        const int col = columnOf(it.key());
        // A text in A3 counts only when B3 is among the cells with a value; otherwise it can run
        // on to the right and needs no width of its own.
        if (cells.contains(columnName(col + 1) + rowOf(it.key())) &&
            characterUnits(it->value) > characterUnits(widest.value(col)))
            widest.insert(col, it->value);
    }
    return widest;
}

void expectColumnsFitTheirValues(const QString& xlsx)
{
    const QMap<int, double> widths = xlsxColumnWidths(xlsx);
    const QMap<int, QString> numbers = xlsxWidestShownNumbers(xlsx);
    const QMap<int, QString> texts = xlsxWidestCutTexts(xlsx);
    QMap<int, int> units;
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it)
        units[it.key()] = characterUnits(it.value());
    // Only texts are capped at kWidestText; dates and numbers must fit whole. A column without
    // numbers starts from zero here.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        units[it.key()] =
            std::max(units.value(it.key()), std::min(characterUnits(it.value()), workbook::Workbook::kWidestText));
    for (auto it = units.cbegin(); it != units.cend(); ++it) {
        // A column with no width set is judged by the default, so a value of 5 units passes
        // without one.
        const double width = widths.value(it.key(), kDefaultWidth);
        EXPECT_GE(width, it.value()) << "column " << it.key() << " holds " << numbers.value(it.key()).toStdString()
                                     << " " << texts.value(it.key()).toStdString();
        // Up to three units of slack are allowed above the need or the default, whichever is
        // larger: a need of 20 allows 20 to 23, a need of 5 allows up to 11.43.
        EXPECT_LE(width, std::max(double(it.value()), kDefaultWidth) + 3) << "column " << it.key();
    }
    // The loop above goes over columns with a need only, so a width set for a column without one
    // has to be looked for from this side.
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        EXPECT_TRUE(units.contains(it.key())) << "column " << it.key() << " of texts shown whole has a width set";
}

QString excelSerial(const QDate& date)
{
    // Counts from the same day zero as shown(), so the two agree: 1 January 2024 gives "45292".
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

} // namespace testsupport
