#include "evaluation/graphs/GraphWorkbook.h"

#include "platform/base/FileNames.h"
#include "platform/base/OwnerOnly.h"
#include "platform/base/SavedFile.h"
#include "platform/base/Text.h"
#include "platform/workbook/Workbook.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace graphs {

namespace {

// The evaluator folder when the evaluatee has no first evaluator.
const QString kNoEvaluator = QStringLiteral("未設定");

QString kindWord(DataKind kind)
{
    return kind == DataKind::Element ? QStringLiteral("評価要素") : QStringLiteral("評価要素グループ");
}

bool writeTable(workbook::Workbook& book, const GraphWorkbookRequest& request)
{
    const GraphTable& t = request.table;
    workbook::CellFormat header;
    header.align = workbook::HAlign::Centre;
    header.border = true;
    workbook::CellFormat label;
    label.numberFormat = QStringLiteral("@");
    label.border = true;
    workbook::CellFormat number;
    number.numberFormat = QStringLiteral("0.00_ ");
    number.border = true;

    bool ok = book.writeString(0, 0, t.title);
    if (t.blueRowTwo) {
        workbook::CellFormat blue;
        blue.fontColour = QColor(0, 0, 255);
        ok = ok && book.write(1, 0, {}, blue) && book.write(1, 1, {}, blue);
    }
    ok = ok && book.writeString(2, 0, kindWord(request.kind), header);
    for (int c = 0; c < t.headers.size(); ++c)
        ok = ok && book.writeString(2, c + 1, t.headers[c], header);
    for (int r = 0; r < t.labels.size(); ++r) {
        ok = ok && book.writeString(r + 3, 0, t.labels[r], label);
        for (int c = 0; c < t.columns.size(); ++c) {
            const std::optional<double> value = r < t.columns[c].size() ? t.columns[c][r] : std::nullopt;
            ok = ok && (value ? book.writeNumber(r + 3, c + 1, *value, number) : book.write(r + 3, c + 1, {}, number));
        }
    }
    ok = ok && book.setColumnWidth(0, t.firstWidth);
    return ok && book.setColumnWidth(1, std::min(int(t.headers.size()) + 1, t.lastWidened), t.width);
}

} // namespace

namespace {

// The three folders of a graph workbook, outermost first: the date, the first
// evaluator, the evaluatee.
QStringList graphFolders(const GraphWorkbookRequest& request)
{
    const QString evaluator =
        request.evaluatorCode.isEmpty() ? kNoEvaluator : request.evaluatorCode + request.evaluatorName;
    const QDir company(request.companyFolder);
    const QString date = company.filePath(QStringLiteral("評価結果") + text::longDate(request.referenceDate));
    const QString byEvaluator = QDir(date).filePath(filenames::safeName(QStringLiteral("評価者") + evaluator));
    return {date, byEvaluator,
            QDir(byEvaluator).filePath(filenames::safeName(request.evaluateeCode + request.evaluateeName))};
}

// Why a folder of the export could not be made or made owner-only, read
// right after the failure: a file of its name, a folder that cannot be
// written to, or one that cannot be made (where its own folder is there, a
// name the disk cannot hold).
QString folderRefusal(const QString& folder)
{
    const int error = errno;
    const QFileInfo info(folder);
    const QString shown = QDir::toNativeSeparators(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("同じ名前のファイルがあるため、フォルダーを作成できません。\n%1").arg(shown);
    return (info.isDir() ? QStringLiteral("フォルダー「%1」に書き込めません。\n%2")
                         : QStringLiteral("フォルダー「%1」を作成できません。\n%2"))
        .arg(shown, savedfile::causeOf(error, info.absolutePath()));
}

} // namespace

QString graphFolder(const GraphWorkbookRequest& request)
{
    return graphFolders(request).last();
}

QString graphWorkbookPath(const GraphWorkbookRequest& request)
{
    return QDir(graphFolder(request))
        .filePath(filenames::safeName(kindWord(request.kind) + request.fileWords + request.evaluateeCode +
                                      request.evaluateeName) +
                  QStringLiteral(".xlsx"));
}

Checked<QString> writeGraphWorkbook(const GraphWorkbookRequest& request)
{
    const QString folder = graphFolder(request);
    if (!QDir(request.companyFolder).exists())
        return Refusal{QStringLiteral("会社のフォルダーがありません。\n%1").arg(request.companyFolder), kWorkbookTitle,
                       ui::Icon::Critical};
    // Each folder holds personal data, so each is owner-only, also one an
    // earlier export left readable by others; where the clerks of a group
    // share the company's folder, each clerk exports into the folders another
    // made.
    const mode_t groupRights = owneronly::sharedGroupRights(request.companyFolder, request.companyFolder);
    for (const QString& each : graphFolders(request)) {
        if (!owneronly::makeSharedFolder(each, groupRights))
            return Refusal{folderRefusal(each), kWorkbookTitle, ui::Icon::Critical};
    }
    const QString file = graphWorkbookPath(request);
    workbook::Workbook book(file);
    bool ok = book.addSheet(QStringLiteral("Sheet1")) && writeTable(book, request);
    ok = ok && book.addSheet(QStringLiteral("Sheet2")) && book.insertImage(0, 0, request.chart);
    if (!ok || !book.close())
        return Refusal{QStringLiteral("Excelファイルを書き込めません。\n%1\n%2").arg(file, book.error()),
                       kWorkbookTitle, ui::Icon::Critical};
    return folder;
}

Values differences(const Values& a, const Values& b)
{
    Values result;
    for (int i = 0; i < a.size(); ++i) {
        const bool both = a[i] && i < b.size() && b[i];
        result.append(both ? std::optional<double>(*a[i] - *b[i]) : std::nullopt);
    }
    return result;
}

} // namespace graphs
