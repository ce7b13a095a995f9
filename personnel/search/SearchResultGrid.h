#pragma once
// The target list of a search form: a grid that shows the employee code and
// name of each listed employee (the list's other columns not in the grid), its
// current row as the chosen employee, and the count label beside it.

#include "platform/db/Db.h"

#include <QObject>

class QLabel;
class QTableView;
class QWidget;

namespace db {
class RecordsetModel;
}
namespace ui {
class ShownColumns;
}

namespace personnel {

class SearchResultGrid : public QObject {
    Q_OBJECT
public:
    // The grid and the label are placed in twips on `form`.
    SearchResultGrid(QWidget* form, double left, double top, const QString& countName, double countLeft,
                     double countTop);

    QTableView* grid() const { return m_grid; }

    // Shows the rows ("対象者数： n 人"); the first row becomes current.
    void bind(const db::Recordset& rows);
    // Shows nothing ("対象者数：").
    void clear();

    int rowCount() const;
    // The current row; -1 when nothing is listed.
    int currentRow() const;
    // The row to hand over: the current one, or -1 after telling the user to
    // choose one ("処理する人を選択してください。").
    int rowToProcess() const;
    // After a search: "該当する社員データはありません。" when nothing is
    // listed; otherwise the grid takes the focus on its first row.
    void presentFound();
    void setCurrentRow(int row);
    QString code(int row) const;
    QStringList codes() const;

private:
    QTableView* m_grid;
    db::RecordsetModel* m_model;
    ui::ShownColumns* m_shown; // code and name: all the grid and screen readers see
    QLabel* m_count;
};

} // namespace personnel
