// The personnel search with every condition beside a hand-written statement;
// then the waits of the search forms for every current employee listed: each
// purpose's list or sheet from the click of "対象者全員を選択　次へ", as the
// handler runs it (the list handed over through 社員絞込, the postings at the
// date with their names, then the preview or the workbook), and the retiree
// list of every retiree up to the date. The baselines write the same tables
// and read the same rows by plain statements; a sheet's cells are written by
// libxlsxwriter directly.

#include "bench/PlainSnapshot.h"
#include "bench/PlainWorkbook.h"
#include "bench/Waits.h"
#include "common/CompanyRecord.h"
#include "common/Context.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "personnel/record/CodePropagation.h"
#include "personnel/record/RirekiStore.h"
#include "personnel/search/RetireeStore.h"
#include "personnel/search/SearchStore.h"
#include "platform/ui/Form.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>

#include <memory>
#include <optional>

namespace {

using context::SearchPurpose;

// The same day in two forms: kDate for the program's stores and kIso as the parameter of the plain
// statements. openListed types the day a third time, as 2025/10/01, so all three must change
// together or the two sides read different rows.
const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");
// Start of the source location given with each purpose; the registration appends runPurpose for a
// preview and sendSheet for a workbook.
const QString kFormFile = QStringLiteral("personnel/search/frmJinjiSiborikomi.cpp:frmJinjiSiborikomi::");

// These values are repeated as literals in the statement of plainSearch. Changing one here without
// the other makes the two lists differ for a reason that has nothing to do with the search.
personnel::SearchConditions everyCondition()
{
    personnel::SearchConditions c;
    c.referenceDate = kDate;
    c.reading = QStringLiteral("ｻ");
    c.sexCode = QStringLiteral("2");
    // The position decides which master a code belongs to: 社員区分 01, 所属大 03, 所属小 01, 役職 06, 職種 02,
    // コース 01, as plainSearch spells out.
    c.masterCodes = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("01"),
                     QStringLiteral("06"), QStringLiteral("02"), QStringLiteral("01")};
    c.ageFrom = 20;
    c.ageTo = 60;
    c.serviceFrom = 0;
    c.serviceTo = 40;
    return c;
}

// Codes found by whichever search ran last, joined by commas. Both sides overwrite it, so
// searchResult has to be called before the other side runs.
QString listed;

// The employee codes in the first column of the rows.
QStringList codesOf(const db::Recordset& rows)
{
    QStringList codes;
    for (int r = 0; r < rows.recordCount(); ++r)
        codes << rows.value(r, 0).toString();
    return codes;
}

// The codes are kept as text outside the recordset, since searchResult is called later and gets
// nothing but the connection.
void programSearch(db::CompanyConnection& conn)
{
    const db::Recordset rows = personnel::SearchStore(conn).list(everyCondition());
    listed = codesOf(rows).join(u',');
}

// Builds the snapshot of ages and postings first, because the statement after it takes the posting
// codes, 年齢 and 勤続年数 from IdoChuusyutsuMax2. Both writes share one transaction, and the reading
// follows once it has ended.
void plainSearch(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        bench::plainAges(conn, kIso, QStringLiteral("WHERE 退職フラグ = 0"));
        bench::plainPostings(conn, kIso);
    });
    // BETWEEN includes both ends, so ages 20 and 60 are listed. The cast sorts the codes as
    // numbers: as text, 10 would come before 9.
    const db::Recordset rows = conn.query(
        QStringLiteral(
            "SELECT r.社員Code FROM 履歴書テーブル r JOIN IdoChuusyutsuMax2 p ON p.社員Code = r.社員Code"
            " WHERE r.退職フラグ = 0 AND r.フリガナ LIKE 'ｻ%' AND r.性別 = '2' AND p.社員区分 = '01'"
            " AND p.所属大 = '03' AND p.所属小 = '01' AND p.役職 = '06' AND p.職種 = '02' AND p.コース = '01'"
            " AND p.年齢 BETWEEN 20 AND 60 AND p.勤続年数 BETWEEN 0 AND 40 AND r.入社日 <= ?"
            " ORDER BY CAST(r.社員Code AS INTEGER)"),
        {kIso});
    listed = codesOf(rows).join(u',');
}

// The count is the number of commas plus one, so three codes with two commas give 3. Empty text
// has to be told apart, or no hit would count as one.
QString searchResult(db::CompanyConnection&)
{
    return QStringLiteral("%1 listed: %2").arg(listed.isEmpty() ? 0 : listed.count(u',') + 1).arg(listed);
}

