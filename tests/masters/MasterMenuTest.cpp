// The master menu: its free-master buttons named after the company's items
// and hidden for "未設定", and the master lists it prints.
#include "formkit/Forms.h"
#include "masters/RegisterMasterForms.h"
#include "masters/frmMenuMasuta.h"
#include "platform/report/Preview.h"
#include "platform/ui/Accessible.h"
#include "reports/MasterListReports.h"
#include "tests/masters/MasterFixture.h"
#include "tests/support/Pdf.h"

#include <QKeySequence>
#include <QPushButton>

namespace {

// Fixture for the menu tests. A test alters the sample's tables through conn() first, then builds
// a frmMenuMasuta or a report document from them, and checks captions, previewed documents or the
// text of the saved PDF.
class MasterMenuTest : public masterstest::MasterFixture {
protected:
    void SetUp() override
    {
        MasterFixture::SetUp();
        openSample(false);
    }

    // Every call saves to the same list.pdf, so a later call replaces the earlier file; the text
    // comes back as a string and stays usable. A failed save is recorded with its error text, and
    // the test goes on.
    QString pdfOf(const report::Document& document)
    {
        const QString path = programFolder() + QStringLiteral("/list.pdf");
        QString error;
        EXPECT_TRUE(report::savePdf(document, path, &error)) << error.toStdString();
        return testsupport::pdfText(path);
    }

    // Each master list the menu shows a button for, in the buttons' order.
    static void clickEveryListButton()
    {
        frmMenuMasuta menu;
        // The list buttons are Command21 to Command39. isHidden() tells whether a button was
        // itself hidden, which works though the menu is never shown; isVisible() would be false
        // for all of them here.
        for (int number = 21; number <= 39; ++number) {
            QPushButton* button = menu.command(QStringLiteral("Command%1").arg(number));
            if (!button->isHidden())
                button->click();
        }
    }

    // Gives the first line holding the word, or an empty string if no line does. A check that a
    // line lacks something therefore passes for a missing line too, so callers make sure by other
    // means that the word is printed.
    static QString lineWith(const QString& text, const QString& word)
    {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            if (line.contains(word))
                return line;
        }
        return {};
    }
};

TEST_F(MasterMenuTest, FreeMasterButtonsBearTheItemNamesAndUnsetItemsAreHidden)
{
    // Runs before the menu is built, so that the menu meets the changed names. The blank after 未設定
    // makes item 2 differ from the mark, and item 3 gets an empty name.
    conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ2 = '未設定 ', 自由マスタ3 = ''"));
    frmMenuMasuta menu;
    EXPECT_TRUE(messages.empty());
    // Free item n has its master button at 14 + n and its list button at 34 + n, so item 1 is 15
    // and 35. An empty name still shows its buttons, with an empty caption; items 4 and 5 keep the
    // sample's values.
    const struct {
        int master, list;
        bool shown;
        QString caption;
    } cases[] = {
        {15, 35, true, QStringLiteral("血液型")},
        {16, 36, true, QStringLiteral("未設定 ")}, // only resembles the mark
        {17, 37, true, QString()},
        {18, 38, false, {}},
        {19, 39, false, {}},
    };
    for (const auto& c : cases) {
        QPushButton* master = menu.command(QStringLiteral("Command%1").arg(c.master));
        QPushButton* list = menu.command(QStringLiteral("Command%1").arg(c.list));
        EXPECT_EQ(!master->isHidden(), c.shown) << c.master;
        EXPECT_EQ(!list->isHidden(), c.shown) << c.list;
        // A hidden button's caption is left open, since nobody sees it.
        if (c.shown) {
            EXPECT_EQ(master->text(), c.caption);
        }
    }
    EXPECT_TRUE(menu.command(QStringLiteral("Command1"))->isEnabled());
    EXPECT_FALSE(menu.command(QStringLiteral("Command2"))->isEnabled());
    EXPECT_FALSE(menu.command(QStringLiteral("Command14"))->isHidden());

    // The forms of the free masters are registered whatever the items are named: frmMastaGiyuu5 is
    // expected here although the buttons of item 5 are hidden.
    registerMasterForms();
    for (const char* form : {"frmMenuMasuta", "frmMastaSyain", "frmMastaGiyuu1", "frmMastaGiyuu5"})
        EXPECT_TRUE(forms::isRegistered(QString::fromLatin1(form))) << form;
}

