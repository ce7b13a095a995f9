#pragma once
// Entering a text box selects its whole text, so that typing replaces it.

class QLineEdit;

// Makes every focus-in of the box (Tab, Enter, click) select its whole text.
void selectAllOnFocus(QLineEdit* box);
