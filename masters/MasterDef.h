#pragma once
// What tells one maintained code master from another: its table and columns,
// and the personnel column that holds its codes.

#include <QString>

namespace masters {

// One maintained master.
struct MasterDef {
    QString table;      // 自由マスタN / 社員区分マスタ
    QString nameColumn; // 自由N / 社員区分
    bool dated = false; // has 設定年月日
    int freeItem = 0;   // 1 to 5 for a free master, 0 for the category
    // The personnel column whose rows hold the code: a code in use there
    // cannot be deleted, and a changed code is rewritten there.
    QString usageTable;
    QString usageColumn;
    QString usageRefusal; // the message refusing the deletion of a code in use
    // The category pads a one-digit code before its range test ("0" shows as
    // "00"); a free master pads only a code already in range.
    bool padBeforeRange = false;
};

} // namespace masters
