#include "evaluation/checklists/CheckLists.h"

#include "evaluation/checklists/CheckListFills.h"
#include "evaluation/checklists/CombiningCheck.h"
#include "evaluation/checklists/OrderSwitches.h"
#include "reports/CheckListLayouts.h"

#include <QMap>
#include <QStringList>

#include <array>
#include <vector>

namespace checklists {

namespace {

const QString kTitle = QStringLiteral("チェック一覧");
const QString kScaleTitle = QStringLiteral("評価段階チェック一覧");

// What the subtitle shows besides the type: the category, the category and
// the sheet, or (list 06) the adjustment category and the chosen scales.
enum class Subtitle { Category, CategoryAndSheet, Scales };

// One list: its work table and mark, its layout and its fields. Lists 02 to
// 04 fill their work table, whose lines keep the fill's order and carry code
// and name on an evaluatee's first line only. The others have no work table:
// the report reads their lines straight from their statement, in code order.
// The n-th column is bound to text box TextN under the n-th heading label,
// which reads the column's name unless `captions` names it otherwise.
struct Definition {
    QString table;      // the lasting work table; "" for a list read from its statement
    QString markColumn; // the work table's column that holds the mark
    QStringList marks;  // what the flagged variant lists
    report::Layout (*layout)();
    QString noDataLabel;
    Subtitle subtitle;
    QStringList columns;
    std::vector<int> headings;
    QMap<QString, QString> captions = {};
};

const QString kCode = QStringLiteral("社員Code");
const QString kName = QStringLiteral("氏名");
const QString kSheetName = QStringLiteral("評価シート名");
const QString kRemarks = QStringLiteral("備考");
const QString kNoData = QStringLiteral("Label9");

// Lists 01 to 07 in order.
const std::array<Definition, 7>& definitions()
{
    static const std::array<Definition, 7> lists{
        Definition({}, {}, {}, &reports::dataReportHHyou01Layout, kNoData, Subtitle::Category,
                   {kCode, kName, QStringLiteral("職種"), QStringLiteral("役職"), kSheetName}, {1, 2, 3, 7, 8}),
        Definition(QStringLiteral("HHyou02"), QStringLiteral("評価者"), {kUnregistered},
                   &reports::dataReportHHyou02Layout, QStringLiteral("Label3"), Subtitle::CategoryAndSheet,
                   {kCode, kName, QStringLiteral("評価段階"), QStringLiteral("所属"), QStringLiteral("役職"),
                    QStringLiteral("評価者")},
                   {1, 2, 7, 8, 9, 10}),
        Definition(QStringLiteral("HHyou03"), kRemarks, {kUnregistered}, &reports::dataReportHHyou03Layout,
                   QStringLiteral("Label20"), Subtitle::CategoryAndSheet,
                   {kCode, kName, QStringLiteral("評価要素グループ名")}, {1, 2, 3}),
        Definition(QStringLiteral("HHyou04"), kRemarks, {kInvalid}, &reports::dataReportHHyou04Layout,
                   QStringLiteral("Label21"), Subtitle::CategoryAndSheet, {kCode, kName, QStringLiteral("評価要素名")},
                   {1, 2, 3}),
        Definition({}, {}, {}, &reports::dataReportHHyou05Layout, kNoData, Subtitle::Category,
                   {kCode, kName, kSheetName, QStringLiteral("調整区分"), kRemarks}, {1, 2, 3, 7, 8},
                   {{kRemarks, QStringLiteral("調整グループ")}}),
        Definition({}, {}, {}, &reports::dataReportHHyou14Layout, kNoData, Subtitle::Scales,
                   {kCode, kName, kSheetName, QStringLiteral("評語タイプ"), QStringLiteral("評語タイプ2"), kRemarks},
                   {1, 2, 3, 7, 8, 10},
                   {{QStringLiteral("評語タイプ"), QStringLiteral("評価要素別")},
                    {QStringLiteral("評語タイプ2"), QStringLiteral("合計")},
                    {kRemarks, QStringLiteral("判定")}}),
        Definition({}, {}, {}, &reports::dataReportHHyou05Layout, kNoData, Subtitle::Category,
                   {kCode, kName, QStringLiteral("結合方法"), QStringLiteral("判定"), kRemarks}, {1, 2, 3, 7, 8},
                   {{kRemarks, QStringLiteral("結合可能な方法")}}),
    };
    return lists;
}

Definition definitionOf(CheckList list, Variant variant)
{
    Definition def = definitions().at(int(list) - 1);
    // The flagged adjustment list heads its last column with the remarks it shows.
    if (list == CheckList::List05 && variant == Variant::Flagged)
        def.captions.clear();
    return def;
}

bool usesSwitches(CheckList list)
{
    return list == CheckList::List02 || list == CheckList::List03 || list == CheckList::List04;
}

// Fills the work table of list 02, 03 or 04.
void fillWorkTable(db::CompanyConnection& conn, CheckList list, Variant variant, const ListChoice& choice,
                   const std::optional<OrderSwitches>& switches)
{
    // A list without evaluatees has no switch row to read.
    const OrderSwitches none(std::array<QVariant, 12>{});
    if (list == CheckList::List02)
        fillEvaluatorList(conn, choice, switches.value_or(none), variant);
    else if (list == CheckList::List03)
        fillGroupScoreList(conn, choice, switches.value_or(none), variant);
    else
        fillElementRatingList(conn, choice, switches.value_or(none), variant);
}

// The statement of list 01, 05, 06 or 07.
LinesQuery linesOf(db::CompanyConnection& conn, CheckList list, Variant variant, const ListChoice& choice)
{
    if (list == CheckList::List05)
        return adjustmentLines(choice, variant);
    if (list == CheckList::List06)
        return scaleLines(choice, variant);
    if (list == CheckList::List07)
        return combiningList(conn, choice, variant);
    return sheetLines(choice, variant);
}

QString subtitle(const QStringList& parts)
{
    return QStringLiteral("◆") + parts.join(QStringLiteral("／")) + QStringLiteral("◆");
}

report::Heading headingOf(const Definition& def, const ListTexts& texts)
{
    switch (def.subtitle) {
    case Subtitle::Category:
        break;
    case Subtitle::CategoryAndSheet:
        return {.title = kTitle, .subtitle = subtitle({texts.first, texts.second, texts.typeName})};
    case Subtitle::Scales:
        return {.title = kScaleTitle,
                .subtitle = subtitle({texts.adjustmentCategoryName, texts.typeName}) + QStringLiteral("  評価要素別 ") +
                            texts.first + QStringLiteral("　合計 ") + texts.second};
    }
    return {.title = kTitle, .subtitle = subtitle({texts.first, texts.typeName})};
}

// The name of a list's saved PDF: the list as the menus name it and the
// button that printed it, then its subtitle; the printed title, the same for
// most of the lists, would name them all alike.
QString fileNameOf(CheckList list, Variant variant, const report::Heading& heading)
{
    static const std::array<QString, 7> names{
        QStringLiteral("評価シート チェック一覧"),       QStringLiteral("評価者 チェック一覧"),
        QStringLiteral("要素グループ得点 チェック一覧"), QStringLiteral("評価要素 チェック一覧"),
        QStringLiteral("調整グループ チェック一覧"),     kScaleTitle,
        QStringLiteral("結合方法 チェック一覧")};
    QString button = QStringLiteral("【全員】");
    if (variant == Variant::Flagged)
        button = list == CheckList::List06 ? QStringLiteral("【判定×】") : QStringLiteral("【未登録】");
    return names.at(int(list) - 1) + button + QLatin1Char(' ') + heading.subtitle.value_or(QString());
}

const QStringList kEvaluatorColumns{QStringLiteral("１次評価者"),   QStringLiteral("２次評価者"),
                                    QStringLiteral("３次評価者"),   QStringLiteral("多面評価者１"),
                                    QStringLiteral("多面評価者２"), QStringLiteral("多面評価者３"),
                                    QStringLiteral("多面評価者４"), QStringLiteral("多面評価者５"),
                                    QStringLiteral("多面評価者６"), QStringLiteral("多面評価者７")};

QVector<report::Column> columnsOf(const Definition& def)
{
    QVector<report::Column> columns;
    for (int k = 0; k < def.columns.size(); ++k) {
        const QString& column = def.columns.at(k);
        columns.append({QStringLiteral("Text%1").arg(k + 1), QStringLiteral("Label%1").arg(def.headings.at(k)),
                        def.captions.value(column, column), column});
    }
    return columns;
}

// The evaluator cells of lists 03 and 04 (Text4 to Text13) and the remarks
// (Text14), under the layout's fixed headings; list 04 also the self column
// (Text15).
QVector<report::Column> evaluatorCells(CheckList list)
{
    QVector<report::Column> cells;
    for (int k = 0; k < kEvaluatorColumns.size(); ++k)
        cells.append({QStringLiteral("Text%1").arg(4 + k), {}, {}, kEvaluatorColumns.at(k)});
    cells.append({QStringLiteral("Text14"), {}, {}, kRemarks});
    if (list == CheckList::List04)
        cells.append({QStringLiteral("Text15"), {}, {}, QStringLiteral("自己")});
    return cells;
}

// Orders 3 to 11 switched off hide their cell (Text k + 2) and heading
// (Label k + 5); list 04 also hides the self column (Text15, its heading
// Label20 and Label22) when order 1 is off.
void hideSwitchedOff(report::Document& doc, const OrderSwitches& switches, bool withSelf)
{
    for (int order = 3; order <= 11; ++order) {
        if (switches.off(order)) {
            doc.setVisible(QStringLiteral("Text%1").arg(order + 2), false);
            doc.setVisible(QStringLiteral("Label%1").arg(order + 5), false);
        }
    }
    if (withSelf && switches.off(1)) {
        doc.setVisible(QStringLiteral("Text15"), false);
        doc.setVisible(QStringLiteral("Label20"), false);
        doc.setVisible(QStringLiteral("Label22"), false);
    }
}

void setColumns(reports::ListDefinition& result, CheckList list, const Definition& def,
                const std::optional<OrderSwitches>& switches)
{
    result.columns = columnsOf(def);
    if (list != CheckList::List03 && list != CheckList::List04)
        return;
    result.columns += evaluatorCells(list);
    if (switches)
        result.adjust = [list, switches = *switches](report::Document& doc) {
            // List 03 hides columns only when it has lines.
            if (list == CheckList::List04 || doc.rows().recordCount() > 0)
                hideSwitchedOff(doc, switches, list == CheckList::List04);
        };
}

// Reads back the work table of list 02, 03 or 04.
QString reportQuery(Variant variant, const Definition& def, db::Params& params)
{
    QString sql = QStringLiteral("SELECT * FROM ") + def.table;
    if (variant == Variant::Flagged) {
        QStringList tests;
        for (const QString& mark : def.marks) {
            tests << QStringLiteral("%1 = ?").arg(def.markColumn);
            params << mark;
        }
        sql += QStringLiteral(" WHERE ") + tests.join(QStringLiteral(" OR "));
    }
    return sql + QStringLiteral(" ORDER BY ID");
}

Refusal missingSwitches(db::CompanyConnection& conn, const ListChoice& choice)
{
    const QString sheetName =
        conn.scalar(QStringLiteral("SELECT 評価シート名 FROM H評価シート名 WHERE Code = ?1"), {choice.sheetCode})
            .toString();
    return {QStringLiteral("評価シート『%1』には、基準日 %2 の評価順位の設定（評価入力可・付加テーブル）がありません。")
                .arg(sheetName.isEmpty() ? choice.sheetCode : sheetName,
                     choice.referenceDate.toString(QStringLiteral("yyyy/M/d"))),
            QStringLiteral("評価順位の設定の確認"), ui::Icon::Critical};
}

} // namespace

std::variant<Refusal, reports::ListDefinition> checkListDefinition(db::CompanyConnection& conn, CheckList list,
                                                                   Variant variant, const ListChoice& choice,
                                                                   const ListTexts& texts)
{
    const Definition def = definitionOf(list, variant);
    std::optional<OrderSwitches> switches;
    if (usesSwitches(list)) {
        switches = readOrderSwitches(conn, choice.sheetCode, choice.referenceDate);
        if (!switches && countEvaluatees(conn, choice) > 0)
            return missingSwitches(conn, choice);
    }
    reports::ListDefinition result;
    if (def.table.isEmpty()) {
        LinesQuery lines = linesOf(conn, list, variant, choice);
        result.query = std::move(lines.sql);
        result.params = std::move(lines.params);
    } else {
        result.tables = {def.table};
        result.fill = [list, variant, table = def.table, choice, switches](db::CompanyConnection& c) {
            fillWorkTable(c, list, variant, choice, switches);
            groupLines(c, table);
            const bool noEvaluatee = list == CheckList::List04 && countEvaluatees(c, choice) == 0;
            return noEvaluatee ? reports::Filled::Nothing : reports::Filled::Rows;
        };
        result.query = reportQuery(variant, def, result.params);
    }
    result.layout = def.layout;
    result.heading = headingOf(def, texts);
    result.heading.fileName = fileNameOf(list, variant, result.heading);
    result.noDataLabel = def.noDataLabel;
    setColumns(result, list, def, switches);
    return result;
}

} // namespace checklists
