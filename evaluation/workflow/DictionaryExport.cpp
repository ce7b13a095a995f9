#include "evaluation/workflow/DictionaryExport.h"

#include "platform/db/StoredTypes.h"
#include "schema/Schema.h"

#include <QStringList>

namespace workflow {

namespace {

constexpr int kItemColumns = 30;

// Where one dictionary's three levels are and what its sheet calls them.
struct DictionaryTables {
    const char* level1;     // table: Code, name
    const char* level1Name; // its name column, also the level-2 table's column of the level-1 code
    const char* level2;     // table: Code, level-1 code, name, 定義
    const char* level2Name;
    const char* items;       // table: Code, level-2 code, ... item text
    int itemPosition;        // the item text's column
    const char* itemHeading; // "着眼点" -> "着眼点1" to "着眼点30"
};

DictionaryTables tablesOf(Dictionary dictionary)
{
    if (dictionary == Dictionary::Element)
        return {"H着眼点分類大", "分類大", "H着眼点分類小", "分類小", "H着眼点ディクショナリ", 2, "着眼点"};
    return {"C分野", "分野", "Cコンピテンシー", "コンピテンシー", "C行動基準", 3, "行動基準"};
}

// The item text is read by its position in the item table.
QString itemColumn(const DictionaryTables& t)
{
    const schema::TableDef* table = schema::findTable(t.items);
    if (!table || int(table->columns.size()) <= t.itemPosition)
        throw db::DbError(QStringLiteral("%1 の項目の列がありません。").arg(QString::fromUtf8(t.items)));
    return QString::fromStdString(table->columns[t.itemPosition].name);
}

QStringList itemNames(const DictionaryTables& t)
{
    QStringList names;
    for (int n = 1; n <= kItemColumns; ++n)
        names << QString::fromUtf8(t.itemHeading) + QString::number(n);
    return names;
}

// One row per level-2 entry whose level-1 entry exists, numbered from 1 (連番)
// in the order of the codes as numbers; the level-1 name on the first row of
// its group, the items in the order of their codes. An entry without items
// has the empty text as its first item.
QString dictionaryQuery(const DictionaryTables& t)
{
    QStringList pivot{QStringLiteral("CASE WHEN COUNT(items.i) = 0 THEN '' ELSE MAX(CASE WHEN items.i = 1"
                                     " THEN items.item END) END")};
    for (int n = 2; n <= kItemColumns; ++n)
        pivot << QStringLiteral("MAX(CASE WHEN items.i = %1 THEN items.item END)").arg(n);
    const QString order = db::numericCodeOrder(QStringLiteral("entries.c1")) + QStringLiteral(", ") +
                          db::numericCodeOrder(QStringLiteral("entries.c2"));
    return QStringLiteral("WITH entries AS ("
                          " SELECT a.Code AS c1, b.Code AS c2, a.%2 AS n1, b.%4 AS n2, b.定義 AS def,"
                          "  ROW_NUMBER() OVER (PARTITION BY a.Code ORDER BY %10) AS j"
                          " FROM %3 AS b INNER JOIN %1 AS a ON a.Code = b.%2),"
                          " items AS ("
                          " SELECT d.%4 AS c2, d.%6 AS item,"
                          "  ROW_NUMBER() OVER (PARTITION BY d.%4 ORDER BY %11) AS i"
                          " FROM %5 AS d)"
                          " SELECT ROW_NUMBER() OVER (ORDER BY %7),"
                          "  CASE WHEN entries.j = 1 THEN entries.n1 ELSE '' END, entries.n2, entries.def, %8"
                          " FROM entries LEFT JOIN items ON items.c2 = entries.c2 AND items.i <= %9"
                          " GROUP BY entries.c1, entries.c2"
                          " ORDER BY %7")
        .arg(QString::fromUtf8(t.level1), QString::fromUtf8(t.level1Name), QString::fromUtf8(t.level2),
             QString::fromUtf8(t.level2Name), QString::fromUtf8(t.items), itemColumn(t), order,
             pivot.join(QStringLiteral(", ")))
        .arg(kItemColumns)
        .arg(db::numericCodeOrder(QStringLiteral("b.Code")), db::numericCodeOrder(QStringLiteral("d.Code")));
}

} // namespace

QString dictionaryTitle(Dictionary dictionary)
{
    return dictionary == Dictionary::Element ? QStringLiteral("評価要素ディクショナリ")
                                             : QStringLiteral("コンピテンシーディクショナリ");
}

sheets::Sheet dictionarySheet(db::CompanyConnection& conn, Dictionary dictionary)
{
    const DictionaryTables t = tablesOf(dictionary);
    // The rows are read by one statement, not through the work table Hsheet
    // filled and read back; a Hsheet that an interrupted export left in the
    // evaluation file is dropped all the same (named in that file alone, the
    // statement locks no other).
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS main.Hsheet"));
    const db::Recordset rows = conn.query(dictionaryQuery(t));
    const QStringList headers = QStringList{QStringLiteral("連番"), QString::fromUtf8(t.level1Name),
                                            QString::fromUtf8(t.level2Name), QStringLiteral("定義")} +
                                itemNames(t);
    const QString title = dictionaryTitle(dictionary);
    return {.name = title, .title = title, .headerRow = 2, .headers = headers, .rows = rows};
}

} // namespace workflow
