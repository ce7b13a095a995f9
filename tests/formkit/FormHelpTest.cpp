// The help rule: one help family open at a time.
#include "common/Context.h"
#include "formkit/FormHelp.h"
#include "tests/support/HelpLog.h"

#include <gtest/gtest.h>

namespace {

// Runs showFormHelp through a table of calls against a log of help windows, and checks after each
// call that the right file and topic opened and that open help was closed only on a change of
// family.
TEST(showFormHelp, ClosesTheOpenHelpOnlyWhenTheFamilyChanges)
{
    testsupport::HelpLog help;
    for (const char* file : {"Mhelp.chm", "Jhelp.chm", "Hhelp.chm"})
        help.provide(QString::fromLatin1(file));
    // The context is shared state; emptied here, it differs from the first step's family, so that
    // step counts as a change.
    context::current().helpFamily.clear();

    struct Step {
        QString family;
        std::optional<int> contextId;
        const char* file;
        // A running total, not a count per step: 1, 1, 2, 3, 3, as the second and fifth steps
        // repeat the family before them.
        int closeAllsSoFar;
    };
    const Step steps[] = {
        {help::kJin, 3, "Jhelp.chm", 1}, // the first call always closes (nothing)
        {help::kJin, 5, "Jhelp.chm", 1},
        {help::kMenu, 1000, "Mhelp.chm", 2},
        {help::kHyo, std::nullopt, "Hhelp.chm", 3},
        {help::kHyo, std::nullopt, "Hhelp.chm", 3},
    };
    for (const Step& step : steps) {
        showFormHelp(step.family, step.contextId);
        ASSERT_FALSE(help.opened().isEmpty());
        EXPECT_EQ(help.opened().last().file, QString::fromLatin1(step.file));
        EXPECT_EQ(help.opened().last().contextId, step.contextId);
        EXPECT_EQ(help.closeAllCount(), step.closeAllsSoFar) << step.file;
        EXPECT_EQ(context::current().helpFamily, step.family);
    }
}

} // namespace
