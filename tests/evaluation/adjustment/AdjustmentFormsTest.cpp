// The forms on the sample company: the error list of each view at both
// sample dates, the settings forms' checks, and the confirmation road from
// the provisional ratings through the list to 【確定】.
#include "common/Messages.h"
#include "common/StoredRow.h"
#include "evaluation/adjustment/RegisterAdjustmentForms.h"
#include "evaluation/adjustment/SettingsStore.h"
#include "evaluation/adjustment/ToleranceForm.h"
#include "evaluation/adjustment/frmErr.h"
#include "evaluation/adjustment/frmHKettei01.h"
#include "evaluation/adjustment/frmHKettei01syuusei.h"
#include "evaluation/adjustment/frmHKettei02.h"
#include "evaluation/adjustment/frmHRankwariai.h"
#include "evaluation/adjustment/frmHSetteichi03.h"
#include "evaluation/adjustment/frmHSetteichisub.h"
#include "evaluation/adjustment/frmMenuHCyouseiSub2.h"
#include "formkit/EscapeQuestion.h"
#include "platform/ui/Accessible.h"
#include "tests/common/OtherClerk.h"
#include "tests/evaluation/adjustment/AdjustmentFixture.h"
#include "tests/support/OnTop.h"
#include "tests/support/PreviewCapture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

using evaltest::kFirstDate;
using evaltest::kSecondDate;

class AdjustmentFormsTest : public adjtest::AdjustmentFixture {
protected:
    void SetUp() override
    {
        AdjustmentFixture::SetUp();
        registerAdjustmentForms();
    }

    // Opens the rating choice of the list's row `row` and switches it to the
    // other of its first two words; the open choice, null where none opened.
    static QComboBox* switchRating(frmHKettei02& list, int row)
    {
        auto* table = list.findChild<QTableView*>();
        const QModelIndex rating = table->model()->index(row, list.finalColumn());
        table->setCurrentIndex(rating);
        auto* choice = qobject_cast<QComboBox*>(table->indexWidget(rating));
        if (choice)
            choice->setCurrentIndex(choice->currentIndex() == 0 ? 1 : 0);
        return choice;
    }

    template <class W> static W* named(QWidget* form, const QString& name)
    {
        for (W* widget : form->findChildren<W*>()) {
            if (widget->accessibleName() == name && !widget->isHidden())
                return widget;
        }
        return nullptr;
    }

    // Each decided row of category 1 at the second date once more: more rows
    // than a page of ten beyond the view.
    static void doubleTheRowsOfCategory1()
    {
        const QStringList columns =
            conn().query(QStringLiteral("SELECT * FROM H評価入力計得点＿決定 LIMIT 0")).columnNames().mid(1);
        conn().execute(QStringLiteral("INSERT INTO H評価入力計得点＿決定 (%1) SELECT %1 FROM H評価入力計得点＿決定"
                                      " WHERE 基準日 = ? AND 調整区分 = '1'")
                           .arg(columns.join(QStringLiteral(", "))),
                       {db::dates::iso(kSecondDate)});
    }

    static void press(QWidget* widget, Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // The text a cell of the confirmation list shows.
    static QString cell(const QTableView* table, int row, int column)
    {
        return table->model()->index(row, column).data().toString();
    }

    static QPushButton* shownButton(QWidget* form, const QString& caption)
    {
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            const bool captioned =
                button->text() == caption || button->accessibleName() == ui::accessibleCaption(caption);
            if (captioned && !button->isHidden())
                return button;
        }
        return nullptr;
    }

    // 確定処理（修正） on the first category, listed by grade: the grade box.
    static QLineEdit* chooseListingByGrade(frmHKettei01syuusei& correction)
    {
        correction.findChildren<QRadioButton*>().at(2)->click();
        QComboBox* categories = correction.findChild<QComboBox*>();
        categories->setCurrentIndex(0);
        emit categories->activated(0);
        return named<QLineEdit>(&correction, QStringLiteral("等級"));
    }
};

TEST_F(AdjustmentFormsTest, ErrorListsOfTheSampleShowMarksAtBothDates)
{
    for (const QDate& date : {kFirstDate, kSecondDate}) {
        openDate(date);
        testsupport::PreviewCapture previews;
        frmErr form;
        QComboBox* category = named<QComboBox>(&form, QStringLiteral("調整区分"));
        ASSERT_TRUE(category);
        ASSERT_EQ(category->count(), 3);
        shownButton(&form, QStringLiteral("一覧表"))->click();
        EXPECT_LAST_MESSAGE(messages, QStringLiteral("調整区分を指定してください。"),
                            QStringLiteral("調整区分指定の確認"), ui::Icon::Critical);
        // Over the three categories each mark is given somewhere.
        int marks[4] = {};
        for (int i = 0; i < 3; ++i) {
            category->setCurrentIndex(i);
            shownButton(&form, QStringLiteral("一覧表"))->click();
            const char* columns[] = {"寛大化", "厳格化", "中心化", "極端化"};
            for (int m = 0; m < 4; ++m)
                marks[m] += count(QStringLiteral("HHyou11"), QString::fromUtf8(columns[m]) + QStringLiteral(" <> ''"));
        }
        ASSERT_EQ(previews.count(), 3);
        EXPECT_TRUE(previews.lastText().contains(QStringLiteral("評価者エラー（評価者一覧）")));
        for (int m = 0; m < 4; ++m)
            EXPECT_GT(marks[m], 0) << m;

        form.findChildren<QRadioButton*>().at(2)->click();
        QComboBox* scale = named<QComboBox>(&form, QStringLiteral("評価要素別の評価段階"));
        // A refused list leaves the context's scale as it was.
        context::current().evaluation.ratingWordType = QStringLiteral("前");
        scale->setCurrentIndex(-1);
        shownButton(&form, QStringLiteral("一覧表"))->click();
        ASSERT_EQ(previews.count(), 3);
        EXPECT_EQ(context::current().evaluation.ratingWordType, QStringLiteral("前"));
        scale->setCurrentIndex(scale->findData(QStringLiteral("9")));
        const QString evaluator = conn()
                                      .scalar(QStringLiteral("SELECT 評価者Code FROM H評価入力計得点 WHERE 基準日 = ?"
                                                             " AND 評価順位 = '02' LIMIT 1"),
                                              {db::dates::iso(date)})
                                      .toString();
        auto* grid = form.findChild<QAbstractItemView*>();
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString() == evaluator)
                grid->setCurrentIndex(grid->model()->index(row, 0));
        }
        shownButton(&form, QStringLiteral("一覧表"))->click();
        ASSERT_EQ(previews.count(), 4);
        EXPECT_TRUE(previews.lastText().contains(QStringLiteral("評価者エラー（評価要素別）")));
        EXPECT_EQ(context::current().evaluation.ratingWordType, QStringLiteral("9"));
        EXPECT_GT(count(QStringLiteral("HHyou11")), 0);
    }
}