// Constructing this static object registers the case at program start. The empty second member is
// the preparation, which this case does without.
bench::Registration
    searchCase({QStringLiteral("personnel search, every condition"), {}, programSearch, plainSearch, searchResult});

// ---- The waits of the search forms -----------------------------------------

// The codes the forms list before the click: every current employee hired by
// the date, or every retiree up to it (what the baselines hand over).
QStringList g_current;
QStringList g_retirees;

// Reads the list on the first call and keeps it for the cases that follow, so the baselines of all
// purposes hand over the same codes. An empty result is not remembered, and the next call asks
// again.
void listEveryone(db::CompanyConnection& conn)
{
    if (!g_current.isEmpty())
        return;
    personnel::SearchConditions none;
    none.referenceDate = kDate;
    g_current = codesOf(personnel::SearchStore(conn).list(none));
}

// Kept after the first reading like g_current, and read from RetireeStore up to the same date.
void listRetirees(db::CompanyConnection& conn)
{
    if (g_retirees.isEmpty())
        g_retirees = codesOf(personnel::RetireeStore(conn).list({}, kDate));
}

// A search form of a purpose with its list shown: the state the click finds.
struct SearchForm {
    // Decides in openListed which list is read and which form is created, and is copied to the
    // context for the form.
    SearchPurpose purpose;
    QString sheetName; // the workbook the purpose writes, if any
    // Holds the form between the preparation and the measured click. It stays alive after the
    // click until the next preparation replaces it.
    std::unique_ptr<ui::Form> window;
};

// Finds a control by object name and type. A missing name or another widget type throws, so a
// renamed control ends the case with its name in the message instead of a null pointer being used.
template <class T> T* child(const ui::Form& form, const char* name)
{
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        throw db::DbError(QStringLiteral("no control ") + QString::fromLatin1(name));
    return widget;
}

// The exports of the sheet in the company folder.
QStringList exportsOf(db::CompanyConnection& conn, const QString& sheetName)
{
    // Gives file names without the folder, newest first because of QDir::Time, so the first entry
    // is the latest export. For 社員情報 the pattern is 社員情報_*.xlsx.
    return QDir(conn.files().folderPath).entryList({sheetName + QStringLiteral("_*.xlsx")}, QDir::Files, QDir::Time);
}

// Does everything that comes before the click to be measured: it registers the forms, reads the
// codes for the baseline, removes old exports, creates the form and lets it fill its list.
void openListed(db::CompanyConnection& conn, SearchForm& state)
{
    bench::registerProgramForms();
    // The retiree search has a form of its own, so this flag chooses the list, the form and the
    // name of the date field together.
    const bool retirees = state.purpose == SearchPurpose::RetireeList;
    (retirees ? listRetirees : listEveryone)(conn);
    // Earlier exports go, so that each run writes the same file name.
    if (!state.sheetName.isEmpty()) {
        for (const QString& file : exportsOf(conn, state.sheetName))
            QDir(conn.files().folderPath).remove(file);
    }
    // Set before the form is created, so that the purpose is already in place for whatever the
    // form does while it opens.
    context::current().searchPurpose = state.purpose;
    // Destroys the form of the previous run first. With the second reset alone, the new form would
    // be created while the old one still existed.
    state.window.reset();
    state.window.reset(forms::create(retirees ? QString::fromLatin1(forms::name::frmJinjiSiborikomi2)
                                              : QString::fromLatin1(forms::name::frmJinjiSiborikomi),
                                     nullptr));
    state.window->show();
    // The date field is Text2 on the retiree form and Text1 on the other. The text has to name the
    // same day as kDate.
    child<QLineEdit>(*state.window, retirees ? "Text2" : "Text1")->setText(QStringLiteral("2025/10/01"));
    // Fills the list on the form; forwardEveryone then clicks Command4 on the same form.
    child<QPushButton>(*state.window, "Command1")->click();
}

// The click of "対象者全員を選択　次へ"; the workbook it wrote, if any.
QString forwardEveryone(db::CompanyConnection& conn, SearchForm& state)
{
    // The workbook is looked for right after this line, so the handler has to finish writing
    // within the click.
    child<QPushButton>(*state.window, "Command4")->click();
    if (state.sheetName.isEmpty())
        return {};
    // openListed removed the earlier exports, so a name found here was written after that
    // preparation. If there is none, the path returned is empty.
    const QStringList written = exportsOf(conn, state.sheetName);
    return written.isEmpty() ? QString() : QDir(conn.files().folderPath).filePath(written.first());
}

