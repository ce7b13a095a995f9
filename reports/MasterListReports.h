#pragma once
// The master lists of the master menu: every row of a code master in the
// numeric order of its code, printed through the layouts DataReportAtype
// (code, name, 設定年月日), DataReportBtype (code, name), DataReportDtype (code,
// name and a third column at the right) and DataReportFtype (the sections
// under their departments).

#include "platform/db/Db.h"
#include "platform/report/Document.h"

#include <QVector>

namespace reports {

enum class ListLayout { A, B, D };

struct MasterList {
    QString button;       // the "Report" button of the master menu, e.g. "Command21"
    QString masterButton; // the master's own button above it
    ListLayout layout = ListLayout::B;
    QString sql;
    QString nameColumn;
    QString title;       // fixed masters; a free master's comes from its button's caption
    QString thirdColumn; // A and D
    QString thirdHeading;
    bool groupNameAtLeft = false; // 続柄: the group's name stands left-aligned under its heading
};

// The thirteen fixed masters, in the order of their buttons (Command21 to
// Command34 without Command26).
const QVector<MasterList>& fixedMasterLists();
// Free master n (1 to 5), titled by the caption of its menu button.
MasterList freeMasterList(int n, const QString& title);

report::Layout dataReportAtypeLayout();
report::Layout dataReportBtypeLayout();
report::Layout dataReportDtypeLayout();
report::Layout dataReportFtypeLayout();

// The document of one list, with the company line `companyName`.
report::Document masterListDocument(db::CompanyConnection& conn, const MasterList& list, const QString& companyName);

// The sections of 所属小マスタ under the departments of 所属大マスタ, in the
// numeric order of department and section code; of the lines that bear the
// same department name only the first shows it.
report::Document sectionListDocument(db::CompanyConnection& conn, const QString& companyName);

} // namespace reports
