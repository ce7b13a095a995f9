#include "platform/ui/Form.h"
#include "platform/ui/Japanese.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Application.h"
#include "tests/support/MessageLog.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using testsupport::MessageLog;
using ui::Answer;
using ui::Buttons;
using ui::Icon;

class MessageBoxTest : public testsupport::WidgetTest {};

TEST_F(MessageBoxTest, ResponderSeesEveryCallAndAnswers)
{
    MessageLog log;
    log.answer({Answer::No});
    EXPECT_EQ(ui::message(QStringLiteral("終了しますか？"), QStringLiteral("終了の確認"), Icon::None, Buttons::YesNo),
              Answer::No);
    EXPECT_LAST_MESSAGE(log, QStringLiteral("終了しますか？"), QStringLiteral("終了の確認"), Icon::None);
    EXPECT_EQ(log.last().buttons, Buttons::YesNo);

    EXPECT_EQ(ui::message(QStringLiteral("更新しました。"), {}, Icon::Information), Answer::Ok);
    EXPECT_EQ(ui::message(QStringLiteral("削除しますか？"), {}, Icon::Question, Buttons::YesNo), Answer::Yes);
    EXPECT_EQ(log.count(), 3);
    EXPECT_EQ(log.texts().first(), QStringLiteral("終了しますか？"));
}

TEST_F(MessageBoxTest, DefaultAnswerFitsTheButtons)
{
    MessageLog log;
    log.setDefaultAnswer(Answer::No);
    EXPECT_EQ(ui::message(QStringLiteral("a"), {}, Icon::None, Buttons::Ok), Answer::Ok);
    EXPECT_EQ(ui::message(QStringLiteral("b"), {}, Icon::None, Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(ui::message(QStringLiteral("c"), {}, Icon::None, Buttons::YesNo), Answer::No);
    EXPECT_EQ(ui::message(QStringLiteral("d"), {}, Icon::None, Buttons::YesNoCancel), Answer::No);
}

TEST_F(MessageBoxTest, LastMessageHelperReportsAMismatch)
{
    MessageLog log;
    EXPECT_FALSE(testsupport::lastMessageIs(log, QStringLiteral("x"), {}, Icon::None));
    ui::message(QStringLiteral("日付の入力が正しくありません。･･･基準日"), QStringLiteral("入力エラー"),
                Icon::Critical);
    EXPECT_FALSE(testsupport::lastMessageIs(log, QStringLiteral("日付の入力が正しくありません。･･･基準日"),
                                            QStringLiteral("入力エラー"), Icon::Exclamation));
}

// The real box: Japanese standard buttons, the first one default, plain
// text with its lines broken by the line separator (a screen reader reads a
// box's text only when it holds no newline; a carriage return with or without
// a line feed is one break), and the clicked button as the answer.
TEST_F(MessageBoxTest, RealBoxShowsJapaneseButtons)
{
    ASSERT_TRUE(ui::installJapanese(*qApp));
    QStringList buttonTexts;
    QString shownText;
    QString defaultText;
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            buttonTexts << b->text().remove(QLatin1Char('&'));
        shownText = box->text();
        format = box->textFormat();
        defaultText = box->defaultButton()->text();
        box->button(QMessageBox::No)->click();
    });
    const Answer answer = ui::message(QStringLiteral("『<b>株式会社</b>』を閉じますか？\n二行目\r\n三行目\r四行目"),
                                      QStringLiteral("データ指定の確認"), Icon::None, Buttons::YesNoCancel);
    EXPECT_EQ(answer, Answer::No);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shownText, QStringLiteral("『<b>株式会社</b>』を閉じますか？\u2028二行目\u2028三行目\u2028四行目"));
    ASSERT_EQ(buttonTexts.size(), 3);
    for (const QString& word : {QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("キャンセル")})
        EXPECT_TRUE(buttonTexts.join(u'|').contains(word)) << buttonTexts.join(u'|').toStdString();
    EXPECT_TRUE(defaultText.contains(QStringLiteral("はい")));
}

// The questions before something is given up (a file replaced, the choices
// made) keep it on Enter: いいえ is their default button, and only はい gives
// it up.
TEST_F(MessageBoxTest, TheQuestionsBeforeSomethingIsGivenUpKeepItOnEnter)
{
    ASSERT_TRUE(ui::installJapanese(*qApp));
    const struct {
        const char* question;
        std::function<bool()> ask;
        QString text;
    } questions[] = {
        {"replace", [] { return ui::confirmReplace(QStringLiteral("/tmp/出力/keep.pdf"), QStringLiteral("PDF保存")); },
         QStringLiteral("「keep.pdf」は既にあります。\u2028置き換えますか？")},
        {"discard",
         [] { return ui::confirmDiscard(QStringLiteral("取り消しますか？"), QStringLiteral("やり直しの確認")); },
         QStringLiteral("取り消しますか？")},
    };
    const struct {
        const char* how;
        std::function<void(QMessageBox*)> answer;
        bool givenUp;
    } cases[] = {
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"はい", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
    };
    for (const auto& q : questions) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(q.question) + " / " + c.how);
            QString shownText;
            QString defaultText;
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                shownText = box->text();
                defaultText = box->defaultButton()->text();
                icon = box->icon();
                c.answer(box);
            });
            EXPECT_EQ(q.ask(), c.givenUp);
            EXPECT_EQ(shownText, q.text);
            EXPECT_TRUE(defaultText.contains(QStringLiteral("いいえ"))) << defaultText.toStdString();
            EXPECT_EQ(icon, QMessageBox::Question);
        }
    }
}

