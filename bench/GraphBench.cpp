// The result graphs: the evaluatee search with its one-sheet snapshot, and
// graph 2's reference series (average, maximum and minimum of the decided
// scores of the sheet) written into its work table, each beside plain SQL;
// then the waits of the three graph windows, driven as a user drives them
// (every series ticked, the graph drawn): the click of "Excel　にデータを送る"
// to the workbook written, beside the same values read by plain statements
// and written by libxlsxwriter with the chart's picture, and the click of
// "グラフ印刷" to the preview's first page and its PDF.

#include "bench/EvaluationSnapshot.h"
#include "bench/PlainSnapshot.h"
#include "bench/Waits.h"
#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/graphs/EvaluateeSearchStore.h"
#include "evaluation/graphs/GraphStore.h"
#include "evaluation/graphs/GraphWindow.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "platform/base/Figures.h"
#include "platform/base/Text.h"
#include "platform/chart/Radar.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>

#include <memory>
#include <xlsxwriter.h>

namespace {

// The reference date in two forms that must name the same day: the program's stores take the
// QDate, the plain statements bind the ISO text.
const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");
const QString kSheet = QStringLiteral("1");

// ---- The evaluatee search ------------------------------------------------------

QString g_listed;

// Fills the one-sheet snapshot before listing from it, and leaves the checksum of the list in
// g_listed, where searchResult picks it up. plainSearch leaves its own there in the same way.
void programSearch(db::CompanyConnection& conn)
{
    graphs::EvaluateeSearchStore search(conn, kSheet, kDate, kDate, kDate);
    search.buildSnapshot();
    g_listed = bench::checksum(search.list({}));
}

void plainSearch(db::CompanyConnection& conn)
{
    // The helpers for ages and postings run before the insert because the insert reads
    // IdoChuusyutsuMax2. One transaction covers them all, so a failure part way does not leave the
    // work table emptied.
    db::inTransaction(conn, [&] {
        // ISO dates compare correctly as text, so somebody who left on 2025-10-01 still counts and
        // somebody who left on 2025-09-30 does not.
        bench::plainAges(conn, kIso, QStringLiteral("WHERE 退職フラグ = 0 OR 退職日 >= ?1"));
        bench::plainPostings(conn, kIso);
        conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax3"));
        // DISTINCT gives an employee assigned to the sheet twice a single row. The join to
        // IdoChuusyutsuMax2 drops an employee with no row there, while the left joins keep one
        // whose department, post or name is not found, with NULL in that column.
        conn.execute(
            QStringLiteral(
                "INSERT INTO IdoChuusyutsuMax3 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, "
                "年齢, 勤続年数, 等級, 号俸, 評語, 所属大名, 役職名, 評価シート, 氏名) "
                "SELECT p.社員Code, p.MAXIdoubi, p.社員区分, p.所属大, p.所属小, p.役職, p.職種, p.コース, p.年齢, "
                "p.勤続年数, p.等級, p.号俸, p.評語, d.所属大, y.役職, s.評価シート名, r.氏名 "
                "FROM (SELECT DISTINCT 社員Code, 評価シート名 FROM H評価シート対応社員 WHERE 基準日 = ?1 "
                "AND 評価シート名 = ?2) s JOIN IdoChuusyutsuMax2 p ON p.社員Code = s.社員Code "
                "LEFT JOIN 所属大マスタ d ON d.Code = p.所属大 LEFT JOIN 役職マスタ y ON y.Code = p.役職 "
                "LEFT JOIN 履歴書テーブル r ON r.社員Code = p.社員Code ORDER BY CAST(s.社員Code AS INTEGER)"),
            {kIso, kSheet});
    });
    g_listed = bench::checksum(
        conn.query(QStringLiteral("SELECT m.社員Code, r.氏名 FROM 履歴書テーブル r JOIN IdoChuusyutsuMax3 m "
                                  "ON r.社員Code = m.社員Code WHERE r.退職フラグ = 0 OR r.退職日 >= ? "
                                  "ORDER BY CAST(m.社員Code AS INTEGER)"),
                   {kIso}));
}

// Joins the checksum of the work table with that of the list, so a difference in either one shows.
// It must run after the side it describes, because g_listed holds only the latest search.
QString searchResult(db::CompanyConnection& conn)
{
    return bench::tableChecksum(conn, QStringLiteral("IdoChuusyutsuMax3"), false) + QStringLiteral(" / listed ") +
           g_listed;
}

bench::Registration searchCase(
    {QStringLiteral("evaluatee search with its one-sheet snapshot"), {}, programSearch, plainSearch, searchResult});

// ---- Graph 2's reference series -----------------------------------------------

void programReferences(db::CompanyConnection& conn)
{
    graphs::GraphBasis basis{{}, kSheet, kDate, QStringLiteral("10"), graphs::DataKind::Element, 5, {}};
    // The rows are read once the basis has its sheet and kind, and go to both the aggregates and
    // the work table, so the values and the elements they stand beside come from the same list.
    basis.rows = graphs::workRows(conn, kSheet, basis.kind);
    const std::array<graphs::Values, 3> references = graphs::decidedAggregates(conn, basis);
    graphs::writeWorkTable(conn, QStringLiteral("H評価結果グラフ２"), basis.rows,
                           {{QStringLiteral("平均"), references[0]},
                            {QStringLiteral("最大"), references[1]},
                            {QStringLiteral("最小"), references[2]}});
}

// Grouping before the join leaves at most one row of figures per element, and the left join keeps
// an element nobody has a decided score for, with NULL in all three figures. The date and sheet
// conditions sit inside the subquery so that they cannot remove such an element.
void plainReferences(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM H評価結果グラフ２"));
        // The decided scores of the sheet grouped first, then set beside every element.
        conn.execute(
            QStringLiteral("INSERT INTO H評価結果グラフ２ (Code, 評価要素, 平均, 最大, 最小) "
                           "SELECT e.Code, e.評価要素名, d.a, d.hi, d.lo FROM H評価要素 e LEFT JOIN "
                           "(SELECT 評価要素, AVG(調整後評価点) AS a, MAX(調整後評価点) AS hi, "
                           "MIN(調整後評価点) AS lo FROM H評価入力＿決定 WHERE 基準日 = ?1 AND 評価シート名 = ?2 "
                           "GROUP BY 評価要素) d ON d.評価要素 = e.Code "
                           "WHERE e.評価シート = ?2 ORDER BY CAST(e.Code AS INTEGER)"),
            {kIso, kSheet});
    });
}

