#pragma once
// The backup dialog "バックアップ": copies a company's folder into BackupDB or
// into a folder the user chooses.

#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;

class frmBackup : public ui::Form {
    Q_OBJECT
public:
    explicit frmBackup(QWidget* parent = nullptr);

    QComboBox* companyList() const { return m_companyList; }
    QString target() const { return m_target; }

    // Takes a new target folder, refusing one that cannot take a backup.
    void chooseTarget(const QString& folder);

    // "OK".
    void ok();

private:
    void browse();
    void showTarget();

    QComboBox* m_companyList;
    QLineEdit* m_targetBox;
    QString m_target;
};
