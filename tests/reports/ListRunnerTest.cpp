/*
 * These tests run a small report list end to end against a real table in a freshly made company,
 * and check what reaches the preview, the message box and the table. The fixture leaves one old
 * row in the table, so a test can tell whether a run emptied it, kept it or rolled back to it.
 * Each test takes the definition from `list` and, where needed, swaps its fill step or its choice
 * for empty lists before passing it on. The last test builds the document directly, without a
 * preview.
 */
#include "reports/ListRunner.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/PreviewCapture.h"

#include <QApplication>

namespace {

using reports::Filled;
using reports::ListOutcome;

// The item names here are the ones `list` binds to: Text1 and Text2 take the columns, Label1 and
// Label2 their headings. Renaming one means changing both places.
report::Layout testLayout()
{
    using namespace report;
    Layout layout;
    layout.name = QStringLiteral("TestList");
    Section& header = layout.section(SectionKind::ReportHeader);
    header.height = 900;
    header.add(label(QStringLiteral("Label4"), 0, 0, 5000, 400));
    header.add(label(QStringLiteral("Label6"), 0, 450, 5000, 240));
    // Starts hidden, so its text can appear in a preview only if the run turns it visible for an
    // empty list.
    header.add(
        label(QStringLiteral("Label9"), 0, 700, 3000, 240, QStringLiteral("該当者はいません。")).setVisible(false));
    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 300;
    pageHeader.add(label(QStringLiteral("Label1"), 0, 0, 1500, 240));
    pageHeader.add(label(QStringLiteral("Label2"), 2000, 0, 1500, 240));
    Section& detail = layout.section(SectionKind::Detail);
    detail.height = 270;
    detail.add(field(QStringLiteral("Text1"), 0, 0, 1500, 240));
    detail.add(field(QStringLiteral("Text2"), 2000, 0, 1500, 240));
    return layout;
}

class ListRunnerTest : public shelltest::ShellFixture {
protected:
    // The company must be made and opened before `conn()` is used to create the table. The row
    // inserted here stands for what an earlier run left.
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCompany(QStringLiteral("一覧テスト"), false);
        openCompany(QStringLiteral("一覧テスト"));
        conn().execute("CREATE TABLE T一覧 (ID INTEGER PRIMARY KEY, 氏名 TEXT, 点数 REAL)");
        conn().execute("INSERT INTO T一覧 (氏名, 点数) VALUES ('前回の行', 1)");
    }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }

    int rowsOf(const QString& table) { return conn().scalar("SELECT COUNT(*) FROM " + table).toInt(); }

    // A list over T一覧 whose fill writes `names`.
    static reports::ListDefinition list(const QStringList& names)
    {
        reports::ListDefinition list;
        list.tables = {"T一覧"};
        list.fill = [names](db::CompanyConnection& c) {
            // Scores grow by 10.5 a row, so two names give 10.5 and 21, which the format "0.00"
            // prints as 10.50 and 21.00.
            for (int i = 0; i < names.size(); ++i)
                c.execute("INSERT INTO T一覧 (氏名, 点数) VALUES (?, ?)", {names[i], 10.5 * (i + 1)});
            return Filled::Rows;
        };
        list.query = QStringLiteral("select * from T一覧 Order by ID");
        list.layout = testLayout;
        list.heading = {.title = QStringLiteral("チェック一覧"), .subtitle = QStringLiteral("◆営業部◆")};
        // The second heading, 得点, differs from its column, 点数, so finding it in the preview shows
        // that the heading text was used.
        list.columns = {{"Text1", "Label1", "氏名", "氏名"}, {"Text2", "Label2", "得点", "点数", "0.00"}};
        list.noDataLabel = QStringLiteral("Label9");
        return list;
    }

    // Runs the list as its button does; the preview is caught in `previews`.
    ListOutcome run(const reports::ListDefinition& definition) { return reports::runList(nullptr, conn(), definition); }

    testsupport::PreviewCapture previews;
};