// ---- Baselines --------------------------------------------------------------

// 社員絞込 holds the codes in their order.
void plainNarrowed(db::CompanyConnection& conn, const QStringList& codes)
{
    // The list is replaced as a whole, so codes of an earlier purpose must go first.
    conn.execute(QStringLiteral("DELETE FROM 社員絞込"));
    // Passes all codes as one JSON array instead of one insert for each: 12 and 34 become
    // ["12","34"]. json_each numbers the elements 0, 1 and so on, and ordering by that key keeps
    // the order of the list.
    conn.execute(
        QStringLiteral("INSERT INTO 社員絞込 (社員Code) SELECT value FROM json_each(?) ORDER BY key"),
        {QLatin1Char('[') + QStringLiteral("\"%1\"").arg(codes.join(QStringLiteral("\",\""))) + QLatin1Char(']')});
}

// Fills in the names for the codes in the snapshot, over the whole table. 所属小 is looked up by its
// 所属大 as well as its own code. A code without a row in its master gives a null name.
const QString kNames =
    QStringLiteral("UPDATE IdoChuusyutsuMax2 SET"
                   " 社員区分名 = (SELECT 社員区分 FROM 社員区分マスタ x WHERE x.Code = IdoChuusyutsuMax2.社員区分),"
                   " 所属大名 = (SELECT 所属大 FROM 所属大マスタ x WHERE x.Code = IdoChuusyutsuMax2.所属大),"
                   " 所属小名 = (SELECT 所属小 FROM 所属小マスタ x WHERE x.所属大 = IdoChuusyutsuMax2.所属大"
                   "  AND x.Code = IdoChuusyutsuMax2.所属小),"
                   " 役職名 = (SELECT 役職 FROM 役職マスタ x WHERE x.Code = IdoChuusyutsuMax2.役職),"
                   " 職種名 = (SELECT 職種 FROM 職種マスタ x WHERE x.Code = IdoChuusyutsuMax2.職種),"
                   " コース名 = (SELECT コース FROM コースマスタ x WHERE x.Code = IdoChuusyutsuMax2.コース)");

// Starts with AND, so it can only be added behind an existing WHERE condition.
const QString kNarrowed = QStringLiteral(" AND 社員Code IN (SELECT 社員Code FROM 社員絞込)");

// The list handed over, and for the outputs that print postings the
// snapshot of the listed employees with the names of their postings.
void plainHandOver(db::CompanyConnection& conn, bool postings)
{
    // The order matters: the snapshot statements filter through 社員絞込, so it is filled first, and
    // the names need the codes that plainPostings has written, so they come last.
    db::inTransaction(conn, [&] {
        plainNarrowed(conn, g_current);
        // Leaves only the lambda, with 社員絞込 already filled; the family and qualification lists
        // read nothing from the snapshot.
        if (!postings)
            return;
        // Together the two pieces read WHERE 退職フラグ = 0 AND 社員Code IN (...), so ages are made for
        // the listed employees alone.
        bench::plainAges(conn, kIso, QStringLiteral("WHERE 退職フラグ = 0") + kNarrowed);
        bench::plainPostings(conn, kIso, kNarrowed);
        conn.execute(kNames);
    });
}

// Put in for %1 in the lists that print postings. Each of those statements has to name
// IdoChuusyutsuMax2 as p, and the employee sheet relies on this order for its headers.
const QString kPostingNames = QStringLiteral("p.社員区分名, p.所属大名, p.所属小名, p.役職名, p.職種名, p.コース名");

// Serves both the ledger and the list of planned retirements. The joins are inner ones, so an
// employee without a snapshot row or a matching 性別 code is left out.
db::Recordset plainLedger(db::CompanyConnection& conn)
{
    plainHandOver(conn, true);
    return conn.query(QStringLiteral("SELECT n.社員Code, r.氏名, r.フリガナ, x.性別, r.生年月日, r.入社日, %1"
                                     " FROM 社員絞込 n JOIN 履歴書テーブル r ON r.社員Code = n.社員Code"
                                     " JOIN 性別マスタ x ON x.Code = r.性別 JOIN IdoChuusyutsuMax2 p"
                                     " ON p.社員Code = r.社員Code WHERE r.退職フラグ = 0"
                                     " ORDER BY CAST(n.社員Code AS INTEGER)")
                          .arg(kPostingNames));
}

