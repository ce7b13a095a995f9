/*
 * Describes the code master lists as data and turns a description into a report document.
 * fixedMasterLists and freeMasterList supply MasterList entries holding the SQL, the column names
 * and the layout kind; masterListDocument picks the layout, runs the query and binds the columns.
 * sectionListDocument does the same for sections grouped by department, with its own query and the
 * F layout. The layouts build on masterListFrame, and their label and field names must agree with
 * the names used when binding.
 */
#include "reports/MasterListReports.h"

#include "platform/db/StoredTypes.h"
#include "reports/ListFrame.h"

namespace reports {

namespace {

using namespace report;

// The frame the four layouts share: title and company line once, headings
// over a rule on every page, the page number at every page's foot.
Layout masterListFrame(const QString& name, int titleWidth, const QString& companyLabel, int ruleWidth)
{
    Layout layout = listFrame(name, titleWidth, companyLabel);

    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.height = 300;
    pageHeader.add(label(QStringLiteral("Label1"), 567, 0, 1440, 240, QStringLiteral("Label1")));
    pageHeader.add(label(QStringLiteral("Label2"), 2835, 0, 1440, 240, QStringLiteral("Label2")));
    pageHeader.add(line(QStringLiteral("Line1"), 495, 255, ruleWidth, 0));

    layout.section(SectionKind::Detail).height = 270;
    return layout;
}

// Code and name, the columns of layouts A, B and D.
void codeAndName(Layout& layout, int nameWidth)
{
    Section& detail = layout.section(SectionKind::Detail);
    detail.add(field(QStringLiteral("Text1"), 567, 0, 1440, 240).setFormat(QStringLiteral("00")));
    detail.add(field(QStringLiteral("Text2"), 2835, 0, nameWidth, 240));
}

QString companyLabelOf(ListLayout layout)
{
    // Must return the label name that the layout's function passes to masterListFrame. A and D
    // need Label3 for the third column's heading; B has no third column and gives that name to the
    // company line.
    return layout == ListLayout::B ? QStringLiteral("Label3") : QStringLiteral("Label6");
}

Layout layoutOf(ListLayout layout)
{
    switch (layout) {
    case ListLayout::A:
        return dataReportAtypeLayout();
    case ListLayout::B:
        return dataReportBtypeLayout();
    case ListLayout::D:
        return dataReportDtypeLayout();
    }
    return dataReportBtypeLayout();
}

// A master's rows by code, a code that reads as no number first.
QString byCode(const char* selectFrom, const QString& codeColumn = QStringLiteral("Code"))
{
    // The order clause is appended, so selectFrom must carry none of its own. codeColumn has to be
    // qualified when a join brings in a second Code, as in the 続柄 list.
    return QString::fromUtf8(selectFrom) + QStringLiteral(" Order by ") + db::numericCodeOrder(codeColumn);
}

MasterList fixedList(const char* button, const char* masterButton, ListLayout layout, const QString& sql,
                     const char* nameColumn, const char* third = "")
{
    // The name column doubles as the title and the third column as its own heading. Without a
    // third argument both third texts are empty, which suits layout B because masterListDocument
    // does not bind them there.
    MasterList list;
    list.button = QString::fromUtf8(button);
    list.masterButton = QString::fromUtf8(masterButton);
    list.layout = layout;
    list.sql = sql;
    list.nameColumn = QString::fromUtf8(nameColumn);
    list.title = list.nameColumn;
    list.thirdColumn = QString::fromUtf8(third);
    list.thirdHeading = list.thirdColumn;
    return list;
}

QVector<MasterList> makeFixedLists()
{
    using L = ListLayout;
    // The order matters, since one entry is changed by its index below. In the 続柄 query the left
    // join keeps a row whose group code matches no group, with a NULL group name; the code itself
    // is renamed 続柄G so that 続柄グループ refers to the name.
    QVector<MasterList> lists{
        fixedList("Command21", "Command1", L::A, byCode("select Code,社員区分,設定年月日 from 社員区分マスタ"),
                  "社員区分", "設定年月日"),
        fixedList("Command22", "Command2", L::A, byCode("select Code,所属大,設定年月日 from 所属大マスタ"), "所属大",
                  "設定年月日"),
        fixedList("Command23", "Command3", L::A, byCode("select Code,役職,設定年月日 from 役職マスタ"), "役職",
                  "設定年月日"),
        fixedList("Command24", "Command4", L::A, byCode("select Code,職種,設定年月日 from 職種マスタ"), "職種",
                  "設定年月日"),
        fixedList("Command25", "Command5", L::A, byCode("select Code,コース,設定年月日 from コースマスタ"), "コース",
                  "設定年月日"),
        fixedList("Command27", "Command7", L::B, byCode("select Code,異動事由 from 異動事由マスタ"), "異動事由"),
        fixedList("Command28", "Command8", L::B, byCode("select Code,住宅区分 from 住宅区分マスタ"), "住宅区分"),
        fixedList("Command29", "Command9", L::D, byCode("select Code,最終学歴,対応年齢 from 最終学歴マスタ"),
                  "最終学歴", "対応年齢"),
        fixedList("Command30", "Command10", L::B, byCode("select Code,採用区分 from 採用区分マスタ"), "採用区分"),
        fixedList("Command31", "Command11", L::B, byCode("select Code,資格・免許 from 資格・免許マスタ"), "資格・免許"),
        fixedList("Command32", "Command12", L::B, byCode("select Code,続柄グループ from 続柄グループマスタ"),
                  "続柄グループ"),
        fixedList(
            "Command33", "Command13", L::D,
            byCode(
                "select 続柄マスタ.Code,続柄マスタ.続柄,続柄マスタ.続柄グループ AS 続柄G,続柄グループマスタ.続柄グループ "
                "from 続柄マスタ left join 続柄グループマスタ on 続柄マスタ.続柄グループ = 続柄グループマスタ.Code",
                QStringLiteral("続柄マスタ.Code")),
            "続柄", "続柄グループ"),
        fixedList("Command34", "Command14", L::B, byCode("select Code,出身地 from 出身地マスタ"), "出身地"),
    };
    // Index 11 is the twelfth entry, Command33, the 続柄 list. Its third column is a name, not a
    // number, so masterListDocument moves it from the place layout D gives it. Inserting an entry
    // before it shifts this index.
    lists[11].groupNameAtLeft = true;
    return lists;
}

} // namespace

const QVector<MasterList>& fixedMasterLists()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QVector<MasterList> lists = makeFixedLists();
    return lists;
}

