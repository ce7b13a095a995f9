#include "platform/ui/Choice.h"

#include "platform/ui/Input.h"

#include <QAbstractItemView>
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
            focusEntered();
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

    // Qt makes the first row current as the keyboard enters a view without
    // one: that row is drawn framed and a screen reader speaks it as it
    // speaks a chosen row, while the form's button refuses for want of a
    // choice. A chooser without a current row keeps none (a view whose
    // current index was set, even to none, leaves it): the reader says the
    // list, the first arrow key chooses the first row, and Enter runs the
    // action with no choice, which refuses as the button does.
    void focusEntered()
    {
        if (!m_view->currentIndex().isValid())
            m_view->setCurrentIndex(QModelIndex());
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
