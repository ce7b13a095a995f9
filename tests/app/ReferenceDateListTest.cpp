// The two reference-date lists of the main menu, read back from their PDF.
#include "app/frmMenu000.h"
#include "platform/report/Preview.h"
#include "reports/DataReportHData.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/Pdf.h"

#include <QRegularExpression>

namespace {

using reports::ReferenceDateList;

// Every test starts from an open company whose reference-date table holds exactly four known rows,
// which the row count and the list order expected below depend on.
class ReferenceDateListTest : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        // The order matters: the base fixture is set up first, and the company must be made and
        // opened before its connection is asked for.
        ShellFixture::SetUp();
        makeCompany(QStringLiteral("テスト商事"));
        openCompany(QStringLiteral("テスト商事"));
        db::CompanyConnection& conn = shell::companyConnection();
        // Emptied first, so that the four rows below are the only ones whatever a new company
        // starts with.
        conn.execute(QStringLiteral("DELETE FROM Hデータ取込年月日集計"));
        // Entered out of order, across months 9 and 10 and a year's end.
        const QStringList dates = {QStringLiteral("2024-10-01"), QStringLiteral("2024-09-30"),
                                   QStringLiteral("2025-01-05"), QStringLiteral("2024-09-02")};
        // One date fills all three date columns of its row, so the order of the rows shows in
        // whichever column is read.
        for (const QString& date : dates)
            conn.execute(
                QStringLiteral("INSERT INTO Hデータ取込年月日集計 (基準日, 年齢算出年月日, 勤続年数算出年月日, "
                               "評価の内容, 評価種別Code, 区分) VALUES (?, ?, ?, ?, '01', '1')"),
                {date, date, date, QStringLiteral("定期評価")});
    }

    // Builds the list without the menu, saves it as a PDF in the program folder and returns the
    // text read back from that file. A failed save is reported with its error, but the test goes
    // on.
    QString pdfOf(ReferenceDateList list)
    {
        const report::Document document = reports::referenceDateListDocument(
            shell::companyConnection(), list, shell::panelText(shell::Panel::CompanyNamePanel));
        const QString path = programFolder() + QStringLiteral("/list.pdf");
        QString error;
        EXPECT_TRUE(report::savePdf(document, path, &error)) << error.toStdString();
        return testsupport::pdfText(path);
    }
};

TEST_F(ReferenceDateListTest, RowsComeInDateOrderAcrossMonths)
{
    const QString text = pdfOf(ReferenceDateList::InputAdjustCombine);
    // Sorted by their printed text, 2024年10月1日 would come before 2024年9月2日, since "1" sorts before
    // "9"; the stored 2024-09-02 and 2024-10-01 sort correctly.
    const QStringList expected = {QStringLiteral("2024年9月2日"), QStringLiteral("2024年9月30日"),
                                  QStringLiteral("2024年10月1日"), QStringLiteral("2025年1月5日")};
    // Starts below every valid index, so a first date found at 0 would still count as later.
    qsizetype previous = -1;
    for (const QString& date : expected) {
        const qsizetype at = text.indexOf(date);
        // Stops the test on a missing date, whose index of -1 would otherwise become the position
        // the next date is compared with.
        ASSERT_GE(at, 0) << date.toStdString() << " in\n" << text.toStdString();
        EXPECT_GT(at, previous) << date.toStdString();
        previous = at;
    }
    // pdftotext gives the middle dot as U+2027 and drops the blanks around
    // the page number.
    for (const char* heading : {"《集計", "調整》人事データ取込年月日", "株式会社テスト商事", "基準日",
                                "年齢算出年月日", "勤続年数算出年月日", "評価の内容", "定期評価"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading << " in\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("-\\s*1\\s*-"))));
}

TEST_F(ReferenceDateListTest, TheDesignListHasNoHeadingOverItsFourthColumn)
{
    const QString text = pdfOf(ReferenceDateList::Design);
    EXPECT_TRUE(text.contains(QStringLiteral("《評価設計》人事データ取込年月日"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("勤続年数算出年月日")));
    // A text that could not be read would pass this check too; the two headings found above show
    // that the page was read.
    EXPECT_FALSE(text.contains(QStringLiteral("評価の内容")));
}

TEST_F(ReferenceDateListTest, TheMenuShowsTheListInAPreview)
{
    QString shownTitle;
    // Stays -1 if no preview is opened, which tells that case from an empty list with 0 rows.
    int rows = -1;
    // Declared after the variables it captures by reference, so it is gone before they are.
    report::ScopedPreviewHook hook([&](const report::Document& document) {
        shownTitle = document.title();
        rows = document.rows().recordCount();
    });
    frmMenu000 menu;
    menu.printList(ReferenceDateList::InputAdjustCombine);
    EXPECT_EQ(shownTitle, QStringLiteral("集計・調整 人事データ取込年月日"));
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(messages.empty());
}

// A row without a date (typed in by hand) is listed last, its date empty,
// where the list failed on it with 「Null の使い方が不正です。」.
TEST_F(ReferenceDateListTest, ARowWithoutADateIsListedLast)
{
    shell::companyConnection().execute(
        QStringLiteral("INSERT INTO Hデータ取込年月日集計 (基準日, 評価の内容, 評価種別Code, 区分)"
                       " VALUES (NULL, '日付なし', '01', '1')"));
    // Collected in the order of the document's rows, as content, a blank and the date.
    QStringList listed;
    report::ScopedPreviewHook hook([&](const report::Document& document) {
        const auto& rows = document.rows();
        for (int row = 0; row < rows.recordCount(); ++row)
            listed << rows.value(row, QStringLiteral("評価の内容")).toString() + u' ' +
                          rows.value(row, QStringLiteral("基準日")).toString();
    });
    frmMenu000 menu;
    menu.printList(ReferenceDateList::InputAdjustCombine);
    // The rows hold the dates as stored, not in the printed 2024年9月2日 form, and a null date turns
    // into an empty string, hence the trailing blank of the last entry. The outer parentheses keep
    // the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(listed, (QStringList{"定期評価 2024-09-02", "定期評価 2024-09-30", "定期評価 2024-10-01",
                                   "定期評価 2025-01-05", "日付なし "}));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
}

// Goes through three states of the company table, each made from the one before: a name, an empty
// name and no row at all. The last two both fall back to the folder passed in.
TEST_F(ReferenceDateListTest, TheStatusShowsTheCompanyNameOrElseTheFolder)
{
    db::CompanyConnection& conn = shell::companyConnection();
    EXPECT_EQ(companyNameForStatus(conn, QStringLiteral("フォルダ")), QStringLiteral("株式会社テスト商事"));
    conn.execute(QStringLiteral("UPDATE 会社テーブル SET 会社名 = ''"));
    EXPECT_EQ(companyNameForStatus(conn, QStringLiteral("フォルダ")), QStringLiteral("フォルダ"));
    conn.execute(QStringLiteral("DELETE FROM 会社テーブル"));
    EXPECT_EQ(companyNameForStatus(conn, QStringLiteral("フォルダ")), QStringLiteral("フォルダ"));
}

} // namespace
