// The menu base: the one caption-wrapping rule of the face buttons, and what
// the back and help buttons do.
#include "common/Shell.h"
#include "formkit/FormHelp.h"
#include "formkit/MenuForm.h"
#include "platform/ui/Accessible.h"
#include "tests/support/Application.h"
#include "tests/support/HelpLog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

namespace {

class MenuFormTest : public testsupport::WidgetTest {
protected:
    QFont bold()
    {
        QFont font = QApplication::font();
        font.setBold(true);
        return font;
    }
    int widthOf(const QString& text) { return QFontMetrics(bold()).horizontalAdvance(text); }
};

TEST_F(MenuFormTest, ACaptionBreaksAtItsBlanksOnlyWhenItDoesNotFit)
{
    const QString caption = QStringLiteral("　　追加・編集　　全員表示(&A)");
    const int oneLine = widthOf(QStringLiteral("　　追加・編集　　全員表示(A)").trimmed());
    EXPECT_EQ(menu::captionLines(caption, bold(), oneLine + 2), QStringList{caption.trimmed()});
    EXPECT_EQ(menu::captionLines(caption, bold(), widthOf(QStringLiteral("全員表示(A)")) + 2),
              (QStringList{QStringLiteral("追加・編集"), QStringLiteral("全員表示(&A)")}));
    EXPECT_EQ(
        menu::captionLines(QStringLiteral("Excel にデータを送る"), bold(), widthOf(QStringLiteral("にデータを送る"))),
        (QStringList{QStringLiteral("Excel"), QStringLiteral("にデータを送る")}));
}

// A part without blanks that does not fit breaks between its words: after a
// bracket or "・", where a particle or kana ending meets the next word, and
// between kanji and katakana; never inside a run of kanji or of katakana.
TEST_F(MenuFormTest, APartTooWideBreaksBetweenItsWords)
{
    const struct {
        const char* caption;
        const char* widest; // the face is as wide as this text
        QStringList lines;
    } cases[] = {
        {"（次メニューへ）調整決定(&X)", "（次メニューへ）", {"（次メニューへ）", "調整決定(&X)"}},
        {"評価入力・調整メニューへ戻る(&B)", "メニューへ戻る(B)", {"評価入力・調整", "メニューへ戻る(&B)"}},
        {"標準設定値の変更(&H)", "標準設定値の", {"標準設定値の", "変更(&H)"}},
        {"評価結果グラフ＆表(&Y)", "グラフ＆表(Y)", {"評価結果", "グラフ＆表(&Y)"}},
        {"人事情報ﾒﾆｭｰへ戻る(&B)", "人事情報ﾒﾆｭｰへ", {"人事情報ﾒﾆｭｰへ", "戻る(&B)"}},
        {"チェック一覧【全員】(&A)", "チェック一覧", {"チェック一覧", "【全員】(&A)"}},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(menu::captionLines(caption, bold(), widthOf(QString::fromUtf8(c.widest)) + 2), c.lines) << c.caption;
    }
}

// Only a word wider than the face wraps inside itself, within the face and
// keeping its access key.
TEST_F(MenuFormTest, AWordTooWideWrapsWithinTheFaceAndKeepsItsAccessKey)
{
    const QString caption = QStringLiteral("評価確定処理(&Z)");
    const int width = widthOf(QStringLiteral("評価確定"));
    const QStringList lines = menu::captionLines(caption, bold(), width);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), caption);
    for (const QString& line : lines) {
        EXPECT_LE(widthOf(QString(line).remove(u'&')), width) << line.toStdString();
        EXPECT_FALSE(line.startsWith(u')')) << line.toStdString();
    }
    EXPECT_TRUE(lines.last().contains(QStringLiteral("(&Z)")));
    // A literal ampersand stays doubled so that it is not taken for a key.
    EXPECT_EQ(menu::captionLines(QStringLiteral("A&&B"), bold(), 500), QStringList{QStringLiteral("A&&B")});
}

class SampleMenu : public MenuForm {
public:
    SampleMenu() : MenuForm(QStringLiteral("見本メニュー"), nullptr)
    {
        back = addBackButton(QStringLiteral("Command3"), QStringLiteral("メニューへ戻る(&B)"), 6000, 3120, 1455, 1095,
                             QDialog::Accepted);
        help = addHelpButton(QStringLiteral("Command11"), help::kMenu, 1002, 6900, 120);
    }
    MenuButton* back;
    MenuButton* help;
};

TEST_F(MenuFormTest, TheBackButtonClosesWithItsResultAndTheHelpButtonOpensItsTopic)
{
    testsupport::HelpLog log;
    log.provide(QStringLiteral("Mhelp.chm"));
    SampleMenu menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("見本メニュー"));
    EXPECT_EQ(menu.back->accessibleName(), QStringLiteral("メニューへ戻る(B)"));
    EXPECT_EQ(menu.help->accessibleName(), QStringLiteral("ヘルプ"));
    menu.help->click();
    ASSERT_EQ(log.opened().size(), 1);
    EXPECT_EQ(log.opened().first().contextId, 1002);
    menu.back->click();
    EXPECT_EQ(menu.result(), QDialog::Accepted);
}

// A menu tells a screen reader the reference date of the evaluation road,
// which only the main window's status bar showed; shown again, the date then
// in force, and none off the road.
TEST_F(MenuFormTest, AMenuIsDescribedByTheReferenceDateInForce)
{
    MenuForm plain(QStringLiteral("評価調整メニュー"), nullptr);
    MenuForm lined(QStringLiteral("評価確定メニュー"), nullptr);
    const QString line = QStringLiteral("確定処理を行ってから、確定ボタンを押してデータを確定してください。");
    ui::windowLine(new QLabel(line, &lined));
    for (const char* date : {"評価入力・調整基準日: 2025年10月1日", "評価入力・調整基準日: 2026年4月1日", ""}) {
        const QString note = QString::fromUtf8(date);
        shell::setPanelText(shell::Panel::ReferenceDatePanel, note);
        for (MenuForm* menu : {&plain, &lined}) {
            menu->show();
            const QString lines = menu == &lined ? line : QString();
            EXPECT_EQ(menu->accessibleDescription(), lines + (lines.isEmpty() || note.isEmpty() ? "" : " ") + note);
            menu->hide();
        }
    }
}

} // namespace
