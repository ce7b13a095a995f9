#pragma once
// The confirmation list's grid over the rows read once: name, employee code,
// department, position, adjusted score, the provisional rating (only under a
// restricted distribution) and the final rating chosen in each row. No cell
// is made ahead: a text is made when the grid paints it or a screen reader
// asks for it, so a category of tens of thousands opens without filling
// hundreds of thousands of cells first.

#include "evaluation/adjustment/ConfirmationStore.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

namespace adjustment {

// The word each row starts on: its starting word (ConfirmationRow) when that
// is a word of the scale, else none.
QStringList startingWords(const std::vector<ConfirmationRow>& rows, const QStringList& words);

class ConfirmationListModel : public QAbstractTableModel {
public:
    // Without the provisional rating the column is not there at all, so
    // screen readers meet only the shown cells.
    ConfirmationListModel(bool provisionalShown, QObject* parent);

    // The rows in list order, each with its final rating.
    void setRows(std::vector<ConfirmationRow> rows, QStringList finals);

    // The provisional rating's column, where it is shown.
    static constexpr int kProvisionalColumn = 5;
    // The last column: the final rating, the one the user chooses.
    int finalColumn() const { return m_provisionalShown ? kProvisionalColumn + 1 : kProvisionalColumn; }
    // The decided totals' IDs, in list order.
    std::vector<qint64> ids() const;
    // The final rating of each row, in list order.
    const QStringList& finals() const { return m_finals; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The final rating alone takes a value (a word, as the display).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QString text(const ConfirmationRow& row, int column) const;

    bool m_provisionalShown;
    std::vector<ConfirmationRow> m_rows;
    QStringList m_finals;
};

} // namespace adjustment
