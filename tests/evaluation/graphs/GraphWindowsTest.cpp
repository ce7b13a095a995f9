// The graph windows on the sample company: their choosing state, the drawn
// chart against the series of the store, printing, copying, clearing and the
// workbooks with their folder tree.

#include "common/Shell.h"
#include "evaluation/graphs/GraphWorkbook.h"
#include "evaluation/graphs/frmHHyoukagraph1.h"
#include "evaluation/graphs/frmHHyoukagraph2.h"
#include "evaluation/graphs/frmHHyoukagraph3.h"
#include "platform/report/Preview.h"
#include "tests/evaluation/graphs/GraphFixture.h"
#include "tests/support/FileMode.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/Pdf.h"
#include "tests/support/Xlsx.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace {

using graphs::DataKind;
using graphtest::kSheet;

// The values of the drawn series `index`, one per spoke (empty where no point).
graphs::Values drawn(const graphs::GraphWindow& window, int index)
{
    // The index counts drawn series, not boxes: with boxes 0 and 7 ticked, series 1 is that of box
    // 7. The series must have been displayed first.
    return window.chartView().radar().series.at(index).values;
}

// The names come back in drawing order, so comparing the whole list also catches a series too many
// or one out of its place.
QStringList legends(const graphs::GraphWindow& window)
{
    QStringList names;
    for (const chart::Series& s : window.chartView().radar().series)
        names << s.name;
    return names;
}

// Builds the path at which an export of this evaluatee on the second date is expected; `file` is
// the leading part of the file name, to which code and name are added. The first evaluator is read
// from the store at the time of the call, so a change to the evaluators between export and call
// leads to another folder.
QString workbookPath(const QString& evaluatee, const QString& file)
{
    db::CompanyConnection& conn = shell::companyConnection();
    graphs::GraphWorkbookRequest request;
    request.companyFolder = conn.files().folderPath;
    request.referenceDate = evaltest::kSecondDate;
    graphs::GraphBasis basis{evaluatee, kSheet, evaltest::kSecondDate, evaltest::kTypeKey, DataKind::Element, 5, {}};
    std::tie(request.evaluatorCode, request.evaluatorName) = graphs::firstEvaluator(conn, basis);
    request.evaluateeCode = evaluatee;
    request.evaluateeName = graphs::employeeName(conn, evaluatee);
    return QDir(graphs::graphFolder(request)).filePath(file + evaluatee + request.evaluateeName + ".xlsx");
}

// The series whose legend entry does not lie whole within the chart's
// legend (scrolled out of it, or missing).
QStringList entriesOutsideLegend(QChart& chart, const chart::RadarSpec& radar)
{
    // Legend and entries are compared in scene coordinates, as they stand now. The caller must
    // have activated the chart's layout, or the rectangles are those of an earlier layout.
    const QRectF legend = chart.legend()->sceneBoundingRect();
    QStringList outside;
    for (const chart::Series& series : radar.series) {
        const QGraphicsTextItem* entry = nullptr;
        // Legend entries are found by their text among the text items of the scene. Text that
        // hangs directly on the chart is passed over, so that a title with the same wording is not
        // taken for an entry.
        for (QGraphicsItem* item : chart.scene()->items()) {
            const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
            if (text && text->toPlainText() == series.name && text->parentItem() != &chart)
                entry = text;
        }
        // The whole rectangle must lie inside: an entry cut off at the legend's edge counts as
        // outside, just like one that was not found.
        if (!entry || !legend.contains(entry->sceneBoundingRect()))
            outside << series.name;
    }
    return outside;
}

// Adds to the graph fixture the one window that several legend tests need, drawn with its full set
// of series. The tests change the store through conn() and the chosen evaluatee through the
// context before they build a window, since the window reads both while it opens.
class GraphWindowsTest : public graphtest::GraphFixture {
protected:
    // Graph 1 at the size it opens, with every series it offers drawn:
    // fourteen, with every multi-rater.
    std::unique_ptr<frmHHyoukagraph1> graphOfEverySeries()
    {
        // The sheet offers boxes 0 to 9 as it stands; switching on multi-raters 4 to 7 adds boxes
        // 10 to 13, which makes fourteen. This has to happen before the window is built, because
        // the boxes offered are settled at opening.
        conn().execute(QStringLiteral("UPDATE H評価入力可・付加テーブル SET 多面評価４ = 1, 多面評価５ = 1,"
                                      " 多面評価６ = 1, 多面評価７ = 1 WHERE 評価シート = ?"),
                       {kSheet});
        // A size remembered from an earlier window would otherwise decide how large this one
        // opens, and the legend tests depend on the opening size.
        graphs::windowMemory() = {};
        auto window = std::make_unique<frmHHyoukagraph1>();
        window->show();
        for (int box = 0; box < 14; ++box)
            window->seriesBox(box)->setChecked(true);
        window->display();
        return window;
    }
};