TEST_F(AdjustmentFormsTest, BandFormKeepsTheFocusOnARefusedBoxWithOneMessage)
{
    frmHSetteichi03 form;
    QLineEdit* box = named<QLineEdit>(&form, QStringLiteral("中心3"));
    box->setText(QStringLiteral("200.01"));
    EXPECT_TRUE(form.refusesBand(box));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("0.01～200.00を入力してください。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    box->setText(QStringLiteral("0.5"));
    EXPECT_FALSE(form.refusesBand(box));
    EXPECT_EQ(box->text(), QStringLiteral("0.50"));
}

// The mirror of a band box shows a number as the box will take it, and a text
// the box refuses as no number as it is: "0,5" is no 5.00.
TEST_F(AdjustmentFormsTest, BandMirrorsShowOnlyANumberTheBoxTakesAsANumber)
{
    frmHSetteichi03 form;
    QLineEdit* box = named<QLineEdit>(&form, QStringLiteral("中心3"));
    QLabel* mirror = nullptr;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->accessibleDescription() == QStringLiteral("中心3"))
            mirror = label;
    }
    ASSERT_TRUE(mirror);
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"0.5", "0.50"}, {"1,000", "1,000.00"}, {"0,5", "0,5"}, {"1.2.3", "1.2.3"}};
    for (const auto& c : cases) {
        box->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(mirror->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
}

// A company without its bands could not store any: 更新 did nothing, and the
// error check kept sending the user back here. The six edges are asked for
// and stored as the company's first row.
TEST_F(AdjustmentFormsTest, BandsAreStoredForACompanyThatHasNone)
{
    conn().execute(QStringLiteral("DELETE FROM H標準偏差の差"));
    frmHSetteichi03 form;
    form.show();
    QPushButton* update = shownButton(&form, QStringLiteral("更新(&U)"));
    const char* names[] = {"中心3", "中心2", "中心1", "極端1", "極端2", "極端3"};
    for (int k = 0; k < 5; ++k)
        named<QLineEdit>(&form, QString::fromUtf8(names[k]))->setText(QString::number(0.5 + 0.2 * k));
    update->click();
    EXPECT_LAST_MESSAGE(messages, messages::kRequired, QStringLiteral("入力エラー"), ui::Icon::Critical);
    EXPECT_EQ(form.focusWidget(), named<QLineEdit>(&form, QStringLiteral("極端3")));
    EXPECT_EQ(count(QStringLiteral("H標準偏差の差")), 0);

    named<QLineEdit>(&form, QStringLiteral("極端3"))->setText(QStringLiteral("1.5"));
    update->click();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
    EXPECT_EQ(count(QStringLiteral("H標準偏差の差")), 1);
    EXPECT_EQ((*adjustment::SettingsStore(conn()).bands())[5], std::optional<double>(1.5));
}

// A row another program left with an empty edge showed 0.00 in its box, an
// edge the error check does not take: the box is empty, and 更新 asks for it.
TEST_F(AdjustmentFormsTest, AnEdgeTheRowHoldsNoneOfShowsEmptyAndIsAskedFor)
{
    conn().execute(QStringLiteral("UPDATE H標準偏差の差 SET 中心2 = NULL"));
    frmHSetteichi03 form;
    form.show();
    EXPECT_EQ(named<QLineEdit>(&form, QStringLiteral("中心2"))->text(), QString());
    EXPECT_FALSE(named<QLineEdit>(&form, QStringLiteral("中心3"))->text().isEmpty());
    shownButton(&form, QStringLiteral("更新(&U)"))->click();
    EXPECT_LAST_MESSAGE(messages, messages::kRequired, QStringLiteral("入力エラー"), ui::Icon::Critical);
    EXPECT_EQ(form.focusWidget(), named<QLineEdit>(&form, QStringLiteral("中心2")));
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT 中心2 FROM H標準偏差の差")).isNull());
}

TEST_F(AdjustmentFormsTest, ConfirmationRoadFromProvisionalRatingsToTheRecordOfResults)
{
    openDate(kSecondDate);
    context::current().evaluation.confirmationMode = context::ConfirmationMode::Normal;
    frmHKettei01 step;
    step.findChild<QComboBox*>()->setCurrentIndex(0);
    int listed = -1;
    QString heading;
    // The distribution and the list's reading run in workers first.
    testsupport::WhenOnTop<frmHKettei02> whenListed([&](frmHKettei02& list) {
        listed = list.findChild<QTableView*>()->model()->rowCount();
        heading = list.findChild<QLabel*>()->text();
        shownButton(&list, QStringLiteral("確定(&U)"))->click();
        list.accept();
    });
    shownButton(&step, QStringLiteral("次へ(&F)"))->click();
    ASSERT_GT(listed, 0);
    EXPECT_TRUE(heading.endsWith(QStringLiteral("  %1人").arg(listed))) << heading.toStdString();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("確定処理を終了しました。"), QStringLiteral("完了"),
                        ui::Icon::Information);
    EXPECT_EQ(count(QStringLiteral("H評価入力計得点＿決定"),
                    QStringLiteral("基準日 = ? AND 調整区分 = '1' AND COALESCE(最終評価, '') <> ''"),
                    {db::dates::iso(kSecondDate)}),
              listed);

    // The other categories still lack final ratings: 【確定】 refuses.
    frmMenuHCyouseiSub2 menu;
    shownButton(&menu, QStringLiteral("【確定】(&Z)"))->click();
    EXPECT_EQ(messages.last().title, QStringLiteral("未確定データあり"));
    EXPECT_EQ(countAt(QStringLiteral("Ｈ評価実績"), kSecondDate), 0);
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = 合計評価 WHERE 基準日 = ?"),
                   {db::dates::iso(kSecondDate)});
    shownButton(&menu, QStringLiteral("【確定】(&Z)"))->click();
    EXPECT_EQ(messages.last().title, QStringLiteral("データ確定"));
    EXPECT_EQ(countAt(QStringLiteral("Ｈ評価実績"), kSecondDate),
              countAt(QStringLiteral("H評価入力計得点＿決定"), kSecondDate));
}

// The text fits the box's text area as the box lays it out: the style's
// contents rectangle less the text margins and the two-pixel margin the box
// keeps on each side of its text.
bool showsWhole(QLineEdit* box, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect area =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).marginsRemoved(box->textMargins());
    return box->fontMetrics().horizontalAdvance(text) + 1 <= area.width() - 4;
}