// An item name as long as the company record takes it shows whole on its
// button, twelve Latin capitals as six kanji do.
TEST_F(MasterMenuTest, AFreeItemNameOfTheFullLengthShowsWhole)
{
    // Six kanji and twelve Latin characters (the blank in ENGLISH TEST counts) fill the same
    // length. W is among the widest letters, so twelve of them ask for the most room.
    const QStringList names{QStringLiteral("通勤手段区分"), QStringLiteral("ENGLISH TEST"),
                            QStringLiteral("WWWWWWWWWWWW")};
    // The column name is built into the statement because a placeholder can stand only for a
    // value; the name itself is bound.
    for (int n = 1; n <= names.size(); ++n)
        conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ%1 = ?").arg(n), {names[n - 1]});
    frmMenuMasuta menu;
    for (int n = 0; n < names.size(); ++n) {
        QPushButton* master = menu.command(QStringLiteral("Command%1").arg(15 + n));
        EXPECT_EQ(master->text(), names[n]);
        // The size hint of a push button allows for its whole caption in its font, so a narrower
        // button would cut the text.
        EXPECT_GE(master->width(), master->sizeHint().width()) << names[n].toStdString();
    }
}

// An item name holding '&' shows on its button as it is written: no letter of
// it is underlined and taken as an access key (which could take another
// button's keys), and its list is titled with the name.
TEST_F(MasterMenuTest, AFreeItemNameWithAnAmpersandShowsAsWritten)
{
    // The names put '&' in the middle, doubled, at the end and at the start. Set as it stands,
    // "R&D" would show as RD with D as access key, and "&&" as a single '&'.
    const QStringList names{QStringLiteral("R&D"), QStringLiteral("&&"), QStringLiteral("研究&"),
                            QStringLiteral("&x&&y")};
    for (int n = 0; n < names.size(); ++n)
        conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ%1 = ?").arg(n + 1), {names[n]});
    QStringList titles;
    // Must be in place before the first list button is clicked, as it gathers the title of each
    // document previewed.
    report::ScopedPreviewHook hook([&](const report::Document& document) { titles << document.title(); });
    frmMenuMasuta menu;
    for (int n = 0; n < names.size(); ++n) {
        SCOPED_TRACE(names[n].toStdString());
        QPushButton* master = menu.command(QStringLiteral("Command%1").arg(15 + n));
        // An empty sequence means that the caption defines no access key; a plain "R&D" would give
        // Alt+D.
        EXPECT_TRUE(QKeySequence::mnemonic(master->text()).isEmpty());
        // The button's text may hold doubled '&', so it is turned back into the caption a reader
        // sees before it is compared with the name.
        EXPECT_EQ(ui::accessibleCaption(master->text()), names[n]);
        EXPECT_EQ(master->accessibleName(), names[n]);
        menu.command(QStringLiteral("Command%1").arg(35 + n))->click();
    }
    // Comparing the whole lists also proves that each click previewed exactly one document, in the
    // order of the clicks.
    EXPECT_EQ(titles, names);
}

