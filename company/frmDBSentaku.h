#pragma once
// The company selection "会社指定": lists the company folders under Data and
// opens the chosen one. Accepted when a company was opened; the caller then
// shows the main menu.

#include "platform/ui/Form.h"

class QListWidget;

class frmDBSentaku : public ui::Form {
    Q_OBJECT
public:
    explicit frmDBSentaku(QWidget* parent = nullptr);

    // "指定(&S)" on the chosen entry of the list.
    void specify();

private:
    QListWidget* m_companyList;
};
