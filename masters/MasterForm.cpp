#include "masters/MasterForm.h"

#include "common/Help.h"
#include "common/LeaveCheck.h"
#include "common/RecordForms.h"
#include "common/SelectAll.h"
#include "common/Shell.h"
#include "common/Widgets.h"
#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>

namespace masters {

namespace {

// The client area of a form made 7770 by 4770 twips with its fixed border.
constexpr double kClientWidth = 7680;
constexpr double kClientHeight = 4395;
constexpr double kFormWidth = 7770;
constexpr double kStripHeight = 300;
constexpr double kButtonWidth = 1095;
constexpr double kMoveButtonWidth = 345;

const double kColumnWidths[] = {750, 1875, 1875};

const QColor kLightOrange(255, 224, 192);

QLabel* fieldLabel(QWidget* parent, const QString& caption, double top)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(label, 120, top, 1215, 255);
    return label;
}

QLabel* hint(QWidget* parent, const QString& text, double top, double width)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #0000ff;"));
    ui::setGeometryTwips(label, 3300, top, width, 195);
    // The designed box is for a smaller face: never cut the hint off.
    label->resize(label->size().expandedTo(label->sizeHint()));
    return label;
}

QPushButton* moveButton(QWidget* strip, QStyle::StandardPixmap picture, const QString& action, double left)
{
    QPushButton* button = ui::pictureButton(strip, strip->style()->standardIcon(picture), action);
    ui::setGeometryTwips(button, left, 0, kMoveButtonWidth, kStripHeight);
    return button;
}

QString gridDate(const QVariant& stored)
{
    const QDate date = db::dates::parse(stored.toString());
    return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

} // namespace

MasterForm::MasterForm(QWidget* parent, MasterDef def, int helpContext)
    : ui::Form(parent, ui::Placement::Docked), m_store(shell::companyConnection(), std::move(def))
{
    setObjectName(m_store.def().formName);
    setWindowTitle(m_store.def().table);
    setSizeTwips(kClientWidth, kClientHeight);
    m_leaveCheck = new LeaveCheck(this);

    buildFields();
    buildGrid();
    buildButtons(helpContext);
    noDefaultButtons(this);
    setEditButtons(true);
    enableRecordButtons(false);
    showRow(-1);
    qApp->installEventFilter(this);
}

MasterForm::~MasterForm() = default;

void MasterForm::buildFields()
{
    const bool dated = m_store.def().dated;
    m_labels = {fieldLabel(this, QStringLiteral("Code:"), 120), fieldLabel(this, QString(), 480)};
    hint(this, QStringLiteral("数字で1～99"), 120, 1395);
    if (dated) {
        m_labels.append(fieldLabel(this, QStringLiteral("設定年月日:"), 840));
        hint(this, QStringLiteral("入力例： 2000/4/1"), 840, 1515);
    }
    const double widths[] = {1755, 3375, 1755};
    for (int i = 0; i < m_labels.size(); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtFields(%1)").arg(i));
        ui::setGeometryTwips(box, 1440, 60 + i * 360, widths[i], 285);
        ui::labelFor(m_labels[i], box);
        selectAllOnFocus(box);
        ui::enterMovesToNext(box);
        box->setEnabled(false);
        m_leaveCheck->guard(box, [this, i] { return validateField(i); });
        m_boxes.append(box);
    }
    m_boxes[0]->setMaxLength(2);
    ui::acceptDigitsOnly(m_boxes[0]);
}

void MasterForm::buildGrid()
{
    m_grid = new QTableView(this);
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
                if (m_state == EditState::Browsing && current.isValid() && current.row() != m_row)
                    showRow(current.row());
            });
}

