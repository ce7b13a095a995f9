// The evaluation type choice, the menus of the adjustment stage and the
// adjustment-group check list.
#include "evaluation/workflow/AdjustmentGroupCheckList.h"
#include "evaluation/workflow/EvaluationRoadStore.h"
#include "evaluation/workflow/frmHDatatorikomi.h"
#include "evaluation/workflow/frmHSyubetsusentaku.h"
#include "evaluation/workflow/frmMenuHCyousei.h"
#include "evaluation/workflow/frmMenuHCyouseiSub.h"
#include "evaluation/workflow/frmMenuHSyuukei.h"
#include "evaluation/workflow/frmMenuHyouka.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "platform/report/Preview.h"
#include "platform/ui/Form.h"
#include "tests/evaluation/EvaluationFixture.h"
#include "tests/support/Pdf.h"
#include "tests/support/ScreenReader.h"

#include <QAbstractItemView>
#include <QTimer>

namespace {

using evaltest::kSecondDate;

class AdjustmentMenusTest : public evaltest::EvaluationFixture {
protected:
    // The adjustment groups' check list of the second date, its work table filled.
    report::Document adjustmentGroups()
    {
        const reports::ListDefinition list = workflow::adjustmentGroupList(kSecondDate);
        reports::fillWorkTables(conn(), list);
        return reports::listDocument(conn(), list);
    }

    // The text of the document's PDF, its pages apart by form feeds.
    QString pdfTextOf(const report::Document& document)
    {
        const QString pdf = programFolder() + QStringLiteral("/hhyou07.pdf");
        QString error;
        EXPECT_TRUE(report::savePdf(document, pdf, &error)) << error.toStdString();
        return testsupport::pdfText(pdf);
    }
};

TEST_F(AdjustmentMenusTest, TheChosenTypeBecomesCurrentAndTheDateFormFollows)
{
    frmHSyubetsusentaku choice;
    choice.choose(-1);
    choice.next();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価種別を指定してください。"), QStringLiteral("評価種別の確認"),
                        ui::Icon::Critical);
    EXPECT_EQ(choice.result(), 0);

    // The reference-date form opens by its name over the choice; closed, the
    // choice closes too.
    forms::registerFormClass<frmHDatatorikomi>(forms::name::frmHDatatorikomi);
    QString opened;
    QTimer::singleShot(0, [&] {
        opened = ui::topForm()->windowTitle();
        ui::topForm()->reject();
    });
    choice.choose(1);
    choice.next();
    EXPECT_EQ(opened, QStringLiteral("人事データ取込"));
    EXPECT_EQ(context::current().evaluation.typeName, QStringLiteral("昇格評価"));
    EXPECT_EQ(context::current().evaluation.typeCode, QStringLiteral("02"));
    EXPECT_EQ(context::current().evaluation.typeKey, QStringLiteral("20"));
    EXPECT_EQ(choice.result(), QDialog::Accepted);
    // A type no longer offered has no key to take.
    EXPECT_THROW(workflow::evaluationTypeKey(conn(), QStringLiteral("03")), db::DbError);
}

// A type whose key is empty is refused: the road would write the date's rows
// under no key, where no form finds them.
TEST_F(AdjustmentMenusTest, ATypeWithoutAKeyOpensNoRoad)
{
    conn().execute("UPDATE H評価種別 SET 評価種別グループ = NULL WHERE Code = '02'");
    context::current().evaluation.typeKey = QStringLiteral("10");
    frmHSyubetsusentaku choice;
    choice.choose(1);
    choice.next();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価種別 02 のキー（評価種別グループ）が設定されていません。"),
                        QString(), ui::Icon::None);
    EXPECT_EQ(context::current().evaluation.typeKey, QStringLiteral("10"));
    EXPECT_NE(choice.result(), QDialog::Accepted);
}

// Files kept by another program hold Yes as -1: a type shown so is offered
// and taken like one shown with 1, and one hidden or never set is not.
TEST_F(AdjustmentMenusTest, ATypeIsOfferedWhateverNumberItsShownFlagHoldsForYes)
{
    for (const evaltest::StoredFlag& c : evaltest::kStoredFlags) {
        SCOPED_TRACE(c.name());
        conn().execute(QStringLiteral("UPDATE H評価種別 SET 表示 = ? WHERE Code = '02'"), {c.stored});
        const db::Recordset types = workflow::offeredEvaluationTypes(conn());
        QStringList codes;
        for (int row = 0; row < types.recordCount(); ++row)
            codes << types.value(row, 0).toString();
        EXPECT_EQ(codes.contains(QStringLiteral("02")), c.yes) << codes.join(u',').toStdString();
        if (c.yes)
            EXPECT_EQ(workflow::evaluationTypeKey(conn(), QStringLiteral("02")), QStringLiteral("20"));
        else
            EXPECT_THROW(workflow::evaluationTypeKey(conn(), QStringLiteral("02")), db::DbError);
    }
}

