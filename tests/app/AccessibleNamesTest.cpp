// Every control of every form opened by name carries an accessible name, so a
// screen reader can say what each button, field and list is, and every list,
// grid and combo box gives screen readers the cells it shows and no other.
#include "personnel/record/Reading.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using everyform::FormCase;
using everyform::formCases;

bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

QString shownText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return {};
}

// The columns a screen reader should meet in a view: a grid's columns that
// are neither hidden nor zero-wide, a list's one column.
int shownColumnCount(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model || model->columnCount() == 0)
        return 0;
    const auto* grid = qobject_cast<const QTableView*>(view);
    if (!grid)
        return 1;
    int shown = 0;
    for (int column = 0; column < model->columnCount(); ++column)
        shown += !grid->isColumnHidden(column) && grid->columnWidth(column) > 0;
    return shown;
}

// The lists and grids of the form, and the lists of its combo boxes.
QList<QAbstractItemView*> itemViews(const ui::Form& form)
{
    QList<QAbstractItemView*> views;
    for (QComboBox* combo : form.findChildren<QComboBox*>())
        views << combo->view(); // a combo box makes its list on first use
    for (QAbstractItemView* view : form.findChildren<QAbstractItemView*>()) {
        if (!views.contains(view) && !qobject_cast<QHeaderView*>(view))
            views << view;
    }
    return views;
}

// A combo box's list is named by the combo box.
QString viewName(const QAbstractItemView* view)
{
    for (const QWidget* w = view; w; w = w->parentWidget()) {
        if (qobject_cast<const QComboBox*>(w))
            return QStringLiteral("combo ") + w->accessibleName();
    }
    return view->accessibleName();
}

// The check boxes and option buttons a user can set as the form opens: those
// shown and enabled, and of the option buttons the ones not yet chosen.
QList<QAbstractButton*> optionsToSet(const ui::Form& form)
{
    QList<QAbstractButton*> options;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const bool option = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
        const bool chosen = qobject_cast<QRadioButton*>(button) && button->isChecked();
        if (option && !chosen && button->isVisibleTo(&form) && button->isEnabled())
            options << button;
    }
    return options;
}

// What a form shows: its size and, control by control, whether it is shown
// and enabled, its text or state and its rows.
QStringList shownState(const ui::Form& form)
{
    QStringList state{QStringLiteral("size %1x%2").arg(form.width()).arg(form.height())};
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        QString line = QString::fromUtf8(widget->metaObject()->className()) + u' ' + widget->objectName() +
                       (widget->isVisibleTo(&form) ? QStringLiteral(" shown") : QStringLiteral(" hidden")) +
                       (widget->isEnabled() ? QString() : QStringLiteral(" disabled"));
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            line += u' ' + label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            line += u' ' + button->text() + (button->isChecked() ? QStringLiteral(" checked") : QString());
        else if (const auto* combo = qobject_cast<const QComboBox*>(widget))
            line += QStringLiteral(" %1 items, %2").arg(combo->count()).arg(combo->currentText());
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
            line += QStringLiteral(" %1 rows").arg(view->model() ? view->model()->rowCount() : 0);
        else
            line += u' ' + shownText(widget);
        state << line;
    }
    return state;
}

// The line edit of a combo or spin box, and the headers and corner button of
// a table, are named through the control that owns them.
bool isPartOfAnotherControl(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
           qobject_cast<const QAbstractItemView*>(parent);
}

// A label that a form shows with no buddy of its own, once the form's lists
// are filled, beside the form's labels and widgets.
struct LooseLabel {
    const FormCase& form;
    QLabel* label;
    const QList<QLabel*>& labels;
    const QList<QWidget*>& widgets;
};

class AccessibleNamesTest : public everyform::EveryFormTest {
protected:
    void forEachLooseLabel(const std::function<void(const LooseLabel&)>& check)
    {
        forEachForm([&](const FormCase& c, ui::Form& form) {
            if (c.fillLists)
                c.fillLists(form);
            const QList<QWidget*> widgets = form.findChildren<QWidget*>();
            const QList<QLabel*> labels = form.findChildren<QLabel*>();
            for (QLabel* label : labels) {
                if (label->isVisibleTo(&form) && !label->buddy())
                    check({c, label, labels, widgets});
            }
        });
    }