// Takes one window through its states in order: choosing, refused for want of a series, drawn,
// exported. The steps cannot be swapped, since drawing locks the choices and a finished export
// disables its own button.
TEST_F(GraphWindowsTest, GraphOneOffersTheSheetsEvaluatorsAndDrawsTheirScores)
{
    frmHHyoukagraph1 window;
    // Supervisors are rated by self, three evaluators and multi-raters 1 to 3.
    for (int box = 0; box < 14; ++box)
        EXPECT_EQ(window.seriesBox(box)->isVisibleTo(&window), box <= 9) << box;
    EXPECT_TRUE(window.kindOption(0)->isChecked());
    EXPECT_TRUE(window.namesOption(1)->isChecked());
    EXPECT_FALSE(window.printButton()->isEnabled());
    EXPECT_FALSE(window.workbookButton()->isVisibleTo(&window));

    // With no box ticked, display() reports the missing choice and leaves the window in its
    // choosing state, so the same window can go on below.
    window.display();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("データを指定してください。"), QStringLiteral("データ未指定"),
                        ui::Icon::Critical);
    EXPECT_FALSE(window.isDrawn());

    // The boxes are ticked in reverse on purpose: the series still come out in box order, the
    // average as series 0 and the multi-rater as series 1.
    window.seriesBox(7)->setChecked(true); // 多面評価１
    window.seriesBox(0)->setChecked(true); // 平均
    window.namesOption(0)->setChecked(true);
    window.display();
    ASSERT_TRUE(window.chartView().isDrawn());
    const graphs::GraphBasis elements = basis(DataKind::Element);
    EXPECT_EQ(drawn(window, 0), graphs::evaluatorAggregate(conn(), elements, graphs::Aggregate::Average));
    // From box 3 on, the rating order is the box number less 2: box 7 is order 05, box 4 is order
    // 02 and box 3 is order 01. Boxes 0 to 2 hold the aggregates instead.
    EXPECT_EQ(drawn(window, 1), graphs::orderScores(conn(), elements, QStringLiteral("05")));
    EXPECT_EQ(legends(window),
              (QStringList{"平均", graphs::orderEvaluatorName(conn(), elements, QStringLiteral("05"))}));
    EXPECT_EQ(window.chartView().radar().spokes.size(), elements.rows.size());
    EXPECT_EQ(*window.chartView().radar().axisMax, 5);
    // Displaying also leaves one row per element in this table, so its row count must match the
    // number of spokes.
    EXPECT_EQ(count("H評価結果グラフ１"), elements.rows.size());
    // Once drawn, the window is locked: the display button and the other data kind are disabled,
    // the series boxes are hidden, and the workbook button appears in their stead.
    EXPECT_FALSE(window.displayButton()->isEnabled());
    EXPECT_TRUE(window.workbookButton()->isVisibleTo(&window));
    EXPECT_FALSE(window.seriesBox(0)->isVisibleTo(&window));
    EXPECT_FALSE(window.kindOption(1)->isEnabled());

    const QString file = workbookPath(evaluatee, QStringLiteral("評価要素【各評価者のデータ】"));
    window.exportWorkbook();
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("処理が完了しました。\r\n")));
    EXPECT_EQ(messages.last().title, QStringLiteral("処理確認"));
    const QMap<QString, QString> cells = testsupport::xlsxCells(file);
    // Row 1 holds the title, row 3 the headings, and the elements start at row 4. Column A names
    // the element and the series follow from B, so series 1 stands in column C and its first value
    // in C4.
    EXPECT_EQ(cells.value("A1"), evaluatee + context::current().evaluation.evaluateeName +
                                     QStringLiteral("【評価した者のデータ】2025年10月1日"));
    EXPECT_EQ(cells.value("A3"), QStringLiteral("評価要素"));
    EXPECT_EQ(cells.value("B3"), QStringLiteral("平均"));
    // The heading keeps the rater's short label although the legend was switched to the
    // evaluator's name by namesOption(0).
    EXPECT_EQ(cells.value("C3"), QStringLiteral("多面１"));
    EXPECT_EQ(cells.value("A4"), elements.rows[0].name);
    EXPECT_DOUBLE_EQ(cells.value("C4").toDouble(), *drawn(window, 1)[0]);
    EXPECT_FALSE(testsupport::xlsxPart(file, QStringLiteral("xl/media/image1.png")).isEmpty());
    // A completed export uses up the button. A declined or failed one leaves it enabled, as later
    // tests check.
    EXPECT_FALSE(window.workbookButton()->isEnabled());
    // A2:B2 are formatted blue and left empty.
    const QString sheet = testsupport::xlsxPart(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Cells without a value are missing from the map that xlsxCells returns, so the formatted but
    // empty cells have to be looked for in the sheet's XML.
    EXPECT_TRUE(sheet.contains(QStringLiteral("r=\"A2\"")) && sheet.contains(QStringLiteral("r=\"B2\"")));
    EXPECT_FALSE(cells.contains("A2"));
    EXPECT_TRUE(testsupport::xlsxPart(file, QStringLiteral("xl/styles.xml")).contains(QStringLiteral("FF0000FF")));
}

