// What a screen reader reads of every option of every form, read through
// AT-SPI as Orca reads it: an option button named by its caption, checked as
// it shows, and labelled by its group's caption alone, which Orca speaks
// before the option as the focus comes to it. A window's own line is heard
// once as the window opens, also where it captions options.
//
// GLib's headers use names that Qt defines as macros: libatspi comes first.
#include <atspi/atspi.h>

#include "tests/app/AtspiReading.h"

#include <QAccessible>
#include <QApplication>
#include <QRadioButton>

namespace {

using atspireading::Atspi;
using atspireading::Heard;
using atspireading::readEach;
using atspireading::ScreenReaderTest;
using atspireading::treePath;
using atspireading::unbroken;
using everyform::FormCase;

// One option as a screen reader should meet it.
struct Option {
    QString what; // form and option, for the messages
    std::vector<int> path;
    QString name;
    QString caption; // the group's, as Qt gives it first
    bool checked;
};

// What AT-SPI serves of one option: what is heard and whether it is checked.
struct Served {
    Heard heard;
    bool checked = false;
};

using OptionGroupsScreenReaderTest = ScreenReaderTest;

TEST_F(OptionGroupsScreenReaderTest, EveryOptionOfEveryFormReadsItsNameStateAndGroupCaption)
{
    int read = 0;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        showAndWait(form);
        std::vector<Option> options;
        for (QRadioButton* option : form.findChildren<QRadioButton*>()) {
            if (!option->isVisibleTo(&form))
                continue;
            const auto relations = QAccessible::queryAccessibleInterface(option)->relations(QAccessible::Label);
            options.push_back(
                {QString::fromUtf8(c.name) + QStringLiteral(": ") + option->accessibleName(), treePath(option),
                 option->accessibleName(),
                 relations.isEmpty() ? QString() : unbroken(relations.first().first->text(QAccessible::Name)),
                 option->isChecked()});
        }
        std::vector<std::vector<int>> paths;
        for (const Option& o : options)
            paths.push_back(o.path);
        const std::vector<Served> served = readEach(paths, [](AtspiAccessible* object) {
            Served s{Atspi::hear(object)};
            if (AtspiStateSet* states = object ? atspi_accessible_get_state_set(object) : nullptr) {
                s.checked = atspi_state_set_contains(states, ATSPI_STATE_CHECKED);
                g_object_unref(states);
            }
            return s;
        });
        for (size_t i = 0; i < options.size(); ++i) {
            const Option& o = options[i];
            const Heard& h = served[i].heard;
            SCOPED_TRACE(o.what.toStdString());
            ASSERT_TRUE(h.found);
            EXPECT_EQ(h.role, ATSPI_ROLE_RADIO_BUTTON);
            EXPECT_EQ(h.name, o.name);
            EXPECT_EQ(served[i].checked, o.checked);
            EXPECT_FALSE(o.caption.isEmpty());
            EXPECT_EQ(h.labelledBy, QStringList{o.caption});
            ++read;
        }
        form.hide();
    });
    EXPECT_GT(read, 0);
}

// As a window opens a screen reader speaks its name and description (its own
// lines, the instruction among them), then the control that has the focus
// with what captions it, as Orca speaks an option's group caption before it:
// the graph chooser's instruction, which captions its graphs, was heard twice
// while the window opened on its first graph.
TEST_F(OptionGroupsScreenReaderTest, AWindowOpensOnNoControlCaptionedByALineOfTheWindow)
{
    QStringList opened;
    forEachShownForm([&](const FormCase& c, ui::Form& form) {
        ASSERT_TRUE(testsupport::waitUntilActive(&form)) << c.name;
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused->window() != &form)
            return;
        const std::vector<Heard> heard =
            readEach({treePath(&form), treePath(focused)}, [](AtspiAccessible* object) { return Atspi::hear(object); });
        const Heard& window = heard[0];
        const Heard& control = heard[1];
        ASSERT_TRUE(window.found && control.found) << c.name;
        for (const QString& caption : control.labelledBy)
            EXPECT_FALSE(!caption.isEmpty() && window.description.contains(caption))
                << c.name << ": opens on " << control.name.toStdString() << ", captioned by \"" << caption.toStdString()
                << "\", which the window's description \"" << window.description.toStdString() << "\" says already";
        opened << QString::fromUtf8(c.name) + QStringLiteral(": ") + window.description;
    });
    // Among them the graph chooser, whose instruction captions its graphs.
    EXPECT_TRUE(opened.contains(QStringLiteral("frmHHyoukagraphSub: 表示するグラフを選択してください。")))
        << opened.join(u'\n').toStdString();
}

} // namespace
