#pragma once
// 検索条件: the personnel search. The user states conditions, lists the
// current employees that match, and hands all of them or the chosen one to
// the purpose the personnel menu opened the form for: a printed list, a
// spreadsheet, the personnel record form or the retirement form.

#include "common/Context.h"
#include "personnel/search/SearchStore.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>
#include <optional>

class LeaveCheck;
struct MasterChoices;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace personnel {
class SearchResultGrid;
}

namespace db {
class RecordsetModel;
}

class frmJinjiSiborikomi : public ui::Form {
    Q_OBJECT
public:
    explicit frmJinjiSiborikomi(QWidget* parent = nullptr);

private:
    void buildConditionFields();
    void buildMasterCombos();
    void buildDateConditions();
    void buildResultArea();
    void loadMasterLists();

    // The condition fields.
    bool leaveEmployeeCode();
    bool leaveReferenceDate();
    void leaveNumber(QLineEdit* box);
    void setConditionsEnabled(bool enabled);
    MasterChoices masterChoices();
    void setMasterList(int index, const db::Recordset& rows);
    void chooseMaster(int index, int row);
    void departmentChosen();
    QString chosenCode(int index) const;
    void cancel();

    // The target list.
    void showList();
    personnel::SearchConditions conditions() const;
    QDate takeReferenceDate();

    // Handing the list over.
    // `code` is the chosen employee's when one alone is handed over.
    void forward(personnel::ListScope scope);
    // What a purpose writes before it reads its rows (run in its worker).
    using Preparation = std::function<void()>;
    void runPurpose(personnel::ListScope scope, const QDate& date, const QString& code, const Preparation& prepare);
    void sendSheet(personnel::ListScope scope, const QDate& date, const QString& code, const Preparation& prepare);
    void listBy(const personnel::SearchConditions& searched);
    // Reads the list again by the conditions it was made by; `current`
    // stays the current row where it is still listed.
    void relist(const QString& current);

    // The purpose of the context, as the form was built.
    const std::optional<context::SearchPurpose> m_purpose;
    personnel::SearchStore m_store;
    LeaveCheck* m_leaveCheck = nullptr;
    QLineEdit* m_code = nullptr;          // txtFields(0)
    QLineEdit* m_reading = nullptr;       // txtFields(1)
    QLineEdit* m_date = nullptr;          // Text1
    std::array<QLineEdit*, 4> m_ranges{}; // Text2 .. Text5: age from, to, service from, to
    std::array<QRadioButton*, 3> m_sex{};
    QButtonGroup* m_sexGroup = nullptr;
    std::array<QComboBox*, personnel::kMasterCount> m_combos{};
    std::array<db::RecordsetModel*, personnel::kMasterCount> m_masterModels{};
    personnel::SearchResultGrid* m_list = nullptr;
    QPushButton* m_all = nullptr; // Command4
    QString m_department;         // the department the chosen section belongs to
    // The conditions the list shown was made by.
    std::optional<personnel::SearchConditions> m_listed;
};
