// Choosing and opening a company: the three link passes, the connection, the
// folder name in Kaisyamei, and a clean "no company" state after a failure.
#include "company/CompanyOpener.h"
#include "company/frmDBSentaku.h"
#include "schema/LinkGroups.h"
#include "schema/Schema.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/FailingDisk.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>

namespace {

using company::CompanyOpener;
using company::OpenOutcome;

// Each test lays company files out on disk with makeCompany, damages some of them where needed,
// and then runs the real opening, either through CompanyOpener::open or through the form's
// specify(). What happened is read from the outcome, from the connection and panel text that
// belong to the shell, and from the messages and programEnds that the fixture records. The shell
// has one company connection, so after a successful opening a test calls resetShell() or
// closeOpenCompany() before it opens again. Files are damaged through a handle in an inner block,
// which ends before the opening reaches the same file.
class CompanyOpenerTest : public shelltest::ShellFixture {
protected:
    // Reads through the shell's connection, not a handle of its own, so it needs an open company.
    // The tests call it only after an opening has been asserted as Opened.
    QVariant kaisyamei(const QString& sql) { return shell::companyConnection().scalar(sql); }
};

TEST_F(CompanyOpenerTest, OpeningRefreshesTheLinksAndWritesTheFolderName)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    // Empty beforehand, so the folder found after the opening can only come from the opening.
    EXPECT_EQ(shell::openCompanyFolder(), QString());
    const OpenOutcome outcome = CompanyOpener::open(QStringLiteral("テスト商事"));

    // ASSERT, because the queries below need the open connection.
    ASSERT_EQ(outcome.kind, OpenOutcome::Opened) << outcome.message.toStdString();
    EXPECT_TRUE(shell::companyConnection().isOpen());
    EXPECT_EQ(shell::panelText(shell::Panel::CompanyFolderPanel), QStringLiteral("テスト商事"));
    EXPECT_EQ(kaisyamei(QStringLiteral("select count(*) from Kaisyamei")).toInt(), 1);
    EXPECT_EQ(kaisyamei(QStringLiteral("select テキスト名称 from Kaisyamei")).toString(), QStringLiteral("テスト商事"));
    // Linked tables of each group read through the one connection.
    EXPECT_GT(shell::companyConnection().scalar(QStringLiteral("select count(*) from 履歴書テーブル")).toInt(), 0);
    // Where the previews propose to save their PDFs.
    EXPECT_EQ(shell::openCompanyFolder(), QDir(folder).absolutePath());
    // Closing must also forget the folder, or a later preview would propose a path in a company
    // that is no longer open.
    shell::closeOpenCompany();
    EXPECT_EQ(shell::openCompanyFolder(), QString());
}

TEST_F(CompanyOpenerTest, KaisyameiIsCreatedOnceAndRewrittenForACopiedFolder)
{
    const QString original = makeCompany(QStringLiteral("元の会社"));
    {
        // The files carry the folder name as prefix, here 元の会社 + 評価db.mdb. The block closes this
        // handle before the opening uses the file.
        db::Database evaluation(original + QStringLiteral("/元の会社評価db.mdb"));
        evaluation.execute(QStringLiteral("DROP TABLE Kaisyamei"));
    }
    ASSERT_EQ(CompanyOpener::open(QStringLiteral("元の会社")).kind, OpenOutcome::Opened);
    // One row, although the table was dropped: the opening created the table and filled it.
    EXPECT_EQ(kaisyamei(QStringLiteral("select count(*) from Kaisyamei")).toInt(), 1);
    // Kept for the second opening: the same count and the same ID show that no further row was
    // added.
    const qint64 id = kaisyamei(QStringLiteral("select ID from Kaisyamei")).toLongLong();
    resetShell();

    // The same company again: the row is left as it is.
    ASSERT_EQ(CompanyOpener::open(QStringLiteral("元の会社")).kind, OpenOutcome::Opened);
    EXPECT_EQ(kaisyamei(QStringLiteral("select count(*) from Kaisyamei")).toInt(), 1);
    EXPECT_EQ(kaisyamei(QStringLiteral("select ID from Kaisyamei")).toLongLong(), id);
    resetShell();

    // A copy of the folder under another name (files renamed to match).
    const QString copy = shell::companyFolder(QStringLiteral("写し"));
    // QFile::copy creates no folders, so the target must exist first.
    QDir().mkpath(copy);
    // Renames by prefix, so 元の会社基本db.mdb becomes 写し基本db.mdb. The Kaisyamei row inside the copy
    // still says 元の会社, which is what the opening has to correct.
    for (const QString& file : QDir(original).entryList(QDir::Files))
        QFile::copy(original + QLatin1Char('/') + file,
                    copy + QLatin1Char('/') +
                        QString(file).replace(QStringLiteral("元の会社"), QStringLiteral("写し")));
    ASSERT_EQ(CompanyOpener::open(QStringLiteral("写し")).kind, OpenOutcome::Opened);
    // Still one row: the old name was replaced, not joined by a second one.
    EXPECT_EQ(kaisyamei(QStringLiteral("select count(*) from Kaisyamei")).toInt(), 1);
    EXPECT_EQ(kaisyamei(QStringLiteral("select テキスト名称 from Kaisyamei")).toString(), QStringLiteral("写し"));
    // The copy's links now point into its own folder.
    EXPECT_EQ(shell::companyConnection().files().basic(), copy + QStringLiteral("/写し基本db.mdb"));
}