TEST_F(AdjustmentFormsTest, EveryNumericBoxOfTheSettingsShowsItsWidestValueWhole)
{
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.ratingWordType = QStringLiteral("1"); // nine ranks
    evaluation.totalRatingWordType = QStringLiteral("1");
    evaluation.confirmationMode = context::ConfirmationMode::Correction;
    frmHSetteichi01 elementTolerance;
    frmHSetteichi02 totalTolerance;
    frmHSetteichi03 bands;
    frmHRankwariai ranks;
    frmHKettei01syuusei correction;
    const struct {
        QWidget* form;
        const char* widest;
        int boxes;
    } cases[] = {
        {&elementTolerance, "1.000", 1}, {&totalTolerance, "10.000", 1}, {&bands, "200.00", 6}, {&ranks, "100", 9},
        {&correction, "20", 1},
    };
    for (const auto& c : cases) {
        c.form->show();
        const QList<QLineEdit*> boxes = c.form->findChildren<QLineEdit*>();
        EXPECT_EQ(boxes.size(), c.boxes) << c.form->objectName().toStdString();
        for (QLineEdit* box : boxes) {
            EXPECT_TRUE(showsWhole(box, QString::fromUtf8(c.widest)))
                << c.form->objectName().toStdString() << " " << box->accessibleName().toStdString();
        }
    }
    // The band form's edges repeated as labels show it whole too.
    for (QLabel* label : bands.findChildren<QLabel*>()) {
        if (label->alignment() & Qt::AlignRight) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(QStringLiteral("200.00")), label->contentsRect().width());
        }
    }
}

TEST_F(AdjustmentFormsTest, ToleranceFormStoresTheShownValue)
{
    context::current().evaluation.totalRatingWordType = QStringLiteral("9");
    frmHSetteichi02 form;
    QLineEdit* box = named<QLineEdit>(&form, QStringLiteral("点差"));
    EXPECT_EQ(box->text(), QStringLiteral("5"));
    box->setText(QStringLiteral("10.0001"));
    shownButton(&form, QStringLiteral("更新(&U)"))->click();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("0.001～10.000を入力してください。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    EXPECT_EQ(messages.count(), 1);
    box->setText(QStringLiteral("7.1234"));
    shownButton(&form, QStringLiteral("更新(&U)"))->click();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
    EXPECT_EQ(box->text(), QStringLiteral("7.123"));
    EXPECT_DOUBLE_EQ(
        conn().scalar(QStringLiteral("SELECT 点差チェック用 FROM H評語タイプ2 WHERE Code = '9'")).toDouble(), 7.123);
}

// A scale whose row is not stored (taken out of the file by another
// program) is named as the form opens and again at 更新, which writes nothing.
TEST_F(AdjustmentFormsTest, AToleranceFormOfAScaleWithoutItsRowSaysSoAndWritesNothing)
{
    context::current().evaluation.totalRatingWordType = QStringLiteral("9");
    conn().execute(QStringLiteral("DELETE FROM H評語タイプ2 WHERE Code = '9'"));
    const QString before = conn()
                               .scalar(QStringLiteral("SELECT group_concat(Code || ':' || ifnull(点差チェック用, ''))"
                                                      " FROM H評語タイプ2"))
                               .toString();
    const QString missing =
        QStringLiteral("評価段階「9」がデータベースにありません。点差チェック用の値は書き込めません。");
    frmHSetteichi02 form;
    EXPECT_LAST_MESSAGE(messages, missing, QString(), ui::Icon::Critical);
    named<QLineEdit>(&form, QStringLiteral("点差"))->setText(QStringLiteral("2"));
    shownButton(&form, QStringLiteral("更新(&U)"))->click();
    EXPECT_EQ(messages.count(), 2);
    EXPECT_LAST_MESSAGE(messages, missing, QString(), ui::Icon::Critical);
    EXPECT_EQ(conn()
                  .scalar(QStringLiteral("SELECT group_concat(Code || ':' || ifnull(点差チェック用, ''))"
                                         " FROM H評語タイプ2"))
                  .toString(),
              before);
}

// The stored "5" is shown as stored and written "5.000" by the check as the
// focus leaves it: Escape then leaves without asking, as nothing was typed.
TEST_F(AdjustmentFormsTest, AToleranceRewrittenByItsCheckIsNoChangeToAskAbout)
{
    context::current().evaluation.totalRatingWordType = QStringLiteral("9");
    frmHSetteichi02 form;
    form.show();
    QLineEdit* box = named<QLineEdit>(&form, QStringLiteral("点差"));
    ASSERT_EQ(box->text(), QStringLiteral("5"));
    ASSERT_FALSE(form.refusesTolerance());
    ASSERT_EQ(box->text(), QStringLiteral("5.000"));
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(AdjustmentFormsTest, RankEditorStoresOnlyATotalOf100)
{
    context::current().evaluation.ratingWordType = QStringLiteral("11");
    frmHRankwariai form;
    // The sum is the data label the caption "計" labels.
    QLabel* total = nullptr;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->text() == QStringLiteral("計"))
            total = qobject_cast<QLabel*>(label->buddy());
    }
    ASSERT_TRUE(total);
    EXPECT_EQ(total->text(), QStringLiteral("100"));
    QLineEdit* a = named<QLineEdit>(&form, QStringLiteral("A"));
    a->setText(QString());
    EXPECT_EQ(a->text(), QStringLiteral("0"));
    EXPECT_EQ(total->text(), QStringLiteral("80"));
    shownButton(&form, QStringLiteral("更新(&U)"))->click();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("計を100にしてください。"), QStringLiteral("更新不可"),
                        ui::Icon::Critical);
    a->setText(QStringLiteral("20"));
    shownButton(&form, QStringLiteral("更新(&U)"))->click();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
}

// A ratio over 100 refused by 更新(&U) gets the keyboard, its text selected,
// so that the next digits replace it; the keyboard stayed on the button.
TEST_F(AdjustmentFormsTest, ARefusedRatioGetsTheKeyboard)
{
    context::current().evaluation.ratingWordType = QStringLiteral("9"); // A to E
    frmHRankwariai form;
    form.show();
    QApplication::setActiveWindow(&form);
    QLineEdit* c = named<QLineEdit>(&form, QStringLiteral("C"));
    ASSERT_TRUE(c);
    c->setText(QStringLiteral("150"));
    QPushButton* update = shownButton(&form, QStringLiteral("更新(&U)"));
    update->setFocus();
    update->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("0～100を入力してください。･･･C")});
    QCoreApplication::processEvents();
    EXPECT_EQ(form.focusWidget(), c);
    EXPECT_EQ(c->selectedText(), QStringLiteral("150"));
}

// A rank word as long as the company file keeps one (four characters), wide
// or narrow, shows whole beside its ratio.
TEST_F(AdjustmentFormsTest, EveryRankWordOfTheEditorShowsWhole)
{
    const QStringList words{QStringLiteral("ＷＷＷＷ"), QStringLiteral("優秀良好"), QStringLiteral("WWWW"),
                            QStringLiteral("ｽｺﾞｲ")};
    for (int k = 0; k < words.size(); ++k) {
        conn().execute(QStringLiteral("UPDATE H評価2テーブル SET 評語 = ? WHERE 評語タイプ = '1' AND Code = ?"),
                       {words[k], QString::number(k + 1)});
    }
    context::current().evaluation.ratingWordType = QStringLiteral("1");
    frmHRankwariai form;
    form.show();
    for (const QString& word : words) {
        QLabel* shown = nullptr;
        for (QLabel* label : form.findChildren<QLabel*>()) {
            if (label->text() == word)
                shown = label;
        }
        ASSERT_TRUE(shown) << word.toStdString();
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(word), shown->contentsRect().width()) << word.toStdString();
        const QLineEdit* box = named<QLineEdit>(&form, word);
        ASSERT_TRUE(box) << word.toStdString();
        EXPECT_LE(shown->geometry().right(), box->geometry().left()) << word.toStdString();
    }
}