// Gives one row for each family member, so an employee without family does not appear. The alias
// keeps the family member's 氏名 apart from the employee's. The sheet counts on 生年月日 being column 6,
// counted from 0.
const QString kFamilyRows = QStringLiteral(
    "SELECT n.社員Code, r.氏名, f.フリガナ, f.氏名 AS 家族氏名, z.続柄, x.性別, f.生年月日, h.扶養, d.同居,"
    " g.障害 FROM 社員絞込 n JOIN 履歴書テーブル r ON r.社員Code = n.社員Code"
    " JOIN 家族テーブル f ON f.社員Code = n.社員Code JOIN 障害マスタ g ON g.Code = f.障害"
    " JOIN 続柄マスタ z ON z.Code = f.続柄 JOIN 同居マスタ d ON d.Code = f.同居 JOIN 扶養マスタ h ON h.Code = f.扶養"
    " JOIN 性別マスタ x ON x.Code = f.性別 WHERE r.退職フラグ = 0 ORDER BY CAST(n.社員Code AS INTEGER)");

// Gives one row for each qualification held, so an employee without any does not appear. The sheet
// counts on 取得年月日 being column 4, counted from 0.
const QString kQualificationRows = QStringLiteral(
    "SELECT n.社員Code, r.氏名, m.資格・免許, b.業務必要性, q.取得年月日"
    " FROM 社員絞込 n JOIN 履歴書テーブル r ON r.社員Code = n.社員Code"
    " JOIN 資格・免許テーブル q ON q.社員Code = n.社員Code JOIN 業務必要性マスタ b ON b.Code = q.業務必要性"
    " JOIN 資格・免許マスタ m ON m.Code = q.資格・免許 WHERE r.退職フラグ = 0 ORDER BY CAST(n.社員Code AS INTEGER)");

// The list's rows with the family columns in the order the report reads
// them (code, name, reading, relation, birth, together, family name, sex,
// dependant, disability are bound by name).
db::Recordset plainFamily(db::CompanyConnection& conn)
{
    // No snapshot is asked for, since the statement reads no postings.
    plainHandOver(conn, false);
    return conn.query(kFamilyRows);
}

db::Recordset plainQualification(db::CompanyConnection& conn)
{
    plainHandOver(conn, false);
    return conn.query(kQualificationRows);
}

// The columns stand in the order of the headers in plainEmployeeSheet: 16 of the record, 5 free
// items, 6 posting names and 3 grades, 30 in all. Masters read by a subquery leave an empty cell
// for an unknown code, whereas those that are joined drop the employee.
db::Recordset plainEmployeeRows(db::CompanyConnection& conn)
{
    plainHandOver(conn, true);
    return conn.query(
        QStringLiteral(
            "SELECT n.社員Code, r.氏名, r.フリガナ, x.性別, k.婚姻区分, h.世帯主区分, r.生年月日, r.入社日, r.郵便番号,"
            " r.住所1, r.住所2, r.電話番号, r.fax番号, (SELECT 最終学歴 FROM 最終学歴マスタ WHERE Code = r.最終学歴),"
            " (SELECT 出身地 FROM 出身地マスタ WHERE Code = r.出身地), (SELECT 採用区分 FROM 採用区分マスタ WHERE Code ="
            " r.採用区分), (SELECT 自由1 FROM 自由マスタ1 WHERE Code = r.自由1), (SELECT 自由2 FROM 自由マスタ2 WHERE Code"
            " = r.自由2), (SELECT 自由3 FROM 自由マスタ3 WHERE Code = r.自由3), (SELECT 自由4 FROM 自由マスタ4 WHERE Code"
            " = r.自由4), (SELECT 自由5 FROM 自由マスタ5 WHERE Code = r.自由5), %1, p.等級, p.号俸, p.評語"
            " FROM 社員絞込 n JOIN 履歴書テーブル r ON r.社員Code = n.社員Code"
            " JOIN IdoChuusyutsuMax2 p ON p.社員Code = r.社員Code JOIN 婚姻区分マスタ k ON k.Code = r.婚姻区分"
            " JOIN 世帯主区分マスタ h ON h.Code = r.世帯主区分 JOIN 性別マスタ x ON x.Code = r.性別"
            " WHERE r.退職フラグ = 0 ORDER BY CAST(n.社員Code AS INTEGER)")
            .arg(kPostingNames));
}

