/*
 * Shows a search result in a grid and tells how many people it holds. m_model keeps the whole
 * recordset, and m_shown lets the grid see just code and name. bind() fills both and attaches
 * m_shown to the grid; clear() only detaches it, so whether something is listed is judged by the
 * grid's model and not by m_model. Grid rows are used directly as rows of m_model, so m_shown must
 * keep the row order.
 */
#include "personnel/search/SearchResultGrid.h"

#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Announce.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ShownColumns.h"
#include "platform/ui/Views.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace personnel {

namespace {

// A recordset given to bind() must have both columns under these names.
const QString kCode = QStringLiteral("社員Code");
const QString kName = QStringLiteral("氏名");

} // namespace

SearchResultGrid::SearchResultGrid(QWidget* form, double left, double top, const QString& countName, double countLeft,
                                   double countTop)
    : QObject(form)
{
    m_grid = new ui::TableView(form);
    m_grid->setObjectName(QStringLiteral("DataGrid1"));
    m_grid->setAccessibleName(QStringLiteral("対象者"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(ui::twipsToPixels(285));
    m_grid->verticalHeader()->setMinimumSectionSize(ui::twipsToPixels(240));
    ui::setGeometryTwips(m_grid, left, top, 4695, 2355);
    // The models are children of this object, the widgets children of the form, and the form also
    // owns this object.
    m_model = new db::RecordsetModel(this);
    m_shown = new ui::ShownColumns(m_model, this);

    m_count = new QLabel(form);
    m_count->setObjectName(countName);
    m_count->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    ui::setGeometryTwips(m_count, countLeft, countTop, 2415, 195);
}

void SearchResultGrid::bind(const db::Recordset& rows)
{
    m_model->setRecordset(rows);
    // The positions are looked up for each recordset because they vary: 氏名 is column 1 in a search
    // by code but column 2 in the list of all current employees.
    m_shown->showColumns({rows.columnIndex(kCode), rows.columnIndex(kName)});
    m_grid->setModel(m_shown);
    // Widths are set after the model is attached, since a header without columns has no sections
    // to size.
    for (int c = 0; c < m_shown->columnCount(); ++c)
        m_grid->setColumnWidth(c, ui::twipsToPixels(1875));
    // A line of the window, announced at every listing: the list may keep
    // the focus it had, and a reader then says only its row.
    m_count->setText(QStringLiteral("対象者数： %1 人").arg(rows.recordCount()));
    ui::windowLine(m_count);
    ui::announce(m_count->window(), m_count->text());
    if (rows.recordCount() > 0)
        setCurrentRow(0);
}

void SearchResultGrid::clear()
{
    // m_model still holds the old rows after this; rowCount() and currentRow() report nothing
    // listed because the grid no longer shows m_shown.
    m_grid->setModel(nullptr);
    m_count->setText(QStringLiteral("対象者数："));
    ui::windowLine(m_count);
}

int SearchResultGrid::rowCount() const
{
    return m_grid->model() == m_shown ? m_model->rowCount() : 0;
}

int SearchResultGrid::currentRow() const
{
    if (m_grid->model() != m_shown || !m_grid->currentIndex().isValid())
        return -1;
    return m_grid->currentIndex().row();
}

void SearchResultGrid::setCurrentRow(int row)
{
    // A row out of range is ignored and the selection stays. selectRow also makes the row current,
    // which is what currentRow() reads.
    if (row >= 0 && row < rowCount())
        m_grid->selectRow(row);
}

QString SearchResultGrid::code(int row) const
{
    // Reads m_model without looking at the grid, so pass a listed row, not the -1 that
    // currentRow() and rowToProcess() can return.
    return m_model->value(row, kCode).toString();
}

QStringList SearchResultGrid::codes() const
{
    const int rows = rowCount();
    // The column is looked up once instead of by name for each row. After clear() the row count is
    // 0 and the list comes back empty.
    const int column = m_model->recordset().columnIndex(kCode);
    QStringList list;
    list.reserve(rows);
    for (int r = 0; r < rows; ++r)
        list << m_model->value(r, column).toString();
    return list;
}

int SearchResultGrid::rowToProcess() const
{
    // The message is shown here, so a caller that gets -1 just has to stop.
    const int row = currentRow();
    if (row < 0)
        ui::message(QStringLiteral("処理する人を選択してください。"), QStringLiteral("選択エラー"), ui::Icon::Critical);
    return row;
}

void SearchResultGrid::presentFound()
{
    if (rowCount() == 0) {
        ui::message(QStringLiteral("該当する社員データはありません。"), QStringLiteral("検索結果"), ui::Icon::Critical);
        return;
    }
    ui::focusFilledList(m_grid);
}

} // namespace personnel
