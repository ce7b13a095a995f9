/*
 * Runs the browse, add, edit and delete cycle of a code master over a MasterStore. Rows read from
 * the store go into the grid's model, and showRow copies one of them into the boxes; m_row and the
 * session state decide what each button, key and grid click may do. An input begins with the
 * session, then beginEditing opens the boxes and hides the grid, and endEditing reverses both.
 * Most database work runs in a worker inside guarded, so a thrown error is shown and comes back as
 * false, while a refusal comes back as a value and is shown separately.
 */
#include "masters/MasterForm.h"

#include "common/Shell.h"
#include "common/StoredRow.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/LeaveCheck.h"
#include "formkit/RecordBars.h"
#include "formkit/RecordForms.h"
#include "formkit/SelectAll.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Style.h"
#include "platform/ui/Views.h"
#include "platform/ui/Wait.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace masters {

namespace {

// The client area of a form made 7770 by 4770 twips with its fixed border.
constexpr double kClientWidth = 7680;
constexpr double kClientHeight = 4395;
// The position label takes the outer width less this.
constexpr double kStatusK = 3375;

// In twips, by model column: code, name, date. showGrid indexes this with the column number, so
// the rows may not have more than three columns.
const double kColumnWidths[] = {750, 1875, 1875};

const QColor kLightOrange(255, 224, 192);

// The name label is created with an empty caption, which applyTexts fills once the master's texts
// are known.
QLabel* fieldLabel(QWidget* parent, const QString& caption, double top)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(label, 120, top, 1215, 255);
    return label;
}

QLabel* hint(QWidget* field, const QString& text, double top, double width)
{
    QLabel* label = fieldHint(field, text, 3300, top, width, 195);
    // The designed box is for a smaller face: never cut the hint off.
    label->resize(label->size().expandedTo(label->sizeHint()));
    return label;
}

// Stored text that does not parse as a date shows as an empty cell.
QString gridDate(const QVariant& stored)
{
    const QDate date = db::dates::parse(stored.toString());
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

} // namespace

// The order matters: the bars must exist before updateBars and showRow use them. The escape
// question is created earlier, but its callback looks up the cancel button only when it runs. The
// definition is moved into the store, so it is read back through m_store.def() from then on.
MasterForm::MasterForm(QWidget* parent, MasterDef def, int helpContext)
    : ui::Form(parent, ui::Placement::Docked), m_store(shell::companyConnection(), std::move(def))
{
    setWindowTitle(m_store.def().table);
    setSizeTwips(kClientWidth, kClientHeight);
    m_leaveCheck = new LeaveCheck(this);
    m_escapeQuestion = new EscapeQuestion(this, [this] { cancelButton()->click(); });

    buildFields();
    buildGrid();
    buildButtons(helpContext);
    noDefaultButtons(this);
    updateBars();
    // The model is still empty, so this clears the boxes and shows position 0.
    showRow(-1);
    // Filtering at the application lets the form see a key before the focused control does;
    // eventFilter therefore has to sort out the keys of other windows.
    qApp->installEventFilter(this);
}

MasterForm::~MasterForm() = default;

// The number of labels decides the number of boxes: two, or three for a dated master. The index is
// fixed throughout the form: 0 is the code, 1 the name, 2 the date.
void MasterForm::buildFields()
{
    const bool dated = m_store.def().dated;
    m_labels = {fieldLabel(this, QStringLiteral("Code:"), 120), fieldLabel(this, QString(), 480)};
    if (dated)
        m_labels.append(fieldLabel(this, QStringLiteral("設定年月日:"), 840));
    const double widths[] = {1755, 3375, 1755};
    for (int i = 0; i < m_labels.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtFields(%1)").arg(i));
        // Each box stands 60 twips above its label's top: 60, 420 and 780 against 120, 480 and
        // 840.
        ui::setGeometryTwips(box, 1440, 60 + i * 360, widths[i], 285);
        ui::labelFor(m_labels[i], box);
        selectAllOnFocus(box);
        ui::enterMovesToNext(box);
        box->setEnabled(false);
        // The index is captured by value because the check runs long after this loop has ended.
        m_leaveCheck->guard(box, [this, i] { return validateField(i); });
        m_boxes.append(box);
    }
    m_boxes[0]->setMaxLength(2);
    ui::acceptDigitsOnly(m_boxes[0]);
    hint(m_boxes[0], QStringLiteral("数字で1～99"), 120, 1395);
    if (dated) {
        hint(m_boxes[2], QStringLiteral("入力例： 2000/4/1"), 840, 1515);
        ui::dateBox(m_boxes[2]);
    }
}

