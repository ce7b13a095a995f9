// The employee, retiree, family and qualification lists, read back from the
// PDF they print.

#include "personnel/search/PersonnelListReports.h"
#include "personnel/search/RetireeStore.h"
#include "platform/report/Preview.h"
#include "tests/personnel/search/SearchFixture.h"
#include "tests/support/Pdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace personnel;

namespace {

// Prints the personnel lists to PDF and checks the text read back from the pages. SetUp stores
// people and their transfers; a test then narrows the employees, builds their postings for a date,
// makes a document from the database and passes it to pdfOf(). For the employee lists the
// narrowing and the postings must be in place before the document is made, while the family and
// qualification lists are printed without the postings step. codesIn() shows which employees were
// printed and in what order, shows() whether a text is there.
const QDate kDate(2018, 4, 1);
const QString kCompany = QStringLiteral("株式会社テスト");

class PersonnelListReportTest : public searchtest::SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        // 000010 is stored ahead of 000002 so that a list in code order cannot come from the order
        // of insertion. The last date of 000004 is the retirement date.
        const searchtest::Person people[] = {
            {"000010", "佐藤一郎", "ｻﾄｳｲﾁﾛｳ", "2", "1965-12-24", "1990-04-01"},
            {"000002", "山本花子", "ﾔﾏﾓﾄﾊﾅｺ", "3", "1972-02-29", "1995-04-01"},
            {"000003", "鈴木次郎", "ｽｽﾞｷｼﾞﾛｳ", "9", "1960-01-01", "1985-04-01"}, // sex without a master row
            {"000004", "高橋三郎", "ﾀｶﾊｼｻﾌﾞﾛｳ", "2", "1961-06-01", "1984-04-01", "2002-03-31"},
        };
        for (const searchtest::Person& p : people)
            addPerson(p);
        // These codes come back as names in the lists: 02 and 01 as 経理部 and 経理課 for 000010, 03 and
        // 02 as 営業部 and 営業二課 for 000004.
        addTransfer("000010", "1990-04-01", "02", "01", "03");
        addTransfer("000002", "1995-04-01", "01", "02");
        addTransfer("000003", "1985-04-01", "01", "01");
        addTransfer("000004", "1984-04-01", "03", "02");
    }

    QString pdfOf(const report::Document& document)
    {
        // Each call within a test overwrites the same file, so the text is extracted before
        // returning.
        const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
        QString error;
        // An ASSERT cannot be used in a function that returns a value; a failed save is recorded
        // here and the test goes on.
        EXPECT_TRUE(report::savePdf(document, path, &error)) << error.toStdString();
        return testsupport::pdfText(path);
    }

    // The codes as they appear down the pages.
    static QStringList codesIn(const QString& text)
    {
        QStringList codes;
        // Matches six-digit codes such as 000010; the word boundaries keep it from finding one
        // inside a longer number.
        const QRegularExpression code(QStringLiteral("\\b0000\\d\\d\\b"));
        for (auto it = code.globalMatch(text); it.hasNext();)
            codes << it.next().captured();
        return codes;
    }

    // Whether the text holds `expected`, blanks aside (the layout spaces
    // letters out).
    static bool shows(const QString& text, const char* expected)
    {
        // Both sides are squeezed, so "氏 名" in a heading matches "氏名" however the page spaces it.
        const auto squeeze = [](QString s) {
            s.remove(QRegularExpression(QStringLiteral("\\s")));
            return s;
        };
        return squeeze(text).contains(squeeze(QString::fromUtf8(expected)));
    }

    QTemporaryDir m_dir;
};

TEST_F(PersonnelListReportTest, TheLedgerPrintsEachListedEmployeeInCodeOrder)
{
    SearchStore store(conn());
    // 000003 is narrowed in on purpose: its absence from the ledger then comes from the sex code,
    // not from the search.
    store.fillNarrowedEmployees({"000002", "000003", "000010"});
    store.buildPostings(ListScope::AllListed, kDate, {});
    const EmployeeList ledger{QStringLiteral("社員台帳"),
                              employeeListQuery(ListScope::AllListed, {}, ListDate::Hire, Standing::Current),
                              ListDate::Hire, referenceDateLine(kDate)};
    const QString text = pdfOf(employeeListDocument(conn(), ledger, kCompany));

    // Repeated codes are kept by codesIn(), so this comparison also proves that each employee is
    // printed once.
    EXPECT_EQ(codesIn(text), (QStringList{"000002", "000010"})) << "000003 has no sex master row\n"
                                                                << text.toStdString();
    for (const char* expected : {"社員台帳", "基準日：2018年4月1日", "株式会社テスト", "氏 名", "入 社 日", "所 属 小",
                                 "山本花子", "ﾔﾏﾓﾄﾊﾅｺ", "1972年2月29日", "1965年12月24日", "1990年4月1日", "経理部",
                                 "経理課", "人事課", "正社員", "事務職", "総合職", "- 1 -"})
        EXPECT_TRUE(shows(text, expected)) << expected << "\n" << text.toStdString();

    const EmployeeList one{QStringLiteral("退職予定者一覧"),
                           employeeListQuery(ListScope::OneEmployee, "000010", ListDate::Hire, Standing::Current),
                           ListDate::Hire, referenceDateLine(kDate)};
    // The query above is made without a connection and is run when the document is built, so the
    // postings may still be rebuilt for the one employee here.
    store.buildPostings(ListScope::OneEmployee, kDate, "000010");
    const QString oneText = pdfOf(employeeListDocument(conn(), one, kCompany));
    EXPECT_EQ(codesIn(oneText), QStringList{"000010"});
    EXPECT_TRUE(shows(oneText, "退職予定者一覧"));
    EXPECT_TRUE(shows(oneText, "経理課"));
}

