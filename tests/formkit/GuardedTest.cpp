// The guarded handler: the hourglass while the work runs, and the one way a
// database or report failure is shown.
#include "common/Refusal.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "platform/db/Db.h"
#include "platform/report/Layout.h"
#include "platform/ui/Form.h"
#include "tests/common/ShellFixture.h"
#include "tests/support/Application.h"
#include "tests/support/DamagedPage.h"
#include "tests/support/MessageLog.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

// Runs work through guarded and checks what the user would see: the busy pointer, the message, and
// whether a form stays on the screen. Work that throws db::DbError or report::ReportError makes
// guarded return false after a message whose wording, title and icon follow the OnError policy,
// and the busy pointer is gone before that message shows. The later tests cover the file named for
// a damaged page, ui::showModal on a form whose constructor failed, and refusals that are returned
// as values instead of thrown.
class GuardedTest : public testsupport::WidgetTest {
protected:
    testsupport::MessageLog messages;
};

TEST_F(GuardedTest, TheWorkRunsUnderTheHourglassAndLeavesThePointerNormal)
{
    // Starts false, so a true below can come only from the work having run with an override cursor
    // set.
    bool busy = false;
    EXPECT_TRUE(guarded(nullptr, [&] { busy = QApplication::overrideCursor() != nullptr; }));
    EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GuardedTest, AFailureIsShownByItsPolicyWithThePointerNormal)
{
    const struct {
        std::function<void()> fail;
        // ShowDescription shows the error's own text with no title or icon, for both error types.
        // ShowChangeCancelled puts a sentence about the cancelled change and a line break before
        // that text, with a title and the Information icon.
        OnError policy;
        QString text, title;
        ui::Icon icon;
    } cases[] = {
        {[] { throw db::DbError(QStringLiteral("ディスクがいっぱいです。")); }, OnError::ShowDescription,
         QStringLiteral("ディスクがいっぱいです。"), QString(), ui::Icon::None},
        {[] { throw report::ReportError(QStringLiteral("印刷できません。")); }, OnError::ShowDescription,
         QStringLiteral("印刷できません。"), QString(), ui::Icon::None},
        {[] { throw db::DbError(QStringLiteral("ロックされています。")); }, OnError::ShowChangeCancelled,
         QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\nロックされています。"),
         QStringLiteral("取消"), ui::Icon::Information},
    };
    for (const auto& c : cases) {
        QCursor* during = nullptr;
        // The pointer must be read while the message is up, which the responder can do; once
        // guarded has returned, that moment is past. It captures locals of this round, so each
        // round sets its own.
        ui::setResponder([&](const ui::MessageCall& call) {
            during = QApplication::overrideCursor();
            EXPECT_EQ(call.text, c.text);
            EXPECT_EQ(call.title, c.title);
            EXPECT_EQ(call.icon, c.icon);
            return ui::Answer::Ok;
        });
        EXPECT_FALSE(guarded(nullptr, c.fail, c.policy)) << c.text.toStdString();
        EXPECT_EQ(during, nullptr) << "the message shows with the normal pointer";
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The last responder still refers to locals of the finished loop, so it must not be called
    // again.
    ui::clearResponder();
}

TEST_F(GuardedTest, WorkThatShowsAWindowLeavesThePointerAsItIsAndStillShowsItsFailure)
{
    // Starts true, so the false below proves that the work ran and saw no override cursor.
    bool busy = true;
    EXPECT_TRUE(guarded(
        nullptr, [&] { busy = QApplication::overrideCursor() != nullptr; }, OnError::ShowDescription,
        Pointer::Unchanged));
    EXPECT_FALSE(busy);

    EXPECT_FALSE(guarded(
        nullptr, [] { throw report::ReportError(QStringLiteral("印刷できません。")); }, OnError::ShowDescription,
        Pointer::Unchanged));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("印刷できません。"), QString(), ui::Icon::None);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

class DamagedFileTest : public shelltest::ShellFixture {};

// A page a disk error damaged is told with the file it lies in, which the
// user then restores from a backup: the engine's own words name no file, and
// the company has six. An error of no damage is told as it was.
TEST_F(DamagedFileTest, ADamagedPageIsToldWithItsFile)
{
    const QString folder = makeCompany(QStringLiteral("テスト商事"));
    const QString basic = folder + QStringLiteral("/テスト商事基本db.mdb");
    testsupport::overwriteFirstPageOf(basic, QStringLiteral("履歴書テーブル"));
    openCompany(QStringLiteral("テスト商事"));

    EXPECT_FALSE(
        guarded(nullptr, [] { shell::companyConnection().query(QStringLiteral("SELECT * FROM 履歴書テーブル")); }));
    // The checks below call first(), which is undefined on an empty list, so the test stops here
    // if nothing was told.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(
        QStringLiteral("データベース ファイルが壊れているか、データベースではありません。\n")))
        << messages.texts().first().toStdString();
    EXPECT_TRUE(messages.texts().first().endsWith(QStringLiteral("\nファイル: ") + QDir::toNativeSeparators(basic)))
        << messages.texts().first().toStdString();

    // A missing table is an ordinary query error: the same connection gives a message too, but
    // without the line that names a file.
    EXPECT_FALSE(guarded(nullptr, [] { shell::companyConnection().query(QStringLiteral("SELECT * FROM 無い表")); }));
    EXPECT_FALSE(messages.texts().last().contains(QStringLiteral("ファイル: ")))
        << messages.texts().last().toStdString();
}

