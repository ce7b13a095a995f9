#pragma once
// The maintenance form of free master N (自由マスタ1 to 自由マスタ5), registered
// as frmMastaGiyuu1 to frmMastaGiyuu5: titled, labelled and headed by the name
// the company gave the free item.

#include "masters/MasterForm.h"

class frmMastaGiyuu : public masters::MasterForm {
    Q_OBJECT
public:
    frmMastaGiyuu(int item, QWidget* parent = nullptr);

    int item() const { return m_item; }

private:
    masters::MasterFormTexts textsOf(const QString& itemName) const;

    int m_item;
};
