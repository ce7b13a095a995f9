/*
 * Builds the search forms' buttons at one fixed size and sets how their fields take keys and
 * focus.
 */
#include "personnel/search/SearchWidgets.h"

#include "formkit/SelectAll.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"

#include <QLineEdit>
#include <QPushButton>

namespace personnel {

QPushButton* searchButton(QWidget* form, const QString& name, const QString& caption, double left, double top)
{
    QPushButton* button = ui::button(form, caption);
    button->setObjectName(name);
    // The line break is removed without a space in its place, so "対象者全員を\n選択" is announced as one
    // run of text.
    button->setAccessibleName(ui::accessibleCaption(QString(caption).remove(u'\n')));
    if (caption.contains(u'\n')) {
        QFont font = button->font();
        font.setPointSizeF(8);
        button->setFont(font);
    }
    ui::setGeometryTwips(button, left, top, 1215, 555);
    return button;
}

void searchFormInput(QWidget* form)
{
    noDefaultButtons(form);
    noCancelButton(form);
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        keepTextOnEntry(box);
}

} // namespace personnel
