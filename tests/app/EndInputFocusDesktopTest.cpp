// Where the focus goes when input ends in a record or master form, as a
// keyboard user ends it (ｷｬﾝｾﾙ or 更新 reached with Tab and pressed, or
// Escape in the field), on a desktop of its own with the accessibility on:
// to the button that began it, 追加 or 編集, shown again, and straight there.
// A screen reader follows the focus events the program sends: the last one
// is that button's, and none names the control that follows the field as the
// field closes (the kana form of readings, the first move button). The grid
// tells of the row it moves to after 更新 as of a focus of its own, which
// therefore comes first.
#include "tests/app/EveryForm.h"

#include <QAbstractItemView>
#include <QAccessible>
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

// The objects the program's focus events name, in order, while recording.
QList<QObject*>* g_focusEvents = nullptr;
QAccessible::UpdateHandler g_bridge = nullptr;

void recordFocusEvent(QAccessibleEvent* event)
{
    if (g_focusEvents && event->type() == QAccessible::Focus)
        g_focusEvents->append(event->object());
    if (g_bridge)
        g_bridge(event);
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
        g_bridge = QAccessible::installUpdateHandler(recordFocusEvent);
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(g_bridge);
        g_bridge = nullptr;
        EveryFormTest::TearDown();
    }
};

TEST_F(EndInputFocusTest, EndingInputPutsTheFocusStraightOnTheButtonThatBeganIt)
{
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
                // The accessibility comes on once the bus has answered.
                ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }));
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
                QList<QObject*> told;
                const QMetaObject::Connection watching =
                    QObject::connect(qApp, &QApplication::focusChanged, form.get(),
                                     [&focused](QWidget*, QWidget* now) { focused << now; });
                QPushButton* pressed =
                    form->findChild<QPushButton*>(QString::fromLatin1(end == End::Cancel ? "cmdCancel" : "cmdUpdate"));
                messages.clear();
                if (end == End::Escape) {
                    g_focusEvents = &told;
                    QTest::keyClick(field, Qt::Key_Escape);
                } else {
                    pressed->setFocus(Qt::TabFocusReason);
                    g_focusEvents = &told;
                    pressed->click();
                }
                const bool ended = QTest::qWaitFor([update] { return !update->isVisible(); });
                g_focusEvents = nullptr;
                QObject::disconnect(watching);
                ASSERT_TRUE(ended) << messages.texts().join(u'\n').toStdString();
                EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();

                EXPECT_TRUE(beginButton->isVisible());
                EXPECT_EQ(QApplication::focusWidget(), beginButton) << names({QApplication::focusWidget()});
                // From the field or the pressed button to the button that began
                // the input, and nothing between.
                if (!focused.isEmpty() && focused.first() == pressed)
                    focused.removeFirst();
                EXPECT_EQ(focused, QList<QObject*>{beginButton}) << names(focused);
                // What a screen reader is told: that button last, and of
                // nothing else but the grid's row.
                EXPECT_FALSE(told.isEmpty() || told.last() != beginButton) << names(told);
                for (QObject* object : told)
                    EXPECT_TRUE(object == beginButton || qobject_cast<QAbstractItemView*>(object)) << names(told);
                ++endings;
            }
        }
    }
    EXPECT_GE(endings, 50);
}

} // namespace