QStringList fromUtf8(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Reads the rows and then sets the headers in the same order. Rows and headers are matched by
// position alone, so a column added to one has to be added to the other at the same place.
void plainEmployeeSheet(db::CompanyConnection& conn, const QString& path)
{
    const db::Recordset rows = plainEmployeeRows(conn);
    QStringList headers =
        fromUtf8({"社員Code", "氏名", "フリガナ", "性別", "婚姻区分", "世帯主区分", "生年月日", "入社日", "郵便番号",
                  "住所１", "住所２", "tel", "fax", "最終学歴", "出身地", "採用区分"});
    // The headings of the five free items come from the company's own record, not from fixed text.
    const QVariantList names = companyrecord::freeItemNames(conn);
    // value() gives an empty text when fewer than five names are there, so the headings behind
    // them stay above their columns.
    for (int n = 0; n < 5; ++n)
        headers << names.value(n).toString();
    headers << fromUtf8({"社員区分名", "所属大名", "所属小名", "役職名", "職種名", "コース名", "等級", "号俸", "評語"});
    // Date columns count from 0, so 6 and 7 are 生年月日 and 入社日.
    bench::writePlainSheet(path, {.name = QStringLiteral("社員情報"), .headers = headers, .dateColumns = {6, 7}}, rows);
}

// Uses the same statement as the family report; the headers follow its ten columns by position,
// and 6 is 生年月日.
void plainFamilySheet(db::CompanyConnection& conn, const QString& path)
{
    plainHandOver(conn, false);
    const db::Recordset rows = conn.query(kFamilyRows);
    bench::writePlainSheet(path,
                           {.name = QStringLiteral("家族情報"),
                            .headers = fromUtf8({"社員Code", "氏名", "家族フリガナ", "家族氏名", "続柄", "性別",
                                                 "生年月日", "扶養", "同居", "障害"}),
                            .dateColumns = {6}},
                           rows);
}

// Uses the same statement as the qualification report; the headers follow its five columns by
// position, and 4 is 取得年月日.
void plainQualificationSheet(db::CompanyConnection& conn, const QString& path)
{
    plainHandOver(conn, false);
    const db::Recordset rows = conn.query(kQualificationRows);
    bench::writePlainSheet(path,
                           {.name = QStringLiteral("資格・免許保有状況"),
                            .headers = fromUtf8({"社員Code", "氏名", "資格・免許", "業務必要性", "取得年月日"}),
                            .dateColumns = {4}},
                           rows);
}

// ---- Registration -----------------------------------------------------------

// What a purpose of the personnel search hands its list to.
enum class Output { Ledger, Family, Qualification, EmployeeSheet, FamilySheet, QualificationSheet };

// The name is also the start of the file name that exportsOf looks for. An empty name marks an
// output without a workbook, and openListed and forwardEveryone then leave the folder alone.
QString sheetNameOf(Output output)
{
    switch (output) {
    case Output::EmployeeSheet:
        return QStringLiteral("社員情報");
    case Output::FamilySheet:
        return QStringLiteral("家族情報");
    case Output::QualificationSheet:
        return QStringLiteral("資格・免許保有状況");
    // Named one by one instead of by a default, so that a compiler with switch warnings on can
    // point out an output added later.
    case Output::Ledger:
    case Output::Family:
    case Output::Qualification:
        break;
    }
    return {};
}

// Every purpose of the search forms, and the output it ends in (none for a
// purpose that opens a form for one employee).
std::optional<Output> outputOf(SearchPurpose purpose)
{
    switch (purpose) {
    case SearchPurpose::LedgerReport:
    // Ends in the same output as the ledger, so both purposes are measured against plainLedger.
    case SearchPurpose::RetirementPlanList:
        return Output::Ledger;
    case SearchPurpose::FamilyReport:
        return Output::Family;
    case SearchPurpose::QualificationReport:
        return Output::Qualification;
    case SearchPurpose::EmployeeExcel:
        return Output::EmployeeSheet;
    case SearchPurpose::FamilyExcel:
        return Output::FamilySheet;
    case SearchPurpose::QualificationExcel:
        return Output::QualificationSheet;
    case SearchPurpose::RecordEdit:
    case SearchPurpose::Retirement:
    case SearchPurpose::Reinstatement:
    case SearchPurpose::RetireeList: // the retiree search's own list, below
        break;
    }
    return std::nullopt;
}

// The purposes without a name here are the same four for which outputOf gives no output; the
// registration skips them before the name is used.
QString purposeName(SearchPurpose purpose)
{
    switch (purpose) {
    case SearchPurpose::LedgerReport:
        return QStringLiteral("社員台帳");
    case SearchPurpose::RetirementPlanList:
        return QStringLiteral("退職予定者一覧");
    case SearchPurpose::FamilyReport:
        return QStringLiteral("家族情報一覧");
    case SearchPurpose::QualificationReport:
        return QStringLiteral("資格・免許保有状況一覧");
    case SearchPurpose::EmployeeExcel:
        return QStringLiteral("社員情報の表計算");
    case SearchPurpose::FamilyExcel:
        return QStringLiteral("家族情報の表計算");
    case SearchPurpose::QualificationExcel:
        return QStringLiteral("資格・免許保有状況の表計算");
    case SearchPurpose::RecordEdit:
    case SearchPurpose::Retirement:
    case SearchPurpose::Reinstatement:
    case SearchPurpose::RetireeList:
        break;
    }
    return {};
}

// Cases are registered in this order. Of the eleven purposes seven have an output, four as lists
// and three as workbooks. A new purpose has to be added here as well as to outputOf and
// purposeName, or it is not measured.
const SearchPurpose kPurposes[] = {
    SearchPurpose::RecordEdit,         SearchPurpose::LedgerReport,       SearchPurpose::EmployeeExcel,
    SearchPurpose::FamilyReport,       SearchPurpose::FamilyExcel,        SearchPurpose::QualificationReport,
    SearchPurpose::QualificationExcel, SearchPurpose::RetirementPlanList, SearchPurpose::Retirement,
    SearchPurpose::RetireeList,        SearchPurpose::Reinstatement};

// The lambda runs once at program start, and the bool exists only to make it run. It uses
// kFormFile and kPurposes, which have to stay above it because statics of one file are initialised
// in order.
const bool purposesRegistered = [] {
    for (SearchPurpose purpose : kPurposes) {
        const std::optional<Output> output = outputOf(purpose);
        if (!output)
            continue;
        const QString name = purposeName(purpose) + QStringLiteral("（在籍者全員）");
        // The preparation and the measured step each hold a copy of this pointer, so the click
        // reaches the form that the preparation opened. The shared state also outlives this loop.
        auto state = std::make_shared<SearchForm>(SearchForm{purpose, sheetNameOf(*output), {}});
        const auto prepare = [state](db::CompanyConnection& conn) { openListed(conn, *state); };
        switch (*output) {
        case Output::Ledger:
        case Output::Family:
        case Output::Qualification:
            // No sheet name is set for these outputs, so the path returned by forwardEveryone is
            // empty and is dropped.
            bench::addList({name, kFormFile + QStringLiteral("runPurpose"), prepare,
                            [state](db::CompanyConnection& conn) { forwardEveryone(conn, *state); },
                            *output == Output::Ledger   ? plainLedger
                            : *output == Output::Family ? plainFamily
                                                        : plainQualification});
            break;
        case Output::EmployeeSheet:
        case Output::FamilySheet:
        case Output::QualificationSheet:
            // The form chooses its own file name, so the path offered is ignored and the path of
            // the file found is returned. The baseline writes to the path it is given.
            bench::addExport(
                {name, kFormFile + QStringLiteral("sendSheet"), prepare,
                 [state](db::CompanyConnection& conn, const QString&) { return forwardEveryone(conn, *state); },
                 *output == Output::EmployeeSheet ? plainEmployeeSheet
                 : *output == Output::FamilySheet ? plainFamilySheet
                                                  : plainQualificationSheet});
            break;
        }
    }
    return true;
}();

// ---- The retiree list -------------------------------------------------------

db::Recordset plainRetirees(db::CompanyConnection& conn)
{
    // Fills 社員絞込 and both snapshot tables in one transaction, each step reading what the one
    // before it wrote. Ages are not made, as the retiree list prints none.
    db::inTransaction(conn, [&] {
        plainNarrowed(conn, g_retirees);
        conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax"));
        conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax2"));
        // Finds the last posting up to the date for each listed retiree: of postings on
        // 2023-04-01, 2025-04-01 and 2026-04-01 it takes 2025-04-01. A retiree with none up to the
        // date gets no row and is missing from the list below.
        conn.execute(QStringLiteral("INSERT INTO IdoChuusyutsuMax (社員Code, MAXIdoubi) SELECT 社員Code, MAX(異動日)"
                                    " FROM 異動テーブル WHERE 異動日 <= ?") +
                         kNarrowed + QStringLiteral(" GROUP BY 社員Code"),
                     {kIso});
        // Goes back to the posting table with code and date, because the grouped row holds just
        // the day and not the codes in force from it.
        conn.execute(QStringLiteral(
            "INSERT INTO IdoChuusyutsuMax2 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース)"
            " SELECT m.社員Code, m.MAXIdoubi, t.社員区分, t.所属大, t.所属小, t.役職, t.職種, t.コース"
            " FROM IdoChuusyutsuMax m JOIN 異動テーブル t ON t.社員Code = m.社員Code AND t.異動日 = m.MAXIdoubi"));
        conn.execute(kNames);
    });
    // Reads those with 退職フラグ 1 and prints 退職日 where the ledger has 入社日.
    return conn.query(QStringLiteral("SELECT n.社員Code, r.氏名, r.フリガナ, x.性別, r.生年月日, r.退職日, %1"
                                     " FROM 社員絞込 n JOIN 履歴書テーブル r ON r.社員Code = n.社員Code"
                                     " JOIN 性別マスタ x ON x.Code = r.性別 JOIN IdoChuusyutsuMax2 p"
                                     " ON p.社員Code = r.社員Code WHERE r.退職フラグ = 1"
                                     " ORDER BY CAST(n.社員Code AS INTEGER)")
                          .arg(kPostingNames));
}

// Registered apart from the other purposes, since outputOf gives no output for it. The purpose in
// the state makes openListed use the retiree form, and the empty sheet name means no file is
// looked for.
const bool retireesRegistered = [] {
    auto retirees = std::make_shared<SearchForm>(SearchForm{SearchPurpose::RetireeList, {}, {}});
    bench::addList({QStringLiteral("退職者一覧（退職者全員）"),
                    QStringLiteral("personnel/search/frmJinjiSiborikomi2.cpp:frmJinjiSiborikomi2::printList"),
                    [retirees](db::CompanyConnection& conn) { openListed(conn, *retirees); },
                    [retirees](db::CompanyConnection& conn) { forwardEveryone(conn, *retirees); }, plainRetirees});
    return true;
}();

// ---- The record form of every current employee, as it opens ---------------

QString g_recordList;

// The code and name of every row of a list, in its order.
QString codesAndNames(const QAbstractItemModel& model)
{
    // A tab parts code and name and a comma parts the rows. plainRecordForm builds its text the
    // same way, so equal lists give equal results.
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows << model.index(r, 0).data().toString() + u'\t' + model.index(r, 1).data().toString();
    return QStringLiteral("%1 rows: %2").arg(rows.size()).arg(rows.join(u','));
}

// The opening mode goes into the context before the form is created, so that it is there when the
// form loads its employees.
void programRecordForm(db::CompanyConnection&)
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    std::unique_ptr<ui::Form> window(forms::create(QString::fromLatin1(forms::name::frmRireki), nullptr));
    window->show();
    // Drawing the window into a picture makes layout and painting happen now; after show() alone
    // they could wait for the event loop and be missed by the timing.
    window->grab();
    // Stops the clock before the list is turned into text, which serves the comparison and is no
    // part of opening the form.
    bench::endTiming();
    g_recordList = codesAndNames(*child<QTableView>(*window, "DataGrid1")->model());
}

