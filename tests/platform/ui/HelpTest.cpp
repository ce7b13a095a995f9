#include "platform/ui/HelpLauncher.h"
#include "tests/support/Application.h"
#include "tests/support/HelpLog.h"
#include "tests/support/MessageLog.h"

#include <QCoreApplication>
#include <QDir>

namespace {

using testsupport::HelpLog;
using testsupport::MessageLog;

class HelpTest : public testsupport::WidgetTest {};

TEST_F(HelpTest, MissingFileIsReportedAndNothingOpens)
{
    HelpLog help;
    MessageLog messages;
    ui::help::open(QStringLiteral("Jhelp.chm"), 3);
    EXPECT_TRUE(help.opened().isEmpty());
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("ヘルプファイル「Jhelp.chm」が見つかりません。"),
                        QStringLiteral("ヘルプ"), ui::Icon::Exclamation);
}

TEST_F(HelpTest, OpensTheFileOfTheHelpFolderAtTheContextId)
{
    HelpLog help;
    MessageLog messages;
    help.provide(QStringLiteral("Mhelp.chm"));
    ui::help::open(QStringLiteral("Mhelp.chm"), 1000);
    ui::help::open(QStringLiteral("Mhelp.chm"));
    ASSERT_EQ(help.opened().size(), 2);
    const auto& first = help.opened().first();
    EXPECT_EQ(first.file, QStringLiteral("Mhelp.chm"));
    EXPECT_EQ(first.path, QDir(ui::help::folder()).filePath(QStringLiteral("Mhelp.chm")));
    EXPECT_EQ(first.contextId, 1000);
    EXPECT_FALSE(help.opened().last().contextId.has_value());
    EXPECT_TRUE(messages.empty());
}

TEST_F(HelpTest, CloseAllReachesTheViewer)
{
    HelpLog help;
    ui::help::closeAll();
    EXPECT_EQ(help.closeAllCount(), 1);
}

TEST_F(HelpTest, ViewerThatCannotOpenIsReported)
{
    struct Refusing : HelpLog {
        bool open(const ui::help::Request&) override { return false; }
    } help;
    MessageLog messages;
    help.provide(QStringLiteral("Hhelp.chm"));
    ui::help::open(QStringLiteral("Hhelp.chm"), 7);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("ヘルプファイル「Hhelp.chm」を開けません。"), QStringLiteral("ヘルプ"),
                        ui::Icon::Exclamation);
}

TEST_F(HelpTest, HelpFolderIsTheProgramFolderByDefault)
{
    EXPECT_EQ(ui::help::folder(), QCoreApplication::applicationDirPath());
}

} // namespace