void MasterForm::buildButtons(int helpContext)
{
    QPushButton* help = helpPictureButton(this);
    help->setStyleSheet(QStringLiteral("background-color: %1;").arg(kLightOrange.name()));
    ui::setGeometryTwips(help, 6900, 60, 675, 675);
    connect(help, &QPushButton::clicked, this, [helpContext] { ShowFormHelp(help::kJin, helpContext); });
    m_leaveCheck->exempt(help);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("picButtons"));
    ui::setGeometryTwips(buttons, 0, kClientHeight - 2 * kStripHeight, kClientWidth, kStripHeight);
    auto place = [buttons](const QString& caption, double left) {
        QPushButton* button = ui::button(buttons, caption);
        ui::setGeometryTwips(button, left, 0, kButtonWidth, kStripHeight);
        return button;
    };
    m_add = place(QStringLiteral("追加(&A)"), 290);
    m_edit = place(QStringLiteral("編集(&E)"), 1675);
    m_delete = place(QStringLiteral("削除(&D)"), 3060);
    m_close = place(QStringLiteral("閉じる(&C)"), 4445);
    m_update = place(QStringLiteral("更新(&U)"), 290);
    m_cancel = place(QStringLiteral("ｷｬﾝｾﾙ(&C)"), 1675);
    m_leaveCheck->exempt(m_cancel);
    m_leaveCheck->exempt(m_close);
    connect(m_add, &QPushButton::clicked, this, &MasterForm::addRecord);
    connect(m_edit, &QPushButton::clicked, this, &MasterForm::editRecord);
    connect(m_delete, &QPushButton::clicked, this, &MasterForm::deleteRecord);
    connect(m_close, &QPushButton::clicked, this, &MasterForm::reject);
    connect(m_update, &QPushButton::clicked, this, &MasterForm::updateRecord);
    connect(m_cancel, &QPushButton::clicked, this, &MasterForm::cancelEdit);

    auto* moves = new QWidget(this);
    moves->setObjectName(QStringLiteral("picStatBox"));
    ui::setGeometryTwips(moves, 0, kClientHeight - kStripHeight, kClientWidth, kStripHeight);
    m_first = moveButton(moves, QStyle::SP_MediaSkipBackward, QStringLiteral("最初のレコード"), 0);
    m_previous = moveButton(moves, QStyle::SP_MediaSeekBackward, QStringLiteral("前のレコード"), kMoveButtonWidth);
    const double statusWidth = kFormWidth - 3375;
    m_status = new QLabel(moves);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setFrameShape(QFrame::Box);
    m_status->setAutoFillBackground(true);
    m_status->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid black; }")
                                .arg(kLightOrange.name()));
    m_status->setAccessibleName(QStringLiteral("レコード位置"));
    ui::setGeometryTwips(m_status, 2 * kMoveButtonWidth, 0, statusWidth, 285);
    m_next = moveButton(moves, QStyle::SP_MediaSeekForward, QStringLiteral("次のレコード"), statusWidth + 700);
    m_last = moveButton(moves, QStyle::SP_MediaSkipForward, QStringLiteral("最後のレコード"), statusWidth + 1040);
    connect(m_first, &QPushButton::clicked, this, &MasterForm::moveFirst);
    connect(m_previous, &QPushButton::clicked, this, &MasterForm::movePrevious);
    connect(m_next, &QPushButton::clicked, this, &MasterForm::moveNext);
    connect(m_last, &QPushButton::clicked, this, &MasterForm::moveLast);
}

void MasterForm::load(const std::function<MasterFormTexts()>& texts)
{
    try {
        applyTexts(texts());
        reloadRows(0);
    } catch (const db::DbError& error) {
        ui::restoreCursor();
        ui::message(error.description());
    }
    enableRecordButtons(rowCount() > 0);
}

void MasterForm::applyTexts(const MasterFormTexts& texts)
{
    m_texts = texts;
    setWindowTitle(texts.caption);
    m_labels[1]->setText(texts.nameLabel);
    ui::labelFor(m_labels[1], m_boxes[1]);
    m_grid->setAccessibleName(texts.caption);
}

int MasterForm::rowCount() const
{
    return m_model->rowCount();
}

