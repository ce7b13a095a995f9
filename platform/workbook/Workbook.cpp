#include "platform/workbook/Workbook.h"

#include "platform/base/FileMark.h"
#include "platform/base/Format.h"
#include "platform/base/OwnerOnly.h"
#include "platform/base/SavedFile.h"
#include "platform/base/Text.h"
#include "platform/workbook/ReadBack.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <xlsxwriter.h>

namespace workbook {

namespace {

// The library prints the numbers of its XML (values, column widths, margins)
// with the C library, in the number format of the desktop's language, which
// the toolkit sets at its start: a German or French desktop had 3.25 written
// as 3,25, which no spreadsheet reads as the number. While one lives, the
// library's calls on its thread print them as XML wants them.
class XmlNumbers {
public:
    XmlNumbers() : m_was(::uselocale(pointNumbers())) {}
    ~XmlNumbers() { ::uselocale(m_was); }
    XmlNumbers(const XmlNumbers&) = delete;
    XmlNumbers& operator=(const XmlNumbers&) = delete;

private:
    static locale_t pointNumbers()
    {
        static const locale_t numbers = ::newlocale(LC_NUMERIC_MASK, "C", ::duplocale(LC_GLOBAL_LOCALE));
        return numbers;
    }

    locale_t m_was;
};

QString libraryText(int result)
{
    return QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(result)));
}

// The file could not even be made: what stops it is the folder (no right to
// write there, a full or read-only disk, no such folder, a name it cannot
// hold), so the message names the folder and the cause rather than the
// library's guess.
QString folderRefusal(const QString& path, int errorNumber)
{
    const QString folder = QFileInfo(path).absolutePath();
    return QStringLiteral("フォルダ「%1」に書き込めません。%2")
        .arg(QDir::toNativeSeparators(folder), savedfile::causeOf(errorNumber, folder));
}

// A name for the temporary file the workbook is written to, beside `path`
// and hidden, unique to this workbook.
QString temporaryBeside(const QString& path)
{
    const QFileInfo target(path);
    // One substitution for both: a "%2" in the file name is not a place the
    // unique letters go to.
    const QString unique = QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    return target.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp").arg(target.fileName(), unique));
}

// Removes what an earlier write of a workbook of the name `path` left beside
// it when its program ended half-way (killed, or the computer stopped): the
// hidden file and parts folder that write made and no workbook marks any
// more. A write under way marks its parts folder and is left alone.
void removeLeftovers(const QString& path)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    const QRegularExpression parts(
        QStringLiteral("^(\\.%1\\.[0-9a-f]{16}\\.tmp)\\.parts$").arg(QRegularExpression::escape(target.fileName())));
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = parts.match(name);
        const QString partsFolder = folder.filePath(name);
        if (!match.hasMatch() || filemark::Mark::heldElsewhere(partsFolder))
            continue;
        QDir(partsFolder).removeRecursively();
        QFile::remove(folder.filePath(match.captured(1)));
    }
}

// The temporary file a new workbook of the name `path` is written to, once
// what earlier writes of the name left is gone.
QString writtenPathFor(const QString& path)
{
    removeLeftovers(path);
    return temporaryBeside(path);
}

// A hidden folder beside the file the workbook is written to, for the
// library's own temporary files alone, owner-only and marked in `mark` while
// the workbook lives: "" when the target's folder cannot take it (the write
// then fails as the file cannot be made).
QString makePartsFolder(const QString& writtenPath, filemark::Mark& mark)
{
    const QString folder = writtenPath + QStringLiteral(".parts");
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0)
        return {};
    if (!owneronly::apply(folder) || filemark::Mark::take(folder, filemark::Mark::InUse, mark) != 0) {
        QDir(folder).removeRecursively();
        return {};
    }
    return folder;
}

// Closes every descriptor of this process that is open on a file in
// `folder`, deleted or not.
void closeFilesIn(const QString& folder)
{
    const QByteArray inFolder = QFile::encodeName(folder) + '/';
    std::vector<int> open;
    if (DIR* descriptors = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(descriptors)) {
            char target[PATH_MAX];
            const QByteArray link = QByteArrayLiteral("/proc/self/fd/") + entry->d_name;
            const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
            if (length > 0 && QByteArray(target, length).startsWith(inFolder))
                open.push_back(std::atoi(entry->d_name));
        }
        ::closedir(descriptors);
    }
    for (const int fd : open)
        ::close(fd);
}