MasterList freeMasterList(int n, const QString& title)
{
    MasterList list;
    // n = 1 gives Command35, Command15 and the column 自由1 of the table 自由マスタ1.
    list.button = QStringLiteral("Command%1").arg(34 + n);
    list.masterButton = QStringLiteral("Command%1").arg(14 + n);
    list.layout = ListLayout::B;
    // One arg call replaces both %1 marks, so the column and the table get the same number.
    list.sql = byCode("select Code,自由%1 from 自由マスタ%1").arg(n);
    list.nameColumn = QStringLiteral("自由%1").arg(n);
    list.title = title;
    return list;
}

report::Layout dataReportAtypeLayout()
{
    Layout layout = masterListFrame(QStringLiteral("DataReportAtype"), 4533, QStringLiteral("Label6"), 6000);
    layout.section(SectionKind::PageHeader)
        .add(label(QStringLiteral("Label3"), 5102, 0, 1440, 240, QStringLiteral("Label3")));
    codeAndName(layout, 1440);
    layout.section(SectionKind::Detail)
        .add(field(QStringLiteral("Text3"), 5102, 0, 1440, 240).setFormat(kLongDateFormat));
    return layout;
}

report::Layout dataReportBtypeLayout()
{
    Layout layout = masterListFrame(QStringLiteral("DataReportBtype"), 6228, QStringLiteral("Label3"), 6000);
    codeAndName(layout, 3990);
    return layout;
}

report::Layout dataReportDtypeLayout()
{
    Layout layout = masterListFrame(QStringLiteral("DataReportDtype"), 2268, QStringLiteral("Label6"), 6000);
    layout.section(SectionKind::PageHeader)
        .add(label(QStringLiteral("Label3"), 5102, 0, 1440, 240, QStringLiteral("Label3")));
    codeAndName(layout, 1440);
    layout.section(SectionKind::Detail)
        .add(field(QStringLiteral("Text3"), 4425, 0, 1440, 240).setFormat(QStringLiteral("0")).setAlign(Align::Right));
    return layout;
}

