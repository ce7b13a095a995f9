// Every option of every registered form reaches a screen reader with its
// group's caption ("labelled by", where Orca looks for it), and an arrow key
// chooses the option it moves to, also in a group where none was chosen.
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

using everyform::FormCase;

// The exclusive group of an option: its button group, or its parent for
// options exclusive among their siblings; nullptr for none.
const QObject* exclusiveGroup(const QRadioButton* option)
{
    if (const QButtonGroup* group = option->group())
        return group->exclusive() ? group : nullptr;
    return option->autoExclusive() ? option->parentWidget() : nullptr;
}

// The form's exclusive groups of options that can be used as it opens.
std::map<const QObject*, QList<QRadioButton*>> optionGroups(const QWidget& form)
{
    std::map<const QObject*, QList<QRadioButton*>> groups;
    for (QRadioButton* option : form.findChildren<QRadioButton*>()) {
        if (option->isVisibleTo(&form) && exclusiveGroup(option))
            groups[exclusiveGroup(option)] << option;
    }
    return groups;
}

// The names of what labels the option, as a screen reader reads them, in
// the order it takes them (Orca takes the first); the option itself is
// named "itself".
QStringList captionsOf(QRadioButton* option)
{
    QStringList captions;
    for (const auto& relation : QAccessible::queryAccessibleInterface(option)->relations(QAccessible::Label))
        captions << (relation.first->object() == option ? QStringLiteral("itself")
                                                        : relation.first->text(QAccessible::Name));
    return captions;
}

class OptionGroupsTest : public everyform::EveryFormTest {};

TEST_F(OptionGroupsTest, EveryOptionIsLabelledByItsGroupsCaption)
{
    QStringList captioned;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        for (const auto& [group, options] : optionGroups(form)) {
            const QString caption = captionsOf(options.first()).value(0);
            for (QRadioButton* option : options) {
                SCOPED_TRACE(option->accessibleName().toStdString());
                const QStringList captions = captionsOf(option);
                ASSERT_FALSE(captions.isEmpty()) << c.name << ": an option without its group's caption";
                EXPECT_FALSE(captions.first().trimmed().isEmpty()) << c.name;
                EXPECT_NE(captions.first(), QStringLiteral("itself")) << c.name;
                EXPECT_EQ(captions.first(), caption) << c.name << ": options of one group under two captions";
            }
            captioned << QString::fromUtf8(c.name) + QStringLiteral(": ") + caption;
        }
    });
    // Among them the groups whose caption stands beside their frame or that
    // stand in no frame.
    for (const char* group : {"frmJinjiSiborikomi: 性別:", "frmHSiborikomi1: 性別:",
                              "frmHHyoukagraphSub: 表示するグラフを選択してください。", "frmHHyoukagraph2: データ区分:",
                              "frmHKettei02: 確定一覧", "frmRireki: 性別", "frmHHyoukagraph1: データ区分"})
        EXPECT_TRUE(captioned.contains(QString::fromUtf8(group))) << group << " was not met";
}