// A screen reader meets the drawn chart described by its header, footer and
// scale and, series by series, each element with its value.
TEST_F(GraphWindowsTest, TheDrawnChartIsDescribedSeriesBySeriesToScreenReaders)
{
    frmHHyoukagraph1 window;
    window.seriesBox(0)->setChecked(true); // 平均
    window.seriesBox(4)->setChecked(true); // １次評価
    // Removes the first evaluator's score for the lowest element code, before display() reads the
    // store.
    conn().execute("DELETE FROM H評価入力 WHERE 社員Code = ? AND 評価順位 = '02' AND 評価要素 = "
                   "(SELECT min(評価要素) FROM H評価入力 WHERE 社員Code = ? AND 評価順位 = '02')",
                   {evaluatee, evaluatee});
    window.display();
    ASSERT_TRUE(window.isDrawn());
    const graphs::GraphBasis elements = basis(DataKind::Element);
    // Builds the sentence expected for one series, such as "平均：A 3.50、B なし。": two decimals for a
    // value, and なし where the spoke has none.
    const auto line = [&](const QString& legend, const graphs::Values& values) {
        QStringList points;
        for (int i = 0; i < elements.rows.size(); ++i)
            points << elements.rows[i].name + u' ' +
                          (values[i] ? QString::number(*values[i], 'f', 2) : QStringLiteral("なし"));
        return legend + u'：' + points.join(u'、') + u'。';
    };
    const graphs::Values first = graphs::orderScores(conn(), elements, QStringLiteral("02"));
    // Values(n) is n empty entries. One missing element empties the evaluator's whole series and
    // not just that spoke, so the description below must read なし for each of its elements.
    ASSERT_EQ(first, graphs::Values(elements.rows.size())) << "the first evaluator lacks an element";
    // Qt takes a non-const object here, hence the cast. It also keeps ownership of the interface
    // it returns, so the test must not delete it.
    const QAccessibleInterface* chart =
        QAccessible::queryAccessibleInterface(const_cast<chart::RadarView*>(&window.chartView()));
    EXPECT_EQ(chart->text(QAccessible::Description).split(u'\n'),
              (QStringList{
                  "評価結果グラフ",
                  "★「被評価者：" + context::current().evaluation.evaluateeName + "」を評価した者のデータを表示★",
                  "目盛り 0～5", line("平均", graphs::evaluatorAggregate(conn(), elements, graphs::Aggregate::Average)),
                  line("１次", first)}));
}

// The three graph windows share their caption: screen readers name each by
// what it compares. While the attribute panel covers the header lines, the
// window's description still names the evaluatee.
TEST_F(GraphWindowsTest, EachGraphWindowIsNamedByWhatItComparesAndTellsWhoseItIs)
{
    // The tests that open the attribute panel build the snapshot of the date first, before they
    // construct a window.
    buildSnapshot(evaltest::kSecondDate);
    frmHHyoukagraph1 one;
    frmHHyoukagraph2 two;
    frmHHyoukagraph3 three;
    const std::pair<graphs::GraphWindow*, QString> windows[] = {{&one, "評価結果グラフ 評価した者のデータ"},
                                                                {&two, "評価結果グラフ 同一評価シートの社員との比較"},
                                                                {&three, "評価結果グラフ 今回評価と過去評価との比較"}};
    const QString name = context::current().evaluation.evaluateeName;
    for (const auto& [window, expected] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("評価結果グラフ"));
        // The same interface is kept while the panel opens and closes. Its text is asked for anew
        // at each step, so it has to follow the window's present state.
        const QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(reader->text(QAccessible::Name), expected);
        const QString hidden = reader->text(QAccessible::Description);
        EXPECT_TRUE(hidden.contains(name));
        window->showAttributes();
        EXPECT_TRUE(reader->text(QAccessible::Description).endsWith(QStringLiteral("被評価者：") + name));
        window->hideAttributes();
        // Closing the panel must bring back exactly the earlier description, without the evaluatee
        // line that was added at its end.
        EXPECT_EQ(reader->text(QAccessible::Description), hidden);
    }
}

TEST_F(GraphWindowsTest, GraphOneInGroupsIsScaledAndEmptyOrdersStayEmpty)
{
    frmHHyoukagraph1 window;
    ASSERT_TRUE(window.kindOption(1)->isEnabled());
    window.kindOption(1)->setChecked(true);
    window.seriesBox(1)->setChecked(true);
    window.seriesBox(3)->setChecked(true);
    // Takes away the group scores of order 01, which is box 3, while the other orders keep theirs,
    // so the maximum can still be drawn.
    conn().execute("DELETE FROM H評価入力要素グループ得点 WHERE 社員Code = ? AND 評価順位 = '01'", {evaluatee});
    window.display();
    ASSERT_TRUE(window.chartView().isDrawn());
    const graphs::GraphBasis groups = basis(DataKind::Group);
    EXPECT_EQ(drawn(window, 0), graphs::evaluatorAggregate(conn(), groups, graphs::Aggregate::Maximum));
    // Three empty values, one per group: an order without scores keeps its place and its legend
    // entry in the chart instead of being dropped.
    EXPECT_EQ(drawn(window, 1), graphs::Values(3));
    EXPECT_EQ(window.chartView().radar().spokes, (QStringList{"成績", "能力", "情意"}));
}

TEST_F(GraphWindowsTest, AnEvaluateeWithoutOneSheetIsRefusedAtOpeningAndDisplay)
{
    context::current().evaluation.evaluateeCode = QStringLiteral("999999");
    frmHHyoukagraph1 window;
    EXPECT_EQ(messages.last().title, QStringLiteral("評価シートの確認"));
    // The refusal at opening is already counted here, so display() has to add exactly one more
    // message, even with a series ticked.
    const int shown = messages.count();
    EXPECT_FALSE(window.printButton()->isEnabled());
    window.seriesBox(0)->setChecked(true);
    window.display();
    EXPECT_EQ(messages.count(), shown + 1);
    EXPECT_FALSE(window.isDrawn());
    EXPECT_FALSE(window.workbookButton()->isVisibleTo(&window));
}

