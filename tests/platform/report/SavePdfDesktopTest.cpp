// "PDF保存" through the desktop's own file dialog: GNOME's, which the toolkit
// shows where its GTK theme is installed and the desktop is GNOME.

#include "tests/platform/report/ReportFixture.h"
#include "tests/support/MessageLog.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using reporttest::previewButton;
using reporttest::ReportTest;

// Set in the copy of the test program that this test starts on GNOME's
// dialog: the toolkit takes its theme as the program starts.
constexpr char kOnGnomeDialog[] = "FK_TEST_ON_GNOME_FILE_DIALOG";

bool gtkThemeInstalled()
{
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             QStringLiteral("/platformthemes/libqgtk3.so"));
}

// Runs this test again in a program of its own, on GNOME's file dialog; its
// output is the failure's text.
void runOnGnomeDialog(const char* test)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kOnGnomeDialog), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ReportTest.") + QString::fromLatin1(test)});
    ASSERT_TRUE(child.waitForFinished(300000)) << "the test on GNOME's dialog did not end";
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
}

// GNOME's dialog asks before it replaces only the name typed, and the
// toolkit would add ".pdf" after it had asked: a name typed without the
// suffix replaced the PDF of that name without a question. The program asks.
TEST_F(ReportTest, GnomesFileDialogAsksBeforeANameTypedWithoutItsSuffixReplacesAFile)
{
    if (!qEnvironmentVariableIsSet(kOnGnomeDialog)) {
        if (!gtkThemeInstalled())
            GTEST_SKIP() << "the toolkit's GTK theme is not installed";
        runOnGnomeDialog(::testing::UnitTest::GetInstance()->current_test_info()->name());
        return;
    }
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(out));
    const QString keep = QDir(out).filePath(QStringLiteral("keep.pdf"));
    {
        QFile earlier(keep);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("前回");
    }
    report::setPdfFolderProvider([&] { return out; });
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    preview.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&preview));
    testsupport::MessageLog log;
    log.answer({ui::Answer::No});

    bool typed = false;
    QTimer::singleShot(0, [&] {
        typed = testsupport::typeOnDesktop({
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--name"), QStringLiteral("^PDF保存$"), QStringLiteral("windowactivate"),
             QStringLiteral("--sync")},
            {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("ctrl+a")},
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("keep")},
            {QStringLiteral("key"), QStringLiteral("Return")},
        });
        // A dialog not typed into is closed, so that the test fails rather
        // than waits for it.
        if (!typed)
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QFileDialog*>(window))
                    dialog->reject();
    });
    previewButton(preview, QStringLiteral("PDF保存(S)"))->click();

    EXPECT_TRUE(typed) << "GNOME's dialog was not found and typed into";
    ASSERT_EQ(log.count(), 1) << "the question before the file is replaced";
    EXPECT_LAST_MESSAGE(log, QStringLiteral("「keep.pdf」は既にあります。\n置き換えますか？"),
                        QStringLiteral("PDF保存"), ui::Icon::Question);
    QFile kept(keep);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("前回"));
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("keep"))));
    report::setPdfFolderProvider({});
}

} // namespace