// A folder name opens and is written to Kaisyamei as it is, whatever it
// holds; one too long for Kaisyamei is refused with the name as it is.
TEST_F(CompanyOpenerTest, AFolderNameOpensAsItIsWrittenWhateverItHolds)
{
    // The names hold characters with a meaning in SQL strings, LIKE patterns, rich text or
    // QString::arg, and would come back changed if pasted into one of these unescaped. The last
    // has 4 + 30 = 34 characters, over the limit of 30, and its %2%1 shows whether the refusal
    // puts the name through a further arg().
    const struct {
        QString name;
        bool opens;
    } cases[] = {
        {QStringLiteral("O'Neil\"商事"), true},  {QStringLiteral("100%_商事"), true},
        {QStringLiteral("[社]; -- DROP"), true}, {QStringLiteral("<b>株式&amp;会社"), true},
        {QStringLiteral("%1商事"), true},        {QStringLiteral("-商事"), true},
        {QStringLiteral("😀ｻﾝﾌﾟﾙ商事"), true},    {QStringLiteral("%2%1") + QString(30, QChar(0x3042)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        makeCompany(c.name, false);
        const OpenOutcome outcome = CompanyOpener::open(c.name);
        if (c.opens) {
            ASSERT_EQ(outcome.kind, OpenOutcome::Opened) << outcome.message.toStdString();
            EXPECT_EQ(kaisyamei(QStringLiteral("select テキスト名称 from Kaisyamei")).toString(), c.name);
            EXPECT_EQ(shell::panelText(shell::Panel::CompanyFolderPanel), c.name);
        } else {
            EXPECT_EQ(outcome.kind, OpenOutcome::Failed);
            // Joined with + and not arg(), so that the %2%1 in the name stays literal in the
            // expected text too.
            EXPECT_TRUE(outcome.message.contains(QStringLiteral("「") + c.name + QStringLiteral("」が 30 文字")))
                << outcome.message.toStdString();
        }
        resetShell();
    }
}

TEST_F(CompanyOpenerTest, AMissingTableInAnyGroupStopsTheOpeningAtThatTable)
{
    const struct {
        const schema::LinkGroup* group;
        const char* table;
    } cases[] = {
        {&schema::competencyLinkGroup(), "CCC"},
        {&schema::viewpointLinkGroup(), "H着眼点分類小"},
        {&schema::basicLinkGroup(), "会社テーブル"},
    };
    for (const auto& c : cases) {
        const QString table = QString::fromUtf8(c.table);
        // Made again in each round under the same name; the case counts on only its own table
        // being missing, since a table still missing from an earlier round could be named instead.
        const QString folder = makeCompany(QStringLiteral("欠けた会社"));
        const db::CompanyFileSet files = db::CompanyFileSet::inFolder(folder);
        // Picks the file that holds the group's source tables; a target that is neither Competency
        // nor Viewpoint falls through to the basic file.
        const QString target = c.group->target == schema::DbFile::Competency  ? files.competency()
                               : c.group->target == schema::DbFile::Viewpoint ? files.viewpoint()
                                                                              : files.basic();
        {
            db::Database file(target);
            file.execute(QStringLiteral("DROP TABLE \"%1\"").arg(table));
        }
        const OpenOutcome outcome = CompanyOpener::open(QStringLiteral("欠けた会社"));
        EXPECT_EQ(outcome.kind, OpenOutcome::LinkFailed) << c.table;
        // The message begins with the dropped table's name, which shows that the pass stopped
        // there and not at an earlier or later table.
        EXPECT_TRUE(outcome.message.startsWith(table + QStringLiteral(" : "))) << outcome.message.toStdString();
        EXPECT_FALSE(shell::companyConnection().isOpen());
        resetShell();
    }
}

TEST_F(CompanyOpenerTest, ALinkFailureIsReportedAndEndsTheProgram)
{
    const QString folder = makeCompany(QStringLiteral("欠けた会社"));
    // With the whole file gone, the failure names H着眼点分類大, not the H着眼点分類小 of the single dropped
    // table above.
    QFile::remove(db::CompanyFileSet::inFolder(folder).viewpoint());
    frmDBSentaku form;
    form.findChild<QListWidget*>()->setCurrentRow(0);

    form.specify();

    // The confirmation and the failure. No answer is queued for the confirmation, and the opening
    // still goes ahead.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.calls().first().text, QStringLiteral("『欠けた会社』を指定します。"));
    const ui::MessageCall& failure = messages.last();
    EXPECT_TRUE(failure.text.startsWith(QStringLiteral("H着眼点分類大 : "))) << failure.text.toStdString();
    EXPECT_TRUE(failure.text.endsWith(QStringLiteral("\nリンク更新できませんでした。")));
    EXPECT_EQ(failure.title, QStringLiteral("リンク更新エラー"));
    EXPECT_EQ(failure.icon, ui::Icon::Critical);
    // A link failure ends the program, while an evaluation file that is no database leaves it
    // running with programEnds at 0.
    EXPECT_EQ(programEnds, 1);
}

TEST_F(CompanyOpenerTest, AFailedOpeningLeavesNoCompanyOpen)
{
    makeCompany(QStringLiteral("前の会社"));
    // Opened first so that the panel holds a name; closing the company leaves that name there, and
    // the loop below checks that a failed opening does not overwrite it.
    ASSERT_EQ(CompanyOpener::open(QStringLiteral("前の会社")).kind, OpenOutcome::Opened);
    shell::closeOpenCompany();

    // A linked name that is also a local table: the connection refuses to open.
    const QString shadowed = QStringLiteral("壊れた会社");
    {
        db::Database evaluation(db::CompanyFileSet::inFolder(makeCompany(shadowed)).evaluation());
        // 会社テーブル is also a table of the basic link group, so the local table and the link claim
        // one name.
        evaluation.execute(QStringLiteral("CREATE TABLE 会社テーブル (会社名 TEXT)"));
    }
    // A folder name too long for Kaisyamei: the failure comes after the
    // connection opened.
    const QString tooLong = QString(31, QChar(u'長'));
    // 31 characters, one more than Kaisyamei takes.
    makeCompany(tooLong);

    // No reset between the two, so the second opening starts from whatever the first failure left
    // behind.
    for (const QString& folder : {shadowed, tooLong}) {
        const OpenOutcome outcome = CompanyOpener::open(folder);
        EXPECT_EQ(outcome.kind, OpenOutcome::Failed) << folder.toStdString();
        EXPECT_FALSE(outcome.message.isEmpty());
        // For the long name the connection had already opened, so this checks that the failure
        // closed it again.
        EXPECT_FALSE(shell::companyConnection().isOpen());
        EXPECT_FALSE(shell::companyIsOpen());
        EXPECT_EQ(shell::panelText(shell::Panel::CompanyFolderPanel), QStringLiteral("前の会社"));
    }
}

TEST_F(CompanyOpenerTest, AReadOnlyEvaluationFileIsNamed)
{
    const QString evaluation = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事"))).evaluation();
    testsupport::FailingDisk disk;
    disk.openReadOnly(evaluation);

    const OpenOutcome outcome = CompanyOpener::open(QStringLiteral("テスト商事"));
    EXPECT_EQ(outcome.kind, OpenOutcome::Failed);
    EXPECT_TRUE(outcome.message.startsWith(
        QStringLiteral("データベース ファイル '%1' に書き込めません。ファイルが読み取り専用です。"
                       "ファイルに書き込む権限があるか確かめてください。\n")
            .arg(evaluation)))
        << outcome.message.toStdString();
    EXPECT_FALSE(shell::companyIsOpen());
}

TEST_F(CompanyOpenerTest, AnEvaluationFileThatIsNoDatabaseIsRefusedByNameAndLeftUnwritten)
{
    // SQLite takes a file of zero bytes for a new, empty database, so the empty case has to be
    // refused as firmly as the one filled with garbage.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(8192, '\xa7')}) {
        const QString evaluation = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("壊れた会社"))).evaluation();
        {
            QFile file(evaluation);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        frmDBSentaku form;
        form.findChild<QListWidget*>()->setCurrentRow(0);
        form.specify();

        // The last message, because the confirmation comes before it.
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("ファイル '%1' はデータベース ファイルではありません。").arg(evaluation));
        EXPECT_EQ(programEnds, 0);
        EXPECT_FALSE(shell::companyIsOpen());
        QFile file(evaluation);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // For the empty case this means that not even a database header was written.
        EXPECT_EQ(file.readAll(), bytes);
        resetShell();
    }
}