    // What the form shows after `set` has set its `option`-th option (as
    // optionsToSet lists them), and the messages it said meanwhile.
    QStringList shownAfter(const FormCase& c, int option, const std::function<void(QAbstractButton*)>& set)
    {
        // The reading format outlives the forms: each road starts from the same one.
        const int readingMode = personnel::readingModeInForce();
        std::unique_ptr<ui::Form> form = build(c);
        const qsizetype said = messages.count();
        set(optionsToSet(*form).at(option));
        // Layouts settle in posted events (a list's scroll bars): both ways
        // are compared once they have.
        QCoreApplication::processEvents();
        QStringList shown = shownState(*form);
        for (qsizetype i = said; i < messages.count(); ++i)
            shown << QStringLiteral("message ") + messages.calls().at(i).text;
        form.reset();
        personnel::setReadingMode(readingMode);
        clearModes();
        everyform::setEmployeeAndEvaluation();
        return shown;
    }
};

// The registry names every form it builds after the name it was opened by,
// which the forms themselves do not repeat.
TEST_F(AccessibleNamesTest, EveryFormBuiltByNameCarriesThatName)
{
    forEachForm([](const FormCase& c, ui::Form& form) { EXPECT_EQ(form.objectName(), QString::fromUtf8(c.name)); });
}

TEST_F(AccessibleNamesTest, EveryControlOfEveryFormHasAnAccessibleName)
{
    forEachForm([](const FormCase& c, ui::Form& form) {
        for (QWidget* widget : form.findChildren<QWidget*>()) {
            if (!isControl(widget) || !widget->isVisibleTo(&form) || isPartOfAnotherControl(widget))
                continue;
            EXPECT_FALSE(widget->accessibleName().isEmpty())
                << c.name << ": " << widget->objectName().toStdString() << " (" << widget->metaObject()->className()
                << ") \"" << shownText(widget).toStdString() << "\" has no accessible name";
        }
    });
}

// Whether screen readers are told that `label` (a caption, a frame) labels `w`.
bool labelledBy(QWidget* w, const QWidget* label)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    const auto relations = iface ? iface->relations(QAccessible::Label) : decltype(iface->relations()){};
    return std::any_of(relations.begin(), relations.end(),
                       [label](const auto& relation) { return relation.first->object() == label; });
}

// Whether `label` shows data that a caption among `labels` names.
bool namedByCaption(const QList<QLabel*>& labels, const QLabel* label)
{
    return std::any_of(labels.begin(), labels.end(), [label](const QLabel* l) { return l->buddy() == label; });
}

// A hint or heading set in colour tells what a field takes ("入力例：
// 2000/4/1", "数字で1～999999") or what a window shows ("一般職  83人"): a
// screen reader speaks it with that field, or with the window, or reads it
// as the caption of what it labels, as a sighted user reads it where it
// stands. A mark of symbols alone ("***") says nothing of its own.
TEST_F(AccessibleNamesTest, EveryColouredHintAndHeadingOfEveryFormIsReadWithWhatItConcerns)
{
    const QRegularExpression coloured(QStringLiteral("color:\\s*(blue|#0000ff|#ff8000)"),
                                      QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression words(QStringLiteral("[\\p{L}\\p{N}]"));
    forEachLooseLabel([&](const LooseLabel& l) {
        const QString text = l.label->text();
        if (!coloured.match(l.label->styleSheet()).hasMatch() || !words.match(text).hasMatch())
            return;
        const bool read = namedByCaption(l.labels, l.label) ||
                          std::any_of(l.widgets.begin(), l.widgets.end(),
                                      [&](const QWidget* w) { return w->accessibleDescription().contains(text); });
        EXPECT_TRUE(read) << l.form.name << ": \"" << text.toStdString() << "\" is read with nothing";
    });
}

// Every line of words a form shows reaches a screen reader: as a caption of
// what it labels, as the data a caption names, as a line of the window, as
// the description of the controls it concerns, or by a name of its own (a
// picture's). A word that joins two fields ("から", "歳～") and a column's
// heading over boxes named for it are shorter than a line of words.
TEST_F(AccessibleNamesTest, EveryLineOfWordsOfEveryFormIsRead)
{
    const QRegularExpression letter(QStringLiteral("\\p{L}"));
    forEachLooseLabel([&](const LooseLabel& l) {
        const QString text = l.label->text().trimmed();
        if (text.size() < 3 || !letter.match(text).hasMatch() || !l.label->accessibleName().isEmpty())
            return;
        const bool data = !l.label->accessibleDescription().isEmpty() || namedByCaption(l.labels, l.label);
        const bool read =
            data || std::any_of(l.widgets.begin(), l.widgets.end(), [&](QWidget* w) {
                return w != l.label && (w->accessibleDescription().contains(text) ||
                                        w->accessibleName().contains(ui::fieldName(text)) || labelledBy(w, l.label));
            });
        EXPECT_TRUE(read) << l.form.name << ": \"" << text.toStdString() << "\" is read with nothing";
    });
}

// A control in a titled frame reaches a screen reader with the frame's
// title ("家族テーブル", "【制限分布】"), which tells what the control belongs
// to: as Qt's label of the frame's own controls, or in the control's
// description where the control stands deeper.
TEST_F(AccessibleNamesTest, EveryControlInATitledFrameOfEveryFormIsReadWithTheTitle)
{
    forEachForm([&](const FormCase& c, ui::Form& form) {
        for (QGroupBox* frame : form.findChildren<QGroupBox*>()) {
            const QString title = ui::fieldName(frame->title());
            if (title.isEmpty() || !frame->isVisibleTo(&form))
                continue;
            for (QWidget* control : frame->findChildren<QWidget*>()) {
                if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(&form))
                    continue;
                EXPECT_TRUE(labelledBy(control, frame) || control->accessibleDescription().contains(title) ||
                            control->accessibleName().contains(title))
                    << c.name << ": " << control->accessibleName().toStdString() << " in " << title.toStdString();
            }
        }
    });
}