// A ratio emptied by Backspace or Delete shows "0", which the next digits
// type over: the three digits of 100 fit the box, and 5 after 0 is 5.
TEST_F(AdjustmentFormsTest, DigitsTypedIntoAnEmptiedRatioReplaceItsZero)
{
    context::current().evaluation.ratingWordType = QStringLiteral("11");
    frmHRankwariai form;
    QLineEdit* a = named<QLineEdit>(&form, QStringLiteral("A"));
    for (const Qt::Key erase : {Qt::Key_Backspace, Qt::Key_Delete}) {
        for (const QString& typed : {QStringLiteral("100"), QStringLiteral("5")}) {
            SCOPED_TRACE(typed.toStdString());
            a->selectAll();
            QTest::keyClick(a, erase);
            ASSERT_EQ(a->text(), QStringLiteral("0"));
            QTest::keyClicks(a, typed);
            EXPECT_EQ(a->text(), typed);
        }
    }
}

// The tolerance of a scale, or a rank of the scale the editor shows, that
// another clerk deleted after the form opened: 更新(&U) says so instead of
// 更新しました。, writes nothing and leaves the form open.
TEST_F(AdjustmentFormsTest, ASettingDeletedMeanwhileIsRefusedAndItsFormStaysOpen)
{
    shelltest::OtherClerk otherClerk(QStringLiteral("評価テスト"));
    context::current().evaluation.totalRatingWordType = QStringLiteral("9");
    context::current().evaluation.ratingWordType = QStringLiteral("9");
    const struct {
        std::function<std::unique_ptr<ui::Form>()> open;
        QString otherClerkDoes;
    } cases[] = {
        {[] { return std::make_unique<frmHSetteichi02>(); },
         QStringLiteral("DELETE FROM H評語タイプ2 WHERE Code = '9'")},
        {[] { return std::make_unique<frmHRankwariai>(); },
         QStringLiteral("DELETE FROM H評価2テーブル WHERE 評語タイプ = '9' AND Code = '2'")},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<ui::Form> form = c.open();
        otherClerk.execute(c.otherClerkDoes);
        messages.clear();
        shownButton(form.get(), QStringLiteral("更新(&U)"))->click();
        const Refusal refused = storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
        EXPECT_LAST_MESSAGE(messages, refused.text, refused.title, refused.icon);
        EXPECT_EQ(messages.count(), 1) << c.otherClerkDoes.toStdString();
        EXPECT_NE(form->result(), int(QDialog::Accepted)) << c.otherClerkDoes.toStdString();
    }
    EXPECT_EQ(column(QStringLiteral("SELECT 割合 FROM H評価2テーブル WHERE 評語タイプ = '9'"
                                    " ORDER BY CAST(Code AS INTEGER)")),
              (QStringList{"5", "50", "20", "5"}));
}

TEST_F(AdjustmentFormsTest, ChecksOfTheErrorFormAndTheCorrectionEntry)
{
    openDate(kSecondDate);
    frmErr errors;
    // A refused check list leaves the context as it was; the chosen category
    // reaches it as the check list opens.
    context::EvaluationContext& evaluation = context::current().evaluation;
    context::current().checkList = context::CheckList::List01;
    evaluation.adjustmentCategoryCode = QStringLiteral("9");
    evaluation.adjustmentCategoryName = QStringLiteral("前の区分");
    shownButton(&errors, QStringLiteral("チェック"))->click();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("調整区分を指定してください。"), QStringLiteral("調整区分指定の確認"),
                        ui::Icon::Critical);
    EXPECT_EQ(context::current().checkList, context::CheckList::List01);
    EXPECT_EQ(evaluation.adjustmentCategoryCode, QStringLiteral("9"));
    EXPECT_EQ(evaluation.adjustmentCategoryName, QStringLiteral("前の区分"));
    auto* category = named<QComboBox>(&errors, QStringLiteral("調整区分"));
    ASSERT_TRUE(category);
    category->setCurrentIndex(0);
    shownButton(&errors, QStringLiteral("チェック"))->click();
    EXPECT_EQ(context::current().checkList, context::CheckList::List06);
    EXPECT_EQ(evaluation.adjustmentCategoryCode, category->currentData().toString());
    EXPECT_EQ(evaluation.adjustmentCategoryName, category->currentText());

    context::current().evaluation.confirmationMode = context::ConfirmationMode::Correction;
    frmHKettei01syuusei correction;
    QLineEdit* grade = chooseListingByGrade(correction);
    ASSERT_TRUE(grade);
    for (const char* bad : {"0", "21"}) {
        grade->setText(QString::fromUtf8(bad));
        shownButton(&correction, QStringLiteral("次へ(&F)"))->click();
        EXPECT_LAST_MESSAGE(messages, QStringLiteral("1～20を入力してください。"), QStringLiteral("入力エラー"),
                            ui::Icon::Critical);
    }
    // A grade without evaluatees opens an empty list headed by the grade.
    QString heading;
    testsupport::WhenOnTop<frmHKettei02> whenListed([&](frmHKettei02& list) {
        heading = list.findChild<QLabel*>()->text();
        list.accept();
    });
    grade->setText(QStringLiteral("19"));
    shownButton(&correction, QStringLiteral("次へ(&F)"))->click();
    EXPECT_EQ(heading, correction.findChild<QComboBox*>()->itemText(0) + QStringLiteral("　19等級  0人"));
}

// A choice left empty sends the focus to its list once its message is
// answered, where the user goes on; it stayed on the option or button.
TEST_F(AdjustmentFormsTest, AMissingChoiceSendsTheFocusToItsList)
{
    openDate(kSecondDate);
    context::current().evaluation.confirmationMode = context::ConfirmationMode::Correction;
    frmHSetteichisub settings;
    frmHKettei01syuusei correction;
    correction.findChildren<QRadioButton*>().at(1)->click();
    QComboBox* categories = correction.findChild<QComboBox*>();
    categories->setCurrentIndex(0);
    emit categories->activated(0);
    context::current().evaluation.confirmationMode = context::ConfirmationMode::Normal;
    frmHKettei01 confirmation;
    const struct {
        QWidget* form;
        const char* list;
    } cases[] = {{&settings, "要素別の評価段階"}, {&correction, "調整グループ"}, {&confirmation, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form->metaObject()->className());
        c.form->show();
        QApplication::setActiveWindow(c.form);
        QPushButton* next = shownButton(c.form, QStringLiteral("次へ(&F)"));
        next->setFocus();
        next->click();
        ASSERT_FALSE(messages.empty());
        QWidget* list = c.list ? named<QComboBox>(c.form, QString::fromUtf8(c.list)) : c.form->findChild<QComboBox*>();
        ASSERT_TRUE(list);
        EXPECT_EQ(c.form->focusWidget(), list);
        c.form->hide();
    }
}

