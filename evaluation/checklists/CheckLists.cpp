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

// One list: its work table and mark, the report's order and layout and its
// fields. The lines of a grouped list keep the fill's order and carry code and
// name on an evaluatee's first line only; the others print in code order. The
// n-th column is bound to text box TextN under the n-th heading label, which
// reads the column's name unless `captions` names it otherwise.
struct Definition {
    QString table;
    // The columns of a table the run creates and drops; "" for a lasting
    // table. A table of the run is a temporary one of the connection: it never
    // reaches the company's file, so neither its filling nor its dropping
    // waits for the file to be synced.
    QString createColumns;
    QString markColumn;
    QStringList marks; // what the flagged variant lists
    bool grouped;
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

// Lists 01 to 07 in order; list 01's flagged variant fills HHyou01B.
const std::array<Definition, 7>& definitions()
{
    static const std::array<Definition, 7> lists{
        Definition(QStringLiteral("HHyou01A"),
                   QStringLiteral("(社員Code Text(6),氏名 Text(20),職種 Text(20),役職 Text(20),評価シート名 Text(40))"),
                   kSheetName, {kUnregistered}, false, &reports::dataReportHHyou01Layout, kNoData, Subtitle::Category,
                   {kCode, kName, QStringLiteral("職種"), QStringLiteral("役職"), kSheetName}, {1, 2, 3, 7, 8}),
        Definition(QStringLiteral("HHyou02"), {}, QStringLiteral("評価者"), {kUnregistered}, true,
                   &reports::dataReportHHyou02Layout, QStringLiteral("Label3"), Subtitle::CategoryAndSheet,
                   {kCode, kName, QStringLiteral("評価段階"), QStringLiteral("所属"), QStringLiteral("役職"),
                    QStringLiteral("評価者")},
                   {1, 2, 7, 8, 9, 10}),
        Definition(QStringLiteral("HHyou03"), {}, kRemarks, {kUnregistered}, true, &reports::dataReportHHyou03Layout,
                   QStringLiteral("Label20"), Subtitle::CategoryAndSheet,
                   {kCode, kName, QStringLiteral("評価要素グループ名")}, {1, 2, 3}),
        Definition(QStringLiteral("HHyou04"), {}, kRemarks, {kInvalid}, true, &reports::dataReportHHyou04Layout,
                   QStringLiteral("Label21"), Subtitle::CategoryAndSheet, {kCode, kName, QStringLiteral("評価要素名")},
                   {1, 2, 3}),
        Definition(
            QStringLiteral("HHyou05A"),
            QStringLiteral("(社員Code Text(6),氏名 Text(20),評価シート名 Text(40),調整区分 Text(20),備考 Text(20))"),
            kRemarks, {kUnregistered}, false, &reports::dataReportHHyou05Layout, kNoData, Subtitle::Category,
            {kCode, kName, kSheetName, QStringLiteral("調整区分"), kRemarks}, {1, 2, 3, 7, 8},
            {{kRemarks, QStringLiteral("調整グループ")}}),
        Definition(QStringLiteral("HHyou14A"),
                   QStringLiteral("(社員Code Text(6),氏名 Text(20),評価シート名 Text(40),評語タイプ Text(20),"
                                  "評語タイプ2 Text(20),備考 Text(20))"),
                   kRemarks, {kUnregistered, QStringLiteral("×")}, false, &reports::dataReportHHyou14Layout, kNoData,
                   Subtitle::Scales,
                   {kCode, kName, kSheetName, QStringLiteral("評語タイプ"), QStringLiteral("評語タイプ2"), kRemarks},
                   {1, 2, 3, 7, 8, 10},
                   {{QStringLiteral("評語タイプ"), QStringLiteral("評価要素別")},
                    {QStringLiteral("評語タイプ2"), QStringLiteral("合計")},
                    {kRemarks, QStringLiteral("判定")}}),
        Definition(QStringLiteral("HHyou05A"),
                   QStringLiteral("(社員Code Text(6),氏名 Text(20),結合方法 Text(40),判定 Text(20),備考 Text(20))"),
                   kRemarks, {kUnregistered}, false, &reports::dataReportHHyou05Layout, kNoData, Subtitle::Category,
                   {kCode, kName, QStringLiteral("結合方法"), QStringLiteral("判定"), kRemarks}, {1, 2, 3, 7, 8},
                   {{kRemarks, QStringLiteral("結合可能な方法")}}),
    };
    return lists;
}

Definition definitionOf(CheckList list, Variant variant)
{
    Definition def = definitions().at(int(list) - 1);
    if (list == CheckList::List01 && variant == Variant::Flagged)
        def.table = QStringLiteral("HHyou01B");
    // The flagged adjustment list heads its last column with the remarks it shows.
    if (list == CheckList::List05 && variant == Variant::Flagged)
        def.captions.clear();
    return def;
}

bool usesSwitches(CheckList list)
{
    return list == CheckList::List02 || list == CheckList::List03 || list == CheckList::List04;
}

void fill(db::CompanyConnection& conn, CheckList list, Variant variant, const Definition& def, const ListChoice& choice,
          const std::optional<OrderSwitches>& switches)
{
    // A list without evaluatees has no switch row to read.
    const OrderSwitches none(std::array<QVariant, 12>{});
    switch (list) {
    case CheckList::List01:
        fillSheetList(conn, choice, variant, def.table);
        break;
    case CheckList::List02:
        fillEvaluatorList(conn, choice, switches.value_or(none), variant);
        break;
    case CheckList::List03:
        fillGroupScoreList(conn, choice, switches.value_or(none), variant);
        break;
    case CheckList::List04:
        fillElementRatingList(conn, choice, switches.value_or(none), variant);
        break;
    case CheckList::List05:
        fillAdjustmentList(conn, choice, variant);
        break;
    case CheckList::List06:
        fillScaleList(conn, choice, variant);
        break;
    case CheckList::List07:
        fillCombiningList(conn, choice, variant);
        break;
    }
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
    return sql + (def.grouped ? QStringLiteral(" ORDER BY ID") : QStringLiteral(" ORDER BY CLng(社員Code)"));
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
    result.tables = {{def.table, def.createColumns.isEmpty()
                                     ? QString()
                                     : QStringLiteral("CREATE TEMP TABLE ") + def.table + def.createColumns}};
    result.fill = [list, variant, def, choice, switches](db::CompanyConnection& c) {
        fill(c, list, variant, def, choice, switches);
        if (def.grouped)
            groupLines(c, def.table);
        const bool noEvaluatee = list == CheckList::List04 && countEvaluatees(c, choice) == 0;
        return noEvaluatee ? reports::Filled::Nothing : reports::Filled::Rows;
    };
    result.query = reportQuery(variant, def, result.params);
    result.layout = def.layout;
    result.heading = headingOf(def, texts);
    result.noDataLabel = def.noDataLabel;
    setColumns(result, list, def, switches);
    return result;
}

} // namespace checklists