// The system's cause of a failed write of the library, where it is one of the
// disk or folder (the library names only the step that failed), else 0.
int diskError(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EIO:
    case EROFS:
    case EACCES:
    case EPERM:
        return errorNumber;
    default:
        return 0;
    }
}

uint8_t alignment(HAlign align)
{
    switch (align) {
    case HAlign::Left:
        return LXW_ALIGN_LEFT;
    case HAlign::Centre:
        return LXW_ALIGN_CENTER;
    case HAlign::Right:
        return LXW_ALIGN_RIGHT;
    case HAlign::General:
        break;
    }
    return LXW_ALIGN_NONE;
}

lxw_color_t colour(const QColor& c)
{
    return static_cast<lxw_color_t>((c.red() << 16) | (c.green() << 8) | c.blue());
}

QString cellName(int row, int col)
{
    return QStringLiteral("セル(%1, %2)").arg(row).arg(col);
}

// Excel's default column width, in character units.
constexpr double kDefaultWidth = 8.43;
// The first day whose serial number every spreadsheet reads as the same day:
// Excel has none before 1900 (an earlier date shows as ####) and counts a
// 29 February 1900 that never was, so that other spreadsheets read its
// serials of January and February 1900 as the day before.
const QDate kFirstSharedSerialDay(1900, 3, 1);
// Room beside the widest value for the cell's margins and for full-width
// characters, which are a little wider than two digits.
constexpr double kWidthMargin = 1;
// How many widths of numbers are kept at most (a sheet of distinct numbers
// would otherwise keep one for each cell).
constexpr qsizetype kKeptNumberUnits = 4096;

// The width of a text in character units: a full-width character takes two.
// ASCII takes a unit a character, as in CP932; only other text is encoded to
// count its bytes.
int characterUnits(const QString& shown)
{
    if (std::all_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return int(shown.size());
    return text::countedSjisBytes(shown);
}

// A spreadsheet reads "_x" with four hexadecimal digits and "_" in a cell's
// text as the character of that code (the library stores a control character
// so): each "_" that begins such a run in a text as typed is written as the
// escape of "_" itself, so that the cell reads back as typed ("_x0041_", not
// "A"). The runs may share their "_" ("_x0041_x0042_").
QString withEscapedUnderscores(const QString& text)
{
    static const QRegularExpression escapeStart(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    if (!text.contains(QLatin1String("_x")))
        return text;
    return QString(text).replace(escapeStart, QStringLiteral("_x005F_"));
}

int digitsOf(int n)
{
    int digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

} // namespace

Workbook::Workbook(const QString& path, Storage storage)
    : m_path(path), m_writtenPath(writtenPathFor(path)), m_partsFolder(makePartsFolder(m_writtenPath, m_partsMark)),
      m_folder(QFile::encodeName(m_partsFolder.isEmpty() ? QFileInfo(path).absolutePath() : m_partsFolder))
{
    const QByteArray file = QFile::encodeName(m_writtenPath);
    lxw_workbook_options options{};
    options.constant_memory = storage == Storage::RowByRow ? LXW_TRUE : LXW_FALSE;
    options.tmpdir = m_folder.data();
    m_book = workbook_new_opt(file.constData(), &options);
    if (!m_book)
        m_error = QStringLiteral("ブックを作成できません。(%1)").arg(path);
}

Workbook::~Workbook()
{
    if (m_book)
        lxw_workbook_free(m_book);
    releaseLibraryFiles();
}

// The library closes the file that holds a row-by-row sheet's rows only as
// it copies them into the written workbook: a close that fails before it gets
// there (a full disk as the first parts are written), a sheet without rows or
// a workbook discarded unclosed would keep the deleted file open, and its
// room on the disk taken, until the program ends. Nothing but the library
// opens files in the parts folder, so whatever is still open there is one of
// its files, whose stream went with the workbook it freed: its descriptor is
// closed, and the folder removed.
void Workbook::releaseLibraryFiles()
{
    if (m_partsFolder.isEmpty())
        return;
    closeFilesIn(m_partsFolder);
    QDir(m_partsFolder).removeRecursively();
    m_partsFolder.clear();
}

bool Workbook::ready(const char* what)
{
    if (!m_book) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("ブックは閉じられています。(%1)").arg(QString::fromUtf8(what));
        return false;
    }
    if (!m_sheet) {
        m_error = QStringLiteral("シートがありません。(%1)").arg(QString::fromUtf8(what));
        return false;
    }
    return true;
}

bool Workbook::check(int result, const QString& what)
{
    if (result == LXW_NO_ERROR)
        return true;
    if (m_error.isEmpty())
        m_error = QStringLiteral("%1 : %2").arg(what, libraryText(result));
    return false;
}

// A cell is named only when its write failed: a sheet of every employee
// writes millions of them.
bool Workbook::checkCell(int result, int row, int col)
{
    return result == LXW_NO_ERROR || check(result, cellName(row, col));
}

bool Workbook::addSheet(const QString& name)
{
    if (!m_book)
        return ready("addSheet");
    if (m_sheet && !fitColumns())
        return false;
    const QByteArray utf8 = name.toUtf8();
    if (!check(workbook_validate_sheet_name(m_book, utf8.constData()), QStringLiteral("シート名「%1」").arg(name)))
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, utf8.constData());
    if (!sheet)
        return check(LXW_ERROR_MEMORY_MALLOC_FAILED, QStringLiteral("シート「%1」").arg(name));
    m_sheet = sheet;
    m_sheets.append({sheet, {}, 0});
    return true;
}

