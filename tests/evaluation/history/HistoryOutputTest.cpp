// The outputs of a time-series run: the list and the rating-scale check as
// PDF text and as a screen reader reads their pages, and the workbook's cells.
#include "evaluation/history/HistoryReports.h"
#include "evaluation/history/HistoryWorkbook.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "tests/evaluation/history/HistoryFixture.h"
#include "tests/support/Pdf.h"
#include "tests/support/Xlsx.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using namespace history;
using namespace historytest;
using testsupport::excelSerial;

class HistoryOutputTest : public HistoryFixture {
protected:
    // The list built as a run builds it, as PDF text.
    QString pdfOf(const reports::ListDefinition& list)
    {
        const std::optional<report::Document> document = reports::buildList(conn(), list);
        if (!document) {
            ADD_FAILURE() << "no report";
            return {};
        }
        const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
        QString error;
        EXPECT_TRUE(report::savePdf(*document, path, &error)) << error.toStdString();
        return testsupport::pdfText(path);
    }

    // True when the cell holds text (a shared string), false for a number or date.
    static bool isText(const QString& xlsx, const QString& ref)
    {
        const QString sheet = testsupport::xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"));
        return QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]*t=\"s\"").arg(ref)).match(sheet).hasMatch();
    }

    QTemporaryDir m_dir;
};

TEST_F(HistoryOutputTest, TheListPrintsTheRunsRowsUnderItsConditions)
{
    const QString text = pdfOf(timeSeriesList(prepared(gradeRun())));
    for (const char* expected : {"時系列評価結果", "基準日【現在】：2025/04/01", "点数表示：得点計", "等級：3",
                                 "【指定した各基準日における評価点＆評語】", "現等級初任日", "2023/04/01", "2024/10/01",
                                 "000001", "一郎", "2020/04/01", "80.00", "評価なし", "1,234.50", "平均点"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("該当者はいません。")));
    EXPECT_FALSE(text.contains(QStringLiteral("上田"))) << "grade 2 is not listed";
}

// A rating word as long as the company file keeps one (four characters,
// full-width or not) prints whole beside its score, on either line of a row
// and from a combined date too, and the scores beside them still print whole.
TEST_F(HistoryOutputTest, ARatingWordOfFourCharactersPrintsWholeBesideItsScore)
{
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = '優秀良好'"
                                  " WHERE 社員Code = '000001' AND 基準日 = ?"),
                   {kD1});
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = 'ＷＷＷＷ'"
                                  " WHERE 社員Code = '000001' AND 基準日 = ?"),
                   {kD4});
    conn().execute(QStringLiteral("UPDATE H評価シート対応社員 SET 結合評語 = 'WWWW' WHERE 社員Code = '000001'"));
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = 'ｽｺﾞｲ' WHERE 社員Code = '000005'"));
    const QString text = pdfOf(timeSeriesList(prepared(gradeRun())));
    for (const char* whole : {"優秀良好", "ＷＷＷＷ", "WWWW", "ｽｺﾞｲ", "1,234.50", "評価なし"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(whole))) << whole << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("…"))) << text.toStdString();
}