// Two clerks narrow the employees at once: each clerk's list prints the
// employees his own search listed, whatever another clerk's listed meanwhile.
TEST_F(PersonnelListReportTest, AnotherClerksNarrowingLeavesThisClerksList)
{
    SearchStore store(conn());
    store.fillNarrowedEmployees({"000002", "000010"});
    // A second connection to the same company files plays the other clerk.
    db::CompanyConnection otherClerk;
    otherClerk.open(conn().files());
    // This comes after the first clerk's narrowing and leaves out 000010, so a list shared between
    // connections would lose that employee below.
    SearchStore(otherClerk).fillNarrowedEmployees({"000002"});
    store.buildPostings(ListScope::AllListed, kDate, {});
    const EmployeeList ledger{QStringLiteral("社員台帳"),
                              employeeListQuery(ListScope::AllListed, {}, ListDate::Hire, Standing::Current),
                              ListDate::Hire, referenceDateLine(kDate)};
    const QString text = pdfOf(employeeListDocument(conn(), ledger, kCompany));
    EXPECT_EQ(codesIn(text), (QStringList{"000002", "000010"})) << text.toStdString();
}

TEST_F(PersonnelListReportTest, TheRetireeListShowsTheRetirementDateAndPeriod)
{
    SearchStore(conn()).fillNarrowedEmployees({"000004"});
    // The postings are built for the last day of the period, which is also the day 000004 retired.
    RetireeStore(conn()).buildPostings(ListScope::AllListed, QDate(2002, 3, 31), {});
    const personnel::ListQuery query =
        employeeListQuery(ListScope::AllListed, {}, ListDate::Retirement, Standing::Retired);
    const EmployeeList retirees{QStringLiteral("退職者一覧"), query, ListDate::Retirement,
                                retirementPeriodLine(QDate(2001, 4, 1), QDate(2002, 3, 31))};
    const QString text = pdfOf(employeeListDocument(conn(), retirees, kCompany));
    EXPECT_EQ(codesIn(text), QStringList{"000004"});
    for (const char* expected :
         {"退職者一覧", "2001年4月1日～2002年3月31日の退職者", "退 職 日", "2002年3月31日", "営業部", "営業二課"})
        EXPECT_TRUE(shows(text, expected)) << expected << "\n" << text.toStdString();
    // shows() ignores blanks, so a heading spaced as "入 社 日" would be caught as well.
    EXPECT_FALSE(shows(text, "入社日"));
    // Without a start date the line begins at the wave dash.
    EXPECT_EQ(retirementPeriodLine({}, QDate(2002, 3, 31)), QStringLiteral("～2002年3月31日の退職者"));
}

TEST_F(PersonnelListReportTest, FamilyAndQualificationListsLeaveOutRowsWithoutMasters)
{
    // Rows that should print are mixed with rows that should not. 山本太郎 has no birth date and is
    // still listed; a dependant code or a necessity without a master row drops the row.
    addFamily("000010", "佐藤花子", "01", "1972-03-05");
    addFamily("000010", "佐藤不明", "06", "1990-01-01", "8"); // dependant code without a master row
    addFamily("000002", "山本太郎", "02", nullptr);
    addFamily("000004", "高橋春子", "01", "1963-01-01"); // retired employee
    addQualification("000010", "02", "2", "2003-04-01");
    addQualification("000010", "01", "", "2004-04-01"); // no necessity
    addQualification("000002", "05", "3", "2005-10-03");
    // The retired 000004 is narrowed in too, so its absence from the family list comes from its
    // standing.
    SearchStore(conn()).fillNarrowedEmployees({"000002", "000004", "000010"});

    const QString family = pdfOf(familyListDocument(conn(), ListScope::AllListed, {}, kCompany));
    EXPECT_EQ(codesIn(family), (QStringList{"000002", "000010"})) << family.toStdString();
    for (const char* expected :
         {"家族情報一覧", "家族氏名", "佐藤花子", "1972年3月5日", "妻", "夫", "扶養", "同居", "無"})
        EXPECT_TRUE(shows(family, expected)) << expected << "\n" << family.toStdString();
    EXPECT_FALSE(shows(family, "佐藤不明"));

    // The narrowed list still holds three employees; the scope and the code alone pick this one.
    const QString one = pdfOf(familyListDocument(conn(), ListScope::OneEmployee, "000002", kCompany));
    EXPECT_EQ(codesIn(one), QStringList{"000002"});

    const QString qualifications = pdfOf(qualificationListDocument(conn(), ListScope::AllListed, {}, kCompany));
    EXPECT_EQ(codesIn(qualifications), (QStringList{"000002", "000010"})) << qualifications.toStdString();
    for (const char* expected :
         {"資格・免許保有状況一覧", "宅地建物取引士", "2005年10月3日", "日商簿記検定２級", "2003年4月1日"})
        EXPECT_TRUE(shows(qualifications, expected)) << expected << "\n" << qualifications.toStdString();
    // This is the qualification stored without a necessity.
    EXPECT_FALSE(shows(qualifications, "普通自動車"));
}

} // namespace
