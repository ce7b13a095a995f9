#include "evaluation/workflow/DictionaryExport.h"

#include "reports/ListRunner.h"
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

QString createHsheet(const DictionaryTables& t)
{
    QStringList columns{QStringLiteral("ID INTEGER PRIMARY KEY AUTOINCREMENT"),
                        QString::fromUtf8(t.level1Name) + QStringLiteral(" VARCHAR(20)"),
                        QString::fromUtf8(t.level2Name) + QStringLiteral(" VARCHAR(30)"),
                        QStringLiteral("定義 VARCHAR(254)")};
    for (const QString& item : itemNames(t))
        columns << item + QStringLiteral(" VARCHAR(200)");
    // A table of the connection's own (TEMP): it lives only for the export,
    // so creating, filling and dropping it writes nothing to the company's
    // files (a table of that name an interrupted export left there is
    // dropped first all the same).
    return QStringLiteral("CREATE TEMP TABLE Hsheet (%1)").arg(columns.join(QStringLiteral(", ")));
}

// One row per level-2 entry whose level-1 entry exists, by the codes as
// numbers; the level-1 name on the first row of its group, the items in the
// order of their codes. An entry without items has the empty text as its
// first item.
QString fillHsheet(const DictionaryTables& t)
{
    QStringList pivot{QStringLiteral("CASE WHEN COUNT(items.i) = 0 THEN '' ELSE MAX(CASE WHEN items.i = 1"
                                     " THEN items.item END) END")};
    for (int n = 2; n <= kItemColumns; ++n)
        pivot << QStringLiteral("MAX(CASE WHEN items.i = %1 THEN items.item END)").arg(n);
    const QString level1 = QString::fromUtf8(t.level1);
    const QString level1Name = QString::fromUtf8(t.level1Name);
    const QString level2 = QString::fromUtf8(t.level2);
    const QString level2Name = QString::fromUtf8(t.level2Name);
    return QStringLiteral("WITH entries AS ("
                          " SELECT a.Code AS c1, b.Code AS c2, a.%2 AS n1, b.%4 AS n2, b.定義 AS def,"
                          "  ROW_NUMBER() OVER (PARTITION BY a.Code ORDER BY CInt(b.Code), b.Code) AS j"
                          " FROM %3 AS b INNER JOIN %1 AS a ON a.Code = b.%2),"
                          " items AS ("
                          " SELECT d.%4 AS c2, d.%6 AS item,"
                          "  ROW_NUMBER() OVER (PARTITION BY d.%4 ORDER BY CInt(d.Code), d.Code) AS i"
                          " FROM %5 AS d)"
                          " INSERT INTO Hsheet (%2, %4, 定義, %7)"
                          " SELECT CASE WHEN entries.j = 1 THEN entries.n1 ELSE '' END, entries.n2, entries.def, %8"
                          " FROM entries LEFT JOIN items ON items.c2 = entries.c2 AND items.i <= %9"
                          " GROUP BY entries.c1, entries.c2"
                          " ORDER BY CInt(entries.c1), entries.c1, CInt(entries.c2), entries.c2")
        .arg(level1, level1Name, level2, level2Name, QString::fromUtf8(t.items), itemColumn(t),
             itemNames(t).join(QStringLiteral(", ")), pivot.join(QStringLiteral(", ")))
        .arg(kItemColumns);
}

db::Recordset flatten(db::CompanyConnection& conn, const DictionaryTables& t)
{
    const QVector<reports::WorkTable> hsheet{{QStringLiteral("Hsheet"), createHsheet(t)}};
    reports::WorkTableScope scope(conn, hsheet);
    reports::fillWorkTables(conn, hsheet, [&](db::CompanyConnection& c) {
        c.execute(fillHsheet(t));
        return reports::Filled::Rows;
    });
    return conn.query(QStringLiteral("select * from Hsheet Order by ID"));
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
    const db::Recordset rows = flatten(conn, t);
    const QStringList headers = QStringList{QStringLiteral("連番"), QString::fromUtf8(t.level1Name),
                                            QString::fromUtf8(t.level2Name), QStringLiteral("定義")} +
                                itemNames(t);
    const QString title = dictionaryTitle(dictionary);
    return {.name = title, .title = title, .headerRow = 2, .headers = headers, .rows = rows};
}

} // namespace workflow
