#pragma once
// The command buttons of the two search forms: 1215 x 555 twips, a long
// caption on two lines in a smaller type so that it fits the button; and
// the input the two forms share.

#include <QString>

class QPushButton;
class QWidget;

namespace personnel {

// `caption` may hold one line break; the accessible name is the caption on
// one line without its '&'.
QPushButton* searchButton(QWidget* form, const QString& name, const QString& caption, double left, double top);

// The input of a search form, set once its controls are built: no button
// answers Enter or Escape, which belong to the fields (the form does not
// close on Escape), and entering a condition selects nothing of it.
void searchFormInput(QWidget* form);

} // namespace personnel