TEST_F(HistoryOutputTest, TheCheckPrintsTypesAndVerdicts)
{
    Conditions c = gradeRun();
    c.selection = Selection::Position;
    c.positionCode = QStringLiteral("01");
    c.positionName = QStringLiteral("一般");
    const QString text = pdfOf(scaleCheckList(prepared(c)));
    for (const char* expected : {"評価段階チェック", "役職：一般", "【指定した各基準日における合計の評価段階】",
                                 "現役職初任日", "判定", "段階）", "評価なし", "×", "○"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// A screen reader reads each employee of either list as the two lines the
// employee is printed on, the code and name (which stand between them) first
// on the upper one, and the heading over them likewise: read on a line of
// their own after the upper line, the scores came before whose they were.
TEST_F(HistoryOutputTest, APagesTextReadsEachEmployeeFromTheCodeAndName)
{
    const struct {
        const char* what;
        reports::ListDefinition list;
        QStringList heard;
    } cases[] = {
        {"time series",
         timeSeriesList(prepared(gradeRun())),
         {QStringLiteral("Code 氏名 現等級初任日 2023/04/01 2023/10/01"),
          QStringLiteral("滞留年 2024/04/01 2024/10/01 平均点"),
          QStringLiteral("000001 青木 一郎 2020/04/01 80.00 B 75.00"), QStringLiteral("5 70.00 C 空欄 90.00 A 80.00")}},
        {"scale check",
         scaleCheckList(prepared(gradeRun())),
         {QStringLiteral("Code 氏名 現等級初任日 2023/04/01 2023/10/01"),
          QStringLiteral("滞留年 2024/04/01 2024/10/01 判定"),
          QStringLiteral("000001 青木 一郎 2020/04/01 A～E（5段階） A～E（5段階）"),
          QStringLiteral("5 A～E（5段階） S～D（5段階） 判定 ×")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<report::Document> document = reports::buildList(conn(), c.list);
        ASSERT_TRUE(document);
        const QStringList lines = report::Pages(*document).lines(0);
        const qsizetype heading = lines.indexOf(c.heard.front());
        ASSERT_GE(heading, 0) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.mid(heading, c.heard.size()), c.heard);
    }
}

TEST_F(HistoryOutputTest, AnEmptyRunSaysSoUnderTheTitle)
{
    Conditions c = gradeRun();
    c.grade = QStringLiteral("9");
    const QString text = pdfOf(timeSeriesList(prepared(c)));
    EXPECT_TRUE(text.contains(QStringLiteral("該当者はいません。")));
}

TEST_F(HistoryOutputTest, TheWorkbookKeepsEachKindOfValue)
{
    const history::Run run = prepared(gradeRun());
    fillTimeSeries(conn(), run);
    const QString path = m_dir.filePath(QStringLiteral("時系列.xlsx"));
    QString error;
    ASSERT_TRUE(writeTimeSeriesWorkbook(conn(), run, path, &error)) << error.toStdString();
    const QMap<QString, QString> cells = testsupport::xlsxCells(path);
    EXPECT_EQ(cells.value("A1"), "時系列評価結果");
    EXPECT_EQ(cells.value("A2"), "基準日【現在】：2025年4月1日／点数表示：得点計／等級：3");
    EXPECT_EQ(cells.value("E3"), excelSerial(kD1));
    EXPECT_EQ(cells.value("K3"), excelSerial(kD3));
    EXPECT_FALSE(cells.contains("I3")) << "an empty slot keeps its place, blank";
    EXPECT_FALSE(cells.contains("I4"));
    EXPECT_EQ(cells.value("C4"), "現等級初任日");
    EXPECT_EQ(cells.value("O4"), "評価点");
    EXPECT_EQ(cells.value("P4"), "評語");
    EXPECT_EQ(cells.value("Q4"), "平均点");

    // Rows 5 to 8: 000001, 000002, 000004, 000005.
    EXPECT_EQ(cells.value("A5"), "000001");
    EXPECT_TRUE(isText(path, "A5")) << "codes keep their zeros as text";
    EXPECT_EQ(cells.value("C5"), excelSerial(QDate(2020, 4, 1)));
    EXPECT_EQ(cells.value("D5"), "5");
    EXPECT_EQ(cells.value("E5"), "80");
    EXPECT_FALSE(isText(path, "E5"));
    EXPECT_EQ(cells.value("F5"), "B");
    EXPECT_EQ(cells.value("Q5"), "80");
    EXPECT_EQ(cells.value("K6"), "評価なし");
    EXPECT_TRUE(isText(path, "K6"));
    EXPECT_EQ(cells.value("Q6"), "0");
    EXPECT_EQ(cells.value("E8"), "1234.5");
    EXPECT_FALSE(cells.contains("A9"));
}

TEST_F(HistoryOutputTest, AWorkbookThatCannotBeWrittenSaysWhy)
{
    const history::Run run = prepared(gradeRun());
    fillTimeSeries(conn(), run);
    QString error;
    EXPECT_FALSE(writeTimeSeriesWorkbook(conn(), run, m_dir.filePath(QStringLiteral("ない/時系列.xlsx")), &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
