#pragma once
// Entering a text box selects its whole text, so that typing replaces it; or,
// on the forms whose input works otherwise, selects nothing. After a refusal
// the text box the keyboard is left in selects its whole text, on every form.

class QLineEdit;
class QWidget;

// Makes every entry into the box (Tab, Enter, click, its window opening in
// it) select its whole text; the window coming back to the box (after a
// message box) leaves it as it was. A window opening in the box selects once
// it is active, not as it is shown: a screen reader hears the window first,
// then the box with its selection.
void selectAllOnFocus(QLineEdit* box);

// Entering the box by the keyboard (Tab, Shift+Tab, an access key) selects
// nothing and leaves the caret where it was, as a click does: typing adds to
// the text.
void keepTextOnEntry(QLineEdit* box);

// After a refusal: once the handler that refused is done, and with it the
// moves of the focus that follow (the message box giving the keyboard back,
// the leave check putting it back into the field a click had left, the form
// sending it to the refused field), the text box that has the keyboard in
// `window` selects its whole text, once, so that what the user types
// replaces what was refused. A keyboard left on anything else (a button, a
// list, a choice) selects nothing.
void selectTextAfterRefusal(QWidget* window);
