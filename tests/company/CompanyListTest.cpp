// The three windows that list the companies (会社指定, 最適化, バックアップ):
// each lists the folders under Data, and without a Data folder says which
// folder it could not find, or could not read, once, and lists nothing.
#include "company/frmBackup.h"
#include "company/frmDBSentaku.h"
#include "company/frmSaiteki.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/OrdinaryUser.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// Runs the same expectations over three company windows. Each window is built anew after the Data
// folder has been put into the state under test, because the listing and its message come with
// construction. The rows are then counted and the recorded messages compared.
class CompanyListTest : public shelltest::ShellFixture {
protected:
    struct Window {
        const char* name;
        // A factory rather than a finished window, so that a test decides when the folder is read.
        std::function<std::unique_ptr<QWidget>()> build;
    };

    static std::vector<Window> windows()
    {
        return {{"会社指定", [] { return std::make_unique<frmDBSentaku>(); }},
                {"最適化", [] { return std::make_unique<frmSaiteki>(); }},
                {"バックアップ", [] { return std::make_unique<frmBackup>(); }}};
    }

    // The companies a window lists, in its list or its combo box.
    static int listed(QWidget& window)
    {
        // A list view is taken first and a combo box otherwise, so a window added to windows()
        // must have one of them.
        if (auto* list = window.findChild<QAbstractItemView*>())
            return list->model()->rowCount();
        return window.findChild<QComboBox*>()->count();
    }
};

TEST_F(CompanyListTest, EachWindowListsTheCompaniesOrSaysThereIsNoDataFolder)
{
    makeCompany(QStringLiteral("テスト商事"));
    for (const Window& w : windows()) {
        std::unique_ptr<QWidget> window = w.build();
        EXPECT_EQ(listed(*window), 1) << w.name;
    }
    EXPECT_TRUE(messages.empty());

    QDir(shell::dataFolder()).removeRecursively();
    for (const Window& w : windows()) {
        // Cleared for each window, so that the count of one below belongs to this window alone.
        messages.clear();
        std::unique_ptr<QWidget> window = w.build();
        EXPECT_EQ(listed(*window), 0) << w.name;
        EXPECT_LAST_MESSAGE(messages,
                            QStringLiteral("パスが見つかりません。\n") + QDir::toNativeSeparators(shell::dataFolder()),
                            QString(), ui::Icon::None);
        EXPECT_EQ(messages.count(), 1) << w.name;
    }
}

TEST_F(CompanyListTest, AnUnreadableDataFolderIsNamedNotShownEmpty)
{
    // Permission bits do not stop a superuser from reading a folder, so the test has to act as an
    // ordinary user or be skipped.
    const testsupport::OrdinaryUser clerk(shell::programFolder());
    if (!clerk.acting())
        GTEST_SKIP() << "the superuser could not act as an ordinary user";
    makeCompany(QStringLiteral("テスト商事"));
    const QByteArray data = QFile::encodeName(shell::dataFolder());
    // 0300 leaves the owner write and search but no read permission: the folder exists and can be
    // entered, but not listed.
    ASSERT_EQ(::chmod(data.constData(), 0300), 0);
    for (const Window& w : windows()) {
        messages.clear();
        std::unique_ptr<QWidget> window = w.build();
        EXPECT_EQ(listed(*window), 0) << w.name;
        EXPECT_LAST_MESSAGE(messages,
                            QStringLiteral("フォルダ「%1」を読めません。フォルダを読む権限があるか確かめてください。")
                                .arg(QDir::toNativeSeparators(shell::dataFolder())),
                            QString(), ui::Icon::None);
        EXPECT_EQ(messages.count(), 1) << w.name;
    }
    ::chmod(data.constData(), 0700);
}

} // namespace