TEST_F(AdjustmentMenusTest, ScreenReadersReadOnlyTheTypeNamesOfTheList)
{
    frmHSyubetsusentaku choice;
    auto* list = choice.findChild<QAbstractItemView*>(QStringLiteral("DataList1"));
    ASSERT_NE(list, nullptr);
    const QStringList cells = testsupport::accessibleCells(list);
    EXPECT_EQ(cells.size(), list->model()->rowCount());
    EXPECT_TRUE(cells.contains(QStringLiteral("昇格評価"))) << cells.join(u',').toStdString();
    EXPECT_FALSE(cells.contains(QStringLiteral("02")));
}

TEST_F(AdjustmentMenusTest, TheCheckListButtonChoosesList05)
{
    context::current().checkList = context::CheckList::List06;
    frmMenuHCyousei::selectCheckList05();
    EXPECT_EQ(context::current().checkList, context::CheckList::List05);
}

TEST_F(AdjustmentMenusTest, LeavingTheInputMenuAnyWayEmptiesTheDatePanel)
{
    for (int result : {QDialog::Accepted, QDialog::Rejected}) {
        shell::setPanelText(shell::Panel::ReferenceDatePanel, QStringLiteral("評価入力・調整基準日: 2025年10月1日"));
        frmMenuHSyuukei menu;
        menu.done(result);
        EXPECT_EQ(shell::panelText(shell::Panel::ReferenceDatePanel), QString());
        EXPECT_EQ(shell::panelText(shell::Panel::CompanyFolderPanel), QStringLiteral("評価テスト"));
    }
}

TEST_F(AdjustmentMenusTest, TheEvaluationMenuListsEachConfirmedDateOnce)
{
    frmMenuHyouka menu;
    EXPECT_EQ(menu.listedDates(), QStringList{"2025/4/1"});
}

// A result without a date (another product's, or one typed in by hand) is no
// confirmed date: the menu lists the others, where it failed on it with
// 「Null の使い方が不正です。」 as it opened and each time it was shown again.
TEST_F(AdjustmentMenusTest, TheEvaluationMenuListsTheConfirmedDatesBesideAResultWithoutADate)
{
    conn().execute("INSERT INTO Ｈ評価実績 (基準日, 社員Code, 評価種別, 最終評価) VALUES (NULL, '000002', '10', 'B')");
    frmMenuHyouka menu;
    EXPECT_EQ(menu.listedDates(), QStringList{"2025/4/1"});
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(u'\n').toStdString();
}