// An evaluatee found by his code on another sheet than the one chosen is
// drawn on his own sheet, and the window names that sheet.
TEST_F(GraphWindowsTest, AnEvaluateeOfAnotherSheetIsShownUnderHisOwnSheet)
{
    // Collects the labels whose text ends in 評価シート. A list is returned so that a window showing
    // two sheet names, the chosen one and the evaluatee's own, fails the comparison.
    const auto sheetLabels = [](const QWidget& window) {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (label->text().endsWith(QStringLiteral("評価シート")))
                texts << label->text();
        }
        return texts;
    };
    frmHHyoukagraph1 own;
    EXPECT_EQ(sheetLabels(own), QStringList{QStringLiteral("監督職評価シート")});

    // Any employee rated on the same date under another sheet will do. The assertion on the count
    // keeps the test from running on with an empty result.
    const db::Recordset other = conn().query(
        QStringLiteral(
            "SELECT a.社員Code, s.評価シート名 FROM H評価入力要素グループ得点 AS a INNER JOIN H評価シート名 AS s"
            " ON s.Code = a.評価シート名 WHERE a.基準日 = ? AND a.評価シート名 <> ? LIMIT 1"),
        {db::dates::iso(evaltest::kSecondDate), graphtest::kSheet});
    ASSERT_EQ(other.recordCount(), 1);
    // Only the evaluatee's code is changed; the sheet chosen in the context stays as it was, which
    // is what makes the two disagree.
    context::current().evaluation.evaluateeCode = other.value(0, 0).toString();
    frmHHyoukagraph1 window;
    EXPECT_EQ(sheetLabels(window), QStringList{other.value(0, 1).toString()});
}

TEST_F(GraphWindowsTest, GraphOneWithoutTheSheetsEvaluatorSettingsSaysSoAndOffersTheFirstEvaluator)
{
    conn().execute("DELETE FROM H評価入力可・付加テーブル WHERE 評価シート = ?", {kSheet});
    frmHHyoukagraph1 window;
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価シートの評価者の設定がありません。"),
                        QStringLiteral("評価シートの確認"), ui::Icon::Critical);
    // Without settings there remain the three aggregates, boxes 0 to 2, and box 4, the first
    // evaluator. The message does not stop the window from opening with its usual defaults.
    for (int box = 0; box < 14; ++box)
        EXPECT_EQ(window.seriesBox(box)->isVisibleTo(&window), box <= 2 || box == 4) << box;
    EXPECT_TRUE(window.kindOption(0)->isChecked());
    EXPECT_TRUE(window.namesOption(1)->isChecked());
}

// A graph window with its data kind chosen and, where it has series boxes,
// the first one ticked, displayed.
template <class Window> std::unique_ptr<Window> displayed(DataKind kind)
{
    auto window = std::make_unique<Window>();
    window->kindOption(kind == DataKind::Group ? 1 : 0)->setChecked(true);
    // The branch is decided at compile time, so for graph 3 the call to seriesBox is not compiled
    // at all. A plain if would need graph 3 to have that method.
    if constexpr (!std::is_same_v<Window, frmHHyoukagraph3>)
        window->seriesBox(0)->setChecked(true);
    window->display();
    return window;
}

// A sheet whose scale code is outside "1" to "12" is drawn by element on a
// value axis that follows the values; by group, whose scores need the top of
// the scale, each graph refuses.
TEST_F(GraphWindowsTest, AScaleOutsideTheTableDrawsElementsAndRefusesGroups)
{
    // The std::function type lets the three template instances share one table: each returns a
    // pointer to its own window class, which converts to one to the common base.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<graphs::GraphWindow>(DataKind)>>> graphs{
        {"graph 1", displayed<frmHHyoukagraph1>},
        {"graph 2", displayed<frmHHyoukagraph2>},
        {"graph 3", displayed<frmHHyoukagraph3>}};
    // Besides an empty, a too large and a NULL code, "07" is tried: codes are matched as text, so
    // a leading zero puts it outside the table although its number would be within.
    for (const QVariant& code :
         {QVariant(QString()), QVariant(QStringLiteral("13")), QVariant(QStringLiteral("07")), QVariant()}) {
        conn().execute("UPDATE H評価シート名 SET 評価要素別の評価段階 = ? WHERE Code = ?", {code, kSheet});
        for (const auto& [name, display] : graphs) {
            SCOPED_TRACE(std::string(name) + ", code " +
                         (code.isNull() ? std::string("NULL") : '"' + code.toString().toStdString() + '"'));
            const int shown = messages.count();
            const auto elements = display(DataKind::Element);
            EXPECT_EQ(messages.count(), shown);
            ASSERT_TRUE(elements->isDrawn());
            const chart::RadarSpec& radar = elements->chartView().radar();
            EXPECT_EQ(radar.axisMax, std::nullopt);
            double largest = 0;
            for (const chart::Series& series : radar.series) {
                for (const std::optional<double>& value : series.values)
                    largest = std::max(largest, value.value_or(0));
            }
            // If no series had a value, the largest would stay 0 and the next comparison would
            // prove nothing about following the values.
            EXPECT_GT(largest, 0);
            // With no fixed top, the axis ends at the largest value rounded up: 3.4 gives 4, and
            // 4.0 stays 4.
            EXPECT_EQ(chart::axisTop(radar), std::ceil(largest));

            const auto groups = display(DataKind::Group);
            EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価シートの評価段階が正しくありません。"),
                                QStringLiteral("評価シートの確認"), ui::Icon::Critical);
            EXPECT_FALSE(groups->isDrawn());
        }
    }
}

