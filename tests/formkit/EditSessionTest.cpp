// The edit session of the record forms: which inputs may begin, the row an
// add or edit began on, and what the record bars show in each state.
#include "formkit/EditSession.h"

#include <gtest/gtest.h>

namespace {

TEST(EditSessionTest, InputBeginsOnlyWhileBrowsing)
{
    // mayAdd matters to the cases that begin an add and hasCurrentRow to those that begin an edit;
    // for the other kind the value has no effect.
    struct Case {
        const char* name;
        bool add;         // begin an add, else an edit
        EditState before; // reached by a first add or edit
        bool mayAdd;
        bool hasCurrentRow;
        bool begins;
        EditState after;
    };
    const Case cases[] = {
        {"add while browsing", true, EditState::Browsing, true, true, true, EditState::Adding},
        {"add to an empty list", true, EditState::Browsing, true, false, true, EditState::Adding},
        {"add where adding is not offered", true, EditState::Browsing, false, true, false, EditState::Browsing},
        {"add while adding", true, EditState::Adding, true, true, false, EditState::Adding},
        {"add while editing", true, EditState::Editing, true, true, false, EditState::Editing},
        {"edit while browsing", false, EditState::Browsing, true, true, true, EditState::Editing},
        {"edit without a row", false, EditState::Browsing, true, false, false, EditState::Browsing},
        {"edit while adding", false, EditState::Adding, true, true, false, EditState::Adding},
        {"edit while editing", false, EditState::Editing, true, true, false, EditState::Editing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSession session;
        // The first input begins on row 3 and the tried one on row 5, so the row kept afterwards
        // tells which of them took hold.
        if (c.before == EditState::Adding) {
            ASSERT_TRUE(session.beginAdd(3));
        }
        if (c.before == EditState::Editing) {
            ASSERT_TRUE(session.beginEdit(3, true));
        }
        const bool begun = c.add ? session.beginAdd(5, c.mayAdd) : session.beginEdit(5, c.hasCurrentRow);
        EXPECT_EQ(begun, c.begins);
        EXPECT_EQ(session.state(), c.after);
        // An input already running keeps its row 3 because the second attempt is refused. From
        // browsing the row is 5 if the input began, and otherwise still the initial -1: "edit
        // without a row" gives -1.
        EXPECT_EQ(session.rowBeforeInput(), c.before != EditState::Browsing ? 3 : c.begins ? 5 : -1);
    }
}

TEST(EditSessionTest, EndingReturnsToBrowsingAndKeepsTheRowInputBeganOn)
{
    EditSession session;
    // A row of -1 is accepted for an add, as there may be no current row to start from.
    ASSERT_TRUE(session.beginAdd(-1));
    session.end();
    EXPECT_TRUE(session.browsing());
    EXPECT_EQ(session.rowBeforeInput(), -1);
    ASSERT_TRUE(session.beginEdit(2, true));
    session.end();
    // end() resets the state but not the row, so a form can still return to row 2 after the input
    // is over. The next begin overwrites it.
    EXPECT_EQ(session.rowBeforeInput(), 2);
    EXPECT_TRUE(session.beginAdd(0)) << "a new input may begin once browsing again";
}

TEST(EditSessionTest, TheBarsFollowTheStateAndTheRows)
{
    struct Case {
        const char* name;
        EditState state;
        int rows;
        bool hasCurrentRow;
        bool mayAdd;
        RecordBarState bars;
    };
    // The flags follow simple rules. The first holds while browsing, the second follows mayAdd in
    // these cases, and the third and fourth follow hasCurrentRow. The fifth needs browsing and at
    // least one row, so it stays true past the rows, where the third and fourth are false.
    const Case cases[] = {
        {"browsing rows", EditState::Browsing, 3, true, true, {true, true, true, true, true}},
        {"browsing no rows", EditState::Browsing, 0, false, true, {true, true, false, false, false}},
        {"browsing past the rows", EditState::Browsing, 3, false, true, {true, true, false, false, true}},
        {"browsing, adding not offered", EditState::Browsing, 3, true, false, {true, false, true, true, true}},
        {"adding", EditState::Adding, 3, true, true, {false, true, true, true, false}},
        {"adding to no rows", EditState::Adding, 0, false, true, {false, true, false, false, false}},
        {"editing", EditState::Editing, 3, true, true, {false, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditSession session;
        // The row given here plays no part in the bars: "adding to no rows" also begins on row 0,
        // and the number of rows reaches the session through bars() alone.
        if (c.state == EditState::Adding)
            session.beginAdd(0);
        if (c.state == EditState::Editing)
            session.beginEdit(0, true);
        EXPECT_EQ(session.bars(c.rows, c.hasCurrentRow, c.mayAdd), c.bars);
    }
}

} // namespace