void MasterForm::buildGrid()
{
    m_grid = new ui::TableView(this);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    ui::setGeometryTwips(m_grid, 240, 1320, 5355, 2355);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));
    m_grid->verticalHeader()->hide();
    m_model = new db::RecordsetModel(this);
    m_grid->setModel(m_model);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // During input the grid must not replace what is typed. The comparison with m_row
                // ends the loop with showRow, which sets the current index itself after it has set
                // m_row.
                if (m_session.browsing() && current.isValid() && current.row() != m_row)
                    showRow(current.row());
            });
}

// The button accessors below all go through m_bars, so none of them may be called before this has
// run.
void MasterForm::buildButtons(int helpContext)
{
    QPushButton* help = helpPictureButton(this, help::kJin, helpContext, 6900, 60);
    help->setStyleSheet(QStringLiteral("background-color: %1;").arg(kLightOrange.name()));
    m_leaveCheck->exempt(help);

    m_bars = new RecordBars(this, kClientWidth, kClientHeight, kStatusK);
    connectBars();
}

void MasterForm::connectBars()
{
    // Cancel and close must work while a box holds an entry its check would refuse.
    m_leaveCheck->exempt(cancelButton());
    m_leaveCheck->exempt(closeButton());
    connect(addButton(), &QPushButton::clicked, this, &MasterForm::addRecord);
    connect(editButton(), &QPushButton::clicked, this, &MasterForm::editRecord);
    connect(deleteButton(), &QPushButton::clicked, this, &MasterForm::deleteRecord);
    connect(closeButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(updateButton(), &QPushButton::clicked, this, &MasterForm::updateRecord);
    connect(cancelButton(), &QPushButton::clicked, this, &MasterForm::cancelEdit);
    connect(firstButton(), &QPushButton::clicked, this, &MasterForm::moveFirst);
    connect(m_bars->previous(), &QPushButton::clicked, this, &MasterForm::movePrevious);
    connect(m_bars->next(), &QPushButton::clicked, this, &MasterForm::moveNext);
    connect(lastButton(), &QPushButton::clicked, this, &MasterForm::moveLast);
}

QLabel* MasterForm::statusLabel() const
{
    return m_bars->status();
}
QPushButton* MasterForm::addButton() const
{
    return m_bars->add();
}
QPushButton* MasterForm::editButton() const
{
    return m_bars->edit();
}
QPushButton* MasterForm::deleteButton() const
{
    return m_bars->remove();
}
QPushButton* MasterForm::closeButton() const
{
    return m_bars->close();
}
QPushButton* MasterForm::updateButton() const
{
    return m_bars->update();
}
QPushButton* MasterForm::cancelButton() const
{
    return m_bars->cancel();
}
QPushButton* MasterForm::firstButton() const
{
    return m_bars->first();
}
QPushButton* MasterForm::lastButton() const
{
    return m_bars->last();
}

// Both the texts and the rows are fetched inside guarded, so a failure of either is shown. The
// texts come first because listRows takes the headings from them. The bars are updated even after
// a failure, to match the empty list.
void MasterForm::load(const std::function<MasterFormTexts()>& texts)
{
    guarded(this, [&] {
        applyTexts(texts());
        listRows(m_store.rows(), 0);
    });
    updateBars();
}

void MasterForm::applyTexts(const MasterFormTexts& texts)
{
    m_texts = texts;
    setWindowTitle(texts.caption);
    m_labels[1]->setText(ui::literalCaption(texts.nameLabel));
    ui::fitCaptionToWidth(m_labels[1]);
    ui::labelFor(m_labels[1], m_boxes[1]);
    m_grid->setAccessibleName(texts.caption);
}

int MasterForm::rowCount() const
{
    return m_model->rowCount();
}

// On failure `rows` keeps what the caller passed in, so callers must test the result before
// listing it.
bool MasterForm::readRows(db::Recordset& rows, ui::InputMeanwhile input)
{
    return guarded(this,
                   [&] { rows = ui::runInWorker(this, ui::kWorkWait, input, [this] { return m_store.rows(); }); });
}

bool MasterForm::rereadRows(int row)
{
    db::Recordset rows;
    if (!readRows(rows))
        return false;
    listRows(rows, row);
    return true;
}

// showRow comes last, as it takes the row count and the values from the model filled here.
void MasterForm::listRows(const db::Recordset& rows, int row)
{
    m_model->setRecordset(rows);
    m_model->setHeaders(m_texts.headings);
    if (m_store.def().dated)
        m_model->setDisplay(2, gridDate);
    showGrid();
    showRow(row);
}

void MasterForm::showGrid()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_grid->setColumnWidth(column, ui::twipsToPixels(kColumnWidths[column]));
    m_grid->show();
}