// The rows in order; the average to 12 digits, as the summing order may
// change the last ones.
QString referencesResult(db::CompanyConnection& conn)
{
    // An average of 10/3 reads 3.33333333333 here, whichever way its last stored digits fell. The
    // maximum and minimum are picked from the scores, not summed, so they are compared as stored.
    return bench::checksum(conn, QStringLiteral("SELECT Code, 評価要素, printf('%.12g', 平均), 最大, 最小"
                                                " FROM H評価結果グラフ２ ORDER BY ID"));
}

bench::Registration referencesCase(
    {QStringLiteral("graph 2 reference series"), {}, programReferences, plainReferences, referencesResult});

// ---- The graph windows ----------------------------------------------------

const QString kWindowSite = QStringLiteral("evaluation/graphs/GraphWindow.cpp:GraphWindow::");

// The evaluatee: the first on sheet "1" at the date with a decided total and
// an earlier date of the input road on the same sheet.
struct Evaluatee {
    QString code;
    QString name;
};
// Chosen once and then shared by the cases of all three windows: the context, the plain reads and
// the workbook title use it.
Evaluatee g_evaluatee;

// Prepares everything a graph window is opened on. The search for an evaluatee runs only while
// none is chosen, but the context is filled on every call, which replaces whatever another case
// left in these fields.
void chooseEvaluatee(db::CompanyConnection& conn)
{
    bench::registerProgramForms();
    bench::evaluationSnapshot(conn, kDate);
    if (g_evaluatee.code.isEmpty()) {
        // The second EXISTS makes sure the third graph has a past evaluation to compare with;
        // plainTable finds that date through the same join and conditions, so the two must change
        // together.
        const db::Recordset rs = conn.query(
            QStringLiteral(
                "SELECT a.社員Code, r.氏名 FROM H評価シート対応社員 a JOIN 履歴書テーブル r ON r.社員Code = a.社員Code"
                " WHERE a.基準日 = ?1 AND a.評価シート名 = ?2"
                " AND EXISTS (SELECT 1 FROM H評価入力計得点＿決定 d WHERE d.基準日 = ?1 AND d.評価シート名 = ?2"
                " AND d.社員Code = a.社員Code)"
                " AND EXISTS (SELECT 1 FROM H評価シート対応社員 p JOIN Hデータ取込年月日集計 k"
                " ON k.基準日 = p.基準日 AND k.区分 = '1' WHERE p.社員Code = a.社員Code AND p.評価シート名 = ?2"
                " AND p.基準日 < ?1)"
                " ORDER BY CAST(a.社員Code AS INTEGER) LIMIT 1"),
            {kIso, kSheet});
        g_evaluatee = {rs.value(0, 0).toString(), rs.value(0, 1).toString()};
    }
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.referenceDate = evaluation.ageDate = evaluation.serviceDate = kDate;
    evaluation.typeKey = QStringLiteral("10");
    evaluation.sheetCode = kSheet;
    evaluation.sheetName = QStringLiteral("一般職評価シート");
    evaluation.evaluateeCode = g_evaluatee.code;
    evaluation.evaluateeName = g_evaluatee.name;
}