// The library writes a row of the sheet for every row that holds a cell.
void Workbook::noteRow(int row)
{
    std::vector<bool>& rows = m_sheets.last().rows;
    if (size_t(row) >= rows.size())
        rows.resize(size_t(row) + 1);
    if (!rows[row]) {
        rows[row] = true;
        ++m_sheets.last().rowCount;
    }
}

QVector<qint64> Workbook::rowCounts() const
{
    QVector<qint64> counts;
    for (const WrittenSheet& written : m_sheets)
        counts.append(written.rowCount);
    return counts;
}

// The library writes the finished rows of a row-by-row sheet to a file of
// its own and ignores a failed write there, whose rows are then missing from
// the workbook: false where a write to one of them failed, with the system's
// cause where it is one of the disk (else 0).
bool Workbook::rowFilesWritten(int& cause) const
{
    for (const WrittenSheet& written : m_sheets) {
        FILE* rows = written.sheet->optimize_tmpfile;
        if (!rows)
            continue;
        errno = 0;
        if (std::fflush(rows) != 0 || std::ferror(rows)) {
            cause = diskError(errno);
            return false;
        }
    }
    return true;
}

lxw_format* Workbook::formatFor(const CellFormat& format)
{
    if (format == CellFormat{})
        return nullptr;
    // Cells of a row mostly take turns at a few formats, and runs of cells
    // share one: the last one found is tried first.
    if (m_lastFormat < m_formats.size() && m_formats[m_lastFormat].first == format)
        return m_formats[m_lastFormat].second;
    for (qsizetype i = 0; i < m_formats.size(); ++i) {
        if (m_formats[i].first == format) {
            m_lastFormat = i;
            return m_formats[i].second;
        }
    }
    lxw_format* f = workbook_add_format(m_book);
    if (!format.numberFormat.isEmpty())
        format_set_num_format(f, format.numberFormat.toUtf8().constData());
    if (format.align != HAlign::General)
        format_set_align(f, alignment(format.align));
    if (format.verticalCentre)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (format.wrap)
        format_set_text_wrap(f);
    if (format.border)
        format_set_border(f, LXW_BORDER_THIN);
    if (format.bold)
        format_set_bold(f);
    if (format.fontColour.isValid())
        format_set_font_color(f, colour(format.fontColour));
    m_formats.append({format, f});
    return f;
}

