// The evaluation history's time series (一覧表) for every grade at six
// reference dates, beside the same rows written by hand-written statements;
// then the waits of its form for the grade with the most employees: the
// list, the rating-scale check and the workbook, each from the click (the
// run's checks and its snapshot at the current date, then the output).

#include "bench/PlainSnapshot.h"
#include "bench/Waits.h"
#include "common/SheetExport.h"
#include "evaluation/history/HistoryReports.h"
#include "evaluation/history/HistoryStore.h"
#include "evaluation/history/HistoryWorkbook.h"
#include "platform/base/Clock.h"

#include <QCryptographicHash>

#include <xlsxwriter.h>

namespace {

// Measures the history module against hand-written SQL that fills the same table, HHyou13. Static
// initialisers register one batch case and several waits with the bench; the work runs later,
// through the registered functions. The program side goes through passedRun, which turns form
// conditions into a Run, and hands that to the history module. The baseline side goes through
// plainFill, whose insert plainInsert assembles date by date from small SQL fragments. HHyou13
// holds one grade at a time, so the batch case copies its rows to temp.history_rows, while the
// waits share g_grade, which chooseGrade must set first.
const QDate kCurrent(2026, 4, 1);
// The order matters: plainInsert treats the last slot as the combining date and the earlier ones
// as input road dates. A slot is bound as parameter slot + 3, so 2023-10-01 is ?3 and 2025-12-01
// is ?8.
const std::array<QDate, history::kSlots> kDates{QDate(2023, 10, 1), QDate(2024, 4, 1),  QDate(2024, 10, 1),
                                                QDate(2025, 4, 1),  QDate(2025, 10, 1), QDate(2025, 12, 1)};
constexpr int kGrades = 20;
const QString kSite = QStringLiteral("evaluation/history/frmHKatsuyou02.cpp:frmHKatsuyou02::runOutput");
const QString kWorkbookSite = QStringLiteral("evaluation/history/frmHKatsuyou02.cpp:frmHKatsuyou02::sendToWorkbook");

// WHERE 0 selects no row, so the temp table takes HHyou13's columns and starts empty. Both sides
// append to it through gather, so without this step their rows would mix.
void resetGathered(db::CompanyConnection& conn)
{
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.history_rows"));
    conn.execute(QStringLiteral("CREATE TEMP TABLE history_rows AS SELECT * FROM HHyou13 WHERE 0"));
}

void gather(db::CompanyConnection& conn)
{
    // The guard lives until the function returns, so it covers the copy, which is not part of the
    // work being compared.
    const bench::Untimed untimed;
    conn.execute(QStringLiteral("INSERT INTO temp.history_rows SELECT * FROM HHyou13"));
}

// The element of the element mode: element 2 of sheet 1, by its name there.
const QString kElementSheet = QStringLiteral("1");
// Serves both sides: as elementCode in the conditions and as ?9 in the hand-written insert.
const QString kElement = QStringLiteral("2");

// The baseline needs the name as well as the code, because elementSlotRows also accepts scores
// from other sheets whose element has the same code and name.
QString elementName(db::CompanyConnection& conn)
{
    return conn
        .scalar(QStringLiteral("SELECT 評価要素名 FROM H評価要素 WHERE 評価シート = ? AND Code = ?"),
                {kElementSheet, kElement})
        .toString();
}

history::Conditions conditions(db::CompanyConnection& conn, const QString& grade,
                               history::ScoreMode mode = history::ScoreMode::Total)
{
    history::Conditions c;
    c.currentDate = kCurrent;
    c.dates = kDates;
    c.grade = grade;
    c.mode = mode;
    // For totals the sheet and element fields keep their defaults and no query is made.
    if (mode == history::ScoreMode::Element) {
        c.sheetCode = kElementSheet;
        c.elementCode = kElement;
        c.elementName = elementName(conn);
    }
    return c;
}

// The run as the form passes it: the checks of its fields, then the
// snapshot at the current date and the kinds of the dates.
history::Run passedRun(db::CompanyConnection& conn, const QString& grade,
                       history::ScoreMode mode = history::ScoreMode::Total)
{
    // A refusal is thrown, so conditions the form would reject stop the case instead of being
    // timed as a run that did nothing.
    if (auto refused = history::checkConditions(conditions(conn, grade, mode)))
        throw db::DbError(refused->refusal.text);
    auto run = history::prepareRun(conn, conditions(conn, grade, mode));
    // prepareRun returns a variant; get_if yields null unless it holds a refusal, and past this
    // check the Run can be moved out.
    if (auto* refused = std::get_if<history::RunRefusal>(&run))
        throw db::DbError(refused->refusal.text);
    return std::get<history::Run>(std::move(run));
}

void programList(db::CompanyConnection& conn)
{
    // The snapshot belongs to passedRun and is therefore repeated for each grade, just as
    // plainFill repeats its own.
    for (int grade = 1; grade <= kGrades; ++grade) {
        history::fillTimeSeries(conn, passedRun(conn, QString::number(grade)));
        gather(conn);
    }
}

// One date's results per employee of the grade (?1), by hand: the decided
// totals of an input road date (?N the date), or the combined results of a
// combining date; with the sheet the scale check reads.
QString slotRows(int slot, bool combined)
{
    // Each fragment carries its own FROM, because the two kinds of date read different tables. The
    // aliases v, w and s give the outer query one shape for both.
    const QString source =
        combined ? QStringLiteral("結合得点 AS v, 結合評語 AS w, 評価シート名 AS s FROM H評価シート対応社員")
                 : QStringLiteral("調整後得点 AS v, 最終評価 AS w, 評価シート名 AS s FROM H評価入力計得点＿決定");
    // Grouping leaves one row per employee, so the join cannot multiply an employee's line. n
    // keeps the number of source rows: a result is accepted when n is 1, and then MAX merely
    // returns that row's value. Two rows for one date make n 2, and the date shows 評価なし.
    return QStringLiteral(" LEFT JOIN (SELECT 社員Code AS c, COUNT(*) AS n, MAX(v) AS v, MAX(w) AS w, MAX(s) AS s"
                          " FROM (SELECT 社員Code, %1 WHERE 基準日 = ?%2"
                          " AND 社員Code IN (SELECT 社員Code FROM IdoChuusyutsuMax2 WHERE 等級 = ?1))"
                          " GROUP BY 社員Code) AS d%3 ON d%3.c = e.code")
        .arg(source)
        .arg(slot + 3)
        .arg(slot);
}

// A date's score and word; the score counts toward the average when the
// date has a word (`wordCounts`), or always.
QString slotCells(int slot, bool wordCounts = true)
{
    // Makes three columns per date: x is the score shown, w the word and c the number for the
    // average. Dates before the employee's first day in the grade stay NULL: with a first day of
    // 2024-10-01, slots 0 and 1 are blank, but slot 2, the same day, is evaluated because the test
    // is a strict >. A missing, duplicated or non-numeric score shows 評価なし and is not counted.
    return QStringLiteral(", CASE WHEN e.first > ?%1 THEN NULL WHEN d%2.n = 1 AND typeof(d%2.v) IN ('integer', 'real')"
                          " THEN Format(d%2.v, '#,##0.00') ELSE '評価なし' END AS x%2"
                          ", CASE WHEN e.first > ?%1 THEN NULL WHEN d%2.n = 1 AND typeof(d%2.v) IN ('integer', 'real')"
                          " THEN d%2.w END AS w%2"
                          ", CASE WHEN NOT e.first > ?%1 AND d%2.n = 1 AND typeof(d%2.v) IN ('integer', 'real')%3"
                          " THEN d%2.v END AS c%2")
        .arg(slot + 3)
        .arg(slot)
        .arg(wordCounts ? QStringLiteral(" AND COALESCE(d%1.w, '') <> ''").arg(slot) : QString());
}

// The total scale's type of the one row of each date, and whether two differ.
QString scaleCells(int slot)
{
    // x shows the type, while c turns an empty type into NULL so that it is not compared. A sheet
    // without a match in scaleJoin shows 評価なし.
    return QStringLiteral(", CASE WHEN e.first > ?%1 THEN NULL WHEN d%2.n = 1 AND k%2.tt IS NOT NULL THEN k%2.tt"
                          " ELSE '評価なし' END AS x%2, NULL AS w%2,"
                          " CASE WHEN e.first > ?%1 THEN NULL WHEN d%2.n = 1 THEN NULLIF(k%2.tt, '') END AS c%2")
        .arg(slot + 3)
        .arg(slot);
}

QString scaleJoin(int slot)
{
    // Both inner joins must match, so a sheet lacking either scale gets no row in k, although only
    // the total's type is read. The ON clause names d, so this text has to follow slotRows of the
    // same slot.
    return QStringLiteral(" LEFT JOIN (SELECT h.Code AS sc, t2.評語タイプ AS tt FROM H評価シート名 AS h"
                          " INNER JOIN H評語タイプ2 AS t2 ON h.合計の評価段階 = t2.Code"
                          " INNER JOIN H評語タイプ AS t1 ON h.評価要素別の評価段階 = t1.Code) AS k%1 ON k%1.sc = d%1.s")
        .arg(slot);
}

// One element's decided score per employee of the grade (?1) at an input
// road date (?N), on any sheet whose element of that code (?9) has the name
// (?10); an element has no word.
QString elementSlotRows(int slot)
{
    // The NULL column w exists so that slotCells can read d.w here as it does for totals. n again
    // exposes duplicates, which slotCells rejects.
    return QStringLiteral(" LEFT JOIN (SELECT 社員Code AS c, COUNT(*) AS n, MAX(調整後評価点) AS v, NULL AS w"
                          " FROM H評価入力＿決定 WHERE 基準日 = ?%1 AND 評価要素 = ?9 AND 評価シート名 IN"
                          " (SELECT 評価シート FROM H評価要素 WHERE Code = ?9 AND 評価要素名 = ?10)"
                          " AND 社員Code IN (SELECT 社員Code FROM IdoChuusyutsuMax2 WHERE 等級 = ?1)"
                          " GROUP BY 社員Code) AS d%2 ON d%2.c = e.code")
        .arg(slot + 3)
        .arg(slot);
}

// Selects the fragments plainInsert uses. The three purposes produce the same columns, so one
// INSERT serves them.
enum class Purpose { Scores, Scales, Elements };

QString plainInsert(Purpose purpose)
{
    QString joins;
    QString cells;
    QStringList out;
    QStringList sum;
    QStringList count;
    QStringList differ;
    for (int slot = 0; slot < history::kSlots; ++slot) {
        const bool combined = slot == history::kSlots - 1;
        if (purpose == Purpose::Elements) {
            // A combined date has no element scores; a score counts without a word.
            if (combined) {
                // The alias c is still needed, since the sum and count below name it for each
                // slot; NULL keeps the date out of the average.
                cells += QStringLiteral(", '評価なし' AS x%1, NULL AS w%1, NULL AS c%1").arg(slot);
            } else {
                joins += elementSlotRows(slot);
                cells += slotCells(slot, false);
            }
        } else {
            joins += slotRows(slot, combined);
            if (purpose == Purpose::Scales)
                joins += scaleJoin(slot);
            cells += purpose == Purpose::Scores ? slotCells(slot) : scaleCells(slot);
        }
        out << QStringLiteral("x%1, w%1").arg(slot);
        // One NULL would make the whole sum NULL, so an uncounted date adds 0 here and is left out
        // of the divisor on the next line. Scores of 80 and 90 with four uncounted dates give 170
        // / 2, shown as 85.00.
        sum << QStringLiteral("COALESCE(c%1, 0)").arg(slot);
        count << QStringLiteral("(c%1 IS NOT NULL)").arg(slot);
        // Starting at slot + 1 takes each pair once, 15 comparisons for six dates. A NULL on
        // either side is no difference.
        for (int other = slot + 1; other < history::kSlots; ++other)
            differ << QStringLiteral("(c%1 IS NOT NULL AND c%2 IS NOT NULL AND c%1 <> c%2)").arg(slot).arg(other);
    }
    // The count is tested before dividing, so an employee without a counted score gets '0'. For
    // scales, 平均点 holds the mark instead: ○ also when no date has a type.
    const QString last =
        purpose != Purpose::Scales
            ? QStringLiteral("CASE WHEN (%2) > 0 THEN Format((%1) / (%2), '#,##0.00') ELSE '0' END")
                  .arg(sum.join(QStringLiteral(" + ")), count.join(QStringLiteral(" + ")))
            : QStringLiteral("CASE WHEN %1 THEN '×' ELSE '○' END").arg(differ.join(QStringLiteral(" OR ")));
    // The years in the grade drop by one when the first day's month and day come after 04-01:
    // 2020-10-01 gives 2026 - 2020 - 1 = 5, and 2020-04-01 gives 6. The literals 2026 and 04-01
    // repeat kCurrent and have to change with it. The inner SELECT names the x, w and c columns so
    // that the outer one can compute with them.
    return QStringLiteral(
               "INSERT INTO HHyou13 (社員Code, 氏名, 現等級初任日, 滞留年, 評価点0, 評語0, 評価点1, 評語1, 評価点2, 評語2,"
               " 評価点3, 評語3, 評価点4, 評語4, 評価点5, 評語5, 平均点)"
               " SELECT code, name, first, CAST(2026 - CAST(substr(first, 1, 4) AS INTEGER) - (substr(first, 6, 5) > '04-01')"
               " AS TEXT), %1, %2"
               " FROM (SELECT e.code, e.name, e.first%3 FROM (SELECT s.社員Code AS code, r.氏名 AS name, f.MINIdoubi AS first"
               " FROM IdoChuusyutsuMax2 AS s JOIN 履歴書テーブル AS r ON r.社員Code = s.社員Code"
               " LEFT JOIN HHyou13Sub AS f ON f.社員Code = s.社員Code WHERE s.等級 = ?1) AS e%4)")
        .arg(out.join(QStringLiteral(", ")), last, cells, joins);
}

// The snapshot at the current date and HHyou13 of one grade, by hand.
void plainFill(db::CompanyConnection& conn, const QString& grade, Purpose purpose)
{
    const QString iso = db::dates::iso(kCurrent);
    db::inTransaction(conn, [&] {
        bench::plainAges(conn, iso, QStringLiteral("WHERE 退職フラグ = 0 OR 退職日 >= ?1"));
        bench::plainPostings(conn, iso);
        // Holds the earliest date on which the employee is posted with this grade, up to the
        // current date. The last insert joins it as first, so it must be filled before that;
        // someone who left the grade and returned keeps the earlier date.
        conn.execute(QStringLiteral("DELETE FROM HHyou13Sub"));
        conn.execute(QStringLiteral("INSERT INTO HHyou13Sub (社員Code, MINIdoubi) SELECT 社員Code, MIN(異動日)"
                                    " FROM 異動テーブル WHERE 異動日 <= ? AND 等級 = ? GROUP BY 社員Code"),
                     {iso, grade});
        conn.execute(QStringLiteral("DELETE FROM HHyou13"));
        // Order sets the numbers: ?1 is the grade, ?2 the current date, ?3 to ?8 the dates. The
        // insert does not read ?2, but its place keeps the dates at slot + 3. Element mode adds ?9
        // and ?10, which the other two texts do not mention.
        db::Params params{grade, iso};
        for (const QDate& d : kDates)
            params << db::dates::iso(d);
        if (purpose == Purpose::Elements)
            params << kElement << elementName(conn);
        conn.execute(plainInsert(purpose), params);
    });
}

void plainList(db::CompanyConnection& conn)
{
    for (int grade = 1; grade <= kGrades; ++grade) {
        plainFill(conn, QString::number(grade), Purpose::Scores);
        gather(conn);
    }
}

QString gatheredRows(db::CompanyConnection& conn)
{
    db::Recordset rows = conn.query(QStringLiteral("SELECT * FROM temp.history_rows ORDER BY 社員Code"));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int r = 0; r < rows.recordCount(); ++r) {
        // Column 0 is skipped because the plain insert does not set it. The tab ends each value,
        // so 1 and 23 do not hash like 12 and 3; NULL and empty text do hash alike.
        for (int c = 1; c < rows.fieldCount(); ++c)
            hash.addData((rows.value(r, c).toString() + u'\t').toUtf8());
    }
    return QStringLiteral("%1 rows, %2")
        .arg(rows.recordCount())
        .arg(QString::fromLatin1(hash.result().toHex().left(12)));
}