// A form whose reading fails as it is made tells the failure and does not
// open: shown, it would stand empty as if the company had no data. A form
// whose handler fails once it is open stays open.
TEST_F(GuardedTest, AFormWhoseReadingFailedAsItWasMadeDoesNotOpen)
{
    class Reading : public ui::Form {
    public:
        explicit Reading(bool fails)
        {
            // guarded catches the error and its result is dropped here, so the constructor
            // completes either way, and it is showModal that declines to open the form.
            guarded(this, [fails] {
                if (fails)
                    throw db::DbError(QStringLiteral("データベース ファイルを開けません。"));
            });
        }
    };
    for (const bool fails : {true, false}) {
        Reading form(fails);
        bool shown = false;
        bool keptOpen = false;
        // Fires once showModal runs an event loop for the open form. When the constructor failed,
        // the form does not open and the pending call goes with the form, its context object, so
        // both flags stay false.
        QTimer::singleShot(0, &form, [&] {
            shown = form.isVisible();
            guarded(&form, [] { throw db::DbError(QStringLiteral("ディスクがいっぱいです。")); });
            keptOpen = form.isVisible();
            form.reject();
        });
        QTimer closer;
        // A backstop: if the call above did not close the form, showModal would otherwise never
        // return. Declared after the form, the timer is destroyed before it.
        closer.callOnTimeout([&] {
            if (form.isVisible())
                form.reject();
        });
        closer.start(2000);
        // Rejected in both rounds, once because the form did not open and once through reject(),
        // so the result alone cannot tell them apart; the flags do.
        EXPECT_EQ(ui::showModal(form), QDialog::Rejected);
        EXPECT_EQ(shown, !fails) << fails;
        EXPECT_EQ(keptOpen, !fails) << fails;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // One message a round: the first from the failing constructor, the second from the handler of
    // the form that opened.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("データベース ファイルを開けません。"),
                                             QStringLiteral("ディスクがいっぱいです。")}));
}

TEST_F(GuardedTest, ARefusalIsShownOnlyWhenThereIsOne)
{
    EXPECT_FALSE(showRefusal(std::nullopt));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(showRefusal(inputRefusal(QStringLiteral("未入力は許されません。･･･Code"))));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("未入力は許されません。･･･Code"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
}

TEST_F(GuardedTest, ALookUpRefusesWhatItFindsAndItsDatabaseError)
{
    const Refusal taken{QStringLiteral("続柄が重複しています。"), QStringLiteral("続柄選択エラー"), ui::Icon::Critical};
    EXPECT_FALSE(refusalIfFound([] { return false; }, taken));

    const MaybeRefusal found = refusalIfFound([] { return true; }, taken);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, taken.text);
    EXPECT_EQ(found->title, taken.title);

    // The database error is turned into a refusal with its own text and no title or icon, not the
    // one passed in. The lambda only throws, so its bool result has to be spelled out.
    const MaybeRefusal failed =
        refusalIfFound([]() -> bool { throw db::DbError(QStringLiteral("ロックされています。")); }, taken);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->text, QStringLiteral("ロックされています。"));
    EXPECT_EQ(failed->title, QString());
    EXPECT_EQ(failed->icon, ui::Icon::None);
}

} // namespace
