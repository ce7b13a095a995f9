#pragma once
// The workbook of a drawn graph: its values as a table on the first sheet
// and a picture of the chart on the second, saved in the evaluatee's folder
// under the company folder:
//   評価結果<date> / 評価者<first evaluator code><name> / <evaluatee code><name> /
//   評価要素|評価要素グループ <file words> <evaluatee code><name>.xlsx

#include "evaluation/graphs/GraphStore.h"

#include <QImage>
#include <QStringList>

namespace graphs {

struct GraphTable {
    QString title;           // A1
    QStringList headers;     // row 3 from column B on
    QStringList labels;      // column A from row 4 on
    QVector<Values> columns; // one per header, one value per label
    double firstWidth = 30;  // column A
    double width = 6;        // the value columns and one column beyond them,
    int lastWidened = 99;    // up to this column (0-based) at most
    bool blueRowTwo = false; // A2:B2 in blue (Excel's colour index 5), empty
};

struct GraphWorkbookRequest {
    QString companyFolder;
    QDate referenceDate;
    DataKind kind = DataKind::Element;
    QString fileWords;     // "【各評価者のデータ】", ...
    QString evaluatorCode; // the first evaluator; empty when there is none
    QString evaluatorName;
    QString evaluateeCode;
    QString evaluateeName; // as the personnel record holds it
    GraphTable table;
    QImage chart;
};

// The title of the workbook's messages.
inline const QString kWorkbookTitle = QStringLiteral("Excel出力");

// The folder that holds the workbook, and the workbook.
QString graphFolder(const GraphWorkbookRequest& request);
QString graphWorkbookPath(const GraphWorkbookRequest& request);
// Creates the folders and writes the workbook. Returns the folder, or the
// refusal that says which step failed (nothing after that step is done).
Checked<QString> writeGraphWorkbook(const GraphWorkbookRequest& request);

// The differences a - b, row by row; empty where either is empty.
Values differences(const Values& a, const Values& b);

} // namespace graphs