// Only the four files the opening needs can refuse it: a wage or bonus file
// that is no database is left out, untouched.
TEST_F(CompanyOpenerTest, ACompanyWithABonusFileThatIsNoDatabaseOpens)
{
    const QString bonus = db::CompanyFileSet::inFolder(makeCompany(QStringLiteral("テスト商事"))).bonus();
    const QByteArray garbage(8192, '\xa7');
    {
        QFile file(bonus);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
    }
    const OpenOutcome outcome = CompanyOpener::open(QStringLiteral("テスト商事"));

    ASSERT_EQ(outcome.kind, OpenOutcome::Opened) << outcome.message.toStdString();
    // The wage file is still attached, so only the damaged file was left out and not both optional
    // ones.
    EXPECT_TRUE(shell::companyConnection().hasWage());
    EXPECT_FALSE(shell::companyConnection().hasBonus());
    EXPECT_GT(shell::companyConnection().scalar(QStringLiteral("select count(*) from 履歴書テーブル")).toInt(), 0);
    QFile file(bonus);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

TEST_F(CompanyOpenerTest, SpecifyingNothingOrAnsweringNoOpensNothing)
{
    makeCompany(QStringLiteral("テスト商事"));
    frmDBSentaku form;
    // No row is current yet, so specify() stops at the request to choose a company.
    form.specify();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("処理する会社を指定してください。"), QStringLiteral("会社指定の確認"),
                        ui::Icon::None);

    form.findChild<QListWidget*>()->setCurrentRow(0);
    // Queued beforehand, because the confirmation is asked and answered inside specify().
    messages.answer({ui::Answer::No});
    form.specify();
    EXPECT_FALSE(shell::companyConnection().isOpen());
    EXPECT_TRUE(shell::panelText(shell::Panel::CompanyFolderPanel).isEmpty());
}

} // namespace

