#include "evaluation/checklists/CheckLists.h"

#include "evaluation/checklists/CheckListFills.h"
#include "evaluation/checklists/CombiningCheck.h"
#include "evaluation/checklists/OrderSwitches.h"
#include "reports/CheckListLayouts.h"

#include <QStringList>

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
    QString order;         // the report's order
    bool grouped = false;  // code and name on an evaluatee's first line only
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
                QStringLiteral("評価シート名"), kUnregistered, byCode, false, &reports::dataReportHHyou01Layout,
                QStringLiteral("Label9")};
    case CheckList::List02:
        return {QStringLiteral("HHyou02"), {}, QStringLiteral("評価者"), kUnregistered, byId, true,
                &reports::dataReportHHyou02Layout, QStringLiteral("Label3")};
    case CheckList::List03:
        return {QStringLiteral("HHyou03"), {}, QStringLiteral("備考"), kUnregistered, byId, true,
                &reports::dataReportHHyou03Layout, QStringLiteral("Label20")};
    case CheckList::List04:
        return {QStringLiteral("HHyou04"), {}, QStringLiteral("備考"), kInvalid, byId, true,
                &reports::dataReportHHyou04Layout, QStringLiteral("Label21")};
    case CheckList::List05:
        return {QStringLiteral("HHyou05A"),
                QStringLiteral("(社員Code Text(6),氏名 Text(20),評価シート名 Text(40),調整区分 Text(20),備考 Text(20))"),
                QStringLiteral("備考"), kUnregistered, byCode, false, &reports::dataReportHHyou05Layout,
                QStringLiteral("Label9")};
    case CheckList::List06:
        return {QStringLiteral("HHyou14A"),
                QStringLiteral("(社員Code Text(6),氏名 Text(20),評価シート名 Text(40),評語タイプ Text(20),"
                               "評語タイプ2 Text(20),備考 Text(20))"),
                QStringLiteral("備考"), kUnregistered, byCode, false, &reports::dataReportHHyou14Layout,
                QStringLiteral("Label9")};
    case CheckList::List07:
        break;
    }
    return {QStringLiteral("HHyou05A"),
            QStringLiteral("(社員Code Text(6),氏名 Text(20),結合方法 Text(40),判定 Text(20),備考 Text(20))"),
            QStringLiteral("備考"), kUnregistered, byCode, false, &reports::dataReportHHyou05Layout,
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
    case CheckList::List01: fillSheetList(conn, choice, def.table); break;
    case CheckList::List02: fillEvaluatorList(conn, choice, switches.value_or(none)); break;
    case CheckList::List03: fillGroupScoreList(conn, choice, switches.value_or(none)); break;
    case CheckList::List04: fillElementRatingList(conn, choice, switches.value_or(none)); break;
    case CheckList::List05: fillAdjustmentList(conn, choice); break;
    case CheckList::List06: fillScaleList(conn, choice); break;
    case CheckList::List07: fillCombiningList(conn, choice); break;
    }
}

void bindAll(report::Document& doc, const QStringList& columns, const QList<int>& textNumbers = {})
{
    for (int i = 0; i < columns.size(); ++i)
        doc.bind(QStringLiteral("Text%1").arg(textNumbers.isEmpty() ? i + 1 : textNumbers.at(i)), columns.at(i));
}

void caption(report::Document& doc, const QList<std::pair<int, QString>>& captions)
{
    for (const auto& [number, text] : captions)
        doc.setCaption(QStringLiteral("Label%1").arg(number), text);
}

QString subtitle(const QStringList& parts)
{
    return QStringLiteral("◆") + parts.join(QStringLiteral("／")) + QStringLiteral("◆");
}

const QStringList kEvaluatorColumns{
    QStringLiteral("１次評価者"),   QStringLiteral("２次評価者"),   QStringLiteral("３次評価者"),
    QStringLiteral("多面評価者１"), QStringLiteral("多面評価者２"), QStringLiteral("多面評価者３"),
    QStringLiteral("多面評価者４"), QStringLiteral("多面評価者５"), QStringLiteral("多面評価者６"),
    QStringLiteral("多面評価者７")};

// Orders 3 to 11 switched off hide their cell (Text k + 2) and heading
// (Label k + 5); list 04 also hides the self column when order 1 is off.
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
    }
}