// One window of a graph, opened and drawn with every offered series ticked.
struct GraphState {
    // The name the window is created by, and the one plainTable goes by to pick the table of the
    // graph.
    QString form;
    // Stays open from the preparation to the click being timed, and supplies the plain side with
    // its ticked boxes and its chart.
    std::unique_ptr<graphs::GraphWindow> window;
};

// Opens a fresh window for each preparation. The context has to be set before the window is
// created, and the old window is destroyed first so that two of the same form never stand open
// from one state.
void openDrawn(db::CompanyConnection& conn, GraphState& state)
{
    chooseEvaluatee(conn);
    state.window.reset();
    // The cast is unchecked, so state.form must name a form that is a GraphWindow. It is created
    // without a parent, which leaves the unique_ptr as its only owner.
    state.window.reset(static_cast<graphs::GraphWindow*>(forms::create(state.form, nullptr)));
    state.window->show();
    for (QCheckBox* box : state.window->findChildren<QCheckBox*>()) {
        // isHidden is true for a box that was itself hidden, whereas isVisible would also depend
        // on the windows around it. A series the form does not offer is thus left alone.
        if (!box->isHidden())
            box->setChecked(true);
    }
    // click() runs the connected handler before it returns, so the result can be tested on the
    // next line. A graph that was not drawn stops the case here instead of being timed.
    state.window->displayButton()->click();
    if (!state.window->isDrawn())
        throw db::DbError(QStringLiteral("the graph was not drawn"));
}

