// The sample company's history: results at dates of both kinds, employees
// whose rating scale changed and employees who changed grade, so that every
// column of the time series and both verdicts of the check show.
#include "tests/common/ShellFixture.h"
#include "evaluation/history/HistoryStore.h"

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

    // Every grade's rows of a run, one statement per grade, gathered.
    static QStringList allGrades(const std::function<void(const history::Run&)>& fill, ScoreMode mode)
    {
        QStringList values;
        for (int grade = 1; grade <= 20; ++grade) {
            Conditions c;
            c.currentDate = kCurrent;
            c.dates = {QDate(2023, 10, 1), QDate(2024, 4, 1), QDate(2024, 10, 1), QDate(2025, 4, 1),
                       QDate(2025, 10, 1), QDate(2025, 12, 1)};
            c.grade = QString::number(grade);
            c.mode = mode;
            c.sheetCode = QStringLiteral("1");
            c.elementCode = QStringLiteral("1");
            auto run = prepareRun(conn(), c);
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
    EXPECT_GT(conn().scalar("SELECT COUNT(*) FROM H評価シート対応社員 WHERE 基準日 = '2025-12-01'"
                            " AND 結合得点 IS NOT NULL AND 結合評語 IS NOT NULL").toInt(), 0);
    // Employees who changed grade.
    EXPECT_GT(conn().scalar("SELECT COUNT(*) FROM (SELECT 社員Code FROM 異動テーブル"
                            " GROUP BY 社員Code HAVING COUNT(DISTINCT 等級) > 1)").toInt(), 0);

    const auto timeSeries = [](const history::Run& run) { fillTimeSeries(conn(), run); };
    const QStringList totals = allGrades(timeSeries, ScoreMode::Total);
    EXPECT_TRUE(totals.contains(QStringLiteral("A")));
    // Element "1" of sheet 1: the general staff rated on the retired sheet, and
    // everyone on another sheet, read "評価なし".
    EXPECT_TRUE(allGrades(timeSeries, ScoreMode::Element).contains(QStringLiteral("評価なし")));

    for (ScoreMode mode : {ScoreMode::Total, ScoreMode::Element}) {
        const QStringList checks = allGrades([](const history::Run& run) { fillScaleCheck(conn(), run); }, mode);
        EXPECT_TRUE(checks.contains(QStringLiteral("×"))) << int(mode);
        EXPECT_TRUE(checks.contains(QStringLiteral("○"))) << int(mode);
    }
}

} // namespace
