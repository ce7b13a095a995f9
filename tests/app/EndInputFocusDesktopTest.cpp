// Where the focus goes when input ends in a record or master form, as a
// keyboard user ends it (ｷｬﾝｾﾙ or 更新 reached with Tab and pressed, or
// Escape in the field), on a desktop of its own with the accessibility on. A
// pressed button leaves the focus to the one that comes in its place (追加
// for 更新, 編集 for ｷｬﾝｾﾙ); Escape in the field gives it to the button that
// began the input, 追加 or 編集; either way straight there. A screen reader
// follows the focus events the program sends: they name that button alone,
// not the control that stands first in the form or follows the field as the
// field closes (the kana form of readings, a move button), nor the grid.
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using everyform::formCase;

const char* const kForms[] = {"frmRireki",      "frmJinjiIdou2",  "frmJinjiKazoku", "frmJinjiSikaku", "frmMastaSyain",
                              "frmMastaGiyuu1", "frmMastaGiyuu2", "frmMastaGiyuu3", "frmMastaGiyuu4", "frmMastaGiyuu5"};

enum class End { Cancel, Escape, Update };

const char* endName(End end)
{
    return end == End::Cancel ? "ｷｬﾝｾﾙ" : end == End::Escape ? "Escape" : "更新";
}

bool isMaster(const char* name)
{
    return qstrncmp(name, "frmMasta", 8) == 0;
}

// Fills a new entry of a code master (its code, name and, where it has one,
// date) with a code the sample masters do not hold.
void fillNewMasterEntry(QWidget& form)
{
    form.findChild<QLineEdit*>(QStringLiteral("txtFields(0)"))->setText(QStringLiteral("98"));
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

using EndInputFocusTest = everyform::EveryFormTest;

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
            for (End end : {End::Cancel, End::Escape, End::Update}) {
                const bool adding = qstrcmp(begin, "cmdAdd") == 0;
                // A new personnel record needs more than a generic fill; its
                // 更新 ends the input as after 編集.
                if (end == End::Update && adding && !isMaster(name))
                    continue;
                SCOPED_TRACE(std::string(name) + ' ' + begin + ' ' + endName(end));
                clearModes();
                everyform::setEmployeeAndEvaluation();
                std::unique_ptr<ui::Form> form = build(formCase(name));
                ASSERT_TRUE(form);
                form->show();
                form->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
                auto* beginButton = form->findChild<QPushButton*>(QString::fromLatin1(begin));
                auto* update = form->findChild<QPushButton*>(QStringLiteral("cmdUpdate"));
                ASSERT_TRUE(beginButton && update);
                if (!beginButton->isEnabled())
                    continue; // a master without entries has none to edit
                beginButton->setFocus();
                beginButton->click();
                ASSERT_TRUE(update->isVisible());
                if (end == End::Update && adding)
                    fillNewMasterEntry(*form);
                QWidget* field = QApplication::focusWidget();
                ASSERT_TRUE(field && field->window() == form.get());

                QList<QObject*> focused;
                const QMetaObject::Connection watching =
                    QObject::connect(qApp, &QApplication::focusChanged, form.get(),
                                     [&focused](QWidget*, QWidget* now) { focused << now; });
                QPushButton* pressed =
                    form->findChild<QPushButton*>(QString::fromLatin1(end == End::Cancel ? "cmdCancel" : "cmdUpdate"));
                messages.clear();
                if (end == End::Escape) {
                    events.focused();
                    QTest::keyClick(field, Qt::Key_Escape);
                } else {
                    pressed->setFocus(Qt::TabFocusReason);
                    events.focused();
                    pressed->click();
                }
                const bool ended = QTest::qWaitFor([update] { return !update->isVisible(); });
                const QList<QObject*> told = events.focused();
                QObject::disconnect(watching);
                ASSERT_TRUE(ended) << messages.texts().join(u'\n').toStdString();
                EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();

                QPushButton* expected = focusAfter(*form, beginButton, end);
                EXPECT_TRUE(expected->isVisible());
                EXPECT_EQ(QApplication::focusWidget(), expected) << names({QApplication::focusWidget()});
                // From the field or the pressed button to that button, and
                // nothing between.
                if (!focused.isEmpty() && focused.first() == pressed)
                    focused.removeFirst();
                EXPECT_EQ(focused, QList<QObject*>{expected}) << names(focused);
                // What a screen reader is told: of that button alone.
                EXPECT_EQ(told, QList<QObject*>{expected}) << names(told);
                ++endings;
            }
        }
    }
    EXPECT_GE(endings, 50);
}

} // namespace
