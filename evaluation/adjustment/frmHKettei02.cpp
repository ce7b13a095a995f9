#include "evaluation/adjustment/frmHKettei02.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/adjustment/ConfirmationListModel.h"
#include "evaluation/adjustment/FormParts.h"
#include "formkit/EscapeQuestion.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionGroups.h"
#include "platform/ui/Views.h"
#include "platform/ui/Wait.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>

using namespace adjustment;

namespace {

// The keys that move a list's current row, with any modifier: the arrows up
// and down, the page keys, Home and End. Alt+Down opens a choice's list
// instead; the closed choice changes its word by every other of them.
bool movesTheRow(const QKeyEvent* press)
{
    switch (press->key()) {
    case Qt::Key_Down:
        return !(press->modifiers() & Qt::AltModifier);
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

// The final rating is picked from the scale's words; nothing else can be typed.
class WordDelegate : public QStyledItemDelegate {
public:
    // `onEnter` runs after Enter took the choice, `onEscape` after Escape took
    // a choice the cell did not hold yet, `onMove` after a key that moves the
    // list's row, with that key.
    WordDelegate(const QStringList& words, std::function<void()> onEnter, std::function<void()> onEscape,
                 std::function<void(Qt::Key)> onMove, QObject* parent)
        : QStyledItemDelegate(parent), m_words(words), m_onEnter(std::move(onEnter)), m_onEscape(std::move(onEscape)),
          m_onMove(std::move(onMove))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* combo = new QComboBox(parent);
        combo->addItems(m_words);
        // The column's heading captions the choice for a screen reader; the
        // heading itself is on screen, so its copy stays out of sight.
        auto* caption = new QLabel(index.model()->headerData(index.column(), Qt::Horizontal).toString(), combo);
        caption->hide();
        ui::labelFor(caption, combo);
        // Whose rating it is: the name and code the row shows beside it.
        combo->setAccessibleDescription(index.siblingAtColumn(0).data().toString() + u' ' +
                                        index.siblingAtColumn(1).data().toString());
        m_editing = index;
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setCurrentIndex(int(m_words.indexOf(index.data().toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

protected:
    // Enter keeps the choice and hands on to the form, which opens the next
    // row's choice. Escape over a choice the cell does not hold yet keeps it
    // too and leaves the list as 閉じる(&C) does, which asks before dropping
    // it; over the cell's own word it just closes the choice. The keys that
    // move a list's row (Up, Down, the page keys, Home, End) close the choice
    // as it is and move the row, as in any list: in the closed choice they
    // changed the rating, unheard and unseen whose it was. The choice is
    // made in its opened list (Alt+Down) or by the word's first letter.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QComboBox*>(object);
        // The window losing the keyboard (to another application, or for a
        // moment as the window manager hands it back after a message box)
        // leaves the choice open, as the focus comes back to it: closed, it
        // left the focus on the list, whose search took a letter typed for
        // the choice.
        if (editor && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            const int key = press->key();
            const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
            const bool escapeWithChoice = key == Qt::Key_Escape && editor->currentText() != m_editing.data().toString();
            const bool move = movesTheRow(press);
            if (enter || escapeWithChoice || move) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (move)
                    m_onMove(Qt::Key(key));
                else
                    enter ? m_onEnter() : m_onEscape();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QStringList m_words;
    std::function<void()> m_onEnter;
    std::function<void()> m_onEscape;
    std::function<void(Qt::Key)> m_onMove;
    mutable QPersistentModelIndex m_editing; // the cell of the open choice
};

// The keys a rating takes reach the ratings also while the keyboard is on the
// list itself (it opens on the first row's name, and Tab in a rating goes on
// to the next row's name): a letter typed on a row goes to the row's rating,
// where it chooses the word it begins, and Enter keeps the row's word and
// opens the next row's rating, as both do typed in a rating. The list
// searched the column of its current cell for the letter instead (on a name
// or a code it was lost, on 仮評価 it moved to another row), and Enter did
// nothing, so the ratings typed on after it went to the row before.
class RatingKeysOnList : public QObject {
public:
    // `enter` puts the focus into the open rating of a row and returns it;
    // `next` goes on from the current row as Enter in a rating does.
    RatingKeysOnList(QTableView* list, const QStringList& words, std::function<QWidget*(int)> enter,
                     std::function<void()> next)
        : QObject(list), m_list(list), m_words(words), m_enter(std::move(enter)), m_next(std::move(next))
    {
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (object != m_list || event->type() != QEvent::KeyPress)
            return false;
        auto* press = static_cast<QKeyEvent*>(event);
        const QModelIndex current = m_list->currentIndex();
        if (!current.isValid())
            return false;
        if (ui::isPlainEnter(press)) {
            m_next();
            return true;
        }
        if (!beginsAWord(press))
            return false;
        QWidget* choice = m_enter(current.row());
        if (!choice)
            return false;
        QCoreApplication::sendEvent(choice, press);
        return true;
    }

private:
    bool beginsAWord(const QKeyEvent* press) const
    {
        const QString text = press->text();
        if (text.isEmpty() || !text.at(0).isLetter() || (press->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        return std::any_of(m_words.begin(), m_words.end(),
                           [&](const QString& word) { return word.startsWith(text, Qt::CaseInsensitive); });
    }

    QTableView* m_list;
    QStringList m_words;
    std::function<QWidget*(int)> m_enter;
    std::function<void()> m_next;
};

} // namespace

frmHKettei02::frmHKettei02(QWidget* parent)
    : ui::Form(parent, ui::Placement::Docked),
      m_store(shell::companyConnection(), context::current().evaluation.referenceDate)
{
    const context::EvaluationContext& evaluation = context::current().evaluation;
    m_correction = evaluation.confirmationMode == context::ConfirmationMode::Correction;
    m_scope = {evaluation.adjustmentCategoryCode, m_correction ? evaluation.adjustmentGroupCode : QString(),
               m_correction ? evaluation.grade : std::nullopt};
    m_categoryName = evaluation.adjustmentCategoryName;
    m_groupName = evaluation.adjustmentGroupName;
    m_scale = evaluation.ratingWordType;
    m_restricted = !m_correction && evaluation.restrictedDistribution;

    setWindowTitle(QStringLiteral("確定処理"));
    setSizeTwips(7770, 4770);

    m_headingLabel = new QLabel(this);
    m_headingLabel->setStyleSheet(QStringLiteral("QLabel { color: #FF8000; }"));
    ui::setGeometryTwips(m_headingLabel, 120, 60, 4755, 195);
    m_list = new ui::TableView(this);
    m_list->setAccessibleName(QStringLiteral("確定処理"));
    ui::setGeometryTwips(m_list, 120, 300, 7455, 3245);
    m_rows = new ConfirmationListModel(m_restricted, m_list);
    m_list->setModel(m_rows);
    QList<double> widths = {1260, 900, 1440, 1220, 760, 640, 760};
    if (!m_restricted)
        widths.removeAt(ConfirmationListModel::kProvisionalColumn);
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int c = 0; c < m_rows->columnCount(); ++c)
        m_list->setColumnWidth(c, ui::twipsToPixels(widths[c]));
    showTenRowsWhole();
    pageByThreeRows();

    m_byCode = ui::captioned<QRadioButton>(this, QStringLiteral("社員Code順"));
    // Left of the list buttons, wide enough for the whole caption.
    ui::setGeometryTwips(m_byCode, 840, 3690, 1470, 255);
    auto* byScore = ui::captioned<QRadioButton>(this, QStringLiteral("得点順"));
    ui::setGeometryTwips(byScore, 840, 3990, 1470, 255);
    m_byCode->setChecked(true);
    QPushButton* checkListButton = ui::button(this, QStringLiteral("確定一覧"));
    ui::setGeometryTwips(checkListButton, 2340, 3570, 1095, 765);
    connect(checkListButton, &QPushButton::clicked, this, &frmHKettei02::printCheckList);
    // The options, in no frame, set the order of the check list beside them.
    ui::captionOptions(checkListButton, {m_byCode, byScore});
    m_rankSharesButton = ui::button(this, QStringLiteral("評価別割合"));
    ui::setGeometryTwips(m_rankSharesButton, 3480, 3570, 1095, 765);
    m_rankSharesButton->setEnabled(!m_correction);
    connect(m_rankSharesButton, &QPushButton::clicked, this, &frmHKettei02::printRankShares);
    m_confirmButton = ui::button(this, QStringLiteral("確定(&U)"));
    ui::setGeometryTwips(m_confirmButton, 5100, 3720, 1215, 555);
    connect(m_confirmButton, &QPushButton::clicked, this, &frmHKettei02::store);
    m_closeButton = ui::button(this, QStringLiteral("閉じる(&C)"));
    ui::setGeometryTwips(m_closeButton, 6360, 3720, 1215, 555);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    helpPictureButton(this, help::kHyo, 5041, 120, 3600);
    noDefaultButtons(this);
    // The end of the desktop session asks about unconfirmed ratings as
    // closing the list does; はい closes it without asking again.
    new HeldInput(
        this, [this] { return isVisible() && holdsUnconfirmed(); },
        [this] {
            if (!unconfirmedDropped())
                return false;
            ui::Form::done(QDialog::Rejected);
            return true;
        });
    load();
}

void frmHKettei02::load()
{
    std::vector<ConfirmationRow> rows;
    MaybeRefusal refusal;
    QStringList finals;
    QStringList missing;
    // The form is not up yet: the wait stands over the window it opens from.
    // The rows are read and prepared there; the grid only takes them over.
    // A refused list stays empty, so that nothing of it can be confirmed.
    guarded(this, [&] {
        ui::runInWorker(nullptr, ui::kReadingWait, [&] {
            auto listed = m_store.rows(m_scope);
            m_words = m_store.words(m_scale);
            if (const Refusal* refused = std::get_if<Refusal>(&listed)) {
                refusal = *refused;
                return;
            }
            rows = std::move(std::get<std::vector<ConfirmationRow>>(listed));
            finals = startingWords(rows, m_words);
            // Only the listed ones: a group's list names none of another group.
            missing = missingFromSnapshot(rows);
        });
    });
    // Leaving waits until the editor's key has been handled: the question
    // that may follow runs an event loop of its own.
    const auto leave = [this] { QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection); };
    m_list->setItemDelegateForColumn(finalColumn(), new WordDelegate(
                                                        m_words, [this] { chooseNextRating(); }, leave,
                                                        [this](Qt::Key key) { moveRating(key); }, m_list));
    m_list->installEventFilter(new RatingKeysOnList(
        m_list, m_words,
        [this](int row) {
            enterRating(row);
            return m_list->indexWidget(m_rows->index(row, finalColumn()));
        },
        [this] { chooseNextRating(); }));
    m_confirmButton->setEnabled(!rows.empty());
    m_rows->setRows(std::move(rows), finals);
    m_confirmedWords = finals;
    fitWordColumns();
    // What is listed, and how many: read with the window, and announced
    // when a refill changes it.
    ui::showInstruction(m_headingLabel, heading());
    showRefusal(refusal);
    if (!missing.isEmpty())
        ui::message(QStringLiteral("次の社員は基準日の異動データがないため、所属・役職を表示できません。") +
                        QChar('\r') + missing.join(QStringLiteral("、")),
                    QStringLiteral("異動データの確認"), ui::Icon::Exclamation);
}

int frmHKettei02::finalColumn() const
{
    return m_rows->finalColumn();
}

QString frmHKettei02::heading() const
{
    const QString count = QStringLiteral("  %1人").arg(m_rows->rowCount());
    if (m_scope.grade)
        return m_categoryName + QStringLiteral("　") + QString::number(*m_scope.grade) + QStringLiteral("等級") + count;
    if (!m_scope.group.isEmpty())
        return m_categoryName + QStringLiteral("／") + m_groupName + count;
    return m_categoryName + count;
}

// A rating word of the four characters the company file keeps (優秀良好)
// shows whole: a word column too narrow for the longest word of the scale or
// of the list, the final one with its choice open, widens, and the list and
// the window with it, so that the other columns keep their width and the
// buttons under the list's right end stay there.
void frmHKettei02::fitWordColumns()
{
    m_list->ensurePolished();
    const QFontMetrics metrics = m_list->fontMetrics();
    const int margin = 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1);
    const int gridLine = m_list->showGrid() ? 1 : 0;
    int added = 0;
    for (int column = finalColumn() - (m_restricted ? 1 : 0); column <= finalColumn(); ++column) {
        QStringList shown = m_words;
        for (int row = 0; row < m_rows->rowCount(); ++row)
            shown << m_rows->index(row, column).data().toString();
        int widest = 0;
        for (const QString& word : shown)
            widest = std::max(widest, metrics.horizontalAdvance(word));
        int needed = widest + margin;
        if (column == finalColumn()) {
            QStyleOptionComboBox choice;
            choice.initFrom(m_list);
            needed = m_list->style()
                         ->sizeFromContents(QStyle::CT_ComboBox, &choice, QSize(widest, metrics.height()), m_list)
                         .width();
        }
        needed += gridLine;
        const int more = needed - m_list->columnWidth(column);
        if (more > 0) {
            m_list->setColumnWidth(column, needed);
            added += more;
        }
    }
    m_list->resize(m_list->width() + added, m_list->height());
    for (QPushButton* button : {m_confirmButton, m_closeButton})
        button->move(button->x() + added, button->y());
    setFixedWidth(width() + added);
}

// The rows stand at the pitch that lets ten of them fill the list below its
// header, so exactly ten show whole without a scroll bar.
void frmHKettei02::showTenRowsWhole()
{
    const int frame = 2 * m_list->frameWidth();
    const int header = m_list->horizontalHeader()->sizeHint().height();
    const int pitch = (m_list->height() - frame - header) / kRowsInView;
    m_list->verticalHeader()->setMinimumSectionSize(pitch);
    m_list->verticalHeader()->setDefaultSectionSize(pitch);
    m_list->setFixedHeight(frame + header + kRowsInView * pitch);
}

// A click beside the scroll bar's thumb moves the list by three rows, not by
// the ten in view that the view sets as its page: the page's move is
// replaced before it takes effect.
void frmHKettei02::pageByThreeRows()
{
    QScrollBar* bar = m_list->verticalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this, [bar](int action) {
        if (action == QAbstractSlider::SliderPageStepAdd)
            bar->setSliderPosition(std::min(bar->value() + kRowsPerPage, bar->maximum()));
        else if (action == QAbstractSlider::SliderPageStepSub)
            bar->setSliderPosition(std::max(bar->value() - kRowsPerPage, bar->minimum()));
    });
}

// Enter on a rating opens the next row's rating; after the last row the
// focus goes to "確定(&U)".
void frmHKettei02::chooseNextRating()
{
    const int next = m_list->currentIndex().row() + 1;
    if (next >= m_rows->rowCount()) {
        m_confirmButton->setFocus();
        return;
    }
    // Making the cell current opens its choice (every edit trigger is on).
    selectRating(next);
}

// A key that moves the row goes from a rating to the rating of the row it
// leads to, as in any list: Up and Down one row, PageUp and PageDown the rows
// in view, Home the first row and End the last. Where the row stays (at
// either end) the rating stays current and keeps its choice open.
void frmHKettei02::moveRating(Qt::Key key)
{
    const QModelIndex current = m_list->currentIndex();
    const int last = m_rows->rowCount() - 1;
    int row = current.row();
    switch (key) {
    case Qt::Key_Up:
        row -= 1;
        break;
    case Qt::Key_Down:
        row += 1;
        break;
    case Qt::Key_PageUp:
        row -= kRowsInView;
        break;
    case Qt::Key_PageDown:
        row += kRowsInView;
        break;
    case Qt::Key_Home:
        row = 0;
        break;
    case Qt::Key_End:
        row = last;
        break;
    default:
        break;
    }
    row = std::clamp(row, 0, last);
    if (row == current.row())
        m_list->edit(current);
    else
        selectRating(row);
}

// The row's rating becomes the current cell, the one cell selected.
void frmHKettei02::selectRating(int row)
{
    m_list->selectionModel()->setCurrentIndex(m_rows->index(row, finalColumn()), QItemSelectionModel::ClearAndSelect);
}

// The focus goes into the row's rating, its choice open, so that a typed
// letter chooses its word there. Left on the list beside the open choice, the
// letter searched the list instead and opened the rating of another row.
void frmHKettei02::enterRating(int row)
{
    const QModelIndex cell = m_rows->index(row, finalColumn());
    if (m_list->currentIndex() != cell)
        selectRating(row);
    else if (!m_list->indexWidget(cell))
        m_list->edit(cell);
    if (QWidget* choice = m_list->indexWidget(cell))
        choice->setFocus();
}

// A choice made in a combo that is still open counts as chosen.
void frmHKettei02::takeOpenChoice()
{
    const QModelIndex current = m_list->currentIndex();
    if (current.column() != finalColumn())
        return;
    if (QWidget* editor = m_list->indexWidget(current))
        m_list->itemDelegateForColumn(finalColumn())->setModelData(editor, m_list->model(), current);
}

// Ratings changed since the last "確定(&U)", a choice still open in its combo
// among them.
bool frmHKettei02::holdsUnconfirmed()
{
    takeOpenChoice();
    return m_rows->finals() != m_confirmedWords;
}

// Ratings changed since the last "確定(&U)" are dropped only when the user
// says so; Enter keeps them.
bool frmHKettei02::unconfirmedDropped()
{
    return !holdsUnconfirmed() || ui::confirmDiscard(QStringLiteral("確定していない最終評価があります。") +
                                                         QChar('\r') + QStringLiteral("確定せずに閉じますか？"),
                                                     QStringLiteral("終了の確認"), nullptr, ui::Icon::Exclamation);
}

// Every road out of the list (Escape, "閉じる(&C)", the close box) comes here.
void frmHKettei02::done(int result)
{
    if (unconfirmedDropped())
        ui::Form::done(result);
}

void frmHKettei02::store()
{
    takeOpenChoice();
    const QStringList words = m_rows->finals();
    const std::vector<qint64> ids = m_rows->ids();
    ConfirmationStore::SaveResult result;
    if (!guarded(this, [&] {
            result = ui::runInWorker(this, ui::kWorkWait,
                                     [&] { return m_store.saveFinals(m_scope.category, m_scale, ids, words); });
        }))
        return;
    if (result.refusal) {
        showRefusal(*result.refusal);
        if (result.focusRow >= 0)
            enterRating(result.focusRow);
        return;
    }
    m_confirmedWords = words;
    ui::message(QStringLiteral("確定処理を終了しました。"), QStringLiteral("完了"), ui::Icon::Information);
}

void frmHKettei02::printCheckList()
{
    reports::runList(this, shell::companyConnection(),
                     m_store.checkList(m_scope, m_byCode->isChecked(), heading(), m_restricted));
}

void frmHKettei02::printRankShares()
{
    reports::runList(this, shell::companyConnection(), m_store.rankShares(m_scope, m_scale, heading(), m_restricted));
}