// Any row number may be passed, as it is brought into range: with five entries, 5 shows row 4 and
// -1 shows row 0. An empty master sets m_row to -1, which editing and deleting test for.
void MasterForm::showRow(int row)
{
    const int count = rowCount();
    if (count == 0) {
        m_row = -1;
        for (QLineEdit* box : m_boxes)
            box->clear();
        m_bars->showPosition(0);
        return;
    }
    m_row = qBound(0, row, count - 1);
    const db::Recordset& rows = m_model->recordset();
    showStoredText(m_boxes[0], rows.value(m_row, 0).toString());
    showStoredText(m_boxes[1], rows.value(m_row, 1).toString());
    if (m_store.def().dated)
        showStoredText(m_boxes[2], db::dates::longJp(rows.value(m_row, 2)));
    // m_row is already set here, so the grid's handler sees the same row and does not call back
    // into showRow.
    if (m_grid->currentIndex().row() != m_row)
        m_grid->setCurrentIndex(m_model->index(m_row, 0));
    m_bars->showPosition(m_row + 1);
}

void MasterForm::updateBars()
{
    m_bars->showState(m_session.bars(rowCount(), rowCount() > 0));
}

// The caller must have begun the session already, because the state of the bars is derived from
// it. The boxes are enabled first, since a disabled box cannot take the focus.
void MasterForm::beginEditing(const QString& notice, const std::function<void()>& fill)
{
    for (QLineEdit* box : m_boxes)
        box->setEnabled(true);
    m_bars->beginInput(m_session.bars(rowCount(), rowCount() > 0), m_boxes[0], fill);
    // An edit's `fill` goes through listRows, which shows the grid and the position, so the hiding
    // and the notice come after beginInput.
    m_grid->hide();
    m_bars->status()->setText(notice);
    m_escapeQuestion->begin();
}

void MasterForm::endEditing()
{
    // The kind of input must be read before the session ends, as endInput needs it along with the
    // new state of the bars.
    const EditState ended = m_session.state();
    m_session.end();
    m_escapeQuestion->end();
    m_bars->endInput(m_session.bars(rowCount(), rowCount() > 0), ended);
    for (QLineEdit* box : m_boxes)
        box->setEnabled(false);
    showGrid();
}

void MasterForm::addRecord()
{
    // The session remembers the row shown, so that cancelling or saving can return to it.
    if (!m_session.beginAdd(m_row))
        return;
    beginEditing(QStringLiteral("ﾚｺｰﾄﾞを追加します。"), [this] {
        for (QLineEdit* box : m_boxes)
            box->clear();
    });
}

