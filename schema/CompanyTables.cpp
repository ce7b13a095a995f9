// The company record (basic file) and the evaluation file's own shell tables:
// the folder-name row and the link list.

#include "schema/Schema.h"
#include "schema/TableBuilders.h"

namespace schema {

using namespace build;

std::vector<TableDef> companyTables()
{
    // One row. The sizes are the Shift-JIS byte limits of the company form.
    TableDef company{"会社テーブル",
                     DbFile::Basic,
                     {text("会社名", 30), text("郵便番号", 8), text("所在地１", 40), text("所在地２", 40),
                      text("tel", 13), text("fax", 13), text("代表者名", 30)},
                     {}};
    for (int n = 1; n <= 5; ++n)
        company.columns.push_back(text("自由マスタ" + std::to_string(n), 12));

    // One row holding the company's folder name, written when the company opens.
    TableDef folderName{"Kaisyamei", DbFile::Evaluation, {counter("ID"), text("テキスト名称", 30)}, {"ID"}};

    // The link list: one row per linked table, Connect ";DATABASE=<path>;PWD=...;".
    TableDef links{"MSysLinks", DbFile::Evaluation, {memo("Name"), memo("Connect")}, {"Name"}};

    return {company, folderName, links};
}

} // namespace schema