bench::Registration historyCase({QStringLiteral("history list, 20 grades x 6 dates"), resetGathered, programList,
                                 plainList, gatheredRows});

// ---- The waits of the form, for the largest grade ---------------------------

// The grade with the most employees at the current date.
QString g_grade;

void chooseGrade(db::CompanyConnection& conn)
{
    // The first grade found is kept, so the waits work on the same one.
    if (!g_grade.isEmpty())
        return;
    // The query below reads IdoChuusyutsuMax2, so the snapshot must stand at kCurrent first. Among
    // grades tied for the highest count, LIMIT 1 takes one without further order.
    history::rebuildSnapshot(conn, kCurrent);
    g_grade =
        conn.scalar(QStringLiteral("SELECT 等級 FROM IdoChuusyutsuMax2 GROUP BY 等級 ORDER BY COUNT(*) DESC LIMIT 1"))
            .toString();
}

db::Recordset plainRows(db::CompanyConnection& conn, Purpose purpose)
{
    plainFill(conn, g_grade, purpose);
    return conn.query(QStringLiteral("SELECT * FROM HHyou13 ORDER BY CAST(社員Code AS INTEGER)"));
}

// Evaluated during static initialisation, for its side effect. The lambdas read g_grade when
// called, not here, where it is still empty.
const bool listsRegistered = [] {
    bench::addList({QStringLiteral("時系列評価結果（最大の等級）"), kSite, chooseGrade,
                    [](db::CompanyConnection& conn) {
                        reports::runList(nullptr, conn, history::timeSeriesList(passedRun(conn, g_grade)));
                    },
                    [](db::CompanyConnection& conn) { return plainRows(conn, Purpose::Scores); }});
    bench::addList({QStringLiteral("時系列評価結果（最大の等級・評価要素別）"), kSite, chooseGrade,
                    [](db::CompanyConnection& conn) {
                        reports::runList(
                            nullptr, conn,
                            history::timeSeriesList(passedRun(conn, g_grade, history::ScoreMode::Element)));
                    },
                    [](db::CompanyConnection& conn) { return plainRows(conn, Purpose::Elements); }});
    bench::addList({QStringLiteral("評価段階チェック（最大の等級）"), kSite, chooseGrade,
                    [](db::CompanyConnection& conn) {
                        reports::runList(nullptr, conn, history::scaleCheckList(passedRun(conn, g_grade)));
                    },
                    [](db::CompanyConnection& conn) { return plainRows(conn, Purpose::Scales); }});
    return true;
}();

