#include "evaluation/checklists/CheckLists.h"

#include "evaluation/checklists/CheckListFills.h"
#include "evaluation/checklists/CombiningCheck.h"
#include "evaluation/checklists/OrderSwitches.h"
#include "reports/CheckListLayouts.h"

#include <QStringList>

#include <tuple>

namespace checklists {

namespace {

const QString kTitle = QStringLiteral("チェック一覧");
const QString kScaleTitle = QStringLiteral("評価段階チェック一覧");

// What tells one list from another besides its fill and its report set-up.
struct Definition {
    QString table;
    QString createColumns; // the columns of a table the run creates and drops; "" for a lasting table
    QString markColumn;
    QString mark;
    QString order;        // the report's order
    bool grouped = false; // code and name on an evaluatee's first line only
    report::Layout (*layout)() = nullptr;
    QString noDataLabel;
};

Definition definitionOf(CheckList list, Variant variant)
{
    const QString byCode = QStringLiteral(" ORDER BY CLng(社員Code)");
    const QString byId = QStringLiteral(" ORDER BY ID");
    switch (list) {
    case CheckList::List01:
        return {variant == Variant::AllRows ? QStringLiteral("HHyou01A") : QStringLiteral("HHyou01B"),
                QStringLiteral("(社員Code Text(6),氏名 Text(20),職種 Text(20),役職 Text(20),評価シート名 Text(40))"),
                QStringLiteral("評価シート名"),
                kUnregistered,
                byCode,
                false,
                &reports::dataReportHHyou01Layout,
                QStringLiteral("Label9")};
    case CheckList::List02:
        return {QStringLiteral("HHyou02"),
                {},
                QStringLiteral("評価者"),
                kUnregistered,
                byId,
                true,
                &reports::dataReportHHyou02Layout,
                QStringLiteral("Label3")};
    case CheckList::List03:
        return {QStringLiteral("HHyou03"),
                {},
                QStringLiteral("備考"),
                kUnregistered,
                byId,
                true,
                &reports::dataReportHHyou03Layout,
                QStringLiteral("Label20")};
    case CheckList::List04:
        return {QStringLiteral("HHyou04"),
                {},
                QStringLiteral("備考"),
                kInvalid,
                byId,
                true,
                &reports::dataReportHHyou04Layout,
                QStringLiteral("Label21")};
    case CheckList::List05:
        return {
            QStringLiteral("HHyou05A"),
            QStringLiteral("(社員Code Text(6),氏名 Text(20),評価シート名 Text(40),調整区分 Text(20),備考 Text(20))"),
            QStringLiteral("備考"),
            kUnregistered,
            byCode,
            false,
            &reports::dataReportHHyou05Layout,
            QStringLiteral("Label9")};
    case CheckList::List06:
        return {QStringLiteral("HHyou14A"),
                QStringLiteral("(社員Code Text(6),氏名 Text(20),評価シート名 Text(40),評語タイプ Text(20),"
                               "評語タイプ2 Text(20),備考 Text(20))"),
                QStringLiteral("備考"),
                kUnregistered,
                byCode,
                false,
                &reports::dataReportHHyou14Layout,
                QStringLiteral("Label9")};
    case CheckList::List07:
        break;
    }
    return {QStringLiteral("HHyou05A"),
            QStringLiteral("(社員Code Text(6),氏名 Text(20),結合方法 Text(40),判定 Text(20),備考 Text(20))"),
            QStringLiteral("備考"),
            kUnregistered,
            byCode,
            false,
            &reports::dataReportHHyou05Layout,
            QStringLiteral("Label9")};
}

bool usesSwitches(CheckList list)
{
    return list == CheckList::List02 || list == CheckList::List03 || list == CheckList::List04;
}

void fill(db::CompanyConnection& conn, CheckList list, const Definition& def, const ListChoice& choice,
          const std::optional<OrderSwitches>& switches)
{
    // A list without evaluatees has no switch row to read.
    const OrderSwitches none(std::array<QVariant, 12>{});
    switch (list) {
    case CheckList::List01:
        fillSheetList(conn, choice, def.table);
        break;
    case CheckList::List02:
        fillEvaluatorList(conn, choice, switches.value_or(none));
        break;
    case CheckList::List03:
        fillGroupScoreList(conn, choice, switches.value_or(none));
        break;
    case CheckList::List04:
        fillElementRatingList(conn, choice, switches.value_or(none));
        break;
    case CheckList::List05:
        fillAdjustmentList(conn, choice);
        break;
    case CheckList::List06:
        fillScaleList(conn, choice);
        break;
    case CheckList::List07:
        fillCombiningList(conn, choice);
        break;
    }
}

QString subtitle(const QStringList& parts)
{
    return QStringLiteral("◆") + parts.join(QStringLiteral("／")) + QStringLiteral("◆");
}

const QStringList kEvaluatorColumns{QStringLiteral("１次評価者"),   QStringLiteral("２次評価者"),
                                    QStringLiteral("３次評価者"),   QStringLiteral("多面評価者１"),
                                    QStringLiteral("多面評価者２"), QStringLiteral("多面評価者３"),
                                    QStringLiteral("多面評価者４"), QStringLiteral("多面評価者５"),
                                    QStringLiteral("多面評価者６"), QStringLiteral("多面評価者７")};

// Columns whose heading label carries the column's own name: {text box,
// heading label} numbers with the column.
QVector<report::Column> named(const QList<std::tuple<int, int, QString>>& columns)
{
    QVector<report::Column> result;
    for (const auto& [text, label, column] : columns)
        result.append({QStringLiteral("Text%1").arg(text), label ? QStringLiteral("Label%1").arg(label) : QString(),
                       column, column});
    return result;
}

// The evaluator cells of lists 03 and 04 (Text4 to Text13) and the remarks
// (Text14), under the layout's fixed headings.
QVector<report::Column> evaluatorCells()
{
    QVector<report::Column> cells;
    for (int k = 0; k < kEvaluatorColumns.size(); ++k)
        cells.append({QStringLiteral("Text%1").arg(4 + k), {}, {}, kEvaluatorColumns.at(k)});
    cells.append({QStringLiteral("Text14"), {}, {}, QStringLiteral("備考")});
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

void setColumns(reports::ListDefinition& def, CheckList list, Variant variant, const ListTexts& texts,
                const std::optional<OrderSwitches>& switches)
{
    const QString code = QStringLiteral("社員Code"), name = QStringLiteral("氏名");
    const QString sheetName = QStringLiteral("評価シート名"), remarks = QStringLiteral("備考");
    const QString three = subtitle({texts.first, texts.second, texts.typeName});
    const QString two = subtitle({texts.first, texts.typeName});
    def.heading = {.title = kTitle, .subtitle = two};
    switch (list) {
    case CheckList::List01:
        def.columns = named({{1, 1, code},
                             {2, 2, name},
                             {3, 3, QStringLiteral("職種")},
                             {4, 7, QStringLiteral("役職")},
                             {5, 8, sheetName}});
        break;
    case CheckList::List02:
        def.heading.subtitle = three;
        def.columns = named({{1, 1, code},
                             {2, 2, name},
                             {3, 7, QStringLiteral("評価段階")},
                             {4, 8, QStringLiteral("所属")},
                             {5, 9, QStringLiteral("役職")},
                             {6, 10, QStringLiteral("評価者")}});
        break;
    case CheckList::List03:
    case CheckList::List04:
        def.heading.subtitle = three;
        def.columns =
            named({{1, 1, code},
                   {2, 2, name},
                   {3, 3,
                    list == CheckList::List03 ? QStringLiteral("評価要素グループ名") : QStringLiteral("評価要素名")}}) +
            evaluatorCells();
        if (list == CheckList::List04)
            def.columns.append({QStringLiteral("Text15"), {}, {}, QStringLiteral("自己")});
        if (switches)
            def.adjust = [list, switches = *switches](report::Document& doc) {
                // List 03 hides columns only when it has lines.
                if (list == CheckList::List04 || doc.rows().recordCount() > 0)
                    hideSwitchedOff(doc, switches, list == CheckList::List04);
            };
        break;
    case CheckList::List05:
        def.columns = named({{1, 1, code}, {2, 2, name}, {3, 3, sheetName}, {4, 7, QStringLiteral("調整区分")}});
        def.columns.append({QStringLiteral("Text5"), QStringLiteral("Label8"),
                            variant == Variant::AllRows ? QStringLiteral("調整グループ") : remarks, remarks});
        break;
    case CheckList::List06:
        def.heading = {.title = kScaleTitle,
                       .subtitle = subtitle({texts.adjustmentCategoryName, texts.typeName}) +
                                   QStringLiteral("  評価要素別 ") + texts.first + QStringLiteral("　合計 ") +
                                   texts.second};
        def.columns = named({{1, 1, code}, {2, 2, name}, {3, 3, sheetName}});
        def.columns += QVector<report::Column>{
            {QStringLiteral("Text4"), QStringLiteral("Label7"), QStringLiteral("評価要素別"),
             QStringLiteral("評語タイプ")},
            {QStringLiteral("Text5"), QStringLiteral("Label8"), QStringLiteral("合計"), QStringLiteral("評語タイプ2")},
            {QStringLiteral("Text6"), QStringLiteral("Label10"), QStringLiteral("判定"), remarks}};
        break;
    case CheckList::List07:
        def.columns =
            named({{1, 1, code}, {2, 2, name}, {3, 3, QStringLiteral("結合方法")}, {4, 7, QStringLiteral("判定")}});
        def.columns.append(
            {QStringLiteral("Text5"), QStringLiteral("Label8"), QStringLiteral("結合可能な方法"), remarks});
        break;
    }
}

QString reportQuery(CheckList list, Variant variant, const Definition& def, db::Params& params)
{
    QString sql = QStringLiteral("SELECT * FROM ") + def.table;
    if (variant == Variant::Flagged) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(def.markColumn);
        params << def.mark;
        if (list == CheckList::List06) {
            sql += QStringLiteral(" OR %1 = ?").arg(def.markColumn);
            params << QStringLiteral("×");
        }
    }
    return sql + def.order;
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
                                     : QStringLiteral("CREATE TABLE ") + def.table + def.createColumns}};
    result.fill = [list, variant, def, choice, switches](db::CompanyConnection& c) {
        fill(c, list, def, choice, switches);
        if (def.grouped)
            groupLines(c, def.table, def.markColumn, def.mark, variant);
        const bool noEvaluatee = list == CheckList::List04 && countEvaluatees(c, choice) == 0;
        return noEvaluatee ? reports::Filled::Nothing : reports::Filled::Rows;
    };
    result.query = reportQuery(list, variant, def, result.params);
    result.layout = def.layout;
    result.noDataLabel = def.noDataLabel;
    setColumns(result, list, variant, texts, switches);
    return result;
}

} // namespace checklists