void MasterForm::reloadRows(int row)
{
    m_model->setRecordset(m_store.rows());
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

void MasterForm::showRow(int row)
{
    const int count = rowCount();
    if (count == 0) {
        m_row = -1;
        for (QLineEdit* box : m_boxes)
            box->clear();
        m_status->setText(QStringLiteral("Record: 0"));
        return;
    }
    m_row = qBound(0, row, count - 1);
    const db::Recordset& rows = m_model->recordset();
    m_boxes[0]->setText(rows.value(m_row, 0).toString());
    m_boxes[1]->setText(rows.value(m_row, 1).toString());
    if (m_store.def().dated)
        m_boxes[2]->setText(db::dates::longJp(rows.value(m_row, 2)));
    if (m_grid->currentIndex().row() != m_row)
        m_grid->setCurrentIndex(m_model->index(m_row, 0));
    m_status->setText(QStringLiteral("Record: %1").arg(m_row + 1));
}

void MasterForm::setEditButtons(bool browsing)
{
    for (QPushButton* button : {m_add, m_edit, m_delete, m_close})
        button->setVisible(browsing);
    for (QPushButton* button : {m_update, m_cancel})
        button->setVisible(!browsing);
    for (QPushButton* button : {m_next, m_first, m_last, m_previous})
        button->setEnabled(browsing);
}

void MasterForm::enableRecordButtons(bool enabled)
{
    for (QPushButton* button : {m_edit, m_delete, m_first, m_previous, m_next, m_last})
        button->setEnabled(enabled);
}

void MasterForm::beginEditing(EditState state, const QString& notice)
{
    m_state = state;
    m_grid->hide();
    m_status->setText(notice);
    setEditButtons(false);
    for (QLineEdit* box : m_boxes)
        box->setEnabled(true);
    m_boxes[0]->setFocus(Qt::OtherFocusReason);
}

void MasterForm::endEditing()
{
    m_state = EditState::Browsing;
    setEditButtons(true);
    for (QLineEdit* box : m_boxes)
        box->setEnabled(false);
    showGrid();
    enableRecordButtons(rowCount() > 0);
}

void MasterForm::addRecord()
{
    if (m_state != EditState::Browsing)
        return;
    if (m_row >= 0)
        m_savedRow = m_row;
    for (QLineEdit* box : m_boxes)
        box->clear();
    beginEditing(EditState::Adding, QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
}

void MasterForm::editRecord()
{
    if (m_state != EditState::Browsing || m_row < 0)
        return;
    m_savedRow = m_row;
    m_codeBeforeEdit = m_boxes[0]->text();
    beginEditing(EditState::Editing, QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
}

void MasterForm::cancelEdit()
{
    if (m_state == EditState::Browsing)
        return;
    endEditing();
    showRow(m_savedRow >= 0 ? m_savedRow : 0);
}

bool MasterForm::refusesEmpty(int index, const QString& label)
{
    if (!MasterStore::refusesEmpty(m_boxes[index]->text(), label))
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
    if (m_state == EditState::Browsing)
        return;
    if (refusesEmpty(0, QStringLiteral("Code")) || refusesEmpty(1, m_texts.nameCheckLabel))
        return;
    for (int i = 0; i < m_boxes.size(); ++i) {
        if (validateField(i)) {
            m_boxes[i]->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    try {
        ui::BusyCursor busy;
        m_store.save(enteredEntry(), m_state, m_codeBeforeEdit);
    } catch (const db::DbError&) {
        showChangeCancelled();
        return;
    }
    try {
        reloadRows(m_savedRow >= 0 ? m_savedRow : 0);
    } catch (const db::DbError& error) {
        ui::message(error.description());
    }
    endEditing();
}

void MasterForm::deleteRecord()
{
    if (m_state != EditState::Browsing || m_row < 0)
        return;
    const QString code = m_boxes[0]->text();
    const QString name = m_boxes[1]->text();
    bool inUse = false;
    try {
        ui::BusyCursor busy;
        inUse = m_store.codeInUse(code);
    } catch (const db::DbError& error) {
        ui::message(error.description());
        return;
    }
    if (inUse) {
        ui::message(m_store.def().usageRefusal, QStringLiteral("削除制限"), ui::Icon::Critical);
        return;
    }
    const QString question = QStringLiteral(" %1 %2 を削除しますか？").arg(code, name);
    if (ui::message(question, QStringLiteral("削除の確認"), ui::Icon::None, ui::Buttons::YesNo) == ui::Answer::Yes) {
        try {
            ui::BusyCursor busy;
            m_store.remove(code);
        } catch (const db::DbError&) {
            showChangeCancelled();
        }
        try {
            reloadRows(m_row);
        } catch (const db::DbError& error) {
            ui::message(error.description());
        }
    }
    showGrid();
    enableRecordButtons(rowCount() > 0);
}

void MasterForm::moveFirst()
{
    if (rowCount() > 0)
        showRow(0);
}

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

bool MasterForm::validateField(int index)
{
    QLineEdit* box = m_boxes.at(index);
    if (index == 1)
        return MasterStore::refusesName(box->text(), m_texts.nameCheckLabel);
    if (index == 2)
        return MasterStore::refusesDate(box->text());
    QString code = box->text();
    bool refused = true;
    try {
        refused = m_store.refusesCode(code, m_state, m_codeBeforeEdit);
    } catch (const db::DbError& error) {
        ui::message(error.description());
    }
    if (code != box->text())
        box->setText(code);
    return refused;
}

// Keys reach the form before the control that has the focus. While an entry
// is added or edited they are the boxes' own, and Esc does not close.
bool MasterForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != this)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (m_state != EditState::Browsing)
        return key->key() == Qt::Key_Escape;
    return runKeyMove(key->key(), key->modifiers(),
                      {[this] { reject(); }, [this] { moveFirst(); }, [this] { movePrevious(); },
                       [this] { moveNext(); }, [this] { moveLast(); }});
}

// Closing by the window's close box while an entry is added or edited
// drops the change.
void MasterForm::reject()
{
    cancelEdit();
    ui::Form::reject();
}

void MasterForm::done(int result)
{
    ui::restoreCursor();
    ui::Form::done(result);
}

} // namespace masters