TEST_F(MasterMenuTest, EveryReportButtonPreviewsItsMasterInCodeOrder)
{
    QStringList titles;
    QVector<int> rows;
    // Title and row count are noted in the same call, so one index in both lists means the same
    // document.
    report::ScopedPreviewHook hook([&](const report::Document& document) {
        titles << document.title();
        rows << document.rows().recordCount();
    });
    clickEveryListButton();
    EXPECT_TRUE(messages.empty()) << messages.texts().join('\n').toStdString();
    // Command21 to Command39 are 19 buttons, less the two hidden ones. Index i is then button 21 +
    // i: 14 is Command35, the first free master, and 16 is Command37, the third. The test stops
    // here on another count, since the indexes below would not fit.
    ASSERT_EQ(titles.size(), 17); // items 4 and 5 are not in use
    EXPECT_EQ(titles.at(0), QStringLiteral("社員区分"));
    EXPECT_EQ(titles.at(5), QStringLiteral("所属小"));
    EXPECT_EQ(titles.at(10), QStringLiteral("資格・免許"));
    EXPECT_EQ(titles.at(14), QStringLiteral("血液型"));
    EXPECT_EQ(rows.at(0), conn().scalar(QStringLiteral("select count(*) from 社員区分マスタ")).toInt());
    EXPECT_EQ(rows.at(16), conn().scalar(QStringLiteral("select count(*) from 自由マスタ3")).toInt());
}

// A code another program left that reads as no number ("A1") is printed
// first by every master list, where ordering by CInt failed the list.
TEST_F(MasterMenuTest, EveryMasterListPrintsACodeThatReadsAsNoNumberFirst)
{
    // These sixteen tables and the section table below make up the seventeen lists.
    for (const char* table :
         {"社員区分マスタ", "所属大マスタ", "役職マスタ", "職種マスタ", "コースマスタ", "異動事由マスタ",
          "住宅区分マスタ", "最終学歴マスタ", "採用区分マスタ", "資格・免許マスタ", "続柄グループマスタ", "続柄マスタ",
          "出身地マスタ", "自由マスタ1", "自由マスタ2", "自由マスタ3"})
        conn().execute(QStringLiteral("INSERT INTO %1 (Code) VALUES ('A1')").arg(QString::fromUtf8(table)));
    // The section hangs on department 'A1', which the loop above has just added; a section whose
    // department does not exist is not listed.
    conn().execute(QStringLiteral("INSERT INTO 所属小マスタ (所属大, Code, 所属小) VALUES ('A1', 'A1', '旧課')"));
    QStringList firstCodes;
    report::ScopedPreviewHook hook([&](const report::Document& document) {
        firstCodes << document.rows().value(0, QStringLiteral("Code")).toString();
    });
    clickEveryListButton();
    EXPECT_TRUE(messages.empty()) << messages.texts().join('\n').toStdString();
    EXPECT_EQ(firstCodes, QStringList(17, QStringLiteral("A1")));
}

