/*
 * Shows a refusal, if any, and readies the window behind it for retyping.
 */
#include "formkit/ShowRefusal.h"

#include "formkit/SelectAll.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

bool showRefusal(const MaybeRefusal& refusal)
{
    if (!refusal)
        return false;
    // Read before the message box opens, since the box then becomes the active window.
    QWidget* window = QApplication::activeWindow();
    ui::message(refusal->text, refusal->title, refusal->icon);
    if (window)
        selectTextAfterRefusal(window);
    return true;
}
