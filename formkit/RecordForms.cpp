#include "formkit/RecordForms.h"

#include "common/Messages.h"
#include "platform/ui/Announce.h"
#include "platform/ui/MessageBox.h"

#include <QTimer>
#include <QWidget>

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

void announceShownRowSoon(QWidget* form, std::function<void()> announce)
{
    ui::whenActive(form, [form, announce = std::move(announce)] {
        QTimer::singleShot(ui::kSettleMs, form, [form, announce] {
            // A window manager that hands the window back slowly after a
            // message box may take it away and give it back once more; a row
            // announced meanwhile would not be heard.
            if (form->isActiveWindow())
                announce();
            else
                announceShownRowSoon(form, announce);
        });
    });
}

void showChangeCancelled(QWidget* parent, const QString& cause)
{
    ui::message(messages::changeCancelled(cause), messages::kChangeCancelledTitle, ui::Icon::Information,
                ui::Buttons::Ok, parent);
}