TEST_F(MasterMenuTest, AFreeMasterListPrintsItsCodesInNumericOrderWithTwoDigits)
{
    conn().execute(QStringLiteral("DELETE FROM 自由マスタ3"));
    // Inserted in falling order, and sorted as text they would come out as 1, 10, 2, so only a
    // numeric sort yields 1, 2, 10.
    for (const char* code : {"10", "2", "1"})
        conn().execute(QStringLiteral("INSERT INTO 自由マスタ3 (Code, 自由3) VALUES (?, ?)"),
                       {QString::fromLatin1(code), QStringLiteral("等級") + QString::fromLatin1(code)});
    const QString text = pdfOf(reports::masterListDocument(
        conn(), reports::freeMasterList(3, QStringLiteral("社内 資格")), QStringLiteral("株式会社テスト商事")));
    EXPECT_TRUE(text.contains(QStringLiteral("社内 資格"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("株式会社テスト商事")));
    const qsizetype first = text.indexOf(QStringLiteral("01")), second = text.indexOf(QStringLiteral("02")),
                    tenth = text.indexOf(QStringLiteral("10"));
    // Only the first position needs a check against -1: the rising order rules it out for the
    // other two.
    EXPECT_TRUE(first >= 0 && first < second && second < tenth) << text.toStdString();
    EXPECT_TRUE(lineWith(text, QStringLiteral("等級2")).contains(QStringLiteral("02")));
}

TEST_F(MasterMenuTest, TheSectionListShowsEachDepartmentNameOnItsFirstLineOnly)
{
    conn().execute(QStringLiteral("DELETE FROM 所属小マスタ"));
    conn().execute(QStringLiteral("DELETE FROM 所属大マスタ"));
    // Each entry is code|name. Codes 02 and 03 share the name 営業部, code 10 comes in before 03, and
    // one name holds an apostrophe.
    const QStringList departments = {QStringLiteral("02|営業部"), QStringLiteral("10|総務部"),
                                     QStringLiteral("03|営業部"), QStringLiteral("05|O'Neil部")};
    for (const QString& d : departments)
        conn().execute(QStringLiteral("INSERT INTO 所属大マスタ (Code, 所属大) VALUES (?, ?)"),
                       {d.section('|', 0, 0), d.section('|', 1)});
    // Each entry is department|code|name|date. Sorted as numbers, the codes 2, 10 and 05 of
    // department 02 run 2, 5, 10; as text they would run 05, 10, 2. Department 99 does not exist,
    // so its section must not print.
    const QStringList sections = {QStringLiteral("02|2|東京課|2001-04-01"), QStringLiteral("02|10|大阪課|"),
                                  QStringLiteral("02|05|名古屋課|"),        QStringLiteral("10|01|人事課|"),
                                  QStringLiteral("03|01|福岡課|"),          QStringLiteral("05|01|海外課|"),
                                  QStringLiteral("99|01|孤立課|")};
    for (const QString& s : sections) {
        const QString date = s.section('|', 3);
        conn().execute(
            QStringLiteral("INSERT INTO 所属小マスタ (所属大, Code, 所属小, 設定年月日) VALUES (?, ?, ?, ?)"),
            {s.section('|', 0, 0), s.section('|', 1, 1), s.section('|', 2, 2),
             date.isEmpty() ? QVariant() : QVariant(date)});
    }

    const QString text = pdfOf(reports::sectionListDocument(conn(), QStringLiteral("株式会社テスト商事")));
    const QStringList order = {QStringLiteral("東京課"), QStringLiteral("名古屋課"), QStringLiteral("大阪課"),
                               QStringLiteral("福岡課"), QStringLiteral("海外課"),   QStringLiteral("人事課")};
    // Starting from -1 makes a missing name fail as well as a misplaced one, since indexOf gives
    // -1 for it and the check asks for more.
    qsizetype previous = -1;
    for (const QString& section : order) {
        const qsizetype at = text.indexOf(section);
        EXPECT_GT(at, previous) << section.toStdString() << " in\n" << text.toStdString();
        previous = at;
    }
    const QString tokyo = lineWith(text, QStringLiteral("東京課"));
    EXPECT_TRUE(tokyo.contains(QStringLiteral("営業部")) && tokyo.contains(QStringLiteral("0002")) &&
                tokyo.contains(QStringLiteral("2001年4月1日")))
        << tokyo.toStdString();
    // 名古屋課 and 大阪課 follow 東京課 in department 02. 福岡課 opens department 03, but its name equals the
    // one printed above, so it is left blank there too.
    for (const char* blank : {"名古屋課", "大阪課", "福岡課"})
        EXPECT_FALSE(lineWith(text, QString::fromUtf8(blank)).contains(QStringLiteral("営業部"))) << blank;
    EXPECT_TRUE(lineWith(text, QStringLiteral("大阪課")).contains(QStringLiteral("0010")));
    EXPECT_TRUE(lineWith(text, QStringLiteral("海外課")).contains(QStringLiteral("O'Neil部")));
    EXPECT_TRUE(lineWith(text, QStringLiteral("人事課")).contains(QStringLiteral("総務部")));
    EXPECT_FALSE(text.contains(QStringLiteral("孤立課")));
}

// A department without a name (empty, or NULL as another program left it)
// whose sections run over a page break prints no name at the next page's
// top, where the name of the department above would claim its sections.
TEST_F(MasterMenuTest, TheSectionListNamesNoOtherDepartmentAtTheTopOfAPageOfOneWithoutAName)
{
    for (const QVariant& blank : {QVariant(QStringLiteral("")), QVariant()}) {
        SCOPED_TRACE(blank.isValid() ? "empty name" : "NULL name");
        // Each round starts from empty tables, as the round before left its rows behind.
        conn().execute(QStringLiteral("DELETE FROM 所属小マスタ"));
        conn().execute(QStringLiteral("DELETE FROM 所属大マスタ"));
        conn().execute(QStringLiteral("INSERT INTO 所属大マスタ (Code, 所属大) VALUES ('01', '総務部'), ('02', ?)"),
                       {blank});
        conn().execute(QStringLiteral("INSERT INTO 所属小マスタ (所属大, Code, 所属小) VALUES ('01', '01', '人事課')"));
        // Enough sections for department 02 to run over several pages; the page count is asserted
        // below, or the loop over later pages might check nothing.
        for (int code = 1; code <= 150; ++code)
            conn().execute(QStringLiteral("INSERT INTO 所属小マスタ (所属大, Code, 所属小) VALUES ('02', ?, ?)"),
                           {QString::number(code), QStringLiteral("課%1").arg(code)});

        const QStringList pages =
            pdfOf(reports::sectionListDocument(conn(), QStringLiteral("株式会社テスト商事"))).split(u'\f');
        ASSERT_GE(pages.size(), 3);
        EXPECT_TRUE(pages.first().contains(QStringLiteral("総務部")));
        // The first page rightly names 総務部, so the check starts at index 1; the message counts
        // pages from 1.
        for (qsizetype page = 1; page < pages.size(); ++page)
            EXPECT_FALSE(pages.at(page).contains(QStringLiteral("総務部"))) << "page " << page + 1;
    }
}

// Departments whose codes read as the same number ("01", "1") print apart,
// each name over its own sections, as other departments do.
TEST_F(MasterMenuTest, TheSectionListKeepsTheSectionsOfDepartmentsOfTheSameNumberApart)
{
    conn().execute(QStringLiteral("DELETE FROM 所属小マスタ"));
    conn().execute(QStringLiteral("DELETE FROM 所属大マスタ"));
    conn().execute(QStringLiteral("INSERT INTO 所属大マスタ (Code, 所属大) VALUES ('01', '総務部'), ('1', '別部')"));
    // Both departments use section codes 01 and 02. Sorted by the numbers alone, the sections
    // would mix, as in 総務課, 別一課, 人事課, 別二課.
    conn().execute(QStringLiteral("INSERT INTO 所属小マスタ (所属大, Code, 所属小) VALUES ('01', '01', '総務課'),"
                                  " ('01', '02', '人事課'), ('1', '01', '別一課'), ('1', '02', '別二課')"));

    const QString text = pdfOf(reports::sectionListDocument(conn(), QStringLiteral("株式会社テスト商事")));
    const QStringList order = {QStringLiteral("総務課"), QStringLiteral("人事課"), QStringLiteral("別一課"),
                               QStringLiteral("別二課")};
    qsizetype previous = -1;
    for (const QString& section : order) {
        const qsizetype at = text.indexOf(section);
        EXPECT_GT(at, previous) << section.toStdString() << " in\n" << text.toStdString();
        previous = at;
    }
    EXPECT_TRUE(lineWith(text, QStringLiteral("総務課")).contains(QStringLiteral("総務部")));
    EXPECT_TRUE(lineWith(text, QStringLiteral("別一課")).contains(QStringLiteral("別部")));
}

} // namespace
