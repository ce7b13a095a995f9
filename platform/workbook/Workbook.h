#pragma once
// Excel workbooks (.xlsx) written through libxlsxwriter: sheets, cells with
// number formats, alignment, borders, font colours and pictures. Rows and
// columns count from 0. Nothing is written to disk before close(); a failure
// anywhere makes close() return false, and error() says what went wrong.
//
// A column that holds a date or a number is made as wide as its widest one
// shows in its format, unless setColumnWidth sets the column's width. A text
// widens its column only when the cell to its right in the same row holds a
// value too, which would cut it off, and then by at most kWidestText units; a
// text beside an empty cell runs on over it and reads whole. A spreadsheet
// keeps the widths a saved workbook has and shows "###" for a date or number
// too wide for its column.

#include "platform/base/FileMark.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace workbook {

enum class HAlign { General, Left, Centre, Right };

// How a cell looks. The default is Excel's plain cell.
struct CellFormat {
    QString numberFormat; // "#,##0", "0.0", "yyyy/m/d", "@" ...
    HAlign align = HAlign::General;
    bool verticalCentre = false;
    bool wrap = false;
    bool border = false; // thin border all around
    bool bold = false;
    QColor fontColour; // invalid: automatic (black)

    bool operator==(const CellFormat&) const = default;
};

// Where the cells wait until close(): all of them in memory, which lets
// the calls write the cells in any order; or each row on disk as soon as a
// later row is written, which keeps the memory of a sheet of any length to
// one row's, but needs the rows written in order (a cell of an earlier row
// fails). Text cells of a row-by-row sheet hold their text
// themselves rather than sharing it through the workbook's string table.
enum class Storage { InMemory, RowByRow };

class Workbook {
public:
    // The most character units a text widens its column to: a screen's part.
    static constexpr int kWidestText = 40;

    explicit Workbook(const QString& path, Storage storage = Storage::InMemory);
    ~Workbook(); // a workbook not closed is discarded: nothing is written
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    QString path() const { return m_path; }

    // Adds a sheet and makes it the one the calls below write to.
    bool addSheet(const QString& name);

    // A string, a number, a QDate (as an Excel date, "yyyy/m/d" unless the
    // format names another; a date before 1 March 1900 as the text its format
    // shows, set to the right), a bool; a null value gives an empty cell.
    bool write(int row, int col, const QVariant& value, const CellFormat& format = {});
    bool writeString(int row, int col, const QString& text, const CellFormat& format = {});
    bool writeNumber(int row, int col, double number, const CellFormat& format = {});
    bool writeDate(int row, int col, const QDate& date, const CellFormat& format = {});

    // Widths in Excel's character units (digits of the default font).
    bool setColumnWidth(int firstCol, int lastCol, double width);
    bool setColumnWidth(int col, double width) { return setColumnWidth(col, col, width); }
    // A picture with its top left corner at the cell.
    bool insertImage(int row, int col, const QImage& image);

    // Writes the file. False (with error()) when any earlier call failed or
    // the file cannot be written; the workbook cannot be used afterwards.
    bool close();
    QString error() const { return m_error; }

private:
    bool ready(const char* what);
    bool check(int result, const QString& what);
    bool checkCell(int result, int row, int col);
    lxw_format* formatFor(const CellFormat& format);
    bool insertPng(int row, int col, const QByteArray& png);
    // A number format as a number's width is worked out from it.
    struct NumberShape {
        enum class Kind { General, Date, Number } kind = Kind::General;
        QString format; // a date's format, or the number format with "_x" made a blank
    };
    int numberShape(const QString& numberFormat);
    int numberUnits(double number, const QString& numberFormat);
    void noteUnits(int col, int units);
    void noteValue(int row, int col);
    void noteText(int row, int col, const QString& text);
    void noteCutText(int col, const QString& text);
    int dateUnits(const QDate& date, const QString& numberFormat);
    bool writeDateText(int row, int col, const QString& shown, CellFormat format);
    bool fitColumns();
    void noteRow(int row);
    bool rowFilesWritten(int& cause) const;
    QVector<qint64> rowCounts() const;
    void releaseLibraryFiles();

    QString m_path;
    // The temporary file beside m_path the library writes; the hidden folder
    // beside it that holds the library's own temporary files, removed with
    // them once the workbook is closed or discarded ("" when it could not be
    // made); and the folder those files go to: that one, else the target's
    // (never the shared temporary folder: a workbook holds personal data).
    QString m_writtenPath;
    // Held on the parts folder while the workbook lives: a write under way,
    // which a later workbook of the same name leaves alone.
    filemark::Mark m_partsMark;
    QString m_partsFolder;
    QByteArray m_folder;
    QString m_error;
    lxw_workbook* m_book = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    // Of each sheet, in the order added: the library's sheet and the rows
    // that hold a cell, which the written file is checked against.
    struct WrittenSheet {
        lxw_worksheet* sheet = nullptr;
        std::vector<bool> rows;
        qint64 rowCount = 0;
    };
    QVector<WrittenSheet> m_sheets;
    QVector<QPair<CellFormat, lxw_format*>> m_formats;
    qsizetype m_lastFormat = 0;   // the one formatFor found last
    QVector<QByteArray> m_images; // kept until the file is written
    // Of the current sheet: the widest date, number or cut-off text shown in
    // each column, in character units; the columns setColumnWidth set.
    QMap<int, int> m_shownUnits;
    QSet<int> m_setColumns;
    // Of the current sheet, by column: the row of the last value written, and
    // the last text whose right neighbour was still empty as it was written.
    // Rows are written one after another, so one of each a column is enough.
    struct WaitingText {
        int row = -1;
        QString text;
    };
    QHash<int, int> m_lastValueRow;
    QHash<int, WaitingText> m_waitingTexts;
    // The widths of the kinds of dates written so far (see dateUnits).
    QStringList m_dateFormats;
    QHash<quint64, int> m_dateUnits;
    // The number formats written so far, each once (see numberShape), and
    // the widths of the numbers written so far by format and bits of the
    // number (see numberUnits).
    QVector<NumberShape> m_numberShapes;
    QHash<QString, int> m_numberShapeOf;
    QHash<QPair<int, quint64>, int> m_numberUnits;
};

} // namespace workbook