// Reads whole records although the result needs two columns, with the code sorted as a number.
void plainRecordForm(db::CompanyConnection& conn)
{
    const db::Recordset rows = conn.query(
        QStringLiteral("SELECT * FROM 履歴書テーブル WHERE 退職フラグ = 0 ORDER BY CAST(社員Code AS INTEGER)"));
    QStringList listed;
    for (int r = 0; r < rows.recordCount(); ++r)
        listed << rows.value(r, QStringLiteral("社員Code")).toString() + u'\t' +
                      rows.value(r, QStringLiteral("氏名")).toString();
    g_recordList = QStringLiteral("%1 rows: %2").arg(listed.size()).arg(listed.join(u','));
}

// The preparation registers the forms, which forms::create needs to find frmRireki by name.
bench::Registration recordFormCase({QStringLiteral("履歴書の入力（在籍者全員を開く）"),
                                    [](db::CompanyConnection&) { bench::registerProgramForms(); }, programRecordForm,
                                    plainRecordForm, [](db::CompanyConnection&) { return g_recordList; },
                                    bench::Kind::Operation,
                                    QStringLiteral("personnel/record/frmRireki.cpp:frmRireki::load")});

// ---- A change of an employee's code ---------------------------------------
// An employee who rates others gets a new code, and then the old one again:
// each time the record, and the rows as evaluatee and as evaluator in every
// score table of every date, rewritten in one transaction. The company is
// left as it was, so every run does the same work.