TEST_F(OptionGroupsTest, AnArrowKeyChoosesTheOptionItMovesTo)
{
    ui::installKeyboardRules(*qApp);
    QStringList groupsWithoutChoice;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        for (const auto& [group, options] : optionGroups(form)) {
            QRadioButton* first = nullptr;
            for (QRadioButton* option : options) {
                if (!first && option->isEnabled())
                    first = option;
            }
            if (!first || options.size() < 2)
                continue;
            const bool noneChosen = std::none_of(options.begin(), options.end(),
                                                 [](const QRadioButton* option) { return option->isChecked(); });
            if (noneChosen)
                groupsWithoutChoice << QString::fromUtf8(c.name) + QStringLiteral(": ") + first->accessibleName();
            first->setFocus(Qt::TabFocusReason);
            int moves = 0;
            for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
                auto* from = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                if (!from || !options.contains(from) || !form.isVisible())
                    break;
                QTest::keyClick(from, key);
                auto* to = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                if (to == from || !options.contains(to))
                    continue;
                ++moves;
                EXPECT_TRUE(to->isChecked())
                    << c.name << ": " << QTest::toString(key) << " from " << from->accessibleName().toStdString()
                    << " moved to " << to->accessibleName().toStdString() << " without choosing it";
            }
            EXPECT_GT(moves, 0) << c.name << ": no arrow moved from " << first->accessibleName().toStdString();
        }
        form.hide();
    });
    // The groups that open without a choice, where Qt's arrows only moved.
    for (const char* group : {"frmJinjiSiborikomi: －", "frmHSiborikomi1: －",
                              "frmHHyoukagraphSub: 「被評価者」を評価した者のデータを表示する"})
        EXPECT_TRUE(groupsWithoutChoice.contains(QString::fromUtf8(group))) << group << " was not met";
}

// Down goes from the first option of every group to its last, one option at
// a time and choosing each, and Up goes back: also in a row of options, where
// nothing stands below or above. The record forms' kana form is chosen by
// Right and Left: Up and Down move through the records there.
TEST_F(OptionGroupsTest, DownAndUpGoThroughEveryGroupChoosingEachOption)
{
    ui::installKeyboardRules(*qApp);
    QStringList rows;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        for (const auto& [group, all] : optionGroups(form)) {
            QList<QRadioButton*> options;
            std::copy_if(all.begin(), all.end(), std::back_inserter(options),
                         [](const QRadioButton* option) { return option->isEnabled(); });
            if (options.size() < 2)
                continue;
            std::sort(options.begin(), options.end(), [&form](const QWidget* a, const QWidget* b) {
                const QPoint pa = a->mapTo(&form, QPoint());
                const QPoint pb = b->mapTo(&form, QPoint());
                return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
            });
            if (options.first()->y() == options.last()->y())
                rows << QString::fromUtf8(c.name) + QStringLiteral(": ") + options.first()->accessibleName();
            SCOPED_TRACE(std::string(c.name) + ": " + options.first()->accessibleName().toStdString());
            options.first()->setFocus(Qt::TabFocusReason);
            // In the kana form of the record forms, Up and Down move through
            // the records and leave the form as it was; Right and Left choose.
            const bool recordsMove = options.first()->parentWidget()->objectName() == QStringLiteral("Frame2") &&
                                     (c.name == std::string("frmRireki") || c.name == std::string("frmJinjiKazoku"));
            const Qt::Key forward = recordsMove ? Qt::Key_Right : Qt::Key_Down;
            const Qt::Key back = recordsMove ? Qt::Key_Left : Qt::Key_Up;
            for (const Qt::Key key : {forward, back}) {
                QList<QRadioButton*> visited{qobject_cast<QRadioButton*>(QApplication::focusWidget())};
                for (int press = 1; press < options.size() && form.isVisible(); ++press) {
                    QTest::keyClick(QApplication::focusWidget(), key);
                    auto* to = qobject_cast<QRadioButton*>(QApplication::focusWidget());
                    ASSERT_TRUE(to && options.contains(to)) << QTest::toString(key) << " left the group";
                    EXPECT_TRUE(to->isChecked()) << to->accessibleName().toStdString() << " was not chosen";
                    visited << to;
                }
                if (!form.isVisible())
                    break;
                QList<QRadioButton*> expected = options;
                if (key == back)
                    std::reverse(expected.begin(), expected.end());
                EXPECT_EQ(visited, expected) << QTest::toString(key);
            }
        }
        form.hide();
    });
    // Among them groups whose options stand in one row.
    for (const char* group : {"frmErr: 評価者一覧", "frmRireki: 半角ｶﾀｶﾅ"})
        EXPECT_TRUE(rows.contains(QString::fromUtf8(group))) << group << " was not met";
}

} // namespace