// Options whose caption stands beside their untitled frame ("データ区分:") are
// labelled by that caption; a frame that carried a name as well would be
// spoken by it as the focus comes in, and the caption heard twice.
TEST_F(AccessibleNamesTest, EveryOptionOfEveryFormHearsItsCaptionOnce)
{
    forEachForm([&](const FormCase& c, ui::Form& form) {
        for (QRadioButton* option : form.findChildren<QRadioButton*>()) {
            QWidget* frame = option->parentWidget();
            if (!option->isVisibleTo(&form) || frame == &form || labelledBy(option, frame))
                continue;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(frame)->text(QAccessible::Name), QString())
                << c.name << ": the frame of " << option->accessibleName().toStdString() << " is named";
        }
    });
}

// A window that holds one employee's records (family, licences, transfers,
// retirement) shows whose they are in captioned data at its top; a screen
// reader speaks caption and data with the window as it opens, as a sighted
// user reads them before anything else.
TEST_F(AccessibleNamesTest, EveryWindowShowingTheEmployeeItHoldsSaysWhoseItIsAsItOpens)
{
    forEachForm([&](const FormCase& c, ui::Form& form) {
        form.show();
        for (const auto& [caption, data] : everyform::employeeShown(form)) {
            EXPECT_TRUE(form.accessibleDescription().contains(caption->text() + u' ' + data->text()))
                << c.name << ": \"" << caption->text().toStdString() << " " << data->text().toStdString()
                << "\" is not read as the window opens";
        }
        form.hide();
    });
}

// A push button whose caption is a single character ("拡(X)") is told to a
// screen reader by what it does, which a sighted user sees it do.
TEST_F(AccessibleNamesTest, EveryButtonOfOneCharacterOfEveryFormSaysWhatItDoes)
{
    const QRegularExpression accessKey(QStringLiteral("\\(.\\)$"));
    forEachForm([&](const FormCase& c, ui::Form& form) {
        for (QPushButton* button : form.findChildren<QPushButton*>()) {
            const QString caption = button->accessibleName().remove(accessKey).trimmed();
            if (!button->isVisibleTo(&form) || caption.size() != 1)
                continue;
            EXPECT_FALSE(button->accessibleDescription().isEmpty())
                << c.name << ": \"" << button->accessibleName().toStdString() << "\" says nothing of what it does";
        }
    });
}

