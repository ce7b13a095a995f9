// The lists and exports opened straight from a menu, whose rows do not grow
// with the employees but which are waits all the same: the reference-date
// lists of the main menu, the master lists of the master menu (every fixed
// master, each free master, the sections), the adjustment-group check list
// of the adjustment menu and the two dictionary exports of the evaluation
// menu, each from the click. The baselines read the same rows by plain
// statements (a master list's statement with CAST in place of CInt); a
// dictionary's rows are pivoted by one SELECT and written by libxlsxwriter.

#include "bench/PlainWorkbook.h"
#include "bench/Waits.h"
#include "common/SheetExport.h"
#include "common/Shell.h"
#include "evaluation/workflow/AdjustmentGroupCheckList.h"
#include "evaluation/workflow/DictionaryExport.h"
#include "formkit/ReportPreview.h"
#include "platform/base/Clock.h"
#include "reports/DataReportHData.h"
#include "reports/MasterListReports.h"
#include "schema/Schema.h"

#include <QRegularExpression>

namespace {

// Pairs what a menu click does with a direct reading of the same rows, and registers the pairs
// through lambdas that run during static initialisation; the stored functions query the data only
// when the bench calls them. The reference-date, master and section entries build a document
// inside previewReport. Master baselines reuse the list's own SQL after plainStatement has
// rewritten it, and dictionary baselines generate theirs from a DictionaryTables description. The
// adjustment-group baseline differs in refilling a work table, HHyou07, before reading it, and it
// shares kDate with its program side.
const QDate kDate(2025, 10, 1);

QString companyName()
{
    return shell::panelText(shell::Panel::CompanyNamePanel);
}

// A designed statement in SQLite's own terms: CInt(x) as CAST(x AS INTEGER),
// CDATE(x) as the ISO text x it orders alike.
QString plainStatement(QString sql)
{
    // The argument runs to the first closing parenthesis, so it must not contain one itself:
    // CInt(Code) becomes CAST(Code AS INTEGER). Being static, the patterns are compiled once.
    static const QRegularExpression cint(QStringLiteral("Cint\\(([^)]*)\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cdate(QStringLiteral("CDATE\\(([^)]*)\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // replace edits the string in place, which is why sql is taken by value.
    return sql.replace(cint, QStringLiteral("CAST(\\1 AS INTEGER)")).replace(cdate, QStringLiteral("\\1"));
}

// ---- The main menu's reference-date lists ----------------------------------

const bool referenceDatesRegistered = [] {
    const struct {
        reports::ReferenceDateList list;
        const char* name;
        const char* table;
    } lists[] = {{reports::ReferenceDateList::Design, "人事データ取込年月日（評価設計）", "Hデータ取込年月日設計"},
                 {reports::ReferenceDateList::InputAdjustCombine, "人事データ取込年月日（集計・調整）",
                  "Hデータ取込年月日集計"}};
    for (const auto& l : lists) {
        // Copies for the lambdas, which are called after the loop and its array are gone.
        const reports::ReferenceDateList list = l.list;
        const QString table = QString::fromUtf8(l.table);
        bench::addList({QString::fromUtf8(l.name),
                        QStringLiteral("app/frmMenu000.cpp:frmMenu000::printList"),
                        {},
                        [list](db::CompanyConnection& conn) {
                            previewReport(
                                nullptr, [&] { return reports::referenceDateListDocument(conn, list, companyName()); });
                        },
                        [table](db::CompanyConnection& conn) {
                            // A table name cannot be bound as a parameter, so it is placed in the
                            // text; it comes from the fixed array above.
                            return conn.query(QStringLiteral("SELECT * FROM %1 ORDER BY 基準日").arg(table));
                        }});
    }
    return true;
}();

// ---- The master menu's lists -----------------------------------------------

const QString kMasterSite = QStringLiteral("masters/frmMenuMasuta.cpp:frmMenuMasuta::");

// Both sides start from one MasterList, so a change to its sql reaches the baseline too. The
// lambdas keep a copy, because the result of freeMasterList is a temporary that ends with the
// call.
void addMasterList(const QString& name, const reports::MasterList& list)
{
    bench::addList({name,
                    kMasterSite + QStringLiteral("printList"),
                    {},
                    [list](db::CompanyConnection& conn) {
                        previewReport(nullptr, [&] { return reports::masterListDocument(conn, list, companyName()); });
                    },
                    [list](db::CompanyConnection& conn) { return conn.query(plainStatement(list.sql)); }});
}

const bool mastersRegistered = [] {
    for (const reports::MasterList& list : reports::fixedMasterLists())
        addMasterList(QStringLiteral("マスタ一覧 ") + list.title, list);
    for (int n = 1; n <= 5; ++n)
        addMasterList(QStringLiteral("マスタ一覧 自由%1").arg(n),
                      reports::freeMasterList(n, QStringLiteral("自由%1").arg(n)));
    // Sections have a document builder of their own and no MasterList, so the baseline statement
    // is written out here.
    bench::addList(
        {QStringLiteral("マスタ一覧 所属小"),
         kMasterSite + QStringLiteral("printSectionList"),
         {},
         [](db::CompanyConnection& conn) {
             previewReport(nullptr, [&] { return reports::sectionListDocument(conn, companyName()); });
         },
         [](db::CompanyConnection& conn) {
             // The department name stands on the first row of its group and is NULL on the others.
             // The window's order repeats the final ORDER BY, so that row number 1 is also listed
             // first: of sections 10, 9 and 2, the name goes beside 2. The partition is by name,
             // so two departments with the same name would show it once.
             return conn.query(QStringLiteral(
                 "SELECT CASE WHEN ROW_NUMBER() OVER (PARTITION BY d.所属大 ORDER BY CAST(d.Code AS INTEGER),"
                 " CAST(s.Code AS INTEGER)) = 1 THEN COALESCE(d.所属大, '') END AS 所属大, s.Code AS Code,"
                 " s.所属小 AS 所属小, s.設定年月日 AS 設定年月日 FROM 所属小マスタ s"
                 " INNER JOIN 所属大マスタ d ON s.所属大 = d.Code"
                 " ORDER BY CAST(d.Code AS INTEGER), CAST(s.Code AS INTEGER)"));
         }});
    return true;
}();

// ---- The adjustment menu's adjustment-group check list ---------------------

const bool adjustmentGroupsRegistered = [] {
    bench::addList(
        {QStringLiteral("調整グループチェック一覧"),
         QStringLiteral("evaluation/workflow/frmMenuHCyousei.cpp:frmMenuHCyousei::showAdjustmentGroupList"),
         {},
         [](db::CompanyConnection& conn) { reports::runList(nullptr, conn, workflow::adjustmentGroupList(kDate)); },
         [](db::CompanyConnection& conn) {
             // Emptying and refilling share one transaction, so the query below finds the rows of
             // this run alone.
             db::inTransaction(conn, [&] {
                 conn.execute(QStringLiteral("DELETE FROM HHyou07"));
                 // pairs numbers repeated rows of one category and group code by ID, and
                 // occurrence = 1 keeps the first. ranked assigns places after that filter, so
                 // place 1 falls on a row that is kept. A category with groups 10, 2 and a second
                 // 2 gives group 2 with the category name, then 10 with NULL. Rows whose 表示 is 0
                 // or NULL drop out, as does a category without groups.
                 conn.execute(
                     QStringLiteral(
                         "WITH pairs AS (SELECT c.Code AS cc, c.調整区分 AS cn, g.Code AS gc, g.調整グループ名 AS gn,"
                         " ROW_NUMBER() OVER (PARTITION BY c.Code, g.Code ORDER BY c.ID, g.ID) AS occurrence"
                         " FROM H調整区分 AS c INNER JOIN H調整グループ名 AS g ON c.Code = g.調整区分"
                         " WHERE c.基準日 = ?1 AND g.基準日 = ?1 AND c.表示 <> 0 AND g.表示 <> 0),"
                         " ranked AS (SELECT cc, cn, gc, gn, ROW_NUMBER() OVER (PARTITION BY cc ORDER BY"
                         " CAST(gc AS INTEGER), gc) AS place FROM pairs WHERE occurrence = 1)"
                         " INSERT INTO HHyou07 (調整区分Code, 調整区分, Code, 調整グループ名)"
                         " SELECT cc, CASE WHEN place = 1 THEN COALESCE(cn, '') END, gc, gn FROM ranked"
                         " ORDER BY CAST(cc AS INTEGER), cc, CAST(gc AS INTEGER), gc"),
                     {db::dates::iso(kDate)});
             });
             // The order of insertion guarantees nothing about reading, so the sort is stated
             // again.
             return conn.query(
                 QStringLiteral("SELECT * FROM HHyou07 ORDER BY CAST(調整区分Code AS INTEGER), CAST(Code AS INTEGER)"));
         }});
    return true;
}();

// ---- The evaluation menu's dictionary exports ------------------------------

struct DictionaryTables {
    const char* level1;
    // Has two uses: the name column of the level-1 table, and the column of the level-2 table that
    // holds the level-1 Code.
    const char* level1Name;
    const char* level2;
    // Likewise the name column of level 2 and the column by which an item refers to its level-2
    // Code.
    const char* level2Name;
    const char* items;
    // Zero-based place of the item text among the table's schema columns, so 2 is the third; it
    // has to follow any reordering there.
    int itemPosition;
    const char* itemHeading;
};

const DictionaryTables kElement{"H着眼点分類大",         "分類大", "H着眼点分類小", "分類小",
                                "H着眼点ディクショナリ", 2,        "着眼点"};
const DictionaryTables kCompetency{"C分野", "分野", "Cコンピテンシー", "コンピテンシー", "C行動基準", 3, "行動基準"};

// Every level-2 entry with its first 30 items side by side, numbered, in
// one statement.
db::Recordset plainDictionaryRows(db::CompanyConnection& conn, const DictionaryTables& t)
{
    // t.items must name a table of the schema and itemPosition must lie within its columns, as
    // both are used directly.
    const schema::TableDef* items = schema::findTable(t.items);
    const QString itemColumn = QString::fromStdString(items->columns[size_t(t.itemPosition)].name);
    // The first item column is separate: an entry without items shows empty text there, while its
    // later columns stay NULL.
    QStringList pivot{QStringLiteral("CASE WHEN COUNT(items.i) = 0 THEN '' ELSE MAX(CASE WHEN items.i = 1"
                                     " THEN items.item END) END")};
    // Each joined row carries one item, so MAX over the CASE picks the item numbered n. An entry
    // with two items leaves columns 3 to 30 NULL.
    for (int n = 2; n <= 30; ++n)
        pivot << QStringLiteral("MAX(CASE WHEN items.i = %1 THEN items.item END)").arg(n);
    // Codes equal as numbers, such as 1 and 01, are then ordered as text, which keeps the
    // numbering stable.
    const QString order = QStringLiteral("CAST(e.c1 AS INTEGER), e.c1, CAST(e.c2 AS INTEGER), e.c2");
    // The limit of 30 stands in the join condition and not in a WHERE, so entries without items
    // are kept. Window functions are evaluated after GROUP BY, so the running number counts
    // entries, not items. j restarts for each level-1 code, and its name is shown where j is 1.
    return conn.query(
        QStringLiteral(
            "WITH entries AS (SELECT a.Code AS c1, b.Code AS c2, a.%2 AS n1, b.%4 AS n2, b.定義 AS def,"
            " ROW_NUMBER() OVER (PARTITION BY a.Code ORDER BY CAST(b.Code AS INTEGER), b.Code) AS j"
            " FROM %3 AS b INNER JOIN %1 AS a ON a.Code = b.%2),"
            " items AS (SELECT d.%4 AS c2, d.%6 AS item, ROW_NUMBER() OVER (PARTITION BY d.%4"
            " ORDER BY CAST(d.Code AS INTEGER), d.Code) AS i FROM %5 AS d)"
            " SELECT ROW_NUMBER() OVER (ORDER BY %7), CASE WHEN e.j = 1 THEN e.n1 ELSE '' END, e.n2, e.def, %8"
            " FROM entries AS e LEFT JOIN items ON items.c2 = e.c2 AND items.i <= 30"
            " GROUP BY e.c1, e.c2 ORDER BY %7")
            .arg(QString::fromUtf8(t.level1), QString::fromUtf8(t.level1Name), QString::fromUtf8(t.level2),
                 QString::fromUtf8(t.level2Name), QString::fromUtf8(t.items), itemColumn, order,
                 pivot.join(QStringLiteral(", "))));
}

void writePlainDictionary(db::CompanyConnection& conn, const QString& path, workflow::Dictionary dictionary)
{
    const DictionaryTables& t = dictionary == workflow::Dictionary::Element ? kElement : kCompetency;
    QStringList headers{QStringLiteral("連番"), QString::fromUtf8(t.level1Name), QString::fromUtf8(t.level2Name),
                        QStringLiteral("定義")};
    // With the four fixed headings this makes 34, which must match the columns of
    // plainDictionaryRows in number and order.
    for (int n = 1; n <= 30; ++n)
        headers << QString::fromUtf8(t.itemHeading) + QString::number(n);
    const QString title = workflow::dictionaryTitle(dictionary);
    bench::writePlainSheet(path, {.name = title, .title = title, .headerRow = 2, .headers = headers},
                           plainDictionaryRows(conn, t));
}

const bool dictionariesRegistered = [] {
    // The lambdas capture dictionary by value, since the loop variable is gone when they are
    // called.
    for (workflow::Dictionary dictionary : {workflow::Dictionary::Element, workflow::Dictionary::Competency})
        bench::addExport({workflow::dictionaryTitle(dictionary),
                          QStringLiteral("evaluation/workflow/frmMenuHyouka.cpp:frmMenuHyouka::sendDictionary"),
                          {},
                          [dictionary](db::CompanyConnection& conn, const QString& folder) {
                              // The program side receives a folder and returns the result of
                              // exportSheet, whereas the baseline is given its finished path.
                              return sheets::exportSheet(workflow::dictionarySheet(conn, dictionary), folder,
                                                         appclock::today());
                          },
                          [dictionary](db::CompanyConnection& conn, const QString& path) {
                              writePlainDictionary(conn, path, dictionary);
                          }});
    return true;
}();

} // namespace