// A grade refused, missing or outside 1 to 20, sends the focus to the grade
// box once its message is answered, as a missing choice does to its list; it
// stayed on the button.
TEST_F(AdjustmentFormsTest, ARefusedGradeSendsTheFocusToTheGradeBox)
{
    openDate(kSecondDate);
    context::current().evaluation.confirmationMode = context::ConfirmationMode::Correction;
    frmHKettei01syuusei correction;
    correction.show();
    QApplication::setActiveWindow(&correction);
    QLineEdit* grade = chooseListingByGrade(correction);
    ASSERT_TRUE(grade);
    QPushButton* next = shownButton(&correction, QStringLiteral("次へ(&F)"));
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "等級を入力してください。"}, {"0", "1～20を入力してください。"}, {"21", "1～20を入力してください。"}};
    for (const auto& c : cases) {
        grade->setText(QString::fromUtf8(c.typed));
        next->setFocus();
        messages.clear();
        next->click();
        EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)}) << c.typed;
        EXPECT_EQ(correction.focusWidget(), grade) << c.typed;
    }
}

TEST_F(AdjustmentFormsTest, AnEvaluateeMissingFromTheSnapshotIsListedWithAWarningWhereListed)
{
    openDate(kSecondDate);
    addPerson(QStringLiteral("990001"), QStringLiteral("未異動太郎")); // no transfer: not in the snapshot
    const QString sheet = conn()
                              .scalar(QStringLiteral("SELECT 評価シート名 FROM H評価入力計得点＿決定 WHERE 基準日 = ?"
                                                     " AND 調整区分 = '1' LIMIT 1"),
                                      {db::dates::iso(kSecondDate)})
                              .toString();
    conn().execute(QStringLiteral("INSERT INTO H評価入力計得点＿決定 (社員Code, 基準日, 評価種別, 調整後得点, 調整区分,"
                                  " 調整グループ, 評価シート名) VALUES ('990001', ?, '10', 50, '1', '99', ?)"),
                   {db::dates::iso(kSecondDate), sheet});
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.confirmationMode = context::ConfirmationMode::Correction;
    evaluation.adjustmentCategoryCode = QStringLiteral("1");
    evaluation.adjustmentGroupCode = QStringLiteral("1");
    {
        frmHKettei02 group;
        EXPECT_TRUE(messages.empty());
    }
    evaluation.adjustmentGroupCode.clear();
    frmHKettei02 all;
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("異動データの確認"));
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("990001")));
    bool listed = false;
    auto* table = all.findChild<QTableView*>();
    for (int row = 0; row < table->model()->rowCount(); ++row)
        listed = listed || cell(table, row, 1) == QStringLiteral("990001");
    EXPECT_TRUE(listed);
}

// An evaluatee without an adjusted score: the distribution is refused and
// the list does not open; the list opened all the same (without the
// distribution) is refused too and stays empty, with nothing to confirm.
TEST_F(AdjustmentFormsTest, AnEvaluateeWithoutAnAdjustedScoreStopsTheDistributionAndTheList)
{
    confirmCategory1();
    const QString date = db::dates::iso(kSecondDate);
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 調整後得点 = NULL WHERE ID = (SELECT MIN(ID)"
                                  " FROM H評価入力計得点＿決定 WHERE 基準日 = ? AND 調整区分 = '1')"),
                   {date});
    const QString provisional = QStringLiteral("SELECT group_concat(COALESCE(合計評価, '-'), '') FROM"
                                               " H評価入力計得点＿決定 WHERE 基準日 = ?");
    const QString before = conn().scalar(provisional, {date}).toString();
    frmHKettei01 step;
    step.findChild<QComboBox*>()->setCurrentIndex(0);
    testsupport::WhenOnTop<frmHKettei02> whenListed([](frmHKettei02& list) { list.accept(); });
    shownButton(&step, QStringLiteral("次へ(&F)"))->click();
    EXPECT_FALSE(whenListed.acted());
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().title, QStringLiteral("調整後得点の確認"));
    EXPECT_EQ(messages.last().icon, ui::Icon::Critical);
    EXPECT_EQ(conn().scalar(provisional, {date}).toString(), before);

    messages.clear();
    frmHKettei02 list;
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().title, QStringLiteral("調整後得点の確認"));
    EXPECT_EQ(list.findChild<QTableView*>()->model()->rowCount(), 0);
    EXPECT_FALSE(shownButton(&list, QStringLiteral("確定(&U)"))->isEnabled());
}

TEST_F(AdjustmentFormsTest, WithoutDistributionNothingIsWrittenAndTheSharesFollowTheMode)
{
    openDate(kSecondDate);
    context::current().evaluation.confirmationMode = context::ConfirmationMode::Normal;
    const QString before = column(QStringLiteral("SELECT group_concat(COALESCE(合計評価, '-'), '') FROM"
                                                 " H評価入力計得点＿決定 WHERE 基準日 = ?"),
                                  {db::dates::iso(kSecondDate)})
                               .join(QString());
    frmHKettei01 step;
    step.findChild<QComboBox*>()->setCurrentIndex(0);
    named<QRadioButton>(&step, QStringLiteral("行わない"))->setChecked(true);
    bool sharesEnabled = false;
    bool provisionalShown = true;
    testsupport::WhenOnTop<frmHKettei02> whenListed([&](frmHKettei02& list) {
        sharesEnabled = shownButton(&list, QStringLiteral("評価別割合"))->isEnabled();
        const auto* table = list.findChild<QTableView*>();
        provisionalShown = false;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            provisionalShown |= table->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("仮評価");
        list.accept();
    });
    shownButton(&step, QStringLiteral("次へ(&F)"))->click();
    EXPECT_TRUE(sharesEnabled);
    EXPECT_FALSE(provisionalShown);
    EXPECT_FALSE(context::current().evaluation.restrictedDistribution);
    EXPECT_EQ(column(QStringLiteral("SELECT group_concat(COALESCE(合計評価, '-'), '') FROM H評価入力計得点＿決定"
                                    " WHERE 基準日 = ?"),
                     {db::dates::iso(kSecondDate)})
                  .join(QString()),
              before);

    // In the correction the rank shares are not offered.
    context::current().evaluation.confirmationMode = context::ConfirmationMode::Correction;
    frmHKettei02 correction;
    EXPECT_FALSE(shownButton(&correction, QStringLiteral("評価別割合"))->isEnabled());
}