// A check box or option button set with the mouse (or the Space key, which
// clicks too) and one set by assistive technology, whose toggle action
// changes the state without a click, leave the form showing the same.
TEST_F(AccessibleNamesTest, EveryOptionOfEveryFormReactsAlikeToTheMouseAndToAssistiveTechnology)
{
    int optionsSet = 0;
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.name);
        qsizetype options = 0;
        if (std::unique_ptr<ui::Form> form = build(c))
            options = optionsToSet(*form).size();
        clearModes();
        everyform::setEmployeeAndEvaluation();
        for (int i = 0; i < options; ++i) {
            QString caption;
            const QStringList clicked = shownAfter(c, i, [&](QAbstractButton* option) {
                caption = option->text();
                option->click();
            });
            const QStringList toggled =
                shownAfter(c, i, [](QAbstractButton* option) { EXPECT_TRUE(testsupport::toggleAccessibly(option)); });
            EXPECT_EQ(toggled, clicked) << c.name << ": " << caption.toStdString();
            ++optionsSet;
        }
    }
    EXPECT_GT(optionsSet, 0);
}

// Tab and Shift+Tab leave the grids of the record, search and master forms
// for the next and the previous control, and the record stays where it was.
TEST_F(AccessibleNamesTest, TabAndShiftTabLeaveEveryGridWithoutMovingTheRecord)
{
    ui::installKeyboardRules(*qApp);
    QStringList formsLeft;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (form.findChildren<QTableView*>().isEmpty())
            return;
        if (c.fillLists)
            c.fillLists(form);
        form.show();
        QApplication::setActiveWindow(&form);
        for (QTableView* grid : form.findChildren<QTableView*>()) {
            if (!grid->isVisible() || !grid->model() || grid->model()->rowCount() < 2)
                continue;
            SCOPED_TRACE(grid->accessibleName().toStdString());
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(1, 0));
            const QStringList shown = shownState(form);
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
                grid->setFocus();
                QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Tab ? Qt::NoModifier : Qt::ShiftModifier);
                QApplication::sendEvent(grid, &press);
                EXPECT_FALSE(grid->hasFocus()) << c.name << ": the grid kept the focus";
                EXPECT_EQ(grid->currentIndex().row(), 1) << c.name;
                EXPECT_EQ(shownState(form), shown) << c.name;
            }
            formsLeft << QString::fromUtf8(c.name);
        }
        form.hide();
    });
    for (const char* name : {"frmRireki", "frmJinjiSiborikomi", "frmHSiborikomi1", "frmMastaSyain", "frmMastaGiyuu1"})
        EXPECT_TRUE(formsLeft.contains(QString::fromUtf8(name))) << name << ": no grid with rows was tried";
}

// Codes, keys and switches that a list, grid or combo box carries without
// showing them never reach a screen reader: its table has the shown columns
// only, and a list says as many items as it shows rows.
TEST_F(AccessibleNamesTest, EveryListGridAndComboOfEveryFormExposesOnlyItsShownCells)
{
    QStringList filled;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        for (QAbstractItemView* view : itemViews(form)) {
            if (!view->model())
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
            QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
            ASSERT_TRUE(table) << c.name << ": " << viewName(view).toStdString();
            const int rows = view->model()->rowCount();
            if (rows > 0)
                filled << QString::fromUtf8(c.name) + QStringLiteral(": ") + viewName(view);
            EXPECT_EQ(table->columnCount(), shownColumnCount(view))
                << c.name << ": " << viewName(view).toStdString() << " exposes hidden columns";
            EXPECT_EQ(table->rowCount(), rows) << c.name << ": " << viewName(view).toStdString();
            if (qobject_cast<QListView*>(view)) {
                EXPECT_EQ(iface->childCount(), rows)
                    << c.name << ": " << viewName(view).toStdString() << " says more items than it shows rows";
            }
        }
    });
    // Lists over rows with more columns than they show, filled.
    for (const char* view : {"frmHDatatorikomi: 基準日", "frmHSEGSub: 評価シートを指定してください。",
                             "frmHCheckhyouSub: combo 社員区分を指定してください",
                             "frmHCheckhyouSub: combo 評価シートを指定してください", "frmHKatsuyou02: 社員",
                             "frmHKatsuyou02: combo 役職", "frmHKatsuyou02: 評価シート", "frmHKatsuyou02: 評価要素"})
        EXPECT_TRUE(filled.contains(QString::fromUtf8(view))) << view << " was not filled";
}

} // namespace
