// A view over the shown columns: lists, grids and combo boxes over a model
// with more columns than they show give screen readers the shown cells only.
#include "platform/ui/ShownColumns.h"
#include "tests/support/Application.h"
#include "tests/support/ScreenReader.h"

#include <QComboBox>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Code, name and a switch, as the master tables hold them.
void fill(QStandardItemModel& model, const QList<QStringList>& rows)
{
    model.clear();
    model.setColumnCount(3);
    for (const QStringList& row : rows) {
        QList<QStandardItem*> items;
        for (const QString& text : row)
            items << new QStandardItem(text);
        model.appendRow(items);
    }
}

class ShownColumnsTest : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        fill(source, {{"01", "正社員", "1"}, {"02", "契約社員", "0"}});
    }
    QStandardItemModel source;
};

TEST_F(ShownColumnsTest, ListsGridsAndCombosExposeOnlyTheShownCells)
{
    ui::ShownColumns names(&source);
    names.showColumns({1});
    QListView list;
    list.setModel(&names);
    EXPECT_EQ(testsupport::accessibleCells(&list), QStringList({"正社員", "契約社員"}));

    QComboBox combo;
    combo.setModel(&names);
    EXPECT_EQ(testsupport::accessibleCells(combo.view()), QStringList({"正社員", "契約社員"}));

    ui::ShownColumns codeAndName(&source);
    codeAndName.showColumns({1, 0}); // shown in the source's order
    QTableView grid;
    grid.setModel(&codeAndName);
    EXPECT_EQ(testsupport::accessibleCells(&grid), QStringList({"01", "正社員", "02", "契約社員"}));
}

TEST_F(ShownColumnsTest, RowsFollowTheSourceOneForOne)
{
    ui::ShownColumns names(&source);
    names.showColumns({1});
    fill(source, {{"03", "パート", "1"}, {"01", "正社員", "1"}, {"02", "契約社員", "0"}});
    names.showColumns({1});
    ASSERT_EQ(names.rowCount(), 3);
    ASSERT_EQ(names.columnCount(), 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(names.mapToSource(names.index(row, 0)), source.index(row, 1));
    names.showColumns({});
    EXPECT_EQ(names.columnCount(), 0);
}

} // namespace
