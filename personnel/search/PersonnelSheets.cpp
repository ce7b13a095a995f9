#include "personnel/search/PersonnelSheets.h"

#include "common/CompanyRecord.h"
#include "platform/base/Text.h"
#include "platform/ui/MessageBox.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFileInfo>

namespace personnel {

namespace {

const QString kDateFormat = QStringLiteral("yyyy\"年\"m\"月\"d\"日\"");

std::function<bool(const QString&)>& opener()
{
    static std::function<bool(const QString&)> open;
    return open;
}

QStringList fromUtf8(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

db::Recordset rowsOf(db::CompanyConnection& conn, const ListQuery& query)
{
    return conn.query(query.sql, query.params);
}

bool writeValue(workbook::Workbook& book, int row, int col, const QVariant& value, bool isDate)
{
    if (isDate && !value.isNull()) {
        const QDate date = db::dates::parse(value.toString());
        if (date.isValid()) {
            workbook::CellFormat format;
            format.numberFormat = kDateFormat;
            return book.writeDate(row, col, date, format);
        }
    }
    return book.write(row, col, value);
}

} // namespace

SheetData employeeSheet(db::CompanyConnection& conn, ListScope scope, const QString& code)
{
    QStringList headers = fromUtf8({"社員Code", "氏名", "フリガナ", "性別", "婚姻区分", "世帯主区分", "生年月日",
                                    "入社日", "郵便番号", "住所１", "住所２", "tel", "fax", "最終学歴", "出身地",
                                    "採用区分"});
    const db::Recordset rows = rowsOf(conn, employeeSheetQuery(scope, code));
    const QVariantList freeNames = companyFreeItemNames(conn);
    for (int n = 0; n < 5; ++n)
        headers << freeNames.value(n).toString();
    headers << fromUtf8({"社員区分名", "所属大名", "所属小名", "役職名", "職種名", "コース名", "等級", "号俸", "評語"});
    return {QStringLiteral("社員情報"), headers, rows, {6, 7}};
}

SheetData familySheet(db::CompanyConnection& conn, ListScope scope, const QString& code)
{
    const char* reading = scope == ListScope::AllListed ? "家族フリガナ" : "フリガナ";
    return {QStringLiteral("家族情報"),
            fromUtf8({"社員Code", "氏名", reading, "家族氏名", "続柄", "性別", "生年月日", "扶養", "同居", "障害"}),
            rowsOf(conn, familyListQuery(scope, code)),
            {6}};
}

SheetData qualificationSheet(db::CompanyConnection& conn, ListScope scope, const QString& code)
{
    return {QStringLiteral("資格・免許保有状況"),
            fromUtf8({"社員Code", "氏名", "資格・免許", "業務必要性", "取得年月日"}),
            rowsOf(conn, qualificationListQuery(scope, code)),
            {4}};
}

QString sheetPath(const QString& folder, const QString& listName, const QDate& date)
{
    const QString stem = QDir(folder).filePath(listName + u'_' + text::longDate(date));
    QString path = stem + QStringLiteral(".xlsx");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = stem + QStringLiteral(" (%1).xlsx").arg(n);
    return path;
}

bool writeSheet(const SheetData& sheet, const QString& path, QString* error)
{
    workbook::Workbook book(path);
    bool ok = book.addSheet(sheet.listName);
    for (int c = 0; c < sheet.headers.size(); ++c)
        ok = book.writeString(0, c, sheet.headers.at(c)) && ok;
    for (int r = 0; r < sheet.rows.recordCount(); ++r) {
        for (int c = 0; c < sheet.rows.fieldCount(); ++c)
            ok = writeValue(book, r + 1, c, sheet.rows.value(r, c), sheet.dateColumns.contains(c)) && ok;
    }
    // close() reports every earlier failure as well as one of the file itself.
    ok = book.close() && ok;
    if (!ok && error)
        *error = book.error();
    return ok;
}

QString exportSheet(const SheetData& sheet, const QString& folder, const QDate& date)
{
    const QString path = sheetPath(folder, sheet.listName, date);
    QString error;
    if (!writeSheet(sheet, path, &error)) {
        ui::message(QStringLiteral("ファイルを書き込めませんでした。\n%1\n%2").arg(QDir::toNativeSeparators(path), error),
                    QStringLiteral("書き込みエラー"), ui::Icon::Critical);
        return {};
    }
    const bool opened = opener() ? opener()(path) : workbook::openWithDesktop(path);
    if (!opened)
        ui::message(QStringLiteral("次のファイルに保存しました。\n%1").arg(QDir::toNativeSeparators(path)),
                    QStringLiteral("保存の確認"), ui::Icon::Information);
    return path;
}

void setSheetOpener(std::function<bool(const QString&)> opener_)
{
    opener() = std::move(opener_);
}

} // namespace personnel
