#pragma once
// Graph 3 "評価結果グラフ": the evaluatee's decided scores at the reference
// date beside those of one or two earlier reference dates.

#include "evaluation/graphs/GraphChart.h"
#include "evaluation/graphs/GraphWindow.h"

class QLabel;
class QStandardItemModel;
class QTableView;

class frmHHyoukagraph3 : public graphs::GraphWindow {
    Q_OBJECT
public:
    explicit frmHHyoukagraph3(QWidget* parent = nullptr);

    QRadioButton* kindOption(int index) const { return Option1[index]; }
    QRadioButton* countOption(int index) const { return Option2[index]; }
    QTableView* pastDateGrid(int index) const { return index == 0 ? DataGrid1 : DataGrid2; }
    QString hint() const;
    // Makes row `row` of the grid its choice.
    void choosePastDate(int grid, int row);
    // "１つ" (0) or "２つ" (1).
    void chooseCount(int index);

    void display() override;
    void exportWorkbook() override;

private:
    bool twoDates() const;
    QDate chosen(QTableView* grid) const;
    QVector<graphs::Column> fill(const graphs::GraphBasis& basis, QVector<graphs::SeriesColumn>* legends) const;
    graphs::GraphPlan plan() const;

    std::array<QRadioButton*, 2> Option1{};
    std::array<QRadioButton*, 2> Option2{};
    QLabel* Label4;
    QTableView* DataGrid1;
    QTableView* DataGrid2;
    QStandardItemModel* m_dates;
    QDate m_firstPast;
    QDate m_secondPast;
};