bool Workbook::write(int row, int col, const QVariant& value, const CellFormat& format)
{
    const XmlNumbers numbers;
    if (value.typeId() == QMetaType::QDate)
        return writeDate(row, col, value.toDate(), format);
    if (value.typeId() == QMetaType::QDateTime)
        return writeDate(row, col, value.toDateTime().date(), format);
    if (value.typeId() == QMetaType::Bool) {
        if (!ready("write"))
            return false;
        if (!checkCell(worksheet_write_boolean(m_sheet, row, col, value.toBool(), formatFor(format)), row, col))
            return false;
        noteRow(row);
        noteValue(row, col);
        return true;
    }
    if (text::isNumeric(value))
        return writeNumber(row, col, value.toDouble(), format);
    if (!value.isValid() || value.isNull()) {
        if (!ready("write"))
            return false;
        // The library keeps an empty cell only for its format.
        lxw_format* blankFormat = formatFor(format);
        if (!checkCell(worksheet_write_blank(m_sheet, row, col, blankFormat), row, col))
            return false;
        if (blankFormat)
            noteRow(row);
        return true;
    }
    return writeString(row, col, value.toString(), format);
}

bool Workbook::writeString(int row, int col, const QString& text, const CellFormat& format)
{
    const XmlNumbers numbers;
    if (!ready("writeString"))
        return false;
    lxw_format* textFormat = formatFor(format);
    if (!checkCell(
            worksheet_write_string(m_sheet, row, col, withEscapedUnderscores(text).toUtf8().constData(), textFormat),
            row, col))
        return false;
    // An empty text is kept as an empty cell, and only for its format.
    if (!text.isEmpty() || textFormat)
        noteRow(row);
    // An empty text leaves the cell empty; a wrapped one shows whole on its
    // lines, but cuts a text to its left as any value does.
    if (text.isEmpty())
        return true;
    if (format.wrap)
        noteValue(row, col);
    else
        noteText(row, col, text);
    return true;
}

bool Workbook::writeNumber(int row, int col, double number, const CellFormat& format)
{
    const XmlNumbers numbers;
    if (!ready("writeNumber"))
        return false;
    if (!std::isfinite(number))
        return checkCell(LXW_ERROR_PARAMETER_VALIDATION, row, col);
    if (!checkCell(worksheet_write_number(m_sheet, row, col, number, formatFor(format)), row, col))
        return false;
    noteRow(row);
    noteUnits(col, numberUnits(number, format.numberFormat));
    noteValue(row, col);
    return true;
}

bool Workbook::writeDate(int row, int col, const QDate& date, const CellFormat& format)
{
    const XmlNumbers numbers;
    if (!date.isValid())
        return write(row, col, QVariant(), format);
    if (!ready("writeDate"))
        return false;
    CellFormat dated = format;
    if (dated.numberFormat.isEmpty())
        dated.numberFormat = QStringLiteral("yyyy/m/d");
    if (date < kFirstSharedSerialDay)
        return writeDateText(row, col, text::formatDate(date, dated.numberFormat), dated);
    lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
    if (!checkCell(worksheet_write_datetime(m_sheet, row, col, &when, formatFor(dated)), row, col))
        return false;
    noteRow(row);
    noteUnits(col, dateUnits(date, dated.numberFormat));
    noteValue(row, col);
    return true;
}

// A date that has no serial every spreadsheet reads alike, as the text its
// format shows: set to the right as the dates beside it, its column as wide as
// the text.
bool Workbook::writeDateText(int row, int col, const QString& shown, CellFormat format)
{
    format.numberFormat = QStringLiteral("@");
    if (format.align == HAlign::General)
        format.align = HAlign::Right;
    if (!checkCell(worksheet_write_string(m_sheet, row, col, shown.toUtf8().constData(), formatFor(format)), row, col))
        return false;
    noteRow(row);
    noteUnits(col, characterUnits(shown));
    noteValue(row, col);
    return true;
}

