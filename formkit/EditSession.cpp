/*
 * Moves between browsing and one open input: an add or edit starts only from browsing, and a
 * refused start changes nothing.
 */
#include "formkit/EditSession.h"

bool EditSession::beginAdd(int currentRow, bool mayAdd)
{
    if (!browsing() || !mayAdd)
        return false;
    m_state = EditState::Adding;
    m_rowBeforeInput = currentRow;
    return true;
}

bool EditSession::beginEdit(int currentRow, bool hasCurrentRow)
{
    if (!browsing() || !hasCurrentRow)
        return false;
    m_state = EditState::Editing;
    m_rowBeforeInput = currentRow;
    return true;
}

void EditSession::end()
{
    // The remembered row is left as it is, so a cancelled add can still read it afterwards.
    m_state = EditState::Browsing;
}

RecordBarState EditSession::bars(int rowCount, bool hasCurrentRow, bool mayAdd) const
{
    RecordBarState bars;
    bars.browseButtonsShown = browsing();
    bars.addEnabled = mayAdd;
    bars.editEnabled = hasCurrentRow;
    bars.deleteEnabled = hasCurrentRow;
    bars.movesEnabled = browsing() && rowCount > 0;
    return bars;
}