TEST_F(AdjustmentMenusTest, TheCheckListShowsEachCategoryOnceInNumericOrder)
{
    const QString date = db::dates::iso(kSecondDate);
    // A second type's copies with other names, a hidden group, and codes
    // that order differently as text and as numbers.
    conn().execute("INSERT INTO H調整区分 (Code, 調整区分, 表示, 基準日, 評価種別) VALUES ('1', '別名', 1, ?, '20'),"
                   " ('10', '十番', 1, ?1, '10'), ('4', '隠す', 0, ?1, '10')",
                   {date});
    conn().execute(
        "INSERT INTO H調整グループ名 (Code, 調整グループ名, 表示, 調整区分, 基準日, 評価種別) VALUES"
        " ('1', '別名グループ', 1, '1', ?1, '20'), ('2', '十番の二', 1, '10', ?1, '10'),"
        " ('10', '十番の十', 1, '10', ?1, '10'), ('3', '隠れ', 0, '2', ?1, '10'), ('1', '隠す区分', 1, '4', ?1, '10')",
        {date});
    const reports::ListDefinition list = workflow::adjustmentGroupList(kSecondDate);
    for (int run = 0; run < 2; ++run)
        reports::fillWorkTables(conn(), list);

    db::Recordset rows = conn().query("SELECT 調整区分Code, 調整区分, Code, 調整グループ名 FROM HHyou07"
                                      " Order by Cint(調整区分Code),Cint(Code)");
    QStringList lines;
    for (int r = 0; r < rows.recordCount(); ++r)
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(rows.value(r, 0).toString(), rows.value(r, 1).toString(), rows.value(r, 2).toString(),
                          rows.value(r, 3).toString());
    EXPECT_EQ(lines, (QStringList{"1|一般職|1|管理部門", "1||2|営業部門", "1||3|技術部門", "2|監督職|1|管理部門",
                                  "2||2|営業部門", "2||3|技術部門", "3|管理職|1|管理部門", "3||2|営業部門",
                                  "3||3|技術部門", "10|十番|2|十番の二", "10||10|十番の十"}));

    const QString text = pdfTextOf(reports::listDocument(conn(), list));
    for (const char* expected : {"チェック一覧", "調整区分", "調整グループ", "十番の十", "一般職"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_LT(text.indexOf(QStringLiteral("管理職")), text.indexOf(QStringLiteral("十番")));
}

// Categories whose codes read as the same number ("3", "03") print apart,
// each name over its own groups, as the groups of other categories.
TEST_F(AdjustmentMenusTest, TheCheckListKeepsTheGroupsOfCategoriesOfTheSameNumberApart)
{
    const QString date = db::dates::iso(kSecondDate);
    conn().execute("INSERT INTO H調整区分 (Code, 調整区分, 表示, 基準日, 評価種別) VALUES ('03', '三番', 1, ?1, '10')",
                   {date});
    conn().execute("INSERT INTO H調整グループ名 (Code, 調整グループ名, 表示, 調整区分, 基準日, 評価種別) VALUES"
                   " ('1', '三番の一', 1, '03', ?1, '10'), ('2', '三番の二', 1, '03', ?1, '10')",
                   {date});
    const report::Document document = adjustmentGroups();
    QStringList lines;
    for (int r = 0; r < document.rows().recordCount(); ++r) {
        const QString code = document.rows().value(r, QStringLiteral("調整区分Code")).toString();
        if (code == QStringLiteral("3") || code == QStringLiteral("03"))
            lines << code + u'|' + document.rows().value(r, QStringLiteral("調整区分")).toString() + u'|' +
                         document.rows().value(r, QStringLiteral("Code")).toString();
    }
    EXPECT_EQ(lines, (QStringList{"03|三番|1", "03||2", "3|管理職|1", "3||2", "3||3"}));
}

// A category without a name whose groups run over a page break prints no
// name at the next page's top, where the category above would claim them.
TEST_F(AdjustmentMenusTest, TheCheckListNamesNoOtherCategoryAtTheTopOfAPageOfOneWithoutAName)
{
    const QString date = db::dates::iso(kSecondDate);
    conn().execute("INSERT INTO H調整区分 (Code, 調整区分, 表示, 基準日, 評価種別) VALUES ('4', '', 1, ?1, '10')",
                   {date});
    for (int code = 1; code <= 150; ++code)
        conn().execute("INSERT INTO H調整グループ名 (Code, 調整グループ名, 表示, 調整区分, 基準日, 評価種別)"
                       " VALUES (?1, ?2, 1, '4', ?3, '10')",
                       {QString::number(code), QStringLiteral("グループ%1").arg(code), date});
    const QStringList pages = pdfTextOf(adjustmentGroups()).split(u'\f');
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("管理職")));
    for (qsizetype page = 1; page < pages.size(); ++page)
        EXPECT_FALSE(pages.at(page).contains(QStringLiteral("管理職"))) << "page " << page + 1;
}

// A category or group code another program left that reads as no number
// ("A1") is listed first, where ordering by CInt failed the list.
TEST_F(AdjustmentMenusTest, TheCheckListListsACodeThatReadsAsNoNumberFirst)
{
    const QString date = db::dates::iso(kSecondDate);
    conn().execute(
        "INSERT INTO H調整区分 (Code, 調整区分, 表示, 基準日, 評価種別) VALUES ('A1', '旧区分', 1, ?1, '10')", {date});
    conn().execute("INSERT INTO H調整グループ名 (Code, 調整グループ名, 表示, 調整区分, 基準日, 評価種別) VALUES"
                   " ('2', '旧の二', 1, 'A1', ?1, '10'), ('A1', '旧の旧', 1, 'A1', ?1, '10'),"
                   " ('A1', '一般の旧', 1, '1', ?1, '10')",
                   {date});
    const report::Document document = adjustmentGroups();
    QStringList lines;
    for (int r = 0; r < 4; ++r)
        lines << document.rows().value(r, QStringLiteral("調整区分")).toString() + u'|' +
                     document.rows().value(r, QStringLiteral("調整グループ名")).toString();
    EXPECT_EQ(lines, (QStringList{"旧区分|旧の旧", "|旧の二", "一般職|一般の旧", "|管理部門"}));
}

} // namespace