// The changed employee's code.
QString evaluatorCode(db::CompanyConnection& conn)
{
    // MIN makes the choice the same in each run while the data is unchanged. Evaluators without a
    // record are passed over, as there would be no record to change.
    return conn
        .scalar(QStringLiteral("SELECT MIN(評価者Code) FROM H評価入力 WHERE 評価者Code IN"
                               " (SELECT 社員Code FROM 履歴書テーブル)"))
        .toString();
}

// A code no employee has.
QString unusedCode(db::CompanyConnection& conn)
{
    // Counts up from 999990 to the first free code: if 999990 and 999991 are taken, the result is
    // 999992.
    for (int code = 999990;; ++code) {
        const QString text = QString::number(code);
        if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM 履歴書テーブル WHERE 社員Code = ?"), {text}).toInt() == 0)
            return text;
    }
}

// Changes the code as an edit of the record would: the row is read, copied in column order with
// the code replaced, and handed to the store.
void changeCode(db::CompanyConnection& conn, const QString& from, const QString& to)
{
    personnel::RirekiStore store(conn);
    const db::Recordset row = store.lookup(from);
    QVariantList values;
    for (int c = 0; c < row.fieldCount(); ++c)
        values << row.value(0, c);
    values[personnel::kColCode] = to;
    // The row as read goes along with the new values, so the store has both the old and the new
    // code.
    store.update(personnel::RirekiStore::rowAsRead(row), values);
}