// The entries are read again first: the edit opens on the entry as it is
// stored now, which another user may have changed since the form read it,
// and its update is compared with that. The boxes show it as the input
// begins, once the first box has the focus.
void MasterForm::editRecord()
{
    if (!m_session.browsing() || m_row < 0)
        return;
    // The entry is found again by its code, since its row may have moved: if another user added a
    // smaller code, row 4 is now row 5.
    const QVariant code = m_model->recordset().value(m_row, 0);
    db::Recordset rows;
    if (!readRows(rows, ui::InputMeanwhile::Kept))
        return;
    // A successful findValue leaves `rows` on the entry, where position() reads it below. When the
    // entry is gone, the fresh list is shown and no input begins.
    if (rows.recordCount() == 0 || !rows.findValue(QStringLiteral("Code"), code)) {
        listRows(rows, m_row);
        updateBars();
        showRefusal(storedrow::goneRefusal());
        return;
    }
    const int row = rows.position();
    // The update compares against this copy, and the code check is given the old code so that it
    // can take the entry's own code into account.
    m_rowAtEdit = m_store.rowAsRead(rows, row);
    m_codeBeforeEdit = code.toString();
    m_session.beginEdit(row, true);
    beginEditing(QStringLiteral("ﾚｺｰﾄﾞを編集します。"), [this, rows, row] { listRows(rows, row); });
}

void MasterForm::cancelEdit()
{
    if (m_session.browsing())
        return;
    const bool wasAdding = m_session.adding();
    endEditing();
    // The row is -1 when an addition began on an empty master; showRow then just clears the boxes.
    showRow(std::max(m_session.rowBeforeInput(), 0));
    if (wasAdding)
        announceShownRowSoon();
}

// Returns true when refused, with the message shown and the focus back in the box.
bool MasterForm::refusesEmpty(int index, const QString& label)
{
    if (!showRefusal(MasterStore::refusesEmpty(m_boxes[index]->text(), label)))
        return false;
    m_boxes[index]->setFocus(Qt::OtherFocusReason);
    return true;
}

MasterEntry MasterForm::enteredEntry() const
{
    MasterEntry entry{m_boxes[0]->text(), m_boxes[1]->text(), QString()};
    if (m_store.def().dated)
        entry.date = db::dates::toIso(m_boxes[2]->text());
    return entry;
}

