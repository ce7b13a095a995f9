// A list or grid whose current row the program moves while the keyboard is
// elsewhere (the record shown after 次のレコード or 更新, a list refilled)
// tells a screen reader nothing of focus: the reader would speak the row and
// take the list for the control the keys go to. The arrow keys in the list
// it does tell. Every list of every registered form is tried, on a desktop
// whose accessibility is on, as a screen reader finds it.
#include "tests/app/EveryForm.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>

namespace {

using everyform::FormCase;

// The lists that told of focus, while it lives; what a screen reader is
// told meanwhile is only recorded.
class FocusTold {
public:
    FocusTold()
    {
        s_lists.clear();
        s_notified.clear();
        m_previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::Focus)
                s_lists << event->object();
            QAccessibleInterface* shown =
                event->type() == QAccessible::ObjectShow ? event->accessibleInterface() : nullptr;
            if (shown && shown->role() == QAccessible::Notification)
                s_notified << shown->text(QAccessible::Name);
        });
    }
    ~FocusTold() { QAccessible::installUpdateHandler(m_previous); }
    FocusTold(const FocusTold&) = delete;
    FocusTold& operator=(const FocusTold&) = delete;

    bool by(const QObject* list) const { return s_lists.contains(list); }
    // The notifications that appeared, as a screen reader speaks them.
    const QStringList& notified() const { return s_notified; }
    void forget()
    {
        s_lists.clear();
        s_notified.clear();
    }

private:
    static inline QList<const QObject*> s_lists;
    static inline QStringList s_notified;
    QAccessible::UpdateHandler m_previous;
};

// The form's lists and grids with rows to move in, without the lists of its
// combo boxes and the headers of its grids.
QList<QAbstractItemView*> listsToMoveIn(const QWidget& form)
{
    QList<QAbstractItemView*> lists;
    for (QAbstractItemView* view : form.findChildren<QAbstractItemView*>()) {
        if (view->isVisible() && view->isEnabled() && view->model() && view->model()->rowCount() >= 3 &&
            !qobject_cast<QHeaderView*>(view) && !qobject_cast<QComboBox*>(view->parentWidget()->parentWidget()))
            lists << view;
    }
    return lists;
}

// A button of the form that takes the keyboard by Tab.
QWidget* aButton(const QWidget& form)
{
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->isEnabled() && (button->focusPolicy() & Qt::TabFocus) &&
            !button->isCheckable())
            return button;
    }
    return nullptr;
}

class ListFocusTest : public everyform::EveryFormTest {};

TEST_F(ListFocusTest, AListTellsOfFocusOnItsRowOnlyWhileItHasTheKeyboard)
{
    // The bridge to the accessibility bus comes up in its own time.
    ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000)) << "the desktop's accessibility is off";
    QStringList tried;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        form.show();
        ASSERT_TRUE(testsupport::waitUntilActive(&form));
        QWidget* button = aButton(form);
        for (QAbstractItemView* list : listsToMoveIn(form)) {
            if (!button)
                break;
            const std::string name = c.name + (": " + list->accessibleName().toStdString());
            button->setFocus(Qt::TabFocusReason);
            list->setCurrentIndex(list->model()->index(1, 0));
            FocusTold told;
            const QModelIndex row = list->model()->index(2, 0);
            list->setCurrentIndex(row);
            EXPECT_FALSE(told.by(list)) << name << " told of focus while the keyboard was on a button";
            // The row it moved to is announced, its shown cells (a grid's
            // first two at least) in order.
            const QString cells = row.data().toString() + u' ' + row.siblingAtColumn(1).data().toString();
            EXPECT_TRUE(told.notified().size() == 1 && told.notified().first().startsWith(cells.trimmed()))
                << name << " announced " << told.notified().join(u'|').toStdString();
            list->setFocus(Qt::TabFocusReason);
            told.forget();
            QTest::keyClick(list, Qt::Key_Up);
            EXPECT_TRUE(told.by(list)) << name << " told nothing of the row the arrow key moved to";
            tried << QString::fromStdString(name);
        }
        form.hide();
    });
    for (const char* list : {"frmRireki: 社員一覧", "frmJinjiSiborikomi: 対象者", "frmMastaSyain: 社員区分マスタ",
                             "frmHKettei02: 確定処理", "frmHDatatorikomi: 基準日"})
        EXPECT_TRUE(tried.contains(QString::fromUtf8(list))) << list << " was not tried";
}

} // namespace