// A rating word as long as the company file keeps one (four characters,
// full-width or not) shows whole in the list's 仮評価 and 最終評価 and in the
// open choice of a rating, within the list's width.
TEST_F(AdjustmentFormsTest, TheConfirmationListShowsRatingWordsOfFourCharactersWhole)
{
    confirmCategory1();
    context::current().evaluation.restrictedDistribution = true;
    const QString scale = context::current().evaluation.ratingWordType;
    const QStringList words{QStringLiteral("ＷＷＷＷ"), QStringLiteral("優秀良好"), QStringLiteral("WWWW"),
                            QStringLiteral("ｽｺﾞｲ")};
    for (int k = 0; k < words.size(); ++k) {
        conn().execute(QStringLiteral("UPDATE H評価2テーブル SET 評語 = ? WHERE 評語タイプ = ? AND Code = ?"),
                       {words[k], scale, QString::number(k + 1)});
    }
    conn().execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 合計評価 = ?1, 最終評価 = ?1 WHERE 基準日 = ?2"
                                  " AND 調整区分 = '1'"),
                   {words.first(), db::dates::iso(kSecondDate)});
    frmHKettei02 list;
    list.show();
    auto* table = list.findChild<QTableView*>();
    ASSERT_GT(table->model()->rowCount(), 0);
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    const int provisional = list.finalColumn() - 1;
    // The room of the columns: left of the scroll bar a longer list shows.
    QScrollBar* bar = table->verticalScrollBar();
    const int room = table->viewport()->width() - (bar->isVisible() ? 0 : bar->sizeHint().width());
    ASSERT_EQ(table->model()->headerData(provisional, Qt::Horizontal).toString(), QStringLiteral("仮評価"));
    for (const QString& word : words) {
        SCOPED_TRACE(word.toStdString());
        table->model()->setData(table->model()->index(0, list.finalColumn()), word);
        for (const int column : {provisional, list.finalColumn()}) {
            const QRect cell = table->visualRect(table->model()->index(0, column));
            EXPECT_LE(table->fontMetrics().horizontalAdvance(word) + margin, cell.width()) << column;
            EXPECT_LE(cell.right(), room) << column;
        }
        const QModelIndex first = table->model()->index(0, list.finalColumn());
        table->setCurrentIndex(first);
        auto* combo = qobject_cast<QComboBox*>(table->indexWidget(first));
        ASSERT_TRUE(combo);
        combo->setCurrentIndex(combo->findText(word));
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        EXPECT_LE(combo->fontMetrics().horizontalAdvance(word), field.width());
        table->setCurrentIndex(table->model()->index(0, 0));
    }
}

TEST_F(AdjustmentFormsTest, RatingsAreChosenByKeyboardAndLeavingUnconfirmedOnesAsksFirst)
{
    confirmCategory1();
    const QString stored = storedFinals();
    const QString question = QStringLiteral("確定していない最終評価があります。\r確定せずに閉じますか？");
    {
        // Nothing changed: Escape closes at once.
        frmHKettei02 list;
        list.show();
        press(list.findChild<QTableView*>(), Qt::Key_Escape);
        EXPECT_FALSE(list.isVisible());
        EXPECT_TRUE(messages.empty());
    }
    frmHKettei02 list;
    list.show();
    QApplication::setActiveWindow(&list);
    auto* table = list.findChild<QTableView*>();
    ASSERT_GT(table->model()->rowCount(), 2);
    const QModelIndex first = table->model()->index(0, list.finalColumn());
    table->setCurrentIndex(first);
    auto* combo = qobject_cast<QComboBox*>(table->indexWidget(first));
    ASSERT_TRUE(combo);
    const QString before = combo->currentText();
    combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 : 0);
    const QString chosen = combo->currentText();
    ASSERT_NE(chosen, before);
    // Enter keeps the choice and opens the next row's rating.
    press(combo, Qt::Key_Return);
    EXPECT_EQ(cell(table, 0, list.finalColumn()), chosen);
    EXPECT_EQ(table->currentIndex().row(), 1);
    EXPECT_EQ(table->currentIndex().column(), list.finalColumn());
    auto* next = qobject_cast<QComboBox*>(table->indexWidget(table->model()->index(1, list.finalColumn())));
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->hasFocus());
    press(next, Qt::Key_Escape); // closes the choice, not the list
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(messages.empty());

    // Each road out asks; いいえ, also Enter's answer, keeps the list with the
    // entry.
    const std::function<void()> roads[] = {
        [&] { press(table, Qt::Key_Escape); },
        [&] { shownButton(&list, QStringLiteral("閉じる(&C)"))->click(); },
        [&] { list.close(); },
    };
    for (const auto& leave : roads) {
        messages.clear();
        messages.answer({ui::Answer::No});
        leave();
        EXPECT_LAST_MESSAGE(messages, question, QStringLiteral("終了の確認"), ui::Icon::Exclamation);
        EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No) << "Enter keeps the ratings";
        EXPECT_TRUE(list.isVisible());
        EXPECT_EQ(cell(table, 0, list.finalColumn()), chosen);
    }
    // Once confirmed, the list closes without a word.
    shownButton(&list, QStringLiteral("確定(&U)"))->click();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("確定処理を終了しました。"), QStringLiteral("完了"),
                        ui::Icon::Information);
    const QString confirmed = storedFinals();
    EXPECT_NE(confirmed, stored);
    messages.clear();
    list.close();
    EXPECT_FALSE(list.isVisible());
    EXPECT_TRUE(messages.empty());

    // A choice still open in its combo counts; はい leaves it unconfirmed.
    frmHKettei02 again;
    again.show();
    ASSERT_TRUE(switchRating(again, 1));
    messages.answer({ui::Answer::Yes});
    again.close();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, question);
    EXPECT_FALSE(again.isVisible());
    EXPECT_EQ(storedFinals(), confirmed);
}

// The end of the desktop session (logout) asks about unconfirmed ratings as
// closing the list does, a choice still open in its combo among them: いいえ
// keeps the list and the ratings and cancels the logout, はい closes the list
// without storing them. The list as loaded holds nothing to ask about.
TEST_F(AdjustmentFormsTest, TheEndOfTheSessionAsksBeforeUnconfirmedRatingsGo)
{
    confirmCategory1();
    const QString stored = storedFinals();
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(answer == ui::Answer::Yes ? "はい" : "いいえ");
        frmHKettei02 list;
        list.show();
        QApplication::setActiveWindow(&list);
        EXPECT_FALSE(EscapeQuestion::anyChangedInput());
        auto* table = list.findChild<QTableView*>();
        QComboBox* combo = switchRating(list, 0);
        ASSERT_TRUE(combo);
        const QString chosen = combo->currentText();
        EXPECT_TRUE(EscapeQuestion::anyChangedInput());

        messages.clear();
        messages.answer({answer});
        const bool sessionGoesOn = EscapeQuestion::leaveChangedInputs();
        EXPECT_LAST_MESSAGE(messages, QStringLiteral("確定していない最終評価があります。\r確定せずに閉じますか？"),
                            QStringLiteral("終了の確認"), ui::Icon::Exclamation);
        EXPECT_EQ(messages.count(), 1);
        const bool kept = answer == ui::Answer::No;
        EXPECT_EQ(sessionGoesOn, !kept);
        EXPECT_EQ(list.isVisible(), kept);
        EXPECT_EQ(EscapeQuestion::anyChangedInput(), kept);
        if (kept) {
            EXPECT_EQ(cell(table, 0, list.finalColumn()), chosen);
        }
        EXPECT_EQ(storedFinals(), stored);
    }
}

