#include "platform/ui/Cursor.h"

#include <QApplication>

namespace ui {

BusyCursor::BusyCursor()
{
    setBusyCursor();
}

BusyCursor::~BusyCursor()
{
    // Harmless when the pointer was restored in the meantime.
    QApplication::restoreOverrideCursor();
}

void setBusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void restoreCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace ui