TEST_F(ListRunnerTest, ARunReplacesTheLastRunsRowsAndShowsHeadingColumnsAndFormats)
{
    EXPECT_EQ(run(list({"山田太郎", "佐藤花子"})), ListOutcome::Shown);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_FALSE(previews.busyDuringLastPreview());
    const QString shown = previews.lastText();
    // Had the old row stayed, the count would be 3.
    EXPECT_EQ(rowsOf("T一覧"), 2); // the standing table keeps this run's rows
    for (const char* text : {"チェック一覧", "◆営業部◆", "氏名", "得点", "山田太郎", "10.50", "21.00"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text << "\n" << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("前回の行")));
    EXPECT_FALSE(shown.contains(QStringLiteral("該当者はいません。")));
    EXPECT_TRUE(messages.empty());
    // Qt keeps override cursors on a stack, so null means that each one set during the run was
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ListRunnerTest, AFailingFillRollsBackTheEmptyingAndShowsTheErrorWithoutAReport)
{
    reports::ListDefinition failing = list({"山田太郎"});
    // Copied out first, because the new lambda replaces `failing.fill` and still has to call the
    // old step.
    const reports::FillStep fill = failing.fill;
    failing.fill = [fill](db::CompanyConnection& c) {
        // The good insert runs before the bad one, so the rollback has to undo a written row as
        // well as the emptying.
        fill(c);
        c.execute("INSERT INTO 無い表 (x) VALUES (1)");
        return Filled::Rows;
    };
    EXPECT_EQ(run(failing), ListOutcome::Failed);
    EXPECT_TRUE(previews.empty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("無い表"))) << messages.last().text.toStdString();
    EXPECT_TRUE(messages.last().title.isEmpty());
    EXPECT_EQ(conn().scalar("SELECT 氏名 FROM T一覧").toString(), QStringLiteral("前回の行"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(ListRunnerTest, NothingToListShowsTheNoDataMessageOrLabelAsTheListAsks)
{
    struct Case {
        const char* name;
        Filled filled;
        reports::WhenEmpty whenEmpty;
        ListOutcome outcome;
    };
    // The first case asks for the report and still expects the message: a fill that answers
    // `Nothing` outranks `whenEmpty`, which decides only when the fill answers `Rows` but wrote
    // none.
    const Case cases[] = {
        {"fill finds nothing", Filled::Nothing, reports::WhenEmpty::ShowReport, ListOutcome::NoData},
        {"empty rows, message", Filled::Rows, reports::WhenEmpty::NoDataMessage, ListOutcome::NoData},
        {"empty rows, label", Filled::Rows, reports::WhenEmpty::ShowReport, ListOutcome::Shown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Previews add up over the loop, so each case compares with the count before its own run.
        const qsizetype shownBefore = previews.count();
        reports::ListDefinition empty = list({});
        empty.fill = [filled = c.filled](db::CompanyConnection&) { return filled; };
        empty.whenEmpty = c.whenEmpty;
        EXPECT_EQ(run(empty), c.outcome);
        // Holds for the `NoData` outcomes too: unlike a failed fill, finding nothing keeps the
        // table emptied.
        EXPECT_EQ(rowsOf("T一覧"), 0);
        if (c.outcome == ListOutcome::NoData) {
            EXPECT_EQ(previews.count(), shownBefore);
            EXPECT_LAST_MESSAGE(messages, reports::kNoDataText, reports::kNoDataTitle, ui::Icon::Information);
        } else {
            EXPECT_EQ(previews.count(), shownBefore + 1);
            EXPECT_TRUE(messages.empty());
            EXPECT_TRUE(previews.lastText().contains(QStringLiteral("該当者はいません。")))
                << previews.lastText().toStdString();
        }
    }
}

TEST_F(ListRunnerTest, BuildListGivesTheDocumentWithoutWidgets)
{
    std::optional<report::Document> document = reports::buildList(conn(), list({"山田太郎"}));
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->title(), QStringLiteral("チェック一覧"));
    EXPECT_EQ(document->rows().recordCount(), 1);
    // Row 0 holds 10.5 * 1, already formatted as the list's column asks.
    EXPECT_EQ(document->fieldText(document->layout().item(QStringLiteral("Text2")), 0), QStringLiteral("10.50"));
    EXPECT_FALSE(document->layout().item(QStringLiteral("Label9")).visible);

    reports::ListDefinition none = list({});
    none.fill = [](db::CompanyConnection&) { return Filled::Nothing; };
    EXPECT_FALSE(reports::buildList(conn(), none).has_value());
}

} // namespace
