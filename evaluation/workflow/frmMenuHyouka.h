#pragma once
// The evaluation menu "人事評価メニュー": chooses the road of the evaluation
// (input and adjustment, or use of the evaluation history), lists the
// reference dates that have confirmed results, and sends the element and
// competency dictionaries to a worksheet.

#include "evaluation/workflow/DictionaryExport.h"
#include "formkit/MenuForm.h"

class QListView;

namespace db {
class RecordsetModel;
}

class frmMenuHyouka : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuHyouka(QWidget* parent = nullptr);

    // The two roads: each sets the three mode flags and opens its form.
    void startInputAdjustment();
    void startResultUse();
    // "Excel　にデータを送る": writes the dictionary's sheet into a new workbook
    // and opens it.
    void sendDictionary(workflow::Dictionary dictionary);

    // The dates of m_dateList, as shown ("yyyy/m/d").
    QStringList listedDates() const;

protected:
    void onActivate() override;

private:
    void refreshDates();

    QListView* m_dateList;
    db::RecordsetModel* m_dates;
};
