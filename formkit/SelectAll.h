#pragma once
// Entering a text box selects its whole text, so that typing replaces it.

class QLineEdit;

// Selects the whole text of the box.
void SelectAllText(QLineEdit* box);

// Makes every focus-in of the box (Tab, Enter, click) select its whole text.
void selectAllOnFocus(QLineEdit* box);