void setUpReport(report::Document& doc, CheckList list, Variant variant, const ListTexts& texts,
                 const std::optional<OrderSwitches>& switches)
{
    const QString code = QStringLiteral("社員Code"), name = QStringLiteral("氏名");
    const bool hasRows = doc.rows().recordCount() > 0;
    switch (list) {
    case CheckList::List01:
        bindAll(doc, {code, name, QStringLiteral("職種"), QStringLiteral("役職"), QStringLiteral("評価シート名")});
        caption(doc, {{1, code}, {2, name}, {3, QStringLiteral("職種")}, {7, QStringLiteral("役職")},
                      {8, QStringLiteral("評価シート名")}, {6, subtitle({texts.first, texts.typeName})}});
        break;
    case CheckList::List02:
        bindAll(doc, {code, name, QStringLiteral("評価段階"), QStringLiteral("所属"), QStringLiteral("役職"),
                      QStringLiteral("評価者")});
        caption(doc, {{1, code}, {2, name}, {7, QStringLiteral("評価段階")}, {8, QStringLiteral("所属")},
                      {9, QStringLiteral("役職")}, {10, QStringLiteral("評価者")},
                      {6, subtitle({texts.first, texts.second, texts.typeName})}});
        break;
    case CheckList::List03:
        bindAll(doc, QStringList{code, name, QStringLiteral("評価要素グループ名")} + kEvaluatorColumns +
                         QStringList{QStringLiteral("備考")});
        if (hasRows && switches)
            hideSwitchedOff(doc, *switches, false);
        caption(doc, {{1, code}, {2, name}, {3, QStringLiteral("評価要素グループ名")},
                      {6, subtitle({texts.first, texts.second, texts.typeName})}});
        break;
    case CheckList::List04:
        bindAll(doc, QStringList{code, name, QStringLiteral("評価要素名")} + kEvaluatorColumns +
                         QStringList{QStringLiteral("備考"), QStringLiteral("自己")});
        if (switches)
            hideSwitchedOff(doc, *switches, true);
        caption(doc, {{1, code}, {2, name}, {3, QStringLiteral("評価要素名")},
                      {6, subtitle({texts.first, texts.second, texts.typeName})}});
        break;
    case CheckList::List05:
        bindAll(doc, {code, name, QStringLiteral("評価シート名"), QStringLiteral("調整区分"), QStringLiteral("備考")});
        caption(doc, {{1, code}, {2, name}, {3, QStringLiteral("評価シート名")}, {7, QStringLiteral("調整区分")},
                      {8, variant == Variant::AllRows ? QStringLiteral("調整グループ") : QStringLiteral("備考")},
                      {6, subtitle({texts.first, texts.typeName})}});
        break;
    case CheckList::List06:
        bindAll(doc, {code, name, QStringLiteral("評価シート名"), QStringLiteral("評語タイプ"),
                      QStringLiteral("評語タイプ2"), QStringLiteral("備考")});
        caption(doc, {{1, code}, {2, name}, {3, QStringLiteral("評価シート名")}, {7, QStringLiteral("評価要素別")},
                      {8, QStringLiteral("合計")}, {10, QStringLiteral("判定")},
                      {6, subtitle({texts.adjustmentCategoryName, texts.typeName}) + QStringLiteral("  評価要素別 ") +
                              texts.first + QStringLiteral("　合計 ") + texts.second}});
        break;
    case CheckList::List07:
        bindAll(doc, {code, name, QStringLiteral("結合方法"), QStringLiteral("判定"), QStringLiteral("備考")});
        caption(doc, {{1, code}, {2, name}, {3, QStringLiteral("結合方法")}, {7, QStringLiteral("判定")},
                      {8, QStringLiteral("結合可能な方法")}, {6, subtitle({texts.first, texts.typeName})}});
        break;
    }
    const QString title = list == CheckList::List06 ? kScaleTitle : kTitle;
    doc.setCaption(QStringLiteral("Label4"), title);
    doc.setTitle(title);
}

db::Recordset reportRows(db::CompanyConnection& conn, CheckList list, Variant variant, const Definition& def)
{
    QString sql = QStringLiteral("SELECT * FROM ") + def.table;
    db::Params params;
    if (variant == Variant::Flagged) {
        sql += QStringLiteral(" WHERE %1 = ?1").arg(def.markColumn);
        params << def.mark;
        if (list == CheckList::List06) {
            sql += QStringLiteral(" OR %1 = ?2").arg(def.markColumn);
            params << QStringLiteral("×");
        }
    }
    return conn.query(sql + def.order, params);
}

Refusal missingSwitches(db::CompanyConnection& conn, const ListChoice& choice)
{
    const QString sheetName =
        conn.scalar(QStringLiteral("SELECT 評価シート名 FROM H評価シート名 WHERE Code = ?1"), {choice.sheetCode}).toString();
    return {QStringLiteral("評価シート『%1』には、基準日 %2 の評価順位の設定（評価入力可・付加テーブル）がありません。")
                .arg(sheetName.isEmpty() ? choice.sheetCode : sheetName, choice.referenceDate.toString(QStringLiteral("yyyy/M/d"))),
            QStringLiteral("評価順位の設定の確認"), ui::Icon::Critical};
}

void refillWorkTable(db::CompanyConnection& conn, CheckList list, Variant variant, const Definition& def,
                     const ListChoice& choice, const std::optional<OrderSwitches>& switches)
{
    db::inTransaction(conn, [&] {
        if (def.createColumns.isEmpty()) {
            conn.execute(QStringLiteral("DELETE FROM ") + def.table);
        } else {
            conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + def.table);
            conn.execute(QStringLiteral("CREATE TABLE ") + def.table + def.createColumns);
        }
        fill(conn, list, def, choice, switches);
        if (def.grouped)
            groupLines(conn, def.table, def.markColumn, def.mark, variant);
    });
}

} // namespace

std::variant<Refusal, PreparedList> prepareList(db::CompanyConnection& conn, CheckList list, Variant variant,
                                                const ListChoice& choice, const ListTexts& texts)
{
    const Definition def = definitionOf(list, variant);
    std::optional<OrderSwitches> switches;
    if (usesSwitches(list)) {
        switches = readOrderSwitches(conn, choice.sheetCode, choice.referenceDate);
        if (!switches && countEvaluatees(conn, choice) > 0)
            return missingSwitches(conn, choice);
    }
    refillWorkTable(conn, list, variant, def, choice, switches);
    if (list == CheckList::List04 && countEvaluatees(conn, choice) == 0)
        return Refusal{QStringLiteral("データがありません。"), QStringLiteral("データなし"), ui::Icon::Information};

    report::Document document(def.layout(), reportRows(conn, list, variant, def));
    setUpReport(document, list, variant, texts, switches);
    if (document.rows().recordCount() == 0)
        document.setVisible(def.noDataLabel, true);
    return PreparedList{std::move(document), def.createColumns.isEmpty() ? QString() : def.table};
}

void finishList(db::CompanyConnection& conn, const PreparedList& list)
{
    if (!list.dropAfter.isEmpty())
        conn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + list.dropAfter);
}

} // namespace checklists
