#pragma once
// The correction entry: the confirmation list of a category, of one of its
// adjustment groups or of one grade, without new provisional ratings, so that
// single final ratings can be corrected.

#include "evaluation/adjustment/ConfirmationStore.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class frmHKettei01syuusei : public ui::Form {
    Q_OBJECT
public:
    explicit frmHKettei01syuusei(QWidget* parent = nullptr);

protected:
    void onActivate() override;

private:
    enum class Filter { All, Group, Grade };
    Filter filter() const;
    void refillCategories();
    void categoryPicked();
    void next();

    QComboBox* m_categoryChoice = nullptr;
    QRadioButton* m_filters[3] = {};
    QLabel* m_filterLabel = nullptr;
    QLineEdit* m_gradeBox = nullptr;
    QComboBox* m_groupChoice = nullptr;
    // On the reference date of the context, read when the form is built.
    adjustment::ConfirmationStore m_store;
};
