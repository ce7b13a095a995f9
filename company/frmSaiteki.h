#pragma once
// The compaction dialog "データベース最適化": compacts every database file of
// the chosen company.

#include "platform/ui/Form.h"

class QLabel;
class QListWidget;

class frmSaiteki : public ui::Form {
    Q_OBJECT
public:
    explicit frmSaiteki(QWidget* parent = nullptr);

    QListWidget* companyList() const { return m_companyList; }

    // "最適化".
    void compact();

protected:
    void onActivate() override;

private:
    QLabel* m_message;
    QListWidget* m_companyList;
};
