#pragma once
// 退職者検索: the retirees whose retirement date lies in a range, printed as
// the retiree list 退職者一覧 or reinstated one at a time.

#include "common/Context.h"
#include "personnel/search/RetireeStore.h"
#include "platform/ui/Form.h"

#include <functional>
#include <optional>

class LeaveCheck;
class QLineEdit;
namespace personnel {
class SearchResultGrid;
}

class frmJinjiSiborikomi2 : public ui::Form {
    Q_OBJECT
public:
    explicit frmJinjiSiborikomi2(QWidget* parent = nullptr);

private:
    bool leaveDate(QLineEdit* box, bool required);
    void showList();
    void cancel();
    void forward(personnel::ListScope scope);
    void printList(personnel::ListScope scope, const QString& code, const std::function<void()>& fillNarrowed);
    void reinstate(const QString& code);

    // The purpose of the context, as the form was built.
    const std::optional<context::SearchPurpose> m_purpose;
    personnel::RetireeStore m_store;
    LeaveCheck* m_leaveCheck = nullptr;
    QLineEdit* m_from = nullptr; // Text1
    QLineEdit* m_to = nullptr;   // Text2
    personnel::SearchResultGrid* m_list = nullptr;
    // The range of the last list, which the retiree list's header line names.
    QDate m_listedFrom;
    QDate m_listedTo;
};
