#include "common/SheetExport.h"

#include "platform/base/Text.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFileInfo>

namespace sheets {

namespace {

const QString kDateFormat = QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");

std::function<bool(const QString&)>& opener()
{
    static std::function<bool(const QString&)> open;
    return open;
}

bool writeValue(workbook::Workbook& book, int row, int col, const QVariant& value, bool isDate)
{
    if (isDate && !value.isNull()) {
        // Stored dates are ISO text, read as such; any other text as the
        // date parser reads it.
        const QString text = value.toString();
        QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            date = db::dates::parse(text);
        if (date.isValid()) {
            workbook::CellFormat format;
            format.numberFormat = kDateFormat;
            return book.writeDate(row, col, date, format);
        }
    }
    return book.write(row, col, value);
}

} // namespace

QString uniquePath(const QString& folder, const QString& stem)
{
    const QString base = QDir(folder).filePath(stem);
    QString path = base + QStringLiteral(".xlsx");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral(" (%1).xlsx").arg(n);
    return path;
}

QString datedPath(const QString& folder, const QString& name, const QDate& date)
{
    return uniquePath(folder, name + u'_' + text::longDate(date));
}

bool writeSheet(const Sheet& sheet, const QString& path, QString* error)
{
    // The rows go out in order, each as soon as the next starts: a sheet of
    // every employee takes no more memory than one of a few.
    workbook::Workbook book(path, workbook::Storage::RowByRow);
    bool ok = book.addSheet(sheet.name);
    if (!sheet.title.isEmpty())
        ok = book.writeString(0, 0, sheet.title) && ok;
    for (int c = 0; c < sheet.headers.size(); ++c)
        ok = book.writeString(sheet.headerRow, c, sheet.headers.at(c)) && ok;
    const int columns = sheet.rows.fieldCount();
    QVector<bool> dated(columns, false);
    for (int c : sheet.dateColumns) {
        if (c >= 0 && c < columns)
            dated[c] = true;
    }
    const int rows = sheet.rows.recordCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            ok = writeValue(book, sheet.headerRow + 1 + r, c, sheet.rows.value(r, c), dated.at(c)) && ok;
    }
    // close() reports every earlier failure as well as one of the file itself.
    ok = book.close() && ok;
    if (!ok && error)
        *error = book.error();
    return ok;
}

QString exportSheet(QWidget* owner, const std::function<Sheet()>& read, const QString& folder, const QDate& date)
{
    QString path;
    QString error;
    const bool written = ui::runInWorker(owner, ui::kExportWait, [&] {
        const Sheet sheet = read();
        path = datedPath(folder, sheet.name, date);
        return writeSheet(sheet, path, &error);
    });
    finishExport(path, written, error);
    return written ? path : QString();
}

QString exportSheet(const Sheet& sheet, const QString& folder, const QDate& date)
{
    return exportSheet(
        nullptr, [&sheet] { return sheet; }, folder, date);
}

bool openSheet(const QString& path)
{
    return opener() ? opener()(path) : ui::openWithDesktop(path);
}

void finishExport(const QString& path, bool written, const QString& error)
{
    if (!written) {
        // A folder that is there but refused the file is what the user must
        // see first; its message names the folder and the cause.
        const bool folderRefused =
            error.startsWith(QStringLiteral("フォルダ「")) && QFileInfo(QFileInfo(path).absolutePath()).isDir();
        const QString text =
            folderRefused
                ? error + QStringLiteral("\n%1").arg(QDir::toNativeSeparators(path))
                : QStringLiteral("ファイルを書き込めませんでした。\n%1\n%2").arg(QDir::toNativeSeparators(path), error);
        ui::message(text, QStringLiteral("書き込みエラー"), ui::Icon::Critical);
        return;
    }
    // Finding the desktop's application is part of the export.
    const bool opened = [&] {
        ui::BusyCursor busy;
        return openSheet(path);
    }();
    if (!opened)
        ui::message(QStringLiteral("このファイルを開くアプリケーションが見つからないため、開けませんでした。\n"
                                   "次のファイルに保存しました。\n%1")
                        .arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("保存の確認"), ui::Icon::Information);
}

void askForSheetApplication()
{
    ui::askDesktopAhead(QStringLiteral("sheet.xlsx"));
}

void setSheetOpener(std::function<bool(const QString&)> opener_)
{
    opener() = std::move(opener_);
}

} // namespace sheets