TEST_F(GraphWindowsTest, GraphTwoComparesWithTheSheetAndPrintsCopiesAndExports)
{
    frmHHyoukagraph2 window;
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [](QLabel* label) { return label->text() == QStringLiteral("データ区分:"); }));
    window.seriesBox(0)->setChecked(true);
    window.seriesBox(2)->setChecked(true);
    window.display();
    ASSERT_TRUE(window.isDrawn());
    const graphs::GraphBasis elements = basis(DataKind::Element);
    // Two boxes are ticked but three series are drawn: the evaluatee's own scores are added last
    // without a box of their own, hence series 2 below.
    EXPECT_EQ(legends(window), (QStringList{"平均", "最小", "被評価者"}));
    EXPECT_EQ(drawn(window, 0), graphs::decidedAggregates(conn(), elements)[0]);
    EXPECT_EQ(drawn(window, 2), graphs::decidedScores(conn(), elements, evaltest::kSecondDate));
    EXPECT_TRUE(window.chartView().radar().footer.text.contains(
        QStringLiteral("」と「同一評価シートの社員」の比較データを表示★")));

    QString printed;
    {
        // The hook receives the document that printChart() would show in a preview. The text must
        // be read inside it, because the temporary folder and its PDF are gone at the end of this
        // block. A failed save leaves `printed` empty, so the expectations after the block fail
        // too.
        QTemporaryDir dir;
        report::ScopedPreviewHook hook([&](const report::Document& document) {
            const QString pdf = dir.filePath("graph.pdf");
            ASSERT_TRUE(report::savePdf(document, pdf));
            printed = testsupport::pdfText(pdf);
        });
        window.printChart();
    }
    EXPECT_TRUE(printed.contains(QStringLiteral("評価結果グラフ")));
    EXPECT_TRUE(printed.contains(elements.rows[0].name));

    window.copyChart();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("クリップボードにコピーしました。"), QStringLiteral("確認"),
                        ui::Icon::Information);
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());

    window.exportWorkbook();
    const QMap<QString, QString> cells =
        testsupport::xlsxCells(workbookPath(evaluatee, QStringLiteral("評価要素【同僚との比較】")));
    // The difference columns come after the series, one for each aggregate drawn: B to D hold the
    // series, E and F the distances from average and minimum.
    EXPECT_EQ(
        (QStringList{cells.value("B3"), cells.value("C3"), cells.value("D3"), cells.value("E3"), cells.value("F3")}),
        (QStringList{"平均", "最小", "被評価者", "点差(平均)", "点差(最小)"}));
    // The colleague comparison colours no cell.
    EXPECT_FALSE(testsupport::xlsxPart(workbookPath(evaluatee, QStringLiteral("評価要素【同僚との比較】")),
                                       QStringLiteral("xl/worksheets/sheet1.xml"))
                     .contains(QStringLiteral("r=\"A2\"")));
    // The difference is the evaluatee's score less the average: 4 against 3.5 gives 0.5. The
    // tolerance allows for values that were written to the file and read back as text.
    EXPECT_NEAR(cells.value("E4").toDouble(), cells.value("D4").toDouble() - cells.value("B4").toDouble(), 1e-9);
}

TEST_F(GraphWindowsTest, GraphThreeComparesWithOneOrTwoPastDates)
{
    frmHHyoukagraph3 window;
    EXPECT_EQ(window.hint(), QStringLiteral("過去評価を指定してグラフ表示ボタンを押してください。"));
    const int past = window.pastDateGrid(0)->model()->rowCount();
    ASSERT_GE(past, 2);
    // The argument is an index, not a number of dates: 1 chooses two past dates and brings up the
    // second grid. Both grids start on the same date, which is why display() reports a duplicate.
    window.chooseCount(1);
    EXPECT_TRUE(window.pastDateGrid(1)->isVisibleTo(&window));
    window.display();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("過去評価の日付が重複しています。"), QStringLiteral("データ重複"),
                        ui::Icon::Critical);

    // The last two rows of the grid are kPastDate and then kFirstDate, the dates the series are
    // checked against below.
    window.choosePastDate(0, past - 2);
    window.choosePastDate(1, past - 1);
    window.display();
    ASSERT_TRUE(window.isDrawn());
    const graphs::GraphBasis elements = basis(DataKind::Element);
    EXPECT_EQ(legends(window), (QStringList{"今回", "過去1", "過去2"}));
    EXPECT_EQ(drawn(window, 1), graphs::decidedScores(conn(), elements, graphtest::kPastDate));
    EXPECT_EQ(drawn(window, 2), graphs::decidedScores(conn(), elements, evaltest::kFirstDate));
    // Makes sure that the past date really has a score for each element; two wholly empty series
    // would also compare as equal.
    EXPECT_FALSE(drawn(window, 1).contains(std::nullopt));
    // The comparison with two past dates fills this table, while the one with a single date,
    // further down, fills H評価結果グラフ３.
    EXPECT_EQ(count("Hgraph3B"), elements.rows.size());
    EXPECT_FALSE(window.countOption(0)->isEnabled());

    window.exportWorkbook();
    const QMap<QString, QString> cells =
        testsupport::xlsxCells(workbookPath(evaluatee, QStringLiteral("評価要素【過去データと比較】")));
    // With three series in B to D, the differences from the first and second past date take E and
    // F.
    EXPECT_EQ(cells.value("F3"), QStringLiteral("点差(過去２)"));

    // One past date.
    frmHHyoukagraph3 single;
    // Nothing is chosen here: the window starts with one past date and a row already selected, and
    // the legend then drops the number after 過去.
    single.display();
    ASSERT_TRUE(single.isDrawn());
    EXPECT_EQ(legends(single), (QStringList{"今回", "過去"}));
    EXPECT_EQ(count("H評価結果グラフ３"), elements.rows.size());
}