void MasterForm::updateRecord()
{
    if (m_session.browsing())
        return;
    if (refusesEmpty(0, QStringLiteral("Code")) || refusesEmpty(1, m_texts.nameCheckLabel))
        return;
    // The boxes are checked again up to the first refusal. This may rewrite the code with its
    // leading zero, so the entry is collected only afterwards.
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (validateField(i)) {
            m_boxes[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The write runs in a worker, so that a company file another program
    // holds locked shows the wait while the window repaints. A refused edit
    // (another user changed or deleted the entry) keeps what was typed.
    const MasterEntry entry = enteredEntry();
    const bool adding = m_session.adding();
    MaybeRefusal refusal;
    const auto save = [&]() -> MaybeRefusal {
        if (!adding)
            return m_store.update(m_rowAtEdit, entry);
        m_store.add(entry);
        return std::nullopt;
    };
    // A thrown error ends here and a refusal just below; both return with the input still open.
    if (!guarded(
            this, [&] { refusal = ui::runInWorker(this, ui::kSavingWait, save); }, OnError::ShowChangeCancelled))
        return;
    if (showRefusal(refusal))
        return;
    // The rows are read again before the input ends, so that endEditing sets the bars by the new
    // count, as when the first entry is added. The row shown is the one from before the input,
    // also after an addition. If the reading fails, the input still ends, because the entry is
    // already saved.
    rereadRows(std::max(m_session.rowBeforeInput(), 0));
    endEditing();
    announceShownRowSoon();
}

void MasterForm::deleteRecord()
{
    if (!m_session.browsing() || m_row < 0)
        return;
    // While browsing, the boxes hold the entry shown, so its code and name can be taken from them.
    const QString code = m_boxes[0]->text();
    const QString name = m_boxes[1]->text();
    bool inUse = false;
    if (!guarded(this, [&] {
            inUse = ui::runInWorker(this, ui::kWorkWait, [this, code] { return m_store.codeInUse(code); });
        }))
        return;
    if (inUse) {
        showRefusal(m_store.usageRefusal());
        return;
    }
    // Both values go in with one arg call, so a "%1" inside a name is not replaced in turn.
    const QString question = QStringLiteral(" %1 %2 を削除しますか？").arg(code, name);
    // Enter keeps the code.
    if (ui::confirmDiscard(question, QStringLiteral("削除の確認"), nullptr, ui::Icon::None))
        deleteShownEntry();
    // The deletion may have removed the last entry, so the bars are set again by the count.
    showGrid();
    updateBars();
}

// The deletion runs in a worker like a save and deletes the entry only as
// the form shows it. A refused one (another user changed or deleted the
// entry meanwhile) shows the entries read again, on that entry as it is stored
// now if it still is.
void MasterForm::deleteShownEntry()
{
    const storedrow::Row read = m_store.rowAsRead(m_model->recordset(), m_row);
    MaybeRefusal refusal;
    const bool ran = guarded(
        this, [&] { refusal = ui::runInWorker(this, ui::kSavingWait, [this, read] { return m_store.remove(read); }); },
        OnError::ShowChangeCancelled);
    // The entries are read again even if the deletion failed, so the list shows what is stored.
    db::Recordset rows;
    if (!readRows(rows))
        return;
    const QVariant code = read.value(QStringLiteral("Code"));
    // When the entry is gone, the same row number shows the one that followed it; after deleting
    // row 4 of five, showRow brings 4 down to 3.
    listRows(rows, rows.recordCount() > 0 && rows.findValue(QStringLiteral("Code"), code) ? rows.position() : m_row);
    if (ran && !showRefusal(refusal))
        announceShownRowSoon();
}

// The entry shown after 更新, 削除 or the キャンセル of an addition, whose
// empty boxes it fills again (see ::announceShownRowSoon): the grid's row.
void MasterForm::announceShownRowSoon()
{
    ::announceShownRowSoon(this, [this] {
        // This is tested when the announcement runs, as a new input may have begun by then.
        if (m_session.browsing() && m_row >= 0)
            ui::announceRow(m_grid, m_grid->currentIndex());
    });
}

void MasterForm::moveFirst()
{
    if (rowCount() > 0)
        showRow(0);
}

// On the first entry this beeps, and showRow brings -1 back to 0, so the entry stays.
void MasterForm::movePrevious()
{
    if (rowCount() == 0)
        return;
    if (m_row <= 0)
        QApplication::beep();
    showRow(m_row - 1);
}

void MasterForm::moveNext()
{
    if (rowCount() == 0)
        return;
    if (m_row >= rowCount() - 1)
        QApplication::beep();
    showRow(m_row + 1);
}

void MasterForm::moveLast()
{
    if (rowCount() > 0)
        showRow(rowCount() - 1);
}

// Returns true when refused. The name and date are checked from their text alone; the code also
// needs the stored entries.
bool MasterForm::validateField(int index)
{
    QLineEdit* box = m_boxes.at(index);
    if (index == 1)
        return showRefusal(MasterStore::refusesName(box->text(), m_texts.nameCheckLabel));
    if (index == 2)
        return showRefusal(MasterStore::refusesDate(box->text()));
    // The worker is given this copy and may change it; the box itself is touched only back in the
    // form's own thread.
    QString code = box->text();
    const EditState state = m_session.state();
    MaybeRefusal refusal;
    // The code is looked up among the entries in a worker, as a save is
    // written: a file another program holds locked shows the wait.
    const bool checked = guarded(this, [&] {
        refusal = ui::runLookUp(this, [&] { return m_store.refusesCode(code, state, m_codeBeforeEdit); });
    });
    // The code stands with its leading zero before its refusal is shown.
    if (code != box->text())
        box->setText(code);
    // A look-up that failed counts as refused, so an unchecked code is never saved.
    return !checked || showRefusal(refusal);
}

// Keys reach the form before the control that has the focus. While an entry
// is added or edited they are the boxes' own, and Esc that they let go leaves
// the entry as the cancel button does, after the escape question; so does
// closing the window, before it closes.
bool MasterForm::eventFilter(QObject* watched, QEvent* event)
{
    // The window test leaves alone the keys of other windows, such as a message box over the form.
    // Returning false passes the key on to its control.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this || !m_session.browsing())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return runKeyMove(key->key(), key->modifiers(),
                      {[this] { reject(); }, [this] { moveFirst(); }, [this] { movePrevious(); },
                       [this] { moveNext(); }, [this] { moveLast(); }});
}

void MasterForm::done(int result)
{
    ui::restoreCursor();
    ui::Form::done(result);
}

} // namespace masters