// The keys that move a list's row go from a rating to the rating of the row
// they lead to, as in any list (Up and Down one row, the page keys the ten
// rows in view, Home and End the first and last row), and change no rating:
// in the closed choice they changed it, unheard whose it was. Each choice
// tells whose rating it is.
TEST_F(AdjustmentFormsTest, KeysThatMoveTheRowInARatingMoveBetweenRowsAndChangeNone)
{
    confirmCategory1();
    doubleTheRowsOfCategory1();
    frmHKettei02 list;
    list.show();
    QApplication::setActiveWindow(&list);
    auto* table = list.findChild<QTableView*>();
    const int last = table->model()->rowCount() - 1;
    ASSERT_GT(last, 2 * frmHKettei02::kRowsInView) << "fewer rows than needed";
    QStringList before;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        before << cell(table, row, list.finalColumn());
    const auto openChoice = [&] { return qobject_cast<QComboBox*>(table->indexWidget(table->currentIndex())); };
    table->setCurrentIndex(table->model()->index(0, list.finalColumn()));
    const struct {
        QKeyCombination key;
        int row;
    } moves[] = {{Qt::Key_Down, 1},
                 {Qt::Key_Down, 2},
                 {Qt::Key_Up, 1},
                 {Qt::Key_Up, 0},
                 {Qt::Key_Up, 0},
                 {Qt::Key_PageDown, 10},
                 {Qt::Key_PageDown, 20},
                 {Qt::Key_PageUp, 10},
                 {Qt::Key_End, last},
                 {Qt::Key_End, last},
                 {Qt::Key_Down, last},
                 {Qt::Key_PageDown, last},
                 {Qt::Key_PageUp, last - 10},
                 {Qt::Key_Home, 0},
                 {Qt::Key_Home, 0},
                 {Qt::Key_PageUp, 0},
                 {Qt::CTRL | Qt::Key_End, last},
                 {Qt::CTRL | Qt::Key_Home, 0}};
    for (const auto& move : moves) {
        QComboBox* combo = openChoice();
        ASSERT_TRUE(combo);
        combo->setFocus();
        const int from = table->currentIndex().row();
        QKeyEvent event(QEvent::KeyPress, move.key.key(), move.key.keyboardModifiers());
        QApplication::sendEvent(combo, &event);
        QCoreApplication::processEvents();
        EXPECT_EQ(table->currentIndex().row(), move.row)
            << QKeySequence(move.key).toString().toStdString() << " from row " << from;
        EXPECT_EQ(table->currentIndex().column(), list.finalColumn());
        QComboBox* now = openChoice();
        ASSERT_TRUE(now) << "no choice open at row " << move.row;
        EXPECT_EQ(now->accessibleDescription(), cell(table, move.row, 0) + u' ' + cell(table, move.row, 1));
    }
    // Alt+Down opens the choice's list, where the moving keys choose a word.
    QComboBox* combo = openChoice();
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Down, Qt::AltModifier);
    QApplication::sendEvent(combo, &altDown);
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(table->currentIndex().row(), 0);
    combo->hidePopup();
    QStringList after;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        after << cell(table, row, list.finalColumn());
    EXPECT_EQ(after, before);
}

// A letter typed on a row of the list outside its rating chooses the word
// it begins in that row's rating: on the first row's name, where the list
// opens, and on a row the keyboard moved to. The list searched the column
// for it instead and the letter was lost. A letter that begins no word
// chooses nothing and leaves the row where it is.
TEST_F(AdjustmentFormsTest, ALetterTypedOnARowOutsideItsRatingChoosesThatRowsWord)
{
    confirmCategory1();
    frmHKettei02 list;
    list.show();
    QApplication::setActiveWindow(&list);
    auto* table = list.findChild<QTableView*>();
    ASSERT_GT(table->model()->rowCount(), 3);
    table->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(table->currentIndex(), table->model()->index(0, 0)) << "the list opens on the first name";
    const QStringList words = conn()
                                  .scalar(QStringLiteral("SELECT group_concat(評語, ' ') FROM (SELECT 評語 FROM"
                                                         " H評価2テーブル WHERE 評語タイプ = ? ORDER BY Code)"),
                                          {context::current().evaluation.ratingWordType})
                                  .toString()
                                  .split(u' ');
    ASSERT_GT(words.size(), 1);
    const auto otherWord = [&](int row) {
        return words.at(words.at(0) == cell(table, row, list.finalColumn()) ? 1 : 0);
    };
    const struct {
        int row;
        int column;
    } typedOn[] = {{0, 0}, {2, 1}, {3, 3}};
    for (const auto& at : typedOn) {
        if (table->indexWidget(table->currentIndex()))
            press(table->indexWidget(table->currentIndex()), Qt::Key_Escape);
        table->setCurrentIndex(table->model()->index(at.row, at.column));
        table->setFocus();
        const QString word = otherWord(at.row);
        QTest::keyClicks(table, word.left(1).toLower());
        EXPECT_EQ(table->currentIndex(), table->model()->index(at.row, list.finalColumn()));
        auto* choice = qobject_cast<QComboBox*>(table->indexWidget(table->currentIndex()));
        ASSERT_TRUE(choice) << "no rating open at row " << at.row;
        EXPECT_TRUE(choice->hasFocus());
        press(choice, Qt::Key_Return);
        EXPECT_EQ(cell(table, at.row, list.finalColumn()), word) << "row " << at.row;
    }
    press(table->indexWidget(table->currentIndex()), Qt::Key_Escape);
    const QString shown = cell(table, 5, list.finalColumn());
    table->setCurrentIndex(table->model()->index(5, 0));
    table->setFocus();
    QTest::keyClicks(table, QStringLiteral("z"));
    EXPECT_EQ(table->currentIndex(), table->model()->index(5, 0));
    EXPECT_EQ(cell(table, 5, list.finalColumn()), shown);
}

