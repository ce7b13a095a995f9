/*
 * Checks how a help request ends: in the viewer, in the desktop's application, or in a message to
 * the user. Most tests put a HelpLog in the viewer's place and read back the requests it recorded,
 * while a MessageLog holds what the user was told. The desktop test has no HelpLog and describes
 * the desktop through DesktopQuery instead. The help folder is shared by all tests, so the one
 * that changes it puts it back.
 */
#include "platform/ui/HelpLauncher.h"
#include "tests/support/Application.h"
#include "tests/support/DesktopQuery.h"
#include "tests/support/HelpLog.h"
#include "tests/support/MessageLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using testsupport::HelpLog;
using testsupport::MessageLog;

class HelpTest : public testsupport::WidgetTest {};

TEST_F(HelpTest, MissingFileIsReportedAndNothingOpens)
{
    HelpLog help;
    MessageLog messages;
    // No file was provided to the log, so the request ends at the look-up and the viewer gets
    // nothing.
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
    // Without a context id the request carries none at all, not 0, which the last check tells
    // apart.
    ui::help::open(QStringLiteral("Mhelp.chm"));
    // Stops the test here on a wrong count, since first() and last() must not be called on an
    // empty list.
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
    // The file has to exist, or the message would be the one for a missing file and the viewer's
    // refusal would go untested.
    help.provide(QStringLiteral("Hhelp.chm"));
    ui::help::open(QStringLiteral("Hhelp.chm"), 7);
    EXPECT_LAST_MESSAGE(
        messages,
        QStringLiteral(
            "ヘルプファイル「Hhelp.chm」を開けません。\nヘルプを表示するプログラムがインストールされているか確かめてください。"),
        QStringLiteral("ヘルプ"), ui::Icon::Exclamation);
}

// Without a CHM viewer the desktop's application shows a help file, and
// where the desktop names none for its type, or one since removed, the user
// is told: the desktop's opener started all the same, and F1 showed nothing
// and said nothing.
TEST_F(HelpTest, WithoutAViewerTheDesktopsApplicationShowsTheFileOrTheUserIsTold)
{
    testsupport::OpenedFiles opened;
    MessageLog messages;
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Jhelp.chm"));
    // An empty file is enough, as only its presence matters here; the temporary QFile closes it at
    // the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    ui::help::setFolder(folder.path());
    const QString helpType = QStringLiteral("application/vnd.ms-htmlhelp");
    // None named, and a default left behind by a viewer since removed.
    for (const QByteArray& named : {QByteArray(), QByteArray("xchm.desktop")}) {
        testsupport::DesktopQuery desktop(helpType, named);
        desktop.addEntry(QStringLiteral("share/applications/xchm.desktop"), "[Desktop Entry]\nExec=xchm %f\n");
        ui::help::open(QStringLiteral("Jhelp.chm"), 5);
        EXPECT_LAST_MESSAGE(
            messages,
            QStringLiteral(
                "ヘルプファイル「Jhelp.chm」を開けません。\nヘルプを表示するプログラムがインストールされているか確かめてください。"),
            QStringLiteral("ヘルプ"), ui::Icon::Exclamation);
        EXPECT_EQ(desktop.asked(), 1);
        // Emptied so that the second pass can't succeed on the first one's message, and so that
        // the later check for no messages covers the working viewer alone.
        messages.clear();
    }
    EXPECT_EQ(opened.files(), QStringList());
    {
        testsupport::DesktopQuery viewer(helpType, "chmsee.desktop");
        viewer.addEntry(QStringLiteral("share/applications/chmsee.desktop"), "[Desktop Entry]\nExec=chmsee %f\n");
        // The earlier passes had an entry but no program behind it; this is what makes the named
        // application usable.
        viewer.addProgram(QStringLiteral("chmsee"));
        ui::help::askDesktopAhead();
        ui::help::open(QStringLiteral("Jhelp.chm"), 5);
        // Asking ahead and then opening make one question together: open() uses the answer already
        // asked for.
        EXPECT_EQ(viewer.asked(), 1);
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(opened.files(), QStringList{file});
    ui::help::resetFolder();
}

TEST_F(HelpTest, HelpFolderIsTheProgramFolderByDefault)
{
    EXPECT_EQ(ui::help::folder(), QCoreApplication::applicationDirPath());
}

} // namespace