int Workbook::dateUnits(const QDate& date, const QString& numberFormat)
{
    // A date shows as its format's tokens: numbers (year, day of the year,
    // month, day) and the weekday's name. Dates whose numbers have as many
    // digits and that fall on the same weekday show as wide, so the width is
    // worked out once for each such kind of date rather than for every cell.
    qsizetype format = m_dateFormats.indexOf(numberFormat);
    if (format < 0) {
        m_dateFormats.append(numberFormat);
        format = m_dateFormats.size() - 1;
    }
    const quint64 key = (quint64(format) << 24) | (quint64(digitsOf(date.year())) << 16) |
                        (quint64(digitsOf(date.dayOfYear())) << 12) | (quint64(digitsOf(date.month())) << 8) |
                        (quint64(digitsOf(date.day())) << 4) | quint64(date.dayOfWeek());
    auto known = m_dateUnits.constFind(key);
    if (known == m_dateUnits.cend())
        known = m_dateUnits.insert(key, characterUnits(text::formatDate(date, numberFormat)));
    return *known;
}

int Workbook::numberShape(const QString& numberFormat)
{
    const auto known = m_numberShapeOf.constFind(numberFormat);
    if (known != m_numberShapeOf.cend())
        return *known;
    NumberShape shape;
    if (numberFormat.isEmpty() || numberFormat == u"@" || numberFormat.compare(u"General", Qt::CaseInsensitive) == 0) {
        shape.kind = NumberShape::Kind::General;
    } else if (text::isDateFormat(numberFormat)) {
        shape.kind = NumberShape::Kind::Date;
        shape.format = numberFormat;
    } else {
        // "_x" in a format leaves the room of x, here a blank.
        static const QRegularExpression room(QStringLiteral("_."));
        shape.kind = NumberShape::Kind::Number;
        shape.format = QString(numberFormat).replace(room, QStringLiteral(" "));
    }
    m_numberShapes.append(shape);
    return *m_numberShapeOf.insert(numberFormat, int(m_numberShapes.size() - 1));
}

int Workbook::numberUnits(double number, const QString& numberFormat)
{
    // An export writes the same few numbers (points, grades, counts) in a
    // column again and again: each number of a format is laid out once.
    // The bits, not the value, tell the numbers apart: -0 shows as "-0" where
    // General shows it.
    const int format = numberShape(numberFormat);
    const QPair<int, quint64> key{format, std::bit_cast<quint64>(number)};
    auto known = m_numberUnits.constFind(key);
    if (known != m_numberUnits.cend())
        return *known;
    const NumberShape& shape = m_numberShapes[format];
    QString shown;
    switch (shape.kind) {
    case NumberShape::Kind::General:
        shown = QString::number(number, 'g', 10);
        break;
    case NumberShape::Kind::Date:
        shown = text::formatDate(QDate(1899, 12, 30).addDays(qint64(std::floor(number))), shape.format);
        break;
    case NumberShape::Kind::Number:
        shown = text::formatNumber(number, shape.format);
        break;
    }
    if (m_numberUnits.size() >= kKeptNumberUnits)
        m_numberUnits.clear();
    return *m_numberUnits.insert(key, characterUnits(shown));
}

void Workbook::noteUnits(int col, int units)
{
    int& widest = m_shownUnits[col];
    widest = std::max(widest, units);
}

// A value cuts off the text in the cell to its left, if one waits there.
void Workbook::noteValue(int row, int col)
{
    m_lastValueRow[col] = row;
    const auto waiting = m_waitingTexts.constFind(col - 1);
    if (waiting == m_waitingTexts.cend() || waiting->row != row)
        return;
    noteCutText(col - 1, waiting->text);
    m_waitingTexts.erase(waiting);
}

// A text is cut off at once when its right neighbour was written first;
// otherwise it waits for one until its column's next text.
void Workbook::noteText(int row, int col, const QString& text)
{
    const auto right = m_lastValueRow.constFind(col + 1);
    if (right != m_lastValueRow.cend() && *right == row)
        noteCutText(col, text);
    else
        m_waitingTexts.insert(col, {row, text});
    noteValue(row, col);
}

void Workbook::noteCutText(int col, const QString& text)
{
    // A character takes one unit or two: once the column is as wide as the
    // text could be, it is not measured (an export's names are all distinct).
    if (std::min(2 * int(text.size()), kWidestText) <= m_shownUnits.value(col))
        return;
    noteUnits(col, std::min(characterUnits(text), kWidestText));
}