// A second export to a workbook of the same name asks before it replaces
// the first, with いいえ the default: いいえ leaves the file and the window as
// they were.
TEST_F(GraphWindowsTest, AnExportAsksBeforeItReplacesAWorkbookOfItsName)
{
    frmHHyoukagraph2 first;
    first.seriesBox(0)->setChecked(true);
    first.display();
    first.exportWorkbook();
    const QString file = workbookPath(evaluatee, QStringLiteral("評価要素【同僚との比較】"));
    ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    const QMap<QString, QString> before = testsupport::xlsxCells(file);

    frmHHyoukagraph2 second;
    // Another aggregate than in the first window, so that the two workbooks differ and the
    // comparisons of their cells can tell whether the file was replaced.
    second.seriesBox(1)->setChecked(true);
    second.display();
    messages.clear();
    // The answer has to be set before the export asks. After いいえ the question must be the sole
    // message, with no completion reported.
    messages.answer({ui::Answer::No});
    second.exportWorkbook();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_LAST_MESSAGE(messages,
                        QStringLiteral("「") + QFileInfo(file).fileName() +
                            QStringLiteral("」は既にあります。\n置き換えますか？"),
                        QStringLiteral("Excel出力"), ui::Icon::Question);
    EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No) << "Enter keeps the file";
    EXPECT_EQ(testsupport::xlsxCells(file), before);
    EXPECT_TRUE(second.workbookButton()->isEnabled());

    messages.answer({ui::Answer::Yes});
    second.exportWorkbook();
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("処理が完了しました。")));
    EXPECT_NE(testsupport::xlsxCells(file), before);
}

// The export names its evaluator folder by the evaluatee's own first
// evaluator, looked up for each export, and stops at a failing step.
TEST_F(GraphWindowsTest, TheExportTakesTheFirstEvaluatorAfreshAndStopsAtAFailure)
{
    frmHHyoukagraph2 window;
    window.seriesBox(0)->setChecked(true);
    window.display();
    // The evaluator is removed after display() and before the export. The folder for an unset
    // evaluator below therefore shows that the export looks the evaluator up itself.
    conn().execute("UPDATE H評価入力 SET 評価者Code = NULL WHERE 社員Code = ? AND 評価順位 = '02'", {evaluatee});
    window.exportWorkbook();
    // The path is spelled out here rather than taken from workbookPath(), which relies on the
    // program's own folder function: date folder, evaluator folder, then evaluatee folder.
    const QString folder = QDir(conn().files().folderPath)
                               .filePath(QStringLiteral("評価結果2025年10月1日/評価者未設定/") + evaluatee +
                                         context::current().evaluation.evaluateeName);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("評価要素【同僚との比較】") + evaluatee +
                                                        context::current().evaluation.evaluateeName + ".xlsx")));
    EXPECT_EQ(messages.last().text,
              QStringLiteral("処理が完了しました。\r\n") + folder + QStringLiteral("の中をご確認ください。"));

    // A file where the date folder should be: the folder cannot be made.
    frmHHyoukagraph2 second;
    second.seriesBox(1)->setChecked(true);
    second.display();
    const QString dateFolder = QDir(conn().files().folderPath).filePath(QStringLiteral("評価結果2025年10月1日"));
    // The first export made this folder, so it has to go before a plain file can take its name.
    // Opening and closing the file for writing is enough to create it.
    QDir(dateFolder).removeRecursively();
    QFile blocker(dateFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const int shown = messages.count();
    second.exportWorkbook();
    EXPECT_EQ(messages.count(), shown + 1);
    EXPECT_LAST_MESSAGE(messages,
                        QStringLiteral("同じ名前のファイルがあるため、フォルダーを作成できません。\n") + dateFolder,
                        QStringLiteral("Excel出力"), ui::Icon::Critical);
    EXPECT_TRUE(second.workbookButton()->isEnabled()) << "no completion: the export can be tried again";
}

// The workbook and its folders hold personal data: owner-only whatever the
// umask, also a date folder an earlier export left readable by others.
TEST_F(GraphWindowsTest, TheExportsFoldersAndWorkbookAreOwnerOnly)
{
    const QString dateFolder = QDir(conn().files().folderPath).filePath(QStringLiteral("評価結果2025年10月1日"));
    ASSERT_TRUE(QDir().mkpath(dateFolder));
    // The mode is set explicitly because the one mkpath gives depends on the umask in force.
    ASSERT_EQ(::chmod(QFile::encodeName(dateFolder).constData(), 0755), 0);
    frmHHyoukagraph2 window;
    window.seriesBox(0)->setChecked(true);
    window.display();
    // Under umask 022 new files and folders come out readable by others unless the export sets
    // their modes itself. The mask belongs to the whole process, so the old one is put back right
    // after the export.
    const mode_t old = ::umask(022);
    window.exportWorkbook();
    ::umask(old);
    ASSERT_TRUE(QFileInfo::exists(workbookPath(evaluatee, QStringLiteral("評価要素【同僚との比較】"))));
    EXPECT_EQ(testsupport::notOwnerOnly(dateFolder), QStringList());
}

