#pragma once
// The base of the three personnel menus: a white form of coloured buttons
// that open the next form, a back button and a help button.

#include "platform/ui/Form.h"

#include <QStyle>
#include <functional>

class QToolButton;

namespace personnel {

class PersonnelMenu : public ui::Form {
    Q_OBJECT
public:
    PersonnelMenu(const QString& name, const QString& caption, int helpContext, QWidget* parent);

    // Shows the named form over the menu, with the hourglass until the menu
    // is active again (nothing while no form of that name is registered).
    void openForm(const QString& name);

protected:
    enum class Look { Orange, Red, Green };
    // A menu button (twips). Full-width blanks in the caption break its line.
    // A button with a picture shows it above the caption.
    QToolButton* addButton(const QString& objectName, const QString& caption, Look look, double left, double top,
                           double width, double height, QStyle::StandardPixmap picture = QStyle::SP_CustomBase);
    // A button that sets flags with `prepare` and opens `form`.
    QToolButton* addOpener(const QString& objectName, const QString& caption, Look look, double left, double top,
                           double width, double height, const QString& form, std::function<void()> prepare = {},
                           QStyle::StandardPixmap picture = QStyle::SP_CustomBase);
};

} // namespace personnel
