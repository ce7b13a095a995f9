// The two reference dictionaries, each a three-level tree in a file of its
// own, linked into the evaluation file: the competency dictionary (fields,
// competencies, behaviour standards) and the viewpoint dictionary (major and
// minor categories, viewpoints). The item text of the third level is read by
// position: position 2 of H着眼点ディクショナリ, position 3 of C行動基準.

#include "schema/Schema.h"
#include "schema/TableBuilders.h"

namespace schema {

using namespace build;

namespace {

constexpr int kCodeSize = 4;
constexpr int kLevel1NameSize = 20;  // the export's column of 20 characters
constexpr int kLevel2NameSize = 30;  // ... of 30
constexpr int kDefinitionSize = 254; // ... of 254
constexpr int kItemSize = 200;       // ... of 200

TableDef competencyTable(std::string name, std::vector<ColumnDef> columns, std::vector<std::string> key)
{
    return {std::move(name), DbFile::Competency, std::move(columns), std::move(key)};
}

TableDef viewpointTable(std::string name, std::vector<ColumnDef> columns, std::vector<std::string> key)
{
    return {std::move(name), DbFile::Viewpoint, std::move(columns), std::move(key)};
}

} // namespace

std::vector<TableDef> dictionaryTables()
{
    return {
        competencyTable("C分野", {text("Code", kCodeSize), text("分野", kLevel1NameSize)}, {"Code"}),
        competencyTable("Cコンピテンシー",
                        {text("Code", kCodeSize), text("分野", kCodeSize), text("コンピテンシー", kLevel2NameSize),
                         text("定義", kDefinitionSize)},
                        {"Code"}),
        // レベル: the proficiency level (1 to 5) a standard describes.
        competencyTable("C行動基準",
                        {text("Code", kCodeSize), text("コンピテンシー", kCodeSize), integer("レベル"),
                         text("行動基準", kItemSize)},
                        {"コンピテンシー", "Code"}),
        // Two tables of the competency file that no part of this system reads;
        // they are here so that every table of the competency links exists.
        competencyTable("CCC", {text("Code", kCodeSize), text("名称", kLevel2NameSize)}, {"Code"}),
        competencyTable("BBB", {text("Code", kCodeSize), text("名称", kLevel2NameSize)}, {"Code"}),
        viewpointTable("H着眼点分類大", {text("Code", kCodeSize), text("分類大", kLevel1NameSize)}, {"Code"}),
        viewpointTable("H着眼点分類小",
                       {text("Code", kCodeSize), text("分類大", kCodeSize), text("分類小", kLevel2NameSize),
                        text("定義", kDefinitionSize)},
                       {"Code"}),
        viewpointTable("H着眼点ディクショナリ",
                       {text("Code", kCodeSize), text("分類小", kCodeSize), text("着眼点", kItemSize)},
                       {"分類小", "Code"}),
    };
}

} // namespace schema