report::Layout dataReportFtypeLayout()
{
    // codeAndName is not used here: the department takes the first column, so the code moves to
    // 2835 and the name to 5102. The wider rule runs from 495 to 8865, past the fourth column's
    // end at 8810.
    Layout layout = masterListFrame(QStringLiteral("DataReportFtype"), 4533, QStringLiteral("Label6"), 8370);
    Section& pageHeader = layout.section(SectionKind::PageHeader);
    pageHeader.add(label(QStringLiteral("Label3"), 5102, 0, 1440, 240, QStringLiteral("Label3")));
    pageHeader.add(label(QStringLiteral("Label7"), 7370, 0, 1440, 240, QStringLiteral("Label7")));
    Section& detail = layout.section(SectionKind::Detail);
    // The department's name stands on its first section's line only.
    detail.add(field(QStringLiteral("Text4"), 567, 0, 1440, 240).setCarried());
    detail.add(field(QStringLiteral("Text1"), 2835, 0, 1440, 240).setFormat(QStringLiteral("0000")));
    detail.add(field(QStringLiteral("Text2"), 5102, 0, 1440, 240));
    detail.add(field(QStringLiteral("Text3"), 7370, 0, 1440, 240).setFormat(kLongDateFormat));
    return layout;
}

report::Document masterListDocument(db::CompanyConnection& conn, const MasterList& list, const QString& companyName)
{
    report::Document document(layoutOf(list.layout), conn.spooledQuery(list.sql));
    document.setHeading({.title = list.title, .company = companyName, .companyLabel = companyLabelOf(list.layout)});
    document.bindColumns({{"Text1", "Label1", "Code", "Code"}, {"Text2", "Label2", list.title, list.nameColumn}});
    // In layout B Label3 is the company line, so binding a third column there would put a column
    // heading in its place.
    if (list.layout != ListLayout::B)
        document.bindColumns({{"Text3", "Label3", list.thirdHeading, list.thirdColumn}});
    if (list.groupNameAtLeft) {
        // The layout was built for this document, so moving the field leaves other lists as
        // designed. At 5102 the left-aligned group name starts where its heading box starts.
        report::Item& third = document.layout().item(QStringLiteral("Text3"));
        third.left = 5102;
        third.align = Align::Left;
    }
    return document;
}

report::Document sectionListDocument(db::CompanyConnection& conn, const QString& companyName)
{
    // The department's name stays on the first line of all that bear it; the
    // others hold NULL, so that a page beginning among them prints it. Of
    // codes that read as the same number ("1", "01"), each department's
    // sections stand together under its name.
    const QString order = db::numericCodeOrder(QStringLiteral("所属大マスタ.Code")) + QStringLiteral(", ") +
                          db::numericCodeOrder(QStringLiteral("所属小マスタ.Code"));
    // A department with three sections yields its name, NULL, NULL. coalesce turns a missing
    // department name into an empty text, which stays distinct from the NULL of a follow-on line.
    // Both %1 marks take the same order, so the numbering follows the printed order. The inner
    // join drops sections whose department code matches no department.
    const QString sql =
        QStringLiteral("select case when row_number() over (partition by 所属大マスタ.所属大 order by %1) = 1"
                       " then coalesce(所属大マスタ.所属大, '') end as 所属大,"
                       "所属小マスタ.Code as Code,所属小マスタ.所属小 as 所属小,所属小マスタ.設定年月日 as 設定年月日 "
                       "from 所属小マスタ INNER JOIN 所属大マスタ ON 所属小マスタ.所属大 = 所属大マスタ.Code "
                       "Order by %1")
            .arg(order);
    report::Document document(dataReportFtypeLayout(), conn.spooledQuery(sql));
    document.setHeading({.title = QStringLiteral("所属小"), .company = companyName});
    // Fields and headings are numbered differently in this layout: Text4 stands under Label1, and
    // Text1 to Text3 under Label2, Label3 and Label7.
    document.bindColumns({{"Text4", "Label1", "所属大", "所属大"},
                          {"Text1", "Label2", "Code", "Code"},
                          {"Text2", "Label3", "所属小", "所属小"},
                          {"Text3", "Label7", "設定年月日", "設定年月日"}});
    return document;
}

} // namespace reports
