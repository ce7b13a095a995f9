#include "personnel/record/RecordFrame.h"

#include "common/Context.h"
#include "common/StoredRow.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/RecordForms.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "personnel/record/RecordFields.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Announce.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/Views.h"
#include "platform/ui/Wait.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace personnel {

RecordFrame::RecordFrame(const RecordFormDesign& design, QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked), m_leaveCheck(new LeaveCheck(this)),
      m_escapeQuestion(new EscapeQuestion(this, [this] { cancelButton()->click(); }))
{
    setObjectName(design.name);
    setWindowTitle(design.caption);
    setSizeTwips(design.clientWidth, design.clientHeight);
    m_bars = new RecordBars(this, design.clientWidth, design.clientHeight, design.statusK);
    connectBars();

    QPushButton* helpButton = helpPictureButton(this, help::kJin, design.helpContext, design.clientWidth - 750, 60);
    helpButton->setObjectName(QStringLiteral("Command1"));
    helpButton->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));

    m_gridModel = new db::RecordsetModel(this);
    m_shownGrid = new ui::ShownColumns(m_gridModel, this);
    qApp->installEventFilter(this);
    m_bars->showState(m_session.bars(0, false));
}

void RecordFrame::connectBars()
{
    m_leaveCheck->exempt(closeButton());
    m_leaveCheck->exempt(cancelButton());
    connect(addButton(), &QPushButton::clicked, this, &RecordFrame::addRecord);
    connect(editButton(), &QPushButton::clicked, this, &RecordFrame::editRecord);
    connect(deleteButton(), &QPushButton::clicked, this, &RecordFrame::deleteRecord);
    connect(closeButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(updateButton(), &QPushButton::clicked, this, &RecordFrame::updateRecord);
    connect(cancelButton(), &QPushButton::clicked, this, &RecordFrame::cancelRecord);
    connect(firstButton(), &QPushButton::clicked, this, &RecordFrame::moveFirst);
    connect(previousButton(), &QPushButton::clicked, this, &RecordFrame::movePrevious);
    connect(nextButton(), &QPushButton::clicked, this, &RecordFrame::moveNext);
    connect(lastButton(), &QPushButton::clicked, this, &RecordFrame::moveLast);
}

// --- rows and grid -------------------------------------------------------------

void RecordFrame::setRows(const db::Recordset& rows)
{
    m_rows = rows;
    if (!m_separateGridRows) {
        m_gridModel->setRecordset(m_rows);
        layOutGridColumns();
    }
}

void RecordFrame::setGridRows(const db::Recordset& rows)
{
    m_separateGridRows = true;
    m_gridRows = rows;
    m_gridModel->setRecordset(m_gridRows);
    layOutGridColumns();
}

void RecordFrame::attachGrid(QTableView* grid, const QList<double>& columnWidths)
{
    m_grid = grid;
    m_gridWidths = columnWidths;
    grid->setModel(m_shownGrid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(255));
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!m_syncingGrid && current.isValid())
            gridRowChosen(current.row());
    });
}

void RecordFrame::layOutGridColumns()
{
    if (!m_grid)
        return;
    // The grid, and so a screen reader, sees only the columns it shows.
    QList<int> shown;
    for (int column = 0; column < m_gridModel->columnCount(); ++column) {
        if (m_gridWidths.value(column, 0) > 0)
            shown << column;
    }
    m_shownGrid->showColumns(shown);
    for (int i = 0; i < shown.size(); ++i)
        m_grid->setColumnWidth(i, ui::twipsToPixels(m_gridWidths.at(shown.at(i))));
}

void RecordFrame::gridRowChosen(int row)
{
    if (!browsing())
        return;
    moveTo(row);
    rowMoved();
}

void RecordFrame::moveTo(int row)
{
    m_rows.move(row);
    if (m_separateGridRows)
        m_gridRows.move(row);
}