// Ratings typed at once as the list opens reach their rows: a letter chooses
// the word, Enter keeps the shown word or the chosen one and goes on to the
// next row, also from the first row's name where the list opens, and Tab in a
// rating goes on to the next row, where the letter typed next chooses. Enter
// on the name did nothing, so what was typed after it went to the row before.
TEST_F(AdjustmentFormsTest, RatingsTypedAtOnceAsTheListOpensReachTheirRows)
{
    confirmCategory1();
    const QStringList scale = column(QStringLiteral("SELECT 評語 FROM H評価2テーブル WHERE 評語タイプ = ?"
                                                    " ORDER BY CAST(Code AS INTEGER)"),
                                     {context::current().evaluation.ratingWordType});
    ASSERT_GT(scale.size(), 1);
    frmHKettei02 list;
    list.show();
    QApplication::setActiveWindow(&list);
    auto* table = list.findChild<QTableView*>();
    const int final = list.finalColumn();
    ASSERT_GT(table->model()->rowCount(), 5);
    ASSERT_EQ(QApplication::focusWidget(), table);
    // Another word than the row shows.
    const auto other = [&](int row) { return scale[scale.front() == cell(table, row, final) ? 1 : 0]; };
    const QString expected[] = {cell(table, 0, final), other(1), cell(table, 2, final), other(3), other(4)};
    // Keys go where the window system sends them: to the control with the focus.
    const auto type = [](QKeyCombination key, const QString& text = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QKeyEvent event(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text);
        QApplication::sendEvent(focus, &event);
        QCoreApplication::processEvents();
    };
    const auto letter = [&](const QString& word) {
        type(Qt::Key(Qt::Key_A + (word.front().toUpper().unicode() - u'A')), word.left(1).toLower());
    };
    type(Qt::Key_Return);
    letter(expected[1]);
    type(Qt::Key_Return);
    type(Qt::Key_Return);
    letter(expected[3]);
    type(Qt::Key_Tab);
    letter(expected[4]);
    type(Qt::Key_Return);
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(cell(table, row, final), expected[row]) << "row " << row;
}

// A choice made in the open combo, by the pointer or by a typed letter, and
// not yet taken into the cell, counts on every road out: Escape asks as
// 閉じる(&C) and the close box do; いいえ keeps the list with the choice,
// はい closes it.
TEST_F(AdjustmentFormsTest, AnOpenRatingChoiceCountsOnEveryRoadOut)
{
    confirmCategory1();
    const QString question = QStringLiteral("確定していない最終評価があります。\r確定せずに閉じますか？");
    // Chooses another word than the shown one; returns it.
    const std::function<QString(QComboBox*)> picks[] = {
        [](QComboBox* combo) {
            const int row = combo->currentIndex() == 0 ? 1 : 0;
            combo->showPopup();
            QAbstractItemView* view = combo->view();
            // The middle of the row, within the list (the row may reach wider).
            const QPoint middle(view->viewport()->width() / 2,
                                view->visualRect(view->model()->index(row, 0)).center().y());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, middle);
            return combo->itemText(row);
        },
        [](QComboBox* combo) {
            const QString word = combo->itemText(combo->currentIndex() == 0 ? 1 : 0);
            QTest::keyClicks(combo, word.left(1));
            return word;
        },
    };
    const std::function<void(frmHKettei02&, QComboBox*)> roads[] = {
        [](frmHKettei02&, QComboBox* combo) {
            press(combo, Qt::Key_Escape);
            QCoreApplication::processEvents();
        },
        [](frmHKettei02& list, QComboBox*) { shownButton(&list, QStringLiteral("閉じる(&C)"))->click(); },
        [](frmHKettei02& list, QComboBox*) { list.close(); },
    };
    const char* const pickNames[] = {"pointer", "typed letter"};
    const char* const roadNames[] = {"Escape", "閉じる", "close box"};
    for (int pick = 0; pick < 2; ++pick) {
        for (int road = 0; road < 3; ++road) {
            for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
                const std::string name = std::string(pickNames[pick]) + " / " + roadNames[road] +
                                         (answer == ui::Answer::Yes ? " / はい" : " / いいえ");
                frmHKettei02 list;
                list.show();
                QApplication::setActiveWindow(&list);
                auto* table = list.findChild<QTableView*>();
                const QModelIndex first = table->model()->index(0, list.finalColumn());
                table->setCurrentIndex(first);
                auto* combo = qobject_cast<QComboBox*>(table->indexWidget(first));
                ASSERT_TRUE(combo) << name;
                const QString before = cell(table, 0, list.finalColumn());
                const QString chosen = picks[pick](combo);
                ASSERT_EQ(combo->currentText(), chosen) << name;
                ASSERT_NE(chosen, before) << name;
                ASSERT_EQ(cell(table, 0, list.finalColumn()), before) << name << ": still open";
                messages.clear();
                messages.answer({answer});
                roads[road](list, combo);
                EXPECT_EQ(messages.texts(), QStringList{question}) << name;
                EXPECT_EQ(list.isVisible(), answer == ui::Answer::No) << name;
                EXPECT_EQ(cell(table, 0, list.finalColumn()), chosen) << name;
            }
        }
    }
}

TEST_F(AdjustmentFormsTest, TenEvaluateesShowWholeWithoutAScrollBar)
{
    confirmCategory1();
    const QString date = db::dates::iso(kSecondDate);
    for (int listed : {11, 10}) {
        conn().execute(
            QStringLiteral("DELETE FROM H評価入力計得点＿決定 WHERE 基準日 = ?1 AND 調整区分 = '1' AND ID NOT IN"
                           " (SELECT ID FROM H評価入力計得点＿決定 WHERE 基準日 = ?1 AND 調整区分 = '1'"
                           " ORDER BY ID LIMIT ?2)"),
            {date, listed});
        frmHKettei02 list;
        list.show();
        QCoreApplication::processEvents();
        auto* table = list.findChild<QTableView*>();
        ASSERT_EQ(table->model()->rowCount(), listed) << "fewer evaluatees than needed in the sample";
        EXPECT_EQ(table->verticalScrollBar()->isVisible(), listed > 10) << listed;
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << listed;
        const QRect tenth = table->visualRect(table->model()->index(9, list.finalColumn()));
        EXPECT_TRUE(table->viewport()->rect().contains(tenth)) << listed;
    }
}

// A click beside the scroll bar's thumb moves the list by three rows, an
// arrow by one.
TEST_F(AdjustmentFormsTest, AClickBesideTheThumbMovesTheListByThreeRows)
{
    confirmCategory1();
    doubleTheRowsOfCategory1();
    frmHKettei02 list;
    list.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = list.findChild<QTableView*>()->verticalScrollBar();
    ASSERT_GE(bar->maximum(), 10) << "fewer rows than needed";
    const struct {
        QAbstractSlider::SliderAction action;
        int value;
    } steps[] = {{QAbstractSlider::SliderPageStepAdd, 3},
                 {QAbstractSlider::SliderSingleStepAdd, 4},
                 {QAbstractSlider::SliderPageStepSub, 1},
                 {QAbstractSlider::SliderPageStepSub, 0}};
    for (const auto& step : steps) {
        bar->triggerAction(step.action);
        EXPECT_EQ(bar->value(), step.value) << step.action;
    }
}

} // namespace
