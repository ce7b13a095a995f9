#include "evaluation/adjustment/frmHKettei02.h"

#include "common/FormNames.h"
#include "common/Context.h"
#include "common/Guarded.h"
#include "common/Help.h"
#include "common/Shell.h"
#include "common/Widgets.h"
#include "evaluation/adjustment/FormParts.h"
#include "platform/base/Format.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

using namespace adjustment;

namespace {

// The final rating is picked from the scale's words; nothing else can be typed.
class WordDelegate : public QStyledItemDelegate {
public:
    WordDelegate(const QStringList& words, QObject* parent) : QStyledItemDelegate(parent), m_words(words) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->addItems(m_words);
        combo->setAccessibleName(QStringLiteral("最終評価"));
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
    // Enter moves on to the next row's choice, as Tab does.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QStringList m_words;
};

QTableWidgetItem* shown(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment);
    return item;
}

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

    setObjectName(forms::name::frmHKettei02);
    setWindowTitle(QStringLiteral("確定処理"));
    setSizeTwips(7770, 4770);

    Label1 = new QLabel(this);
    Label1->setStyleSheet(QStringLiteral("QLabel { color: #FF8000; }"));
    ui::setGeometryTwips(Label1, 120, 60, 4755, 195);
    m_list = new QTableWidget(this);
    m_list->setAccessibleName(QStringLiteral("確定処理"));
    ui::setGeometryTwips(m_list, 120, 300, 7455, 3245);
    m_list->setColumnCount(7);
    m_list->setHorizontalHeaderLabels({QStringLiteral("氏　　名"), QStringLiteral("社員Code"), QStringLiteral("所属大"),
                                       QStringLiteral("役職"), QStringLiteral("評価点"), QStringLiteral("仮評価"),
                                       QStringLiteral("最終評価")});
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(300));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::AllEditTriggers);
    const int widths[] = {1260, 900, 1440, 1220, 760, 640, 760};
    for (int c = 0; c < 7; ++c)
        m_list->setColumnWidth(c, ui::twipsToPixels(widths[c]));

    m_byCode = ui::captioned<QRadioButton>(this, QStringLiteral("社員Code順"));
    // Left of the list buttons, wide enough for the whole caption.
    ui::setGeometryTwips(m_byCode, 840, 3690, 1470, 255);
    auto* byScore = ui::captioned<QRadioButton>(this, QStringLiteral("得点順"));
    ui::setGeometryTwips(byScore, 840, 3990, 1470, 255);
    m_byCode->setChecked(true);
    QPushButton* command4 = ui::button(this, QStringLiteral("確定一覧"));
    ui::setGeometryTwips(command4, 2340, 3570, 1095, 765);
    connect(command4, &QPushButton::clicked, this, &frmHKettei02::printCheckList);
    Command5 = ui::button(this, QStringLiteral("評価別割合"));
    ui::setGeometryTwips(Command5, 3480, 3570, 1095, 765);
    Command5->setEnabled(!m_correction);
    connect(Command5, &QPushButton::clicked, this, &frmHKettei02::printRankShares);
    Command1 = ui::button(this, QStringLiteral("確定(&U)"));
    ui::setGeometryTwips(Command1, 5100, 3720, 1215, 555);
    connect(Command1, &QPushButton::clicked, this, &frmHKettei02::store);
    QPushButton* command2 = ui::button(this, QStringLiteral("閉じる(&C)"));
    ui::setGeometryTwips(command2, 6360, 3720, 1215, 555);
    connect(command2, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* command3 = helpPictureButton(this, help::kHyo, 5041, 120, 3600);
    noDefaultButtons(this);
    load();
}

void frmHKettei02::load()
{
    std::vector<ConfirmationRow> rows;
    QStringList missing;
    guarded(this, [&] {
        rows = m_store.rows(m_scope);
        m_words = m_store.words(m_scale);
        // Only the listed ones: a group's list names none of another group.
        for (const QString& code : m_store.missingFromSnapshot(m_scope.category)) {
            const bool listed = std::any_of(rows.begin(), rows.end(),
                                            [&code](const ConfirmationRow& row) { return row.code == code; });
            if (listed)
                missing << code;
        }
    });
    m_list->setItemDelegateForColumn(kFinalColumn, new WordDelegate(m_words, m_list));
    m_list->setColumnHidden(5, !m_restricted);
    m_list->setRowCount(int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i) {
        const ConfirmationRow& row = rows[size_t(i)];
        m_ids.push_back(row.id);
        m_list->setItem(i, 0, shown(row.name));
        m_list->setItem(i, 1, shown(row.code));
        m_list->setItem(i, 2, shown(row.department));
        m_list->setItem(i, 3, shown(row.position));
        m_list->setItem(i, 4, shown(text::formatNumber(row.score, QStringLiteral("##,##0.00")),
                                    Qt::AlignRight | Qt::AlignVCenter));
        m_list->setItem(i, 5, shown(row.provisional, Qt::AlignCenter));
        auto* final = new QTableWidgetItem(m_words.contains(row.startingWord()) ? row.startingWord() : QString());
        final->setTextAlignment(Qt::AlignCenter);
        m_list->setItem(i, kFinalColumn, final);
    }
    Command1->setEnabled(!rows.empty());
    ui::showData(Label1, heading());
    if (!missing.isEmpty())
        ui::message(QStringLiteral("次の社員は基準日の異動データがないため、所属・役職を表示できません。") + QChar('\r') +
                        missing.join(QStringLiteral("、")),
                    QStringLiteral("異動データの確認"), ui::Icon::Exclamation);
}

QString frmHKettei02::heading() const
{
    const QString count = QStringLiteral("  %1人").arg(m_list->rowCount());
    if (m_scope.grade)
        return m_categoryName + QStringLiteral("　") + QString::number(*m_scope.grade) + QStringLiteral("等級") + count;
    if (!m_scope.group.isEmpty())
        return m_categoryName + QStringLiteral("／") + m_groupName + count;
    return m_categoryName + count;
}

void frmHKettei02::store()
{
    QStringList words;
    for (int i = 0; i < m_list->rowCount(); ++i)
        words << m_list->item(i, kFinalColumn)->text();
    ConfirmationStore::SaveResult result;
    if (!guarded(this, [&] { result = m_store.saveFinals(m_scope.category, m_scale, m_ids, words); }))
        return;
    if (result.refusal) {
        showRefusal(*result.refusal);
        if (result.focusRow >= 0) {
            m_list->setCurrentCell(result.focusRow, kFinalColumn);
            m_list->setFocus();
        }
        return;
    }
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
