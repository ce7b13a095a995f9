// The lists whose rows stand in groups, the group's code or name on its first
// row only: a page that begins among a group's rows names the group again.

#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "reports/CheckListLayouts.h"
#include "reports/DataReportHHyou07.h"
#include "reports/MasterListReports.h"
#include "tests/support/Application.h"
#include "tests/support/Pdf.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <optional>

namespace {

struct GroupedList {
    const char* name;
    report::Layout (*layout)();
    QStringList carried; // the fields a group's later rows leave blank
};

void PrintTo(const GroupedList& list, std::ostream* os)
{
    *os << list.name;
}

// What the group spread over the pages prints in a carried field.
QString groupValue(const QString& field)
{
    return QStringLiteral("GROUP") + field.mid(4);
}

class GroupedListsTest : public testsupport::WidgetTest, public ::testing::WithParamInterface<GroupedList> {
protected:
    QTemporaryDir dir;
    db::Database database{dir.filePath(QStringLiteral("rows.db")), true};

    // A row of one line ("ALONE"), a group of `kGroupRows` after it, then a
    // row of another ("NEXT"): every detail field bound to the column of its own name, the
    // carried ones NULL on a group's rows after its first, where the group's
    // name is `groupName` (by default its field's groupValue).
    report::Document document(const report::Layout& layout, const std::optional<QString>& groupName = {})
    {
        QStringList fields;
        for (const report::Item& item : layout.section(report::SectionKind::Detail).items) {
            if (item.kind == report::ItemKind::Field)
                fields << item.name;
        }
        database.execute(QStringLiteral("CREATE TABLE 行 (ID INTEGER PRIMARY KEY, %1)").arg(fields.join(u',')));
        const QString insert = QStringLiteral("INSERT INTO 行 (%1) VALUES (%2)")
                                   .arg(fields.join(u','), QStringList(fields.size(), QStringLiteral("?")).join(u','));
        database.begin();
        for (int row = 0; row < kGroupRows + 2; ++row) {
            db::Params values;
            for (const QString& field : std::as_const(fields)) {
                if (!GetParam().carried.contains(field))
                    values << QStringLiteral("1");
                else if (row == 1)
                    values << groupName.value_or(groupValue(field));
                else if (row == 0)
                    values << QStringLiteral("ALONE");
                else if (row == kGroupRows + 1)
                    values << QStringLiteral("NEXT");
                else
                    values << QVariant();
            }
            database.execute(insert, values);
        }
        database.commit();
        report::Document document(layout, database.spooledQuery(QStringLiteral("SELECT * FROM 行 ORDER BY ID")));
        for (const QString& field : std::as_const(fields))
            document.bind(field, field);
        return document;
    }

    QStringList savedPages(const report::Document& document)
    {
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        QString error;
        EXPECT_TRUE(report::savePdf(document, path, &error)) << error.toStdString();
        return testsupport::pdfText(path).split(QLatin1Char('\f'));
    }

    static constexpr int kGroupRows = 120;
};

TEST_P(GroupedListsTest, APageThatBeginsAmongAGroupsRowsNamesTheGroupOnItsFirstRowOnly)
{
    const report::Document list = document(GetParam().layout());
    const report::Pages pages(list);
    ASSERT_GE(pages.count(), 3) << "the group should run over two page breaks";
    const QStringList texts = savedPages(list);
    for (const QString& field : GetParam().carried) {
        const QString value = groupValue(field);
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(QStringLiteral("%1 on page %2").arg(field).arg(page + 1).toStdString());
            EXPECT_EQ(texts.value(page).count(value), 1) << texts.value(page).toStdString();
            EXPECT_EQ(pages.lines(page).join(u'\n').count(value), 1);
        }
    }
    // The row before the group keeps its own.
    EXPECT_EQ(texts.first().count(QStringLiteral("ALONE")), GetParam().carried.size());
}

// A group whose name is empty (a department without a name) prints no name
// at a page's top, where the name of the row above it would tell its lines as
// another group's.
TEST_P(GroupedListsTest, APageThatBeginsAmongTheRowsOfAGroupWithoutANamePrintsNoOtherName)
{
    const report::Document list = document(GetParam().layout(), QString());
    const report::Pages pages(list);
    ASSERT_GE(pages.count(), 3) << "the group should run over two page breaks";
    const QStringList texts = savedPages(list);
    for (int page = 1; page < 3; ++page) {
        SCOPED_TRACE(QStringLiteral("page %1").arg(page + 1).toStdString());
        EXPECT_FALSE(texts.value(page).contains(QStringLiteral("ALONE"))) << texts.value(page).toStdString();
        EXPECT_FALSE(pages.lines(page).join(u'\n').contains(QStringLiteral("ALONE")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, GroupedListsTest,
    ::testing::Values(GroupedList{"CheckList02", reports::dataReportHHyou02Layout, {"Text1", "Text2"}},
                      GroupedList{"CheckList03", reports::dataReportHHyou03Layout, {"Text1", "Text2"}},
                      GroupedList{"CheckList04", reports::dataReportHHyou04Layout, {"Text1", "Text2"}},
                      GroupedList{"AdjustmentGroups", reports::dataReportHHyou07Layout, {"Text1"}},
                      GroupedList{"Sections", reports::dataReportFtypeLayout, {"Text4"}}),
    [](const ::testing::TestParamInfo<GroupedList>& info) { return std::string(info.param.name); });

} // namespace