bool Workbook::fitColumns()
{
    bool ok = true;
    for (auto it = m_shownUnits.cbegin(); it != m_shownUnits.cend(); ++it) {
        const double width = it.value() + kWidthMargin;
        if (m_setColumns.contains(it.key()) || width <= kDefaultWidth)
            continue;
        ok = check(worksheet_set_column(m_sheet, it.key(), it.key(), width, nullptr),
                   QStringLiteral("列幅(%1)").arg(it.key())) &&
             ok;
    }
    m_shownUnits.clear();
    m_setColumns.clear();
    m_lastValueRow.clear();
    m_waitingTexts.clear();
    return ok;
}

bool Workbook::setColumnWidth(int firstCol, int lastCol, double width)
{
    if (!ready("setColumnWidth"))
        return false;
    for (int col = firstCol; col <= lastCol; ++col)
        m_setColumns.insert(col);
    return check(worksheet_set_column(m_sheet, firstCol, lastCol, width, nullptr),
                 QStringLiteral("列幅(%1-%2)").arg(firstCol).arg(lastCol));
}

bool Workbook::insertPng(int row, int col, const QByteArray& png)
{
    m_images.append(png);
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_images.last().constData());
    return check(worksheet_insert_image_buffer(m_sheet, row, col, bytes, m_images.last().size()),
                 QStringLiteral("図(%1, %2)").arg(row).arg(col));
}

bool Workbook::insertImage(int row, int col, const QImage& image)
{
    if (!ready("insertImage"))
        return false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return check(LXW_ERROR_IMAGE_DIMENSIONS, QStringLiteral("図(%1, %2)").arg(row).arg(col));
    return insertPng(row, col, png);
}

bool Workbook::close()
{
    const XmlNumbers numbers;
    if (!m_book)
        return ready("close");
    if (m_sheet)
        fitColumns();
    const bool earlierFailure = !m_error.isEmpty();
    // The library writes a temporary file beside the target, owner-only
    // before its first byte (a workbook holds personal data), which replaces
    // the target only once it is whole on the disk: a failure leaves an
    // earlier file under the name as it was. The library ignores failed
    // writes of its own temporary files, so whole means its rows' files took
    // every write and the written file reads back with every part and row.
    int result = LXW_ERROR_CREATING_XLSX_FILE;
    int fileError = 0;
    bool whole = true;
    errno = 0;
    if (!owneronly::prepareFile(m_writtenPath)) {
        fileError = errno != 0 ? errno : EACCES;
        lxw_workbook_free(m_book);
    } else if (!rowFilesWritten(fileError)) {
        whole = false;
        lxw_workbook_free(m_book);
    } else {
        errno = 0;
        result = workbook_close(m_book); // frees the workbook whatever the result
        // A write the library ignored leaves its cause behind, if any.
        const int closeError = diskError(errno);
        if (result != LXW_NO_ERROR) {
            fileError = closeError;
        } else if (!readsBackWhole(m_writtenPath, rowCounts())) {
            whole = false;
            fileError = closeError;
        } else {
            fileError = savedfile::replaceWith(m_writtenPath, m_path);
        }
    }
    m_book = nullptr;
    m_sheet = nullptr;
    m_sheets.clear();
    m_formats.clear();
    m_images.clear();
    releaseLibraryFiles();
    if (result != LXW_NO_ERROR || fileError != 0 || !whole) {
        QFile::remove(m_writtenPath);
        QString text;
        if (fileError != 0)
            text = folderRefusal(m_path, fileError);
        else if (!whole)
            text = QStringLiteral("ブックを最後まで書き込めませんでした。ディスクの空きを確かめてください。(%1)")
                       .arg(m_path);
        else
            text = QStringLiteral("ファイルを書き込めません。(%1) : %2").arg(m_path, libraryText(result));
        m_error = earlierFailure ? m_error + QLatin1Char('\n') + text : text;
        return false;
    }
    return !earlierFailure;
}

} // namespace workbook
