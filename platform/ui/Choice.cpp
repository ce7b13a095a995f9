#include "platform/ui/Choice.h"

#include "platform/ui/Input.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace ui {

QModelIndex chosenIndex(const QAbstractItemView* view)
{
    const QModelIndex current = view->currentIndex();
    const QItemSelectionModel* selection = view->selectionModel();
    if (!current.isValid() || !selection || !selection->isSelected(current))
        return {};
    return current;
}

namespace {

class Chooser : public QObject {
public:
    Chooser(QAbstractItemView* view, std::function<void()> choose)
        : QObject(view), m_view(view), m_choose(std::move(choose))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            focusEntered(static_cast<QFocusEvent*>(event)->reason());
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isPlainEnter(key) || key->isAutoRepeat())
            return false;
        chooseCurrent();
        return true;
    }

private:
    void chooseCurrent()
    {
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() && m_view->selectionModel())
            m_view->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_choose();
    }

    // A view whose current index was ever set (even to none) makes no row
    // current by itself; the view then tells screen readers of the row it
    // stands on (platform/ui/Views.h).
    void focusEntered(Qt::FocusReason reason)
    {
        if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason)
            return;
        if (!m_view->currentIndex().isValid() && m_view->model() && m_view->model()->rowCount() > 0)
            m_view->selectionModel()->setCurrentIndex(m_view->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    }

    QAbstractItemView* m_view;
    std::function<void()> m_choose;
};

} // namespace

void chooseOnEnter(QAbstractItemView* view, std::function<void()> choose)
{
    new Chooser(view, std::move(choose));
}

} // namespace ui
