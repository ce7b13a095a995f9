// Where the focus goes when input ends in a record or master form, as a
// keyboard user ends it (ｷｬﾝｾﾙ or 更新 reached with Tab and pressed, or
// pressed by its access key from the field, or Escape in the field), on a
// desktop of its own with the accessibility on. A pressed button leaves the focus to the one that comes in its place
// (追加 for 更新, 編集 for ｷｬﾝｾﾙ); Escape in the field gives it to the button that began the input, 追加 or 編集;
// either way straight there. A screen reader follows the focus events the program sends: they name that button alone,
// not the control that stands first in the form or follows the field as the
// field closes (the kana form of readings, a move button), nor the grid.
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const char* const kForms[] = {"frmRireki",      "frmJinjiIdou2",  "frmJinjiKazoku", "frmJinjiSikaku", "frmMastaSyain",
                              "frmMastaGiyuu1", "frmMastaGiyuu2", "frmMastaGiyuu3", "frmMastaGiyuu4", "frmMastaGiyuu5"};

enum class End { Cancel, Escape, Update };

// How input ends: by Escape in the field, or by a button pressed with Enter
// once Tab has reached it or with its access key from the field.
struct Ending {
    End end;
    bool byAccessKey;
};

const Ending kEndings[] = {
    {End::Cancel, false}, {End::Cancel, true}, {End::Escape, false}, {End::Update, false}, {End::Update, true}};

std::string endingName(const Ending& ending)
{
    const char* name = ending.end == End::Cancel ? "ｷｬﾝｾﾙ" : ending.end == End::Escape ? "Escape" : "更新";
    return std::string(name) + (ending.byAccessKey ? " by its access key" : "");
}

bool isMaster(const char* name)
{
    return qstrncmp(name, "frmMasta", 8) == 0;
}

// Fills a new entry of a code master (its code, name and, where it has one,
// date) with `code`, which the sample masters do not hold.
void fillNewMasterEntry(QWidget& form, const QString& code)
{
    form.findChild<QLineEdit*>(QStringLiteral("txtFields(0)"))->setText(code);
    form.findChild<QLineEdit*>(QStringLiteral("txtFields(1)"))->setText(QStringLiteral("新規"));
    if (auto* date = form.findChild<QLineEdit*>(QStringLiteral("txtFields(2)")))
        date->setText(QStringLiteral("2020/4/1"));
}

std::string names(const QList<QObject*>& objects)
{
    QStringList names;
    for (QObject* object : objects)
        names << (object ? object->objectName() : QStringLiteral("-"));
    return names.join(u' ').toStdString();
}

class EndInputFocusTest : public everyform::EveryFormTest {
protected:
    void SetUp() override
    {
        EveryFormTest::SetUp();
        ui::installKeyboardRules(*qApp);
    }
};

// The button that takes the focus when input begun by `begun` ends by `end`.
QPushButton* focusAfter(QWidget& form, QPushButton* begun, End end)
{
    auto* add = form.findChild<QPushButton*>(QStringLiteral("cmdAdd"));
    auto* edit = form.findChild<QPushButton*>(QStringLiteral("cmdEdit"));
    switch (end) {
    case End::Escape:
        return begun;
    case End::Update:
        return add;
    case End::Cancel:
        return edit->isEnabled() ? edit : add;
    }
    return nullptr;
}

TEST_F(EndInputFocusTest, EndingInputPutsTheFocusStraightOnTheButtonInThePressedOnesPlaceOrThatBeganIt)
{
    testsupport::AccessibleEvents events;
    int endings = 0;
    for (const char* name : kForms) {
        for (const char* begin : {"cmdAdd", "cmdEdit"}) {
            for (const Ending& ending : kEndings) {
                const End end = ending.end;
                const bool adding = qstrcmp(begin, "cmdAdd") == 0;
                // A new personnel record needs more than a generic fill; its
                // 更新 ends the input as after 編集.
                if (end == End::Update && adding && !isMaster(name))
                    continue;
                SCOPED_TRACE(std::string(name) + ' ' + begin + ' ' + endingName(ending));
                std::unique_ptr<ui::Form> form = buildActive(name);
                ASSERT_TRUE(form);
                auto* beginButton = form->findChild<QPushButton*>(QString::fromLatin1(begin));
                auto* update = form->findChild<QPushButton*>(QStringLiteral("cmdUpdate"));
                ASSERT_TRUE(beginButton && update);
                if (!beginButton->isEnabled())
                    continue; // a master without entries has none to edit
                beginButton->setFocus();
                beginButton->click();
                ASSERT_TRUE(update->isVisible());
                if (end == End::Update && adding)
                    fillNewMasterEntry(*form, ending.byAccessKey ? QStringLiteral("97") : QStringLiteral("98"));
                QWidget* field = QApplication::focusWidget();
                ASSERT_TRUE(field && field->window() == form.get());

                if (ending.byAccessKey) {
                    // A window takes access keys once it has settled; the
                    // window manager may have passed it over meanwhile.
                    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
                    ASSERT_TRUE(testsupport::waitUntilActive(form.get()));
                    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
                }
                QList<QObject*> focused;
                const QMetaObject::Connection watching =
                    QObject::connect(qApp, &QApplication::focusChanged, form.get(),
                                     [&focused](QWidget*, QWidget* now) { focused << now; });
                QPushButton* pressed =
                    form->findChild<QPushButton*>(QString::fromLatin1(end == End::Cancel ? "cmdCancel" : "cmdUpdate"));
                messages.clear();
                if (end == End::Escape || ending.byAccessKey) {
                    events.focused();
                    if (ending.byAccessKey)
                        QTest::keyClick(field, end == End::Cancel ? Qt::Key_C : Qt::Key_U, Qt::AltModifier);
                    else
                        QTest::keyClick(field, Qt::Key_Escape);
                } else {
                    pressed->setFocus(Qt::TabFocusReason);
                    events.focused();
                    pressed->click();
                }
                const bool ended = QTest::qWaitFor([update] { return !update->isVisible(); });
                QList<QObject*> told = events.focused();
                QObject::disconnect(watching);
                ASSERT_TRUE(ended) << messages.texts().join(u'\n').toStdString();
                EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();

                QPushButton* expected = focusAfter(*form, beginButton, end);
                EXPECT_TRUE(expected->isVisible());
                EXPECT_EQ(QApplication::focusWidget(), expected) << names({QApplication::focusWidget()});
                // From the field or the pressed button (which an access key
                // gives the focus as its click runs) to that button, and
                // nothing between; and a screen reader is told of no other.
                for (QList<QObject*>* moves : {&focused, &told}) {
                    if (!moves->isEmpty() && moves->first() == pressed)
                        moves->removeFirst();
                    EXPECT_EQ(*moves, QList<QObject*>{expected}) << names(*moves);
                }
                ++endings;
            }
        }
    }
    EXPECT_GE(endings, 50);
}

} // namespace