// Tab into the company list makes no company current, so nothing looks
// chosen: Enter then refuses as "指定(&S)" does. An arrow key chooses the
// first company, and Enter on it chooses it, as a click and "指定(&S)" do.
TEST_F(CompanyOpenerTest, EnterOnTheListChoosesItsCurrentCompany)
{
    makeCompany(QStringLiteral("テスト商事"));
    frmDBSentaku form;
    auto* list = form.findChild<QListWidget*>();
    form.show();
    QApplication::setActiveWindow(&form);
    // The tab reason matters: the list must take the focus as it does from the keyboard, without
    // making its first row current.
    list->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(list->currentRow(), -1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once, so the result can be checked on the next line without running
    // the event loop.
    QApplication::sendEvent(list, &enter);
    EXPECT_EQ(messages.last().text, QStringLiteral("処理する会社を指定してください。"));

    // Drops the refusal, so that the count below covers only the second Enter.
    messages.clear();
    messages.answer({ui::Answer::No});
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list, &down);
    EXPECT_EQ(list->currentRow(), 0);
    QApplication::sendEvent(list, &enter);

    // Exactly one: Enter asked for confirmation once, and answering No brought no further message.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, QStringLiteral("『テスト商事』を指定します。"));
    EXPECT_FALSE(shell::companyConnection().isOpen()) << "No keeps every company closed";
    EXPECT_EQ(list->accessibleDescription(), QStringLiteral("処理する会社を指定します。"));
}