QString writeWorkbook(db::CompanyConnection& conn, const QString& folder)
{
    const history::Run run = passedRun(conn, g_grade);
    // The path takes today's date, while the data stays at kCurrent.
    const QString path = sheets::datedPath(folder, history::kWorkbookName, appclock::today());
    QString error;
    history::fillTimeSeries(conn, run);
    const bool written = history::writeTimeSeriesWorkbook(conn, run, path, &error);
    sheets::finishExport(path, written, error);
    return path;
}

// A stored number as its cell: a number where its text reads as one.
void writePlainCell(lxw_worksheet* sheet, int row, int col, const QVariant& value, lxw_format* number)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return;
    bool isNumber = false;
    // Commas are removed from a copy, as the text is still needed below: 1,234.50 becomes 1234.5,
    // while 評価なし does not convert and stays text. Passing a null number format keeps even numeric
    // text as a string, as the word columns do.
    const double n = QString(text).remove(u',').toDouble(&isNumber);
    if (isNumber && number)
        worksheet_write_number(sheet, row, col, n, number);
    else
        worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
}

void writePlainDate(lxw_worksheet* sheet, int row, int col, const QDate& date, lxw_format* format)
{
    // The first day can be missing, since HHyou13Sub is left-joined; its cell then stays
    // unwritten.
    if (!date.isValid())
        return;
    lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
    worksheet_write_datetime(sheet, row, col, &when, format);
}