// Escape gives the answer that changes nothing: Cancel, else No, else OK.
TEST_F(MessageBoxTest, EscapeGivesTheAnswerThatChangesNothing)
{
    const struct {
        Buttons buttons;
        Answer answer;
    } cases[] = {{Buttons::OkCancel, Answer::Cancel},
                 {Buttons::YesNoCancel, Answer::Cancel},
                 {Buttons::YesNo, Answer::No},
                 {Buttons::Ok, Answer::Ok}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
        EXPECT_EQ(ui::message(QStringLiteral("続けますか？"), {}, Icon::Question, c.buttons), c.answer);
    }
}

// A box asked without a title bears the program's, the main window's title;
// one with a title its own.
TEST_F(MessageBoxTest, AnUntitledBoxBearsTheMainWindowsTitle)
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("ふくろう帳"));
    ui::setMainWindow(&main);
    QStringList titles;
    for (const QString& title : {QString(), QStringLiteral("入力エラー")}) {
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            titles << box->windowTitle();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        ui::message(QStringLiteral("データベースは他で使用中です。"), title, Icon::None);
    }
    ui::setMainWindow(nullptr);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("ふくろう帳"), QStringLiteral("入力エラー")}));
}

// A short text under a longer title: the box stays wide enough for the window
// manager to show the whole title beside its icon and buttons.
TEST_F(MessageBoxTest, AShortTextLeavesTheBoxWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("基準日指定の確認");
    int width = 0;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        width = box->width();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ui::message(QStringLiteral("OK"), title, Icon::Information);
    EXPECT_GT(width, QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + 100);
}

// A box asked over a window not shown yet (one that fails as it loads)
// stands over the active window: the window has no place on the screen.
TEST_F(MessageBoxTest, ABoxOverAWindowNotShownYetStandsOverTheActiveWindow)
{
    QWidget active;
    active.show();
    QApplication::setActiveWindow(&active);
    QWidget loading;
    const QWidget* over = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        over = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ui::message(QStringLiteral("パスが見つかりません。"), {}, Icon::None, Buttons::Ok, &loading);
    EXPECT_EQ(over, &active);
}

// Whichever window the window manager activates while the box is up (here
// another window of the program), the window the box was asked over gets
// the keyboard back on the control that had it.
TEST_F(MessageBoxTest, TheWindowItWasAskedOverGetsTheKeyboardBack)
{
    QWidget form;
    new QLineEdit(&form); // takes the focus when the window is activated afresh
    auto* second = new QLineEdit(&form);
    second->move(0, 40);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    second->setFocus();
    QWidget other;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->hide();
        other.show();
        other.activateWindow();
        ASSERT_TRUE(testsupport::waitUntilActive(&other));
        box->done(QMessageBox::Ok);
    });
    ui::message(QStringLiteral("更新しました。"), {}, Icon::Information, Buttons::Ok, &form);
    EXPECT_TRUE(testsupport::waitUntilActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(MessageBoxTest, DesignedFontNamesMapToFacesOfTheSameMetrics)
{
    const struct {
        const char* designed;
        const char* first;
        QString fallback;
    } cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic", ui::kSansFamily}, {"ＭＳ ゴシック", "IPAGothic", ui::kSansFamily},
        {"ＭＳ Ｐ明朝", "IPAPMincho", ui::kSerifFamily},    {"ＭＳ 明朝", "IPAMincho", ui::kSerifFamily},
        {"MS PGothic", "IPAPGothic", ui::kSansFamily},      {"MS Mincho", "IPAMincho", ui::kSerifFamily},
        {"Arial", "IPAPGothic", ui::kSansFamily},
    };
    for (const auto& c : cases) {
        const QString designed = QString::fromUtf8(c.designed);
        const QStringList families = ui::japaneseFamilies(designed);
        ASSERT_GE(families.size(), 2) << c.designed;
        EXPECT_EQ(families.at(0), QString::fromLatin1(c.first)) << c.designed;
        EXPECT_EQ(families.at(1), c.fallback) << c.designed;
        // The installed face is the one asked for first.
        const QString installed = ui::japaneseFamily(designed);
        EXPECT_TRUE(QFontDatabase::hasFamily(installed)) << c.designed;
        EXPECT_EQ(ui::japaneseFont(designed, 9).family(), installed) << c.designed;
    }
    EXPECT_DOUBLE_EQ(ui::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 20.25).pointSizeF(), 20.25);
}

// In a Japanese locale fontconfig names the IPA faces in Japanese, and the
// font database knows them by those names alone: they are drawn all the
// same, not the fallback faces. The font database reads the locale once, so
// the test runs itself again in a process of a Japanese locale.
TEST_F(MessageBoxTest, TheSameFacesAreDrawnInAJapaneseLocale)
{
    const QString japanese = QStringLiteral("ja_JP.UTF-8");
    if (qEnvironmentVariable("LANG") != japanese) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANG"), japanese);
        environment.insert(QStringLiteral("LC_ALL"), japanese);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=MessageBoxTest.TheSameFacesAreDrawnInAJapaneseLocale")});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        return;
    }
    for (const char* designed : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ 明朝"}) {
        const QFont font = ui::japaneseFont(QString::fromUtf8(designed), 9);
        EXPECT_TRUE(font.family().startsWith(QStringLiteral("IPA"))) << designed << ": " << font.family().toStdString();
        EXPECT_EQ(QFontInfo(font).family(), font.family()) << designed;
    }
}

} // namespace