// The clerks of a group share the company's folder: each exports graphs of a
// date into the folders another clerk's export made, which stay closed to
// others.
TEST_F(GraphWindowsTest, ClerksOfTheGroupExportIntoTheFoldersAnotherMade)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser acts as two clerks";
    graphs::GraphWorkbookRequest request;
    request.companyFolder = conn().files().folderPath;
    request.referenceDate = evaltest::kSecondDate;
    request.evaluatorCode = QStringLiteral("000001");
    request.evaluatorName = QStringLiteral("評価　一郎");
    request.chart = QImage(8, 8, QImage::Format_RGB32);
    request.chart.fill(Qt::white);
    const testsupport::OrdinaryUser clerk(shell::programFolder());
    ASSERT_TRUE(clerk.acting());
    // 02770 gives owner and group full access and others none. The leading 2 makes new entries
    // take over the folder's group, whichever clerk creates them.
    for (const QString& folder : {shell::programFolder(), shell::dataFolder(), request.companyFolder})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02770), 0);
    QStringList written;
    for (const QString& evaluatee : {QStringLiteral("000002"), QStringLiteral("000003")}) {
        request.evaluateeCode = evaluatee;
        request.evaluateeName = QStringLiteral("被評価　") + evaluatee;
        const bool another = evaluatee == QStringLiteral("000002");
        // Lives for one pass of the loop, so the first workbook is written as the other clerk and
        // the second as the first clerk again. Date and evaluator are the same, so the second
        // export must add its evaluatee folder inside folders it does not own.
        std::optional<testsupport::AnotherClerk> other;
        if (another)
            other.emplace();
        const graphs::Checked<QString> folder = graphs::writeGraphWorkbook(request);
        ASSERT_TRUE(std::holds_alternative<QString>(folder)) << std::get<Refusal>(folder).text.toStdString();
        written << graphs::graphWorkbookPath(request);
    }
    for (const QString& file : written)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // graphFolder() ends in the evaluatee's folder; going up twice, past the evaluator's folder,
    // leads to the date folder. It stays open to the group, while the workbook itself is for its
    // owner alone.
    const QString dateFolder = QFileInfo(QFileInfo(graphs::graphFolder(request)).path()).path();
    EXPECT_EQ(testsupport::fileMode(dateFolder), mode_t(02770));
    EXPECT_EQ(testsupport::fileMode(written.last()), mode_t(0600));
}

TEST_F(GraphWindowsTest, EnterOnAnOptionMovesOnAsTab)
{
    frmHHyoukagraph1 window;
    // A widget has to be visible before it can hold the focus that this test follows.
    window.show();
    window.kindOption(0)->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(window.kindOption(0), &enter);
    EXPECT_NE(QApplication::focusWidget(), window.kindOption(0));
    EXPECT_TRUE(window.kindOption(0)->isChecked());
}

// The pixels of the panel's left, right and bottom edges that stand out from
// its ground: a border drawn there.
int edgeInk(graphs::GraphWindow& window)
{
    // Returns a count that is only good for telling zero from more: corner pixels are counted more
    // than once. Each edge is examined three pixels deep.
    window.showAttributes();
    const QImage panel = window.attributePanel()->grab().toImage();
    const QColor ground = window.attributePanel()->palette().color(QPalette::Window);
    const auto inked = [&](int x, int y) {
        const QColor pixel = panel.pixelColor(x, y);
        // Lightness runs from 0 to 255; a difference of up to 20 is taken as the ground itself, so
        // slight shading does not count as a border.
        return std::abs(pixel.lightness() - ground.lightness()) > 20;
    };
    int ink = 0;
    for (int edge = 0; edge < 3; ++edge) {
        // The sides are read from the middle of the panel downwards, and the top edge is left out
        // altogether.
        for (int y = panel.height() / 2; y < panel.height(); ++y)
            ink += inked(edge, y) + inked(panel.width() - 1 - edge, y);
        for (int x = 0; x < panel.width(); ++x)
            ink += inked(x, panel.height() - 1 - edge);
    }
    return ink;
}

// Graph 1's attribute panel stands without a border; graphs 2 and 3 frame theirs.
TEST_F(GraphWindowsTest, OnlyGraphOnesAttributePanelIsDrawnWithoutABorder)
{
    buildSnapshot(evaltest::kSecondDate);
    frmHHyoukagraph1 one;
    frmHHyoukagraph2 two;
    frmHHyoukagraph3 three;
    EXPECT_EQ(edgeInk(one), 0);
    EXPECT_GT(edgeInk(two), 0);
    EXPECT_GT(edgeInk(three), 0);
}

// The panel's rating word, as long as the company file keeps one (four
// characters, full-width or not), shows whole within the panel: set at the
// right of a one-character box, such a word showed its last two characters
// alone, another word.
TEST_F(GraphWindowsTest, TheAttributePanelShowsARatingWordOfFourCharactersWhole)
{
    buildSnapshot(evaltest::kSecondDate);
    for (const QString& word : {QStringLiteral("優秀良好"), QStringLiteral("ＷＷＷＷ"), QStringLiteral("WWWW")}) {
        SCOPED_TRACE(word.toStdString());
        // The word is written after the snapshot is built and before the window is constructed, so
        // that the panel opened below shows it.
        conn().execute(QStringLiteral("UPDATE IdoChuusyutsuMax2 SET 評語 = ? WHERE 社員Code = ?"), {word, evaluatee});
        frmHHyoukagraph2 window;
        window.show();
        window.showAttributes();
        const QLabel* shown = nullptr;
        for (const QLabel* label : window.attributePanel()->findChildren<QLabel*>()) {
            if (label->text() == word)
                shown = label;
        }
        ASSERT_TRUE(shown);
        // Two things have to hold: the text fits the label's inner width, and the label itself
        // ends within the panel. Either alone could still leave the word cut off.
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(word), shown->contentsRect().width());
        EXPECT_LE(shown->geometry().right(), window.attributePanel()->contentsRect().right());
    }
}

