#include "formkit/RecordForms.h"

#include "common/Messages.h"
#include "platform/ui/MessageBox.h"

bool runKeyMove(int key, Qt::KeyboardModifiers modifiers, const KeyMoves& moves)
{
    const bool ctrlAlone =
        (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Escape:
        moves.close();
        return true;
    case Qt::Key_End:
        moves.last();
        return true;
    case Qt::Key_Home:
        moves.first();
        return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        ctrlAlone ? moves.first() : moves.previous();
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        ctrlAlone ? moves.last() : moves.next();
        return true;
    default:
        return false;
    }
}

void showChangeCancelled(QWidget* parent)
{
    ui::message(messages::kChangeCancelled, messages::kChangeCancelledTitle, ui::Icon::Information, ui::Buttons::Ok,
                parent);
}
