#pragma once
// The command buttons of the two search forms: 1215 x 555 twips, a long
// caption on two lines in a smaller type so that it fits the button.

#include <QString>

class QPushButton;
class QWidget;

namespace personnel {

// `caption` may hold one line break; the accessible name is the caption on
// one line without its '&'.
QPushButton* searchButton(QWidget* form, const QString& name, const QString& caption, double left, double top);

} // namespace personnel
