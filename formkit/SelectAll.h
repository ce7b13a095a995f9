#pragma once
// Entering a text box selects its whole text, so that typing replaces it; or,
// on the forms whose input works otherwise, selects nothing.

class QLineEdit;

// Makes every entry into the box (Tab, Enter, click, its window opening in
// it) select its whole text; the window coming back to the box (after a
// message box) leaves it as it was.
void selectAllOnFocus(QLineEdit* box);

// Entering the box by the keyboard (Tab, Shift+Tab, an access key) selects
// nothing and leaves the caret where it was, as a click does: typing adds to
// the text.
void keepTextOnEntry(QLineEdit* box);
