/*
 * Serves the confirmation rows to a table view, making cell texts on demand from m_rows and taking
 * the final ratings from m_finals. The two run in parallel: entry i of m_finals belongs to row i
 * of m_rows, and setRows() replaces both in one reset. The final column's place depends on whether
 * the provisional one is shown, so the column count, headings, flags and editing all go through
 * finalColumn(). Edits change m_finals alone.
 */
#include "evaluation/adjustment/ConfirmationListModel.h"

#include "platform/base/Format.h"

namespace adjustment {

namespace {

const int kScoreColumn = 4;

} // namespace

QStringList startingWords(const std::vector<ConfirmationRow>& rows, const QStringList& words)
{
    QStringList starting;
    starting.reserve(qsizetype(rows.size()));
    for (const ConfirmationRow& row : rows) {
        const QString word = row.startingWord();
        // An unknown word still adds an empty entry, which keeps the list in step with the rows.
        // With a scale of A, B, C a row starting on D gets none, and saveFinals() refuses the list
        // until one is chosen.
        starting << (words.contains(word) ? word : QString());
    }
    return starting;
}

ConfirmationListModel::ConfirmationListModel(bool provisionalShown, QObject* parent)
    : QAbstractTableModel(parent), m_provisionalShown(provisionalShown)
{
}

void ConfirmationListModel::setRows(std::vector<ConfirmationRow> rows, QStringList finals)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_finals = std::move(finals);
    endResetModel();
}

std::vector<qint64> ConfirmationListModel::ids() const
{
    // In the order of finals(), because saveFinals() pairs the two by position.
    std::vector<qint64> ids;
    ids.reserve(m_rows.size());
    for (const ConfirmationRow& row : m_rows)
        ids.push_back(row.id);
    return ids;
}

int ConfirmationListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ConfirmationListModel::columnCount(const QModelIndex& parent) const
{
    // Seven columns with the provisional rating, six without.
    return parent.isValid() ? 0 : finalColumn() + 1;
}

QString ConfirmationListModel::text(const ConfirmationRow& row, int column) const
{
    switch (column) {
    case 0:
        return row.name;
    case 1:
        return row.code;
    case 2:
        return row.department;
    case 3:
        return row.position;
    case kScoreColumn:
        return text::formatNumber(row.score, QStringLiteral("##,##0.00"));
    default:
        return row.provisional; // the provisional column, which stands only before the final one
    }
}

QVariant ConfirmationListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column();
    // The final column is tested before text() is asked: without the provisional rating it is
    // column 5, for which text() would return the provisional word.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return column == finalColumn() ? m_finals[index.row()] : text(m_rows[size_t(index.row())], column);
    if (role == Qt::TextAlignmentRole) {
        if (column == kScoreColumn)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (column >= kProvisionalColumn)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant ConfirmationListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList headings = {QStringLiteral("氏　　名"), QStringLiteral("社員Code"),
                                         QStringLiteral("所属大"),   QStringLiteral("役職"),
                                         QStringLiteral("評価点"),   QStringLiteral("仮評価")};
    // Without the provisional column, section 5 is the final one and its entry in the list is
    // passed over.
    return section == finalColumn() ? QStringLiteral("最終評価") : headings.value(section);
}

Qt::ItemFlags ConfirmationListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags shown = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return index.column() == finalColumn() ? shown | Qt::ItemIsEditable : shown;
}

bool ConfirmationListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != finalColumn() || (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    QString& word = m_finals[index.row()];
    // Choosing the same word again succeeds without a signal, so the view is not repainted for
    // nothing.
    if (word == value.toString())
        return true;
    word = value.toString();
    // Both roles are named because data() answers them with the same text.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

} // namespace adjustment