// The workbook the last click wrote, under the company folder's results.
QString writtenWorkbook(db::CompanyConnection& conn)
{
    // Searches the subfolders too and keeps the file modified last; of two with the same time the
    // first one found stays. Without any workbook the path is empty. It has to be called straight
    // after the click, before another case writes a workbook.
    QString newest;
    QDateTime at;
    QDirIterator it(conn.files().folderPath, {QStringLiteral("*.xlsx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QDateTime modified = QFileInfo(path).lastModified();
        if (newest.isEmpty() || modified > at) {
            newest = path;
            at = modified;
        }
    }
    return newest;
}

// ---- Plain values -------------------------------------------------------------

// The sheet's elements, by their codes as numbers.
db::Recordset elements(db::CompanyConnection& conn)
{
    // As numbers, code 2 comes before code 10; as text it would come after. This order sets the
    // rows of the plain workbook and the positions in every series byElement makes.
    return conn.query(QStringLiteral("SELECT Code, 評価要素名 FROM H評価要素 WHERE 評価シート = ?"
                                     " ORDER BY CAST(Code AS INTEGER)"),
                      {kSheet});
}

using Pairs = QList<QPair<QString, QVariant>>;

// (code, value) of the rows' first and `column`th columns.
Pairs pairsOf(const db::Recordset& rows, int column)
{
    // Repeated codes and NULL values are kept, because byElement judges completeness by the number
    // of pairs.
    Pairs pairs;
    for (int r = 0; r < rows.recordCount(); ++r)
        pairs.append({rows.value(r, 0).toString(), rows.value(r, column)});
    return pairs;
}

// One series per element, in the elements' order; a complete series is empty
// throughout unless it has exactly one value per element. Each figure is read
// to 15 digits, as the graphs read theirs.
graphs::Values byElement(const db::Recordset& elements, const Pairs& pairs, bool complete)
{
    // For a sheet of 5 elements and 4 pairs, a complete series comes out as 5 empty values, while
    // one that need not be complete has a gap only at the missing element. A code that occurs
    // twice keeps its last value here but counts twice in the size.
    QHash<QString, QVariant> values;
    for (const auto& [code, value] : pairs)
        values.insert(code, value);
    graphs::Values series;
    const bool whole = !complete || pairs.size() == elements.recordCount();
    for (int e = 0; e < elements.recordCount(); ++e) {
        // A code without a pair and a pair holding NULL both give an invalid or null variant, and
        // so an empty value. The series has one entry per element in either case, which keeps it
        // in line with the labels.
        const QVariant v = values.value(elements.value(e, 0).toString());
        series.append(whole && !v.isNull() ? std::optional<double>(figures::stored15(v.toDouble())) : std::nullopt);
    }
    return series;
}

// Graph 1: the aggregates of the evaluators' scores and each offered order's
// scores, from two reads of the evaluatee's entries.
QVector<graphs::Values> evaluatorSeries(db::CompanyConnection& conn, const db::Recordset& els,
                                        const QStringList& columns)
{
    // A CASE without ELSE gives NULL, which the aggregates pass over, so entries of order '01'
    // stay out of the figures. An element with no other entries still has its row, with NULL in
    // all three.
    const db::Recordset rows =
        conn.query(QStringLiteral("SELECT 評価要素, AVG(CASE WHEN 評価順位 <> '01' THEN 評価点 END),"
                                  " MAX(CASE WHEN 評価順位 <> '01' THEN 評価点 END),"
                                  " MIN(CASE WHEN 評価順位 <> '01' THEN 評価点 END) FROM H評価入力"
                                  " WHERE 社員Code = ?1 AND 評価シート名 = ?2 AND 基準日 = ?3 AND 評価種別 = '10'"
                                  " GROUP BY 評価要素"),
                   {g_evaluatee.code, kSheet, kIso});
    const db::Recordset orders =
        conn.query(QStringLiteral("SELECT 評価順位, 評価要素, 評価点 FROM H評価入力 WHERE 社員Code = ?1"
                                  " AND 評価シート名 = ?2 AND 基準日 = ?3 AND 評価種別 = '10'"),
                   {g_evaluatee.code, kSheet, kIso});
    // The position of a name decides the order it stands for, so the list cannot be rearranged.
    // The names must match the box texts as plainTable shortens them, full-width digits included.
    const QStringList orderColumns{"自己",   "１次",   "２次",   "３次",   "多面１", "多面２",
                                   "多面３", "多面４", "多面５", "多面６", "多面７"};
    QVector<graphs::Values> series;
    for (const QString& column : columns) {
        // 平均, 最大 and 最小 are at 0, 1 and 2 here and in columns 1, 2 and 3 of the rows, after the
        // element code, hence the 1 added below. Any other name gives -1 and is read as an order.
        const int aggregate = QStringList{"平均", "最大", "最小"}.indexOf(column);
        if (aggregate >= 0) {
            series.append(byElement(els, pairsOf(rows, aggregate + 1), false));
            continue;
        }
        // Two digits with a leading zero, as the orders are stored: "１次" is at index 1 and becomes
        // "02", "多面７" at index 10 becomes "11".
        const QString order = QStringLiteral("%1").arg(orderColumns.indexOf(column) + 1, 2, 10, QLatin1Char('0'));
        Pairs ofOrder;
        for (int r = 0; r < orders.recordCount(); ++r) {
            if (orders.value(r, 0).toString() == order)
                ofOrder.append({orders.value(r, 1).toString(), orders.value(r, 2)});
        }
        // An order's series is shown only if it has an entry for every element, unlike the
        // aggregates above, which may have gaps.
        series.append(byElement(els, ofOrder, true));
    }
    return series;
}

// The evaluatee's decided scores at one date, given as ISO text. It serves the present and the
// past evaluation alike, and a set that does not cover every element comes out empty throughout.
graphs::Values decided(db::CompanyConnection& conn, const db::Recordset& els, const QString& date)
{
    return byElement(els,
                     pairsOf(conn.query(QStringLiteral("SELECT 評価要素, 調整後評価点 FROM H評価入力＿決定"
                                                       " WHERE 社員Code = ? AND 評価シート名 = ? AND 基準日 = ?"),
                                        {g_evaluatee.code, kSheet, date}),
                             1),
                     true);
}

// Subtracts position by position, so both series must follow the same element order. The result is
// as long as `a`, and is empty where either side is: 4.5 and 4 give 0.5, 4.5 and no value give
// none. b.value(i) also covers a shorter `b`, as it yields an empty value past the end.
graphs::Values minus(const graphs::Values& a, const graphs::Values& b)
{
    graphs::Values d;
    for (int i = 0; i < a.size(); ++i)
        d.append(a[i] && b.value(i) ? std::optional<double>(*a[i] - *b[i]) : std::nullopt);
    return d;
}

// The plain table of a graph's workbook: its headers and columns.
struct PlainTable {
    QString title;
    QString fileWords;
    QStringList headers;
    // One series per header, in the same order; writePlainGraph puts series c under header c.
    QVector<graphs::Values> columns;
    // Whether the first two cells of the second row are written as empty cells in a blue font.
    bool blueRowTwo = false;
};

PlainTable plainTable(db::CompanyConnection& conn, const GraphState& state, const db::Recordset& els)
{
    PlainTable t;
    if (state.form == QLatin1String(forms::name::frmHHyoukagraph1)) {
        // The ticked series, each named as its box without "評価" ("１次評価" is "１次").
        for (QCheckBox* box : state.window->findChildren<QCheckBox*>()) {
            if (box->isChecked())
                t.headers << box->text().remove(QStringLiteral("評価"));
        }
        // The headers must be complete by now, since evaluatorSeries makes one series for each of
        // them in turn.
        t.columns = evaluatorSeries(conn, els, t.headers);
        t.title = QStringLiteral("【評価した者のデータ】");
        t.blueRowTwo = true;
    } else if (state.form == QLatin1String(forms::name::frmHHyoukagraph2)) {
        // There is no condition on the employee: the figures cover everybody with a decided score
        // on the sheet at the date, the evaluatee included.
        const db::Recordset agg = conn.query(
            QStringLiteral(
                "SELECT 評価要素, AVG(調整後評価点), MAX(調整後評価点), MIN(調整後評価点) FROM H評価入力＿決定"
                " WHERE 評価シート名 = ? AND 基準日 = ? GROUP BY 評価要素"),
            {kSheet, kIso});
        t.headers = {"平均", "最大", "最小", "被評価者"};
        for (int a = 1; a <= 3; ++a)
            t.columns.append(byElement(els, pairsOf(agg, a), false));
        t.columns.append(decided(conn, els, kIso));
        // Adds the evaluatee's difference from each aggregate, as the evaluatee minus the
        // aggregate: a 4 against an average of 3.5 gives 0.5. Appending does not move the first
        // four headers and columns, so the indexes hold, and the table ends with seven of each.
        for (int a = 0; a < 3; ++a) {
            t.headers << QStringLiteral("点差(%1)").arg(t.headers[a]);
            t.columns.append(minus(t.columns[3], t.columns[a]));
        }
        t.title = QStringLiteral("【同一評価シートの社員との比較】");
    } else {
        // Ascending order with LIMIT 1 takes the earliest date, not the latest before the
        // reference date: of 2024-04-01 and 2025-04-01 it is 2024-04-01.
        const QString past =
            conn.scalar(QStringLiteral("SELECT p.基準日 FROM H評価シート対応社員 p JOIN Hデータ取込年月日集計 k"
                                       " ON k.基準日 = p.基準日 WHERE p.社員Code = ? AND p.評価シート名 = ?"
                                       " AND k.区分 = '1' AND k.基準日 < ? ORDER BY k.基準日 LIMIT 1"),
                        {g_evaluatee.code, kSheet, kIso})
                .toString();
        t.headers = {"今回", "過去", "点差"};
        t.columns = {decided(conn, els, kIso), decided(conn, els, past)};
        // The difference is the present score minus the past one, so a rise is positive.
        t.columns.append(minus(t.columns[0], t.columns[1]));
        t.title = QStringLiteral("【今回評価と過去評価との比較】");
        t.blueRowTwo = true;
    }
    return t;
}

// Encodes the image in memory. The format has to be named because a buffer has no file suffix to
// tell it from.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the plain counterpart of the window's workbook: the table on the first sheet, the chart's
// picture on the second. It needs a state openDrawn has prepared, as the ticked boxes and the
// picture come from the open window.
void writePlainGraph(db::CompanyConnection& conn, GraphState& state, const QString& path)
{
    const db::Recordset els = elements(conn);
    const PlainTable t = plainTable(conn, state, els);
    const QByteArray picture = png(state.window->chartView().image());
    lxw_workbook* book = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
    lxw_format* blue = workbook_add_format(book);
    format_set_font_color(blue, 0x0000FF);
    lxw_format* header = workbook_add_format(book);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_border(header, LXW_BORDER_THIN);
    lxw_format* label = workbook_add_format(book);
    // The text format, so that an element name made of digits is still treated as text when the
    // cell is edited.
    format_set_num_format(label, "@");
    format_set_border(label, LXW_BORDER_THIN);
    lxw_format* number = workbook_add_format(book);
    // Two decimals, then a gap as wide as a space: 3.5 shows as 3.50.
    format_set_num_format(number, "0.00_ ");
    format_set_border(number, LXW_BORDER_THIN);
    const QString title = g_evaluatee.code + g_evaluatee.name + t.title + text::longDate(kDate);
    worksheet_write_string(sheet, 0, 0, title.toUtf8().constData(), nullptr);
    if (t.blueRowTwo) {
        // libxlsxwriter writes an empty cell only for the sake of its format, so the format is
        // what these two calls leave in the sheet.
        worksheet_write_blank(sheet, 1, 0, blue);
        worksheet_write_blank(sheet, 1, 1, blue);
    }
    // Rows count from 0, so the headers are in the sheet's third row and the first element, at r +
    // 3, in its fourth.
    worksheet_write_string(sheet, 2, 0, "評価要素", header);
    for (int c = 0; c < t.headers.size(); ++c)
        worksheet_write_string(sheet, 2, c + 1, t.headers[c].toUtf8().constData(), header);
    for (int r = 0; r < els.recordCount(); ++r) {
        worksheet_write_string(sheet, r + 3, 0, els.value(r, 1).toString().toUtf8().constData(), label);
        for (int c = 0; c < t.columns.size(); ++c) {
            // An empty value becomes a blank cell that keeps the border and number format; writing
            // 0 would show a score nobody gave.
            const std::optional<double> v = t.columns[c].value(r);
            if (v)
                worksheet_write_number(sheet, r + 3, c + 1, *v, number);
            else
                worksheet_write_blank(sheet, r + 3, c + 1, number);
        }
    }
    lxw_worksheet* second = workbook_add_worksheet(book, "Sheet2");
    worksheet_insert_image_buffer(second, 0, 0, reinterpret_cast<const unsigned char*>(picture.constData()),
                                  size_t(picture.size()));
    // The file is put together and written only here, and the call also frees the workbook with
    // its sheets and formats, so none of these pointers may be used afterwards.
    workbook_close(book);
}

// The box the chart prints in, in the plain page's pixels at 15 twips a pixel.
const QRectF kPrintedChart(40, 120, graphs::GraphWindow::kPrintedChartWidth / 15.0,
                           graphs::GraphWindow::kPrintedChartHeight / 15.0);

// The constant exists so that the registration runs while the program's statics are initialised.
// kWindowSite is defined above it in the same file and is therefore ready by then.
const bool windowsRegistered = [] {
    const struct {
        const char* form;
        const char* name;
    } windows[] = {{forms::name::frmHHyoukagraph1, "評価結果グラフ（評価した者のデータ）"},
                   {forms::name::frmHHyoukagraph2, "評価結果グラフ（同一評価シートの社員との比較）"},
                   {forms::name::frmHHyoukagraph3, "評価結果グラフ（過去評価との比較）"}};
    for (const auto& w : windows) {
        // One state per window, shared by its workbook and print cases. The callbacks hold the
        // shared pointer by value, which keeps the state alive after the loop; capturing a
        // reference would leave them with a dead one.
        auto state = std::make_shared<GraphState>();
        state->form = QString::fromUtf8(w.form);
        const QString name = QString::fromUtf8(w.name);
        bench::addExport(
            {name + QStringLiteral("の表計算"), kWindowSite + QStringLiteral("writeWorkbook"),
             [state](db::CompanyConnection& conn) { openDrawn(conn, *state); },
             [state](db::CompanyConnection& conn, const QString&) {
                 // The handler has finished when click() returns, so the search for the newest
                 // workbook can follow at once. That search is part of the program side's
                 // callback.
                 state->window->workbookButton()->click();
                 return writtenWorkbook(conn);
             },
             [state](db::CompanyConnection& conn, const QString& path) { writePlainGraph(conn, *state, path); }});
        bench::addList({name + QStringLiteral("の印刷"), kWindowSite + QStringLiteral("printChart"),
                        [state](db::CompanyConnection& conn) { openDrawn(conn, *state); },
                        [state](db::CompanyConnection&) { state->window->printButton()->click(); },
                        // The page holds the chart alone: the plain page draws the
                        // window's chart at the size the page prints it.
                        [](db::CompanyConnection&) { return db::Recordset(); },
                        [state](QPainter& painter) {
                            // Draws the radar the open window holds, so openDrawn must have run
                            // before this callback too.
                            chart::paintRadar(state->window->chartView().radar(), painter, kPrintedChart);
                        }});
    }
    return true;
}();

} // namespace