// The size in pixels of the workbook's picture of the chart, as its drawing
// places it (914400 EMU an inch, at 96 pixels an inch).
QSize workbookPicture(const QString& xlsx)
{
    const QString drawing = testsupport::xlsxPart(xlsx, QStringLiteral("xl/drawings/drawing1.xml"));
    const QRegularExpressionMatch ext =
        QRegularExpression(QStringLiteral("<a:ext cx=\"(\\d+)\" cy=\"(\\d+)\"")).match(drawing);
    // 914400 / 96 is 9525 EMU a pixel, so an extent of 5715000 is 600 pixels. Without a match the
    // size is empty, which the caller has to check.
    return ext.hasMatch() ? QSize(int(ext.captured(1).toLongLong() / 9525), int(ext.captured(2).toLongLong() / 9525))
                          : QSize();
}

// Every series graph 1 offers ticked (fourteen, with every multi-rater), the
// workbook's picture has room in its legend for each of them, as the printed
// page has: drawn at the size of the window's chart as it opens, its legend
// lost the last entries.
TEST_F(GraphWindowsTest, TheWorkbooksPictureHoldsTheLegendOfEverySeries)
{
    const auto window = graphOfEverySeries();
    ASSERT_EQ(window->chartView().radar().series.size(), 14);
    window->exportWorkbook();
    const QSize picture = workbookPicture(workbookPath(evaluatee, QStringLiteral("評価要素【各評価者のデータ】")));
    ASSERT_FALSE(picture.isEmpty());

    // The chart as the picture draws it.
    QGraphicsScene scene;
    // The chart is released from its smart pointer because the scene takes ownership with addItem
    // and deletes the chart when it goes out of scope.
    QChart* chart = chart::buildRadar(window->chartView().radar()).release();
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(picture)));
    // A layout is normally carried out when events are next processed. No event loop runs here, so
    // it is forced before the legend is measured.
    chart->layout()->activate();
    EXPECT_EQ(entriesOutsideLegend(*chart, window->chartView().radar()), QStringList())
        << "in a picture of " << picture.width() << "x" << picture.height();
}

TEST_F(GraphWindowsTest, TheWindowsLegendShowsEverySeriesAtTheSizeItOpens)
{
    const auto window = graphOfEverySeries();
    ASSERT_EQ(window->chartView().radar().series.size(), 14);
    // This is the chart the view itself holds, at the size the window gave it, in contrast to the
    // rebuilt one of the picture test.
    QChart* chart = window->chartView().chart();
    chart->layout()->activate();
    EXPECT_EQ(entriesOutsideLegend(*chart, window->chartView().radar()), QStringList())
        << "in a view of " << window->chartView().width() << "x" << window->chartView().height();
}

TEST_F(GraphWindowsTest, ClearingRemembersTheSizeAndTheAttributePanel)
{
    graphs::windowMemory() = {};
    buildSnapshot(evaltest::kSecondDate);
    frmHHyoukagraph2 window;
    // The size is kept in twips including an allowance for the frame, 120 in width and 405 in
    // height, so the inside is 10101 - 120 = 9981 wide. At 96 pixels an inch a pixel is 15 twips,
    // and the tolerance of 30 allows two pixels of rounding.
    EXPECT_NEAR(ui::pixelsToTwips(window.width()), 10101 - 120, 30) << "opens at the first enlarged size";
    window.showAttributes();
    EXPECT_TRUE(window.attributePanel()->isVisibleTo(&window));
    EXPECT_EQ(window.attributeText(0), evaluatee);
    EXPECT_EQ(window.attributeText(1), context::current().evaluation.evaluateeName);
    window.enlarge(1);
    window.clearGraph();
    // Clearing does not build the new window itself: it stores size and panel state in
    // windowMemory() and asks for a reopening, which the test carries out by constructing the next
    // window.
    EXPECT_TRUE(window.reopenRequested());
    EXPECT_NEAR(graphs::windowMemory().widthTwips, 12000, 30);
    EXPECT_NEAR(graphs::windowMemory().heightTwips, 8600, 30);

    frmHHyoukagraph2 reopened;
    EXPECT_TRUE(reopened.attributePanel()->isVisibleTo(&reopened));
    EXPECT_NEAR(ui::pixelsToTwips(reopened.width()), 12000 - 120, 30);

    // Shrunk to its smallest and cleared, it reopens as small as it was.
    reopened.resize(ui::sizeFromTwips(7880 - 120, 5175 - 405));
    reopened.clearGraph();
    frmHHyoukagraph2 small;
    EXPECT_NEAR(ui::pixelsToTwips(small.width()), 7880 - 120, 30);
    EXPECT_NEAR(ui::pixelsToTwips(small.height()), 5175 - 405, 30);
}

} // namespace