// The second change looks the record up under the new code, so it has to follow the first; it puts
// the old code back.
void programCodeChange(db::CompanyConnection& conn)
{
    const QString code = evaluatorCode(conn);
    const QString changed = unusedCode(conn);
    changeCode(conn, code, changed);
    changeCode(conn, changed, code);
}

// The record and the columns that refer to it change in one transaction, so no other connection
// sees one with the new code and the other with the old.
void plainChange(db::CompanyConnection& conn, const QString& from, const QString& to)
{
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("UPDATE 履歴書テーブル SET 社員Code = ?1 WHERE 社員Code = ?2"), {to, from});
        // The columns come from the program's own list, so a table added there is rewritten by the
        // baseline too.
        for (const personnel::EmployeeCodeColumn& column : personnel::employeeCodeColumns(conn)) {
            // A column in another schema needs its prefix, as in schema."table"; without one the
            // quoted table name stands alone.
            const QString table = column.schemaName.isEmpty()
                                      ? QStringLiteral("\"%1\"").arg(column.table)
                                      : QStringLiteral("%1.\"%2\"").arg(column.schemaName, column.table);
            // Names are put in as text, since a statement cannot bind them, while the codes are
            // bound: ?1 is the new one and ?2 the old.
            conn.execute(QStringLiteral("UPDATE %1 SET \"%2\" = ?1 WHERE \"%2\" = ?2").arg(table, column.selectBy),
                         {to, from});
        }
    });
}

// Picks its codes by the same two functions as programCodeChange, so both sides change the same
// employee as long as each run puts the code back.
void plainCodeChange(db::CompanyConnection& conn)
{
    const QString code = evaluatorCode(conn);
    const QString changed = unusedCode(conn);
    plainChange(conn, code, changed);
    plainChange(conn, changed, code);
}

// Takes the code again after the run and counts its rows as evaluator, evaluatee and in the
// postings. Rows left under the temporary code would lower a count or bring up another evaluator.
QString evaluatorRows(db::CompanyConnection& conn)
{
    return bench::checksum(conn,
                           QStringLiteral("SELECT ?1, (SELECT COUNT(*) FROM H評価入力 WHERE 評価者Code = ?1),"
                                          " (SELECT COUNT(*) FROM H評価入力 WHERE 社員Code = ?1),"
                                          " (SELECT COUNT(*) FROM H評価入力計得点 WHERE 評価者Code = ?1),"
                                          " (SELECT COUNT(*) FROM 異動テーブル WHERE 社員Code = ?1)"),
                           {evaluatorCode(conn)});
}

// Needs no preparation, since each run restores the code it changed.
bench::Registration codeChangeCase({QStringLiteral("社員Codeの変更と戻し（評価者でもある社員）"),
                                    [](db::CompanyConnection&) {}, programCodeChange, plainCodeChange, evaluatorRows});

} // namespace