void writePlainWorkbook(db::CompanyConnection& conn, const QString& path)
{
    const db::Recordset rows = plainRows(conn, Purpose::Scores);
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, history::kWorkbookName.toUtf8().constData());
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy\"年\"m\"月\"d\"日\"");
    lxw_format* score = workbook_add_format(book);
    format_set_num_format(score, "#,##0.00");
    lxw_format* years = workbook_add_format(book);
    format_set_num_format(years, "0");
    const auto string = [&](int row, int col, const QString& text) {
        worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
    };
    string(0, 0, history::kWorkbookName);
    string(1, 0, history::conditionLine(conditions(conn, g_grade), QStringLiteral("yyyy\"年\"m\"月\"d\"日\"")));
    const QStringList fixed{QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("現等級初任日"),
                            QStringLiteral("滞留年")};
    for (int c = 0; c < fixed.size(); ++c)
        string(3, c, fixed[c]);
    for (int slot = 0; slot < history::kSlots; ++slot) {
        // The date stands over the first column of its pair: slot 0 takes columns 4 and 5, slot 5
        // takes 14 and 15, which leaves 16 for the average.
        writePlainDate(sheet, 2, 4 + 2 * slot, kDates[slot], date);
        string(3, 4 + 2 * slot, QStringLiteral("評価点"));
        string(3, 5 + 2 * slot, QStringLiteral("評語"));
    }
    string(3, 16, QStringLiteral("平均点"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        // Title, condition line, dates and headings take rows 0 to 3. Recordset columns run one
        // ahead of the sheet's, because column 0 is not exported: slot 5's score is read from 15
        // and written to 14.
        const int row = 4 + r;
        string(row, 0, rows.value(r, 1).toString());
        string(row, 1, rows.value(r, 2).toString());
        writePlainDate(sheet, row, 2, db::dates::parse(rows.value(r, 3).toString()), date);
        writePlainCell(sheet, row, 3, rows.value(r, 4), years);
        for (int slot = 0; slot < history::kSlots; ++slot) {
            writePlainCell(sheet, row, 4 + 2 * slot, rows.value(r, 5 + 2 * slot), score);
            writePlainCell(sheet, row, 5 + 2 * slot, rows.value(r, 6 + 2 * slot), nullptr);
        }
        writePlainCell(sheet, row, 16, rows.value(r, 17), score);
    }
    // libxlsxwriter writes the file here and frees the workbook with its sheets and formats, so
    // their pointers must not be used afterwards.
    workbook_close(book);
}

const bool workbookRegistered = [] {
    bench::addExport({QStringLiteral("時系列評価結果の表計算（最大の等級）"), kWorkbookSite, chooseGrade, writeWorkbook,
                      writePlainWorkbook});
    return true;
}();

} // namespace
