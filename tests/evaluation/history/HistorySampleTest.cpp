// The sample company's history: results at dates of both kinds, employees
// whose rating scale changed and employees who changed grade, so that every
// column of the time series and both verdicts of the check show.
#include "evaluation/history/HistoryReports.h"
#include "evaluation/history/HistoryStore.h"
#include "evaluation/history/HistoryWorkbook.h"
#include "platform/report/Preview.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/Pdf.h"
#include "tests/support/Xlsx.h"

#include <QTemporaryDir>

namespace {

using namespace history;

const QDate kCurrent(2026, 4, 1);

class HistorySampleTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        sample::Options options;
        options.employees = 60;
        options.withWage = false;
        options.withBonus = false;
        options.withHistory = true;
        sample::makeCompany(shell::dataFolder(), QStringLiteral("履歴見本"), options);
        openCompany(QStringLiteral("履歴見本"));
    }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }

    static QString cells(const QString& sql) { return conn().scalar(sql).toString(); }

    // A run over one grade at the sample's six dates (slot 5 a combined date).
    static Conditions gradeRun(int grade, ScoreMode mode)
    {
        Conditions c;
        c.currentDate = kCurrent;
        c.dates = {QDate(2023, 10, 1), QDate(2024, 4, 1),  QDate(2024, 10, 1),
                   QDate(2025, 4, 1),  QDate(2025, 10, 1), QDate(2025, 12, 1)};
        c.grade = QString::number(grade);
        c.mode = mode;
        c.sheetCode = QStringLiteral("1");
        c.elementCode = QStringLiteral("1");
        return c;
    }

    // Every grade's rows of a run, one statement per grade, gathered.
    static QStringList allGrades(const std::function<void(const history::Run&)>& fill, ScoreMode mode)
    {
        QStringList values;
        for (int grade = 1; grade <= 20; ++grade) {
            auto run = prepareRun(conn(), gradeRun(grade, mode));
            if (!std::holds_alternative<history::Run>(run)) {
                ADD_FAILURE() << std::get<RunRefusal>(run).refusal.text.toStdString();
                return values;
            }
            fill(std::get<history::Run>(run));
            db::Recordset rows = historyRows(conn());
            for (int r = 0; r < rows.recordCount(); ++r) {
                for (int col = 3; col < rows.fieldCount(); ++col)
                    values << rows.value(r, col).toString();
            }
        }
        return values;
    }
};

TEST_F(HistorySampleTest, TheHistoryShowsEveryKindOfCell)
{
    EXPECT_EQ(conn().scalar("SELECT COUNT(DISTINCT 区分) FROM Hデータ取込年月日集計").toInt(), 2);
    EXPECT_GT(conn()
                  .scalar("SELECT COUNT(*) FROM H評価シート対応社員 WHERE 基準日 = '2025-12-01'"
                          " AND 結合得点 IS NOT NULL AND 結合評語 IS NOT NULL")
                  .toInt(),
              0);
    // Employees who changed grade.
    EXPECT_GT(conn()
                  .scalar("SELECT COUNT(*) FROM (SELECT 社員Code FROM 異動テーブル"
                          " GROUP BY 社員Code HAVING COUNT(DISTINCT 等級) > 1)")
                  .toInt(),
              0);

    const auto timeSeries = [](const history::Run& run) { fillTimeSeries(conn(), run); };
    const QStringList totals = allGrades(timeSeries, ScoreMode::Total);
    EXPECT_TRUE(totals.contains(QStringLiteral("A")));
    // Element "1" of sheet 1: read on the retired sheet too, whose element of
    // that code is the same; everyone on another sheet reads "評価なし".
    EXPECT_TRUE(allGrades(timeSeries, ScoreMode::Element).contains(QStringLiteral("評価なし")));

    const auto scaleCheck = [](const history::Run& run) { fillScaleCheck(conn(), run); };
    const QStringList totalChecks = allGrades(scaleCheck, ScoreMode::Total);
    EXPECT_TRUE(totalChecks.contains(QStringLiteral("×")));
    EXPECT_TRUE(totalChecks.contains(QStringLiteral("○")));
    // The general staff rated on the retired sheet, whose element scale has
    // six steps, changed scale when the current sheet came in.
    const QStringList elementChecks = allGrades(scaleCheck, ScoreMode::Element);
    EXPECT_TRUE(elementChecks.contains(QStringLiteral("○")));
    EXPECT_TRUE(elementChecks.contains(QStringLiteral("×")));
}