void RecordFrame::syncGridToRow()
{
    if (!m_grid)
        return;
    m_syncingGrid = true;
    if (hasCurrentRow()) {
        const QModelIndex index = m_shownGrid->index(m_rows.position(), std::max(0, m_grid->currentIndex().column()));
        m_grid->selectionModel()->setCurrentIndex(index,
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_grid->scrollTo(index);
    } else {
        m_grid->selectionModel()->clear();
    }
    m_syncingGrid = false;
}

void RecordFrame::openOnFirstRow()
{
    if (m_rows.recordCount() > 0)
        m_rows.moveFirst();
    if (m_separateGridRows && m_gridRows.recordCount() > 0)
        m_gridRows.moveFirst();
    rowMoved();
}

void RecordFrame::goToKey(const QVariant& key)
{
    if (m_rows.recordCount() > 0 && !m_rows.findValue(keyColumn(), key))
        m_rows.moveFirst();
    if (m_separateGridRows && m_gridRows.recordCount() > 0)
        m_gridRows.move(m_rows.position());
    rowMoved();
}

// --- moves ---------------------------------------------------------------------

void RecordFrame::moveFirst()
{
    move(Move::First);
}
void RecordFrame::movePrevious()
{
    move(Move::Previous);
}
void RecordFrame::moveNext()
{
    move(Move::Next);
}
void RecordFrame::moveLast()
{
    move(Move::Last);
}

// One step of a list, beeping and coming back when it runs off either end.
void RecordFrame::stepRows(db::Recordset& rows, Move step)
{
    switch (step) {
    case Move::First:
        if (!rows.bof())
            rows.moveFirst();
        break;
    case Move::Last:
        if (!rows.eof())
            rows.moveLast();
        break;
    case Move::Next:
        if (!rows.eof())
            rows.moveNext();
        if (rows.eof() && rows.recordCount() > 0) {
            QApplication::beep();
            rows.moveLast();
        }
        break;
    case Move::Previous:
        if (!rows.bof())
            rows.movePrevious();
        if (rows.bof() && rows.recordCount() > 0) {
            QApplication::beep();
            rows.moveFirst();
        }
        break;
    }
}

// The row is announced after the events of the fields it fills, among which a
// reader would drop it (ui::announceSettled).
void RecordFrame::move(Move step)
{
    ui::announceSettled(this, [&] {
        stepRows(m_rows, step);
        if (m_separateGridRows)
            stepRows(m_gridRows, step);
        rowMoved();
        announceMovedRow();
    });
}

// A grid announces the row a move brings it to. On a form without one, the
// move button keeps the focus and the fields are closed, so a screen reader
// would say nothing: the row's first field, which names it, is announced.
void RecordFrame::announceMovedRow()
{
    if (!m_grid)
        announceFirstField();
}

void RecordFrame::announceFirstField()
{
    auto* field = qobject_cast<QLineEdit*>(firstInput());
    if (!field || !hasCurrentRow())
        return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    ui::announce(this, name + u' ' + field->text());
}

// The row shown after a change (see ::announceShownRowSoon): the grid's row,
// else the row's first field.
void RecordFrame::announceShownRowSoon()
{
    ::announceShownRowSoon(this, [this] {
        if (!browsing() || !hasCurrentRow())
            return; // a new input began meanwhile, or no row is left
        if (m_grid)
            ui::announceRow(m_grid, m_grid->currentIndex());
        else
            announceFirstField();
    });
}

void RecordFrame::rowMoved()
{
    updateStatus();
    syncGridToRow();
    guarded(this, [&] { showRow(); });
    if (browsing())
        updateActionStates();
}

void RecordFrame::updateStatus()
{
    m_bars->showPosition(m_rows.bof() ? 0 : m_rows.position() + 1);
}

void RecordFrame::updateActionStates()
{
    m_bars->showState(m_session.bars(rowCount(), hasCurrentRow(), mayAdd()));
    browseStateChanged(browsing());
}

// --- record actions ------------------------------------------------------------

void RecordFrame::addRecord()
{
    if (!m_session.beginAdd(m_rows.position(), mayAdd()))
        return;
    beginInput([this] { clearForNewRow(); });
}

// The rows are read again first: the edit opens on the row as it is stored
// now, which another user may have changed since the form read it, and its
// update is compared with that. The fields show it as the input begins,
// once the first field has the focus.
void RecordFrame::editRecord()
{
    if (!browsing() || !hasCurrentRow())
        return;
    const QVariant key = m_rows.field(keyColumn());
    const int position = m_rows.position();
    if (!rereadRows(ui::InputMeanwhile::Kept))
        return;
    if (m_rows.recordCount() == 0 || !m_rows.findValue(keyColumn(), key)) {
        editedRowGone(position);
        return;
    }
    if (m_separateGridRows)
        m_gridRows.move(m_rows.position());
    m_session.beginEdit(m_rows.position(), true);
    beginInput([this] { rowMoved(); });
    if (!beginEdit()) {
        endInput();
        editedRowGone(m_rows.position());
    }
}

void RecordFrame::editedRowGone(int position)
{
    moveTo(std::min(position, m_rows.recordCount() - 1));
    rowMoved();
    showRefusal(storedrow::goneRefusal());
}

bool RecordFrame::rereadRows(ui::InputMeanwhile input)
{
    RecordRows read;
    if (!guarded(this, [&] { read = ui::runInWorker(this, ui::kWorkWait, input, [this] { return readRows(); }); }))
        return false;
    setRows(read.rows);
    if (read.gridRows)
        setGridRows(*read.gridRows);
    return true;
}

void RecordFrame::beginInput(const std::function<void()>& fill)
{
    setInputsEnabled(true);
    m_bars->beginInput(m_session.bars(rowCount(), hasCurrentRow(), mayAdd()), firstInput(), fill);
    if (m_grid)
        m_grid->setEnabled(false);
    browseStateChanged(false);
    m_escapeQuestion->begin();
}

// The write runs in a worker, so that a company file another program holds
// locked shows the wait while the window repaints. A refused edit (another
// user changed or deleted the row) keeps the input open with what was typed.
void RecordFrame::updateRecord()
{
    if (browsing() || inputsRefused())
        return;
    const RowSave save = inputsToSave();
    MaybeRefusal refusal;
    if (!guarded(
            this, [&] { refusal = ui::runInWorker(this, ui::kSavingWait, save.write); }, OnError::ShowChangeCancelled))
        return;
    if (showRefusal(refusal)) {
        saveRefused();
        return;
    }
    endInput();
    rereadRows();
    goToKey(save.key);
    announceShownRowSoon();
}

void RecordFrame::cancelRecord()
{
    if (browsing())
        return;
    const bool wasAdding = addingRecord();
    endInput();
    if (wasAdding)
        moveTo(m_session.rowBeforeInput());
    rowMoved();
    if (wasAdding)
        announceShownRowSoon();
}

// The deletion runs in a worker like a save. A refused one (another user
// changed or deleted the row since it was read) shows the rows read again, on
// that row as it is stored now if it still is.
void RecordFrame::deleteRecord()
{
    if (!browsing() || !hasCurrentRow())
        return;
    // The deletion reaches every file of the company: Enter keeps the record.
    if (!ui::confirmDiscard(deletionQuestion(), QStringLiteral("削除の確認")))
        return;
    const QVariant key = m_rows.field(keyColumn());
    const int position = m_rows.position();
    const std::function<MaybeRefusal()> deletion = shownRowDeletion();
    MaybeRefusal refusal;
    if (!guarded(
            this, [&] { refusal = ui::runInWorker(this, ui::kSavingWait, deletion); }, OnError::ShowChangeCancelled))
        return;
    rereadRows();
    showKeyOrPlace(key, position);
    if (!showRefusal(refusal))
        announceShownRowSoon();
}

void RecordFrame::showKeyOrPlace(const QVariant& key, int position)
{
    int row = std::min(position, m_rows.recordCount() - 1);
    if (m_rows.recordCount() > 0 && m_rows.findValue(keyColumn(), key))
        row = m_rows.position();
    moveTo(row);
    rowMoved();
}

void RecordFrame::endInput()
{
    const EditState ended = m_session.state();
    m_session.end();
    m_escapeQuestion->end();
    m_bars->endInput(m_session.bars(rowCount(), hasCurrentRow(), mayAdd()), ended);
    setInputsEnabled(false);
    if (m_grid)
        m_grid->setEnabled(true);
    browseStateChanged(true);
}

void RecordFrame::guardField(QWidget* field, std::function<bool()> check, std::function<void()> accepted)
{
    m_fieldChecks.append({field, check});
    m_leaveCheck->guard(field, [this, check = std::move(check), accepted = std::move(accepted)] {
        if (browsing())
            return false;
        if (check())
            return true;
        if (accepted)
            accepted();
        return false;
    });
}

MaybeRefusal RecordFrame::lookUpInWorker(const std::function<MaybeRefusal()>& check)
{
    return ui::runLookUp(this, check);
}

bool RecordFrame::inputsRefused()
{
    for (const auto& [field, check] : m_fieldChecks) {
        if (check()) {
            field->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

// --- keys and closing ----------------------------------------------------------

// Sees every key of the form before the focused control does, and lets the
// control have it afterwards. The grid moves through the rows with its own
// arrow and page keys, which choose the row, so those keys are left to it;
// Home and End, which move the grid along the row only, and Ctrl with an
// arrow, which moves its current cell without choosing it, go to the first
// and the last record (or one back or on) there too.
bool RecordFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !browsing())
        return false;
    auto* target = static_cast<QWidget*>(watched);
    QWidget* focus = QApplication::focusWidget();
    const bool focusHere = focus && focus->window() == this;
    if (target->window() != this || (focusHere ? target != focus : target != this))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool inGrid = m_grid && focusHere && (focus == m_grid || m_grid->isAncestorOf(focus));
    const bool ctrlArrow =
        (key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
    const bool frameKey =
        key->key() == Qt::Key_Escape || key->key() == Qt::Key_Home || key->key() == Qt::Key_End || ctrlArrow;
    if (inGrid && !frameKey)
        return false;
    runKeyMove(key->key(), key->modifiers(),
               {[this] { closeButton()->click(); }, [this] { moveFirst(); }, [this] { movePrevious(); },
                [this] { moveNext(); }, [this] { moveLast(); }});
    return false;
}

// Esc belongs to the frame: it closes while browsing (the key filter above)
// and, while a row is open for input, leaves the input as "ｷｬﾝｾﾙ" does, after
// asking when something was changed (the escape question, which takes it
// before it comes here). It never closes the dialog by itself. Closing the
// window while a row is open for input leaves the input the same way first
// (the escape question again), so the window closes browsing.
void RecordFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    ui::Form::keyPressEvent(event);
}

// The bars, built before the form's fields, are read last: once the form
// has built everything, Tab goes from the fields and the grid to the bars.
void RecordFrame::showEvent(QShowEvent* event)
{
    if (!m_tabRingClosed) {
        m_bars->tabLast();
        ui::tabLast(m_readAfterBars);
        m_tabRingClosed = true;
    }
    ui::Form::showEvent(event);
}

void RecordFrame::done(int result)
{
    ui::restoreCursor();
    ui::Form::done(result);
}

// --- the employee's banner --------------------------------------------------------

EmployeeRowsFrame::EmployeeRowsFrame(const RecordFormDesign& design, const EmployeeBannerDesign& banner,
                                     QWidget* parent)
    : RecordFrame(design, parent)
{
    const QString orange = QStringLiteral("color: #ff8000;");
    QLabel* codeCaption = fieldCaption(this, QStringLiteral("社員Code:"), nullptr, 120, 120, banner.captionWidth);
    codeCaption->setStyleSheet(orange);
    m_employeeCode = colouredLabel(this, context::current().personnel.employeeCode, kOrange, banner.valueLeft, 120,
                                   banner.codeWidth);
    m_employeeCode->setObjectName(QStringLiteral("Label1"));
    ui::windowSubject(codeCaption, m_employeeCode);
    QLabel* nameCaption = fieldCaption(this, banner.nameCaption + u':', nullptr, 120, 480, banner.captionWidth);
    nameCaption->setStyleSheet(orange);
    m_employeeName = colouredLabel(this, context::current().personnel.employeeName, kOrange, banner.valueLeft, 480,
                                   banner.nameWidth);
    m_employeeName->setObjectName(QStringLiteral("Label2"));
    ui::windowSubject(nameCaption, m_employeeName);
}

} // namespace personnel