TEST_F(HistorySampleTest, TheOutputsShowTheDecidedResults)
{
    const auto prepared = prepareRun(conn(), gradeRun(3, ScoreMode::Total));
    ASSERT_TRUE(std::holds_alternative<history::Run>(prepared));
    const history::Run& run = std::get<history::Run>(prepared);
    fillTimeSeries(conn(), run);
    // An employee with a decided total at 2024-04-01 (slot 1) and a combined
    // score at 2025-12-01 (slot 5), read straight from the result tables.
    const QString code =
        cells("SELECT h.社員Code FROM HHyou13 AS h"
              " INNER JOIN H評価入力計得点＿決定 AS d ON d.社員Code = h.社員Code AND d.基準日 = '2024-04-01'"
              " INNER JOIN H評価シート対応社員 AS a ON a.社員Code = h.社員Code AND a.基準日 = '2025-12-01'"
              " WHERE h.現等級初任日 <= '2024-04-01' ORDER BY h.社員Code LIMIT 1");
    ASSERT_FALSE(code.isEmpty());
    const double decided = conn()
                               .scalar("SELECT 調整後得点 FROM H評価入力計得点＿決定 WHERE 社員Code = ?"
                                       " AND 基準日 = '2024-04-01'",
                                       {code})
                               .toDouble();
    const double combined = conn()
                                .scalar("SELECT 結合得点 FROM H評価シート対応社員 WHERE 社員Code = ?"
                                        " AND 基準日 = '2025-12-01'",
                                        {code})
                                .toDouble();
    const QString average = conn().scalar("SELECT 平均点 FROM HHyou13 WHERE 社員Code = ?", {code}).toString();

    QTemporaryDir dir;
    const auto pdfOf = [&](const reports::ListDefinition& list) {
        const std::optional<report::Document> document = reports::buildList(conn(), list);
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        EXPECT_TRUE(document && report::savePdf(*document, path, nullptr));
        return testsupport::pdfText(path);
    };
    const QString list = pdfOf(timeSeriesList(run));
    for (const QString& expected : {code, QString::number(decided, 'f', 2), QString::number(combined, 'f', 2), average})
        EXPECT_TRUE(list.contains(expected)) << expected.toStdString();

    const QString check = pdfOf(scaleCheckList(run));
    const QString verdict = conn().scalar("SELECT 平均点 FROM HHyou13 WHERE 社員Code = ?", {code}).toString();
    EXPECT_TRUE(verdict == QStringLiteral("○") || verdict == QStringLiteral("×")) << verdict.toStdString();
    EXPECT_TRUE(check.contains(QStringLiteral("評価段階チェック")) && check.contains(verdict));

    fillTimeSeries(conn(), run);
    const QString book = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(writeTimeSeriesWorkbook(conn(), run, book, nullptr));
    const QMap<QString, QString> sheet = testsupport::xlsxCells(book);
    db::Recordset rows = historyRows(conn());
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString row = QString::number(5 + r);
        EXPECT_EQ(sheet.value(u'A' + row), rows.value(r, 1).toString());
        if (rows.value(r, 1).toString() != code)
            continue;
        EXPECT_DOUBLE_EQ(sheet.value(u'G' + row).toDouble(), decided);
        EXPECT_DOUBLE_EQ(sheet.value(u'O' + row).toDouble(), combined);
    }
}

// As a spreadsheet shows the workbook: the date column, the dates over the
// slots and the scores are as wide as their widest value in its format, and
// the names, which the first date beside them would cut off, read whole.
TEST_F(HistorySampleTest, TheWorkbookShowsEveryDateAndScoreWhole)
{
    const auto prepared = prepareRun(conn(), gradeRun(3, ScoreMode::Total));
    ASSERT_TRUE(std::holds_alternative<history::Run>(prepared));
    fillTimeSeries(conn(), std::get<history::Run>(prepared));
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(writeTimeSeriesWorkbook(conn(), std::get<history::Run>(prepared), book, nullptr));

    const QMap<int, QString> widest = testsupport::xlsxWidestShownNumbers(book);
    for (const int dateColumn : {2, 4, 6, 8, 10, 12, 14})
        EXPECT_TRUE(widest.value(dateColumn).endsWith(u'日')) << dateColumn;
    EXPECT_TRUE(widest.value(16).contains(u'.')) << "the average, a score";
    EXPECT_TRUE(testsupport::xlsxWidestCutTexts(book).contains(1)) << "the names";
    testsupport::expectColumnsFitTheirValues(book);
}

} // namespace
