// The sample company's evaluation side: the evaluation design (types, sheets,
// elements and groups, rating scales and words), and for each reference date
// the registry rows, the set-up of the date, the entries of the self and three
// evaluators, the decided results and, for a confirmed date, the confirmed
// results. 2025-04-01 is confirmed, 2025-10-01 in adjustment; with the
// history, three earlier dates are confirmed as well.

#include "tools/sample/Sample.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace sample {

namespace {

// ---- Evaluation design ------------------------------------------------------

struct EvaluationType {
    const char* code;
    const char* name;
    bool shown;
    const char* key; // the value stored in every 評価種別 column
};

const std::vector<EvaluationType>& evaluationTypes()
{
    static const std::vector<EvaluationType> types{
        {"01", "定期評価", true, "10"}, {"02", "昇格評価", true, "20"}, {"03", "試用期間評価", false, "30"}};
    return types;
}

// The reference dates are prepared under the first type.
const EvaluationType& sampleType()
{
    return evaluationTypes().front();
}

struct GroupDef {
    const char* name;
    const char* shortName;
    double fullScore;
};

struct ElementDef {
    const char* name;
    int group; // index into the sheet's groups
    int weight;
};

struct SheetDef {
    const char* code;
    const char* name;
    const char* totalScale;
    std::vector<GroupDef> groups;
    std::vector<ElementDef> elements;
    const char* elementScale = "9";
    bool shown = true;
};

// The sheets in use rate their elements on scale "9" (A to E, 5 to 1 points);
// the old sheet on scale "8" (A to F), whose words hold those of "9".
const QString kElementScale = "9";
constexpr int kElementTop = 5;

// One sheet per level: general staff, supervisors, managers. The adjustment
// category of an evaluatee is the level as well, so each category has one
// total scale.
const std::vector<SheetDef>& sheetDefs()
{
    static const std::vector<SheetDef> sheets{
        {"1",
         "一般職評価シート",
         "9",
         {{"成績", "成績", 40}, {"能力", "能力", 30}, {"情意", "情意", 30}},
         {{"仕事の質", 0, 20},
          {"仕事の量", 0, 20},
          {"知識・技能", 1, 15},
          {"判断力", 1, 15},
          {"規律性", 2, 8},
          {"協調性", 2, 8},
          {"責任感", 2, 7},
          {"積極性", 2, 7}}},
        {"2",
         "監督職評価シート",
         "9",
         {{"成績", "成績", 50}, {"能力", "能力", 30}, {"情意", "情意", 20}},
         {{"業務目標の達成度", 0, 30},
          {"業務改善", 0, 20},
          {"企画力", 1, 10},
          {"指導・育成力", 1, 10},
          {"判断力", 1, 10},
          {"責任感", 2, 8},
          {"協調性", 2, 6},
          {"積極性", 2, 6}}},
        {"3",
         "管理職評価シート",
         "5",
         {{"業績", "業績", 60}, {"能力", "能力", 30}, {"姿勢", "姿勢", 10}},
         {{"部門目標の達成度", 0, 40},
          {"収益への貢献", 0, 20},
          {"方針策定力", 1, 8},
          {"部下育成力", 1, 8},
          {"折衝力", 1, 7},
          {"決断力", 1, 7},
          {"経営意識", 2, 5},
          {"倫理観", 2, 5}}},
        // The general staff's sheet until 2024, on other scales; no longer offered.
        {"4",
         "旧一般職評価シート",
         "7",
         {{"成績", "成績", 40}, {"能力", "能力", 30}, {"情意", "情意", 30}},
         {{"仕事の質", 0, 20},
          {"仕事の量", 0, 20},
          {"知識・技能", 1, 15},
          {"判断力", 1, 15},
          {"規律性", 2, 8},
          {"協調性", 2, 8},
          {"責任感", 2, 7},
          {"積極性", 2, 7}},
         "8",
         false},
    };
    return sheets;
}

// The retired sheet belongs to the history only.
bool written(const SheetDef& sheet, const Options& options)
{
    return sheet.shown || options.withHistory;
}

QString scaleCode(int code)
{
    return QString::number(code);
}

// Words of the twelve rating scales: codes 1 to 6 from "S" (9 down to 4
// words), 7 to 10 from "A" (7 down to 4), 11 "A" to "C", 12 "A" and "B".
QStringList wordsOf(int code)
{
    const QString fromS = "SABCDEFGH";
    const QString fromA = "ABCDEFG";
    const QString letters = code <= 6 ? fromS.left(10 - code) : fromA.left(14 - code);
    QStringList words;
    for (QChar c : letters)
        words << QString(c);
    return words;
}

// Target shares of the ranks of an n-word total scale, best rank first.
std::vector<int> rankShares(int n)
{
    switch (n) {
    case 2:
        return {50, 50};
    case 3:
        return {20, 60, 20};
    case 4:
        return {10, 40, 40, 10};
    case 5:
        return {5, 20, 50, 20, 5};
    case 6:
        return {5, 15, 30, 30, 15, 5};
    case 7:
        return {5, 10, 20, 30, 20, 10, 5};
    case 8:
        return {3, 7, 15, 25, 25, 15, 7, 3};
    default:
        return {2, 5, 10, 18, 30, 18, 10, 5, 2};
    }
}

// Lowest total score (0 to 100) of rank k (1-based) of an n-word scale.
double rankFloor(int k, int n)
{
    return 100.0 - 100.0 * k / n;
}

QString totalWord(const QString& scale, double score)
{
    const QStringList words = wordsOf(scale.toInt());
    for (int k = 1; k <= words.size(); ++k) {
        if (score >= rankFloor(k, int(words.size())))
            return words[k - 1];
    }
    return words.back();
}

// Element words of scale "9": 5 points "A" down to 1 point "E".
QString elementWord(int points)
{
    return wordsOf(kElementScale.toInt()).at(kElementTop - points);
}

double round1(double v)
{
    return std::round(v * 10.0) / 10.0;
}

void writeTypes(Writer& w, const Options& options)
{
    for (const EvaluationType& type : evaluationTypes()) {
        w.insert("H評価種別", {{"Code", type.code},
                               {"評価種別名", type.name},
                               {"表示", type.shown},
                               {"略称", type.name},
                               {"評価対象", "全社員"},
                               {"実施時期", "4月・10月"},
                               {"評価種別グループ", type.key}});
        w.insert("H評価種別グループ", {{"Code", type.key}, {"評価種別", type.name}, {"表示", type.shown}});
        for (const SheetDef& sheet : sheetDefs()) {
            if (written(sheet, options))
                w.insert("H評価種別組合せ", {{"評価シート名", sheet.code}, {"評価種別", type.key}});
        }
    }
}

void writeScales(Writer& w)
{
    for (int code = 1; code <= 12; ++code) {
        const QStringList words = wordsOf(code);
        const int n = int(words.size());
        const QString name = words.front() + "～" + words.back() + "（" + QString::number(n) + "段階）";
        w.insert("H評語タイプ", {{"Code", scaleCode(code)},
                                 {"評語タイプ", name},
                                 {"見出し", "要素別 " + name},
                                 {"点差チェック用", 0.5},
                                 {"段階数", n}});
        w.insert("H評語タイプ2", {{"Code", scaleCode(code)},
                                  {"評語タイプ", name},
                                  {"見出し", "合計 " + name},
                                  {"点差チェック用", 5.0},
                                  {"段階数", n}});
        const std::vector<int> shares = rankShares(n);
        int cumulative = 0;
        for (int k = 1; k <= n; ++k) {
            cumulative += shares[k - 1];
            w.insert("H評価1テーブル", {{"Code", QString::number(k)},
                                        {"評語タイプ", scaleCode(code)},
                                        {"評語", words[k - 1]},
                                        {"評価点", n + 1 - k}});
            w.insert("H評価2テーブル", {{"Code", QString::number(k)},
                                        {"評語タイプ", scaleCode(code)},
                                        {"評語", words[k - 1]},
                                        {"下限得点", rankFloor(k, n)},
                                        {"割合", shares[k - 1]},
                                        {"累積", cumulative}});
        }
    }
    w.insert("H評価段階", {{"評価要素別の評価段階", kElementScale}, {"合計の評価段階", "9"}});
    w.insert("H標準偏差の差",
             {{"中心3", 0.5}, {"中心2", 0.7}, {"中心1", 0.9}, {"極端1", 1.1}, {"極端2", 1.3}, {"極端3", 1.5}});
    int method = 0;
    for (const char* name : {"平均値", "最新の評価", "最高の評価"})
        w.insert("H評価データ結合方法", {{"Code", QString("0%1").arg(++method)}, {"結合方法", name}});
}

void writeSheets(Writer& w, const Options& options)
{
    for (const SheetDef& sheet : sheetDefs()) {
        if (!written(sheet, options))
            continue;
        w.insert("H評価シート名", {{"Code", sheet.code},
                                   {"評価シート名", sheet.name},
                                   {"合計の評価段階", sheet.totalScale},
                                   {"評価要素別の評価段階", sheet.elementScale},
                                   {"表示", sheet.shown}});
        for (int g = 0; g < int(sheet.groups.size()); ++g) {
            const GroupDef& group = sheet.groups[g];
            w.insert("H評価要素グループ名", {{"評価シート", sheet.code},
                                             {"Code", QString::number(g + 1)},
                                             {"略称", group.shortName},
                                             {"ウエイト", int(group.fullScore)},
                                             {"評価要素グループ名", group.name},
                                             {"満点", group.fullScore}});
        }
        for (int e = 0; e < int(sheet.elements.size()); ++e) {
            const ElementDef& element = sheet.elements[e];
            w.insert("H評価要素", {{"評価シート", sheet.code},
                                   {"Code", QString::number(e + 1)},
                                   {"評価要素名", element.name},
                                   {"評価要素グループ", QString::number(element.group + 1)},
                                   {"ウエイト", element.weight}});
        }
    }
}

// ---- People at a reference date -----------------------------------------------

// The evaluation orders written: the self-evaluation and three evaluators,
// with the weight of each evaluator's score in the decided result.
struct OrderDef {
    const char* code;
    int weight;
};
const std::vector<OrderDef>& orders()
{
    static const std::vector<OrderDef> list{{"01", 0}, {"02", 50}, {"03", 30}, {"04", 20}};
    return list;
}

const char* const kCategoryNames[] = {"一般職", "監督職", "管理職"};
const char* const kGroupNames[] = {"管理部門", "営業部門", "技術部門"};

struct Evaluatee {
    const Employee* employee;
    int level;                       // 0 general, 1 supervisor, 2 manager: the sheet and the adjustment category
    int group;                       // adjustment group within the category
    std::vector<QString> evaluators; // evaluation orders "02" to "04"; "" when none was found
};

// The leaving dates of the retired employees, by employee code.
using LeavingDates = std::map<QString, QDate>;

LeavingDates leavingDates(Writer& w)
{
    LeavingDates dates;
    db::Recordset rs =
        w.file(schema::DbFile::Basic).query("SELECT 社員Code, 退職日 FROM 履歴書テーブル WHERE 退職フラグ = 1");
    for (int r = 0; r < rs.recordCount(); ++r)
        dates.emplace(rs.value(r, 0).toString(), QDate::fromString(rs.value(r, 1).toString(), Qt::ISODate));
    return dates;
}

// At work on d: hired by then and not left before it, as the reference-date
// snapshot counts.
bool activeAt(const Employee& e, const QDate& d, const LeavingDates& left)
{
    if (!e.hired.isValid() || e.hired > d)
        return false;
    if (!e.retired)
        return true;
    const auto it = left.find(e.code);
    return it != left.end() && it->second.isValid() && it->second >= d;
}

// The employees at work on d, ranked from the most senior: by grade (as a
// number), then by hire date and code.
std::vector<const Employee*> rankedStaff(const PersonnelFacts& facts, const LeavingDates& left, const QDate& d)
{
    std::vector<const Employee*> staff;
    for (const Employee& e : facts.employees) {
        if (activeAt(e, d, left))
            staff.push_back(&e);
    }
    std::stable_sort(staff.begin(), staff.end(), [](const Employee* a, const Employee* b) {
        const int ga = a->grade.toInt();
        const int gb = b->grade.toInt();
        if (ga != gb)
            return ga > gb;
        if (a->hired != b->hired)
            return a->hired < b->hired;
        return a->code < b->code;
    });
    return staff;
}

// A member of the staff at a date with his place in the ranking.
struct Ranked {
    const Employee* employee;
    size_t rank;
};

// The first member of the list, starting at `start` and going round, who is
// not taken and ranks above `seniorTo`; "" when there is none.
QString pick(const std::vector<Ranked>& list, size_t start, const std::vector<QString>& taken, size_t seniorTo)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const Ranked& r = list[(start + i) % list.size()];
        if (r.rank < seniorTo && std::find(taken.begin(), taken.end(), r.employee->code) == taken.end())
            return r.employee->code;
    }
    return {};
}

// The first evaluator whom one of the lists, in order, yields.
QString pickFrom(std::initializer_list<const std::vector<Ranked>*> lists, size_t start,
                 const std::vector<QString>& taken, size_t seniorTo)
{
    for (const std::vector<Ranked>* list : lists) {
        const QString code = pick(*list, start, taken, seniorTo);
        if (!code.isEmpty())
            return code;
    }
    return {};
}

// Sheets, categories, groups and evaluators of the staff of one date. The
// top 5 % of the ranking are managers and the next 15 % supervisors. The
// first evaluator is a supervisor of the evaluatee's section, the second a
// manager of the department, the third one of the company's five most senior
// members, each senior to the evaluatee where possible; the evaluatees of a
// section are spread over its supervisors in turn.
std::vector<Evaluatee> evaluateesAt(const PersonnelFacts& facts, const LeavingDates& left, const QDate& d)
{
    const std::vector<const Employee*> staff = rankedStaff(facts, left, d);
    const size_t managers = std::max<size_t>(1, staff.size() / 20);
    const size_t supervisors = managers + staff.size() * 3 / 20;
    const auto levelOf = [&](size_t rank) { return rank < managers ? 2 : rank < supervisors ? 1 : 0; };

    std::map<QString, std::vector<Ranked>> sectionLeads;
    std::map<QString, std::vector<Ranked>> departmentLeads;
    std::map<QString, int> departmentIndex;
    std::vector<Ranked> top;
    for (size_t rank = 0; rank < staff.size(); ++rank) {
        const Employee* e = staff[rank];
        if (levelOf(rank) >= 1)
            sectionLeads[e->department + "/" + e->section].push_back({e, rank});
        if (levelOf(rank) == 2)
            departmentLeads[e->department].push_back({e, rank});
        if (top.size() < 5)
            top.push_back({e, rank});
        departmentIndex.emplace(e->department, int(departmentIndex.size()));
    }

    std::vector<Evaluatee> result;
    result.reserve(staff.size());
    const size_t anyRank = staff.size();
    for (size_t rank = 0; rank < staff.size(); ++rank) {
        const Employee* e = staff[rank];
        const std::vector<Ranked>& section = sectionLeads[e->department + "/" + e->section];
        const std::vector<Ranked>& department = departmentLeads[e->department];
        Evaluatee ev{e, levelOf(rank), departmentIndex[e->department] % 3, {}};
        std::vector<QString> taken{e->code};
        const auto choose = [&](std::initializer_list<const std::vector<Ranked>*> lists) {
            QString code = pickFrom(lists, rank, taken, rank);
            if (code.isEmpty())
                code = pick(top, rank, taken, anyRank);
            ev.evaluators.push_back(code);
            if (!code.isEmpty())
                taken.push_back(code);
        };
        choose({&section, &department, &top});
        choose({&department, &top});
        choose({&top});
        result.push_back(std::move(ev));
    }
    // Back to the employees' own order, so that the rows follow the codes.
    std::sort(result.begin(), result.end(),
              [](const Evaluatee& a, const Evaluatee& b) { return a.employee->code < b.employee->code; });
    return result;
}

// ---- Set-up of a reference date ---------------------------------------------------

void writeRegistry(Writer& w, const QDate& d, bool confirmed)
{
    const EvaluationType& type = sampleType();
    w.insert("Hデータ取込年月日集計", {{"基準日", d},
                                       {"年齢算出年月日", d},
                                       {"勤続年数算出年月日", d},
                                       {"評価の内容", type.name},
                                       {"評価種別Code", type.code},
                                       {"備考", confirmed ? "確定済" : "調整中"},
                                       {"区分", "1"}});
}

struct DateContext {
    QDate date;
    bool confirmed;
    QString key;
    size_t generalSheet = 0; // the sheet of the general staff, by index
};

const SheetDef& sheetOf(const DateContext& ctx, int level)
{
    return sheetDefs()[level == 0 ? ctx.generalSheet : size_t(level)];
}

void writeDateSetUp(Writer& w, const DateContext& ctx, const std::vector<Evaluatee>& evaluatees)
{
    const QDate& d = ctx.date;
    const QString key = sampleType().key;
    w.insert("H評価制度グループＹＮ", {{"自己評価ＹＮ", true},
                                       {"多面評価ＹＮ", false},
                                       {"要素グループ評価ＹＮ", true},
                                       {"調整ＹＮ", true},
                                       {"結合ＹＮ", false},
                                       {"基準日", d}});
    for (int c = 0; c < 3; ++c) {
        const QString category = QString::number(c + 1);
        w.insert(
            "H調整区分",
            {{"Code", category}, {"調整区分", kCategoryNames[c]}, {"表示", true}, {"基準日", d}, {"評価種別", key}});
        for (int g = 0; g < 3; ++g)
            w.insert("H調整グループ名", {{"Code", QString::number(g + 1)},
                                         {"調整グループ名", kGroupNames[g]},
                                         {"表示", true},
                                         {"調整区分", category},
                                         {"基準日", d},
                                         {"評価種別", key}});
    }

    // Per sheet: the orders that take part, and per sheet and employee
    // category the default evaluators and the evaluator weights.
    std::map<int, std::map<QString, const Evaluatee*>> categoriesBySheet;
    for (const Evaluatee& ev : evaluatees)
        categoriesBySheet[ev.level].emplace(ev.employee->category, &ev);
    for (const auto& [level, categories] : categoriesBySheet) {
        const QString sheet = sheetOf(ctx, level).code;
        QVariantMap switches{{"評価シート", sheet}, {"基準日", d}};
        const char* const switchNames[] = {"自己評価",   "１次評価",   "２次評価",   "３次評価",
                                           "多面評価１", "多面評価２", "多面評価３", "多面評価４",
                                           "多面評価５", "多面評価６", "多面評価７"};
        for (int k = 0; k < 11; ++k)
            switches.insert(switchNames[k], k < int(orders().size()));
        w.insert("H評価入力可・付加テーブル", switches);
        for (const auto& [category, sample] : categories) {
            const auto evaluator = [&](int i) {
                const QString& code = sample->evaluators[i];
                return code.isEmpty() ? QVariant() : QVariant(code);
            };
            w.insert("H評価シート対応グループ", {{"社員区分Code", category},
                                                 {"評価シート名", sheet},
                                                 {"１次評価者", evaluator(0)},
                                                 {"２次評価者", evaluator(1)},
                                                 {"３次評価者", evaluator(2)},
                                                 {"基準日", d}});
            w.insert("H評価者ウエイトグループ", {{"社員区分Code", category},
                                                 {"評価シート名", sheet},
                                                 {"自己ウエイト", orders()[0].weight},
                                                 {"１次ウエイト", orders()[1].weight},
                                                 {"２次ウエイト", orders()[2].weight},
                                                 {"３次ウエイト", orders()[3].weight},
                                                 {"ウエイト合計", 100},
                                                 {"基準日", d}});
        }
    }
}

// ---- Entries and decided results -----------------------------------------------

// The points one rater gave each element, or nothing when the order has no
// evaluator.
using Points = std::optional<std::vector<int>>;

class Scorer {
public:
    explicit Scorer(Rng& rng) : m_rng(rng) {}

    // A latent ability per employee and a leniency per evaluator, fixed on
    // first use so both dates share them.
    double ability(const QString& employee) { return fixed(m_ability, employee, 10); }
    double leniency(const QString& evaluator) { return fixed(m_leniency, evaluator, 5); }

    std::vector<int> rate(int elements, double level)
    {
        std::vector<int> points;
        for (int k = 0; k < elements; ++k) {
            const double x = 3.0 + level + m_rng.between(-6, 6) / 10.0;
            points.push_back(std::clamp(int(std::lround(x)), 1, kElementTop));
        }
        return points;
    }

private:
    // A value from -spread / 10 to spread / 10, drawn once per code.
    double fixed(std::map<QString, double>& values, const QString& code, int spread)
    {
        auto it = values.find(code);
        if (it == values.end())
            it = values.emplace(code, m_rng.between(-spread, spread) / 10.0).first;
        return it->second;
    }
    Rng& m_rng;
    std::map<QString, double> m_ability;
    std::map<QString, double> m_leniency;
};

struct GroupResult {
    int raw = 0;
    double converted = 0;
};

std::vector<GroupResult> groupResults(const SheetDef& sheet, const std::vector<int>& points)
{
    std::vector<GroupResult> groups(sheet.groups.size());
    std::vector<int> counts(sheet.groups.size(), 0);
    for (size_t k = 0; k < points.size(); ++k) {
        groups[sheet.elements[k].group].raw += points[k];
        ++counts[sheet.elements[k].group];
    }
    for (size_t g = 0; g < groups.size(); ++g)
        groups[g].converted = round1(groups[g].raw / double(kElementTop * counts[g]) * sheet.groups[g].fullScore);
    return groups;
}

double totalOf(const std::vector<GroupResult>& groups)
{
    double total = 0;
    for (const GroupResult& g : groups)
        total += g.converted;
    return round1(total);
}

// The weighted mean of the evaluators' values (orders "02" to "04"), the
// weights of the orders without an evaluator left out.
template <class ValueOf> double weighted(const std::vector<Points>& byOrder, ValueOf valueOf)
{
    double sum = 0;
    double weights = 0;
    for (size_t o = 1; o < byOrder.size(); ++o) {
        if (!byOrder[o])
            continue;
        sum += orders()[o].weight * valueOf(*byOrder[o]);
        weights += orders()[o].weight;
    }
    return weights > 0 ? round1(sum / weights) : 0.0;
}

void writeEntries(Writer& w, const DateContext& ctx, const Evaluatee& ev, const SheetDef& sheet,
                  const std::vector<Points>& byOrder)
{
    const QString& code = ev.employee->code;
    const QDate entered = ctx.date.addDays(14);
    for (size_t o = 0; o < byOrder.size(); ++o) {
        const QVariant evaluator = o == 0                           ? QVariant(code)
                                   : ev.evaluators[o - 1].isEmpty() ? QVariant()
                                                                    : QVariant(ev.evaluators[o - 1]);
        const QVariantMap common{
            {"社員Code", code},           {"評価者Code", evaluator}, {"評価順位", orders()[o].code},
            {"評価シート名", sheet.code}, {"基準日", ctx.date},      {"評価種別", ctx.key}};
        const Points& points = byOrder[o];
        const std::vector<GroupResult> groups = points ? groupResults(sheet, *points) : std::vector<GroupResult>();

        QVariantMap total = common;
        total.insert("ウエイト", orders()[o].weight);
        if (points) {
            const double score = totalOf(groups);
            int raw = 0;
            for (const GroupResult& g : groups)
                raw += g.raw;
            total.insert("合計得点", raw);
            total.insert("換算得点", score);
            total.insert("評価", totalWord(sheet.totalScale, score));
        }
        w.insert("H評価入力計得点", total);

        for (size_t g = 0; g < sheet.groups.size(); ++g) {
            QVariantMap row = common;
            row.insert("評価要素グループ", QString::number(g + 1));
            if (points) {
                row.insert("得点", int(std::lround(groups[g].converted)));
                row.insert("換算得点", groups[g].converted);
                row.insert("素点合計", groups[g].raw);
                row.insert("評価",
                           totalWord(sheet.totalScale, 100.0 * groups[g].converted / sheet.groups[g].fullScore));
            }
            w.insert("H評価入力要素グループ得点", row);
        }

        for (size_t k = 0; k < sheet.elements.size(); ++k) {
            QVariantMap row = common;
            row.insert("評価要素", QString::number(k + 1));
            row.insert("ウエイト", sheet.elements[k].weight);
            if (points) {
                row.insert("入力区分", 1);
                row.insert("入力日", entered);
                row.insert("評価", elementWord((*points)[k]));
                row.insert("評価点", (*points)[k]);
            } else {
                row.insert("入力区分", 0);
            }
            w.insert("H評価入力", row);
        }
    }
}

// The decided results: the weighted mean of the three evaluators per
// element, per group and in total. On a confirmed date the final rating is
// set and recorded in the record of results.
void writeDecided(Writer& w, const DateContext& ctx, const Evaluatee& ev, const SheetDef& sheet,
                  const std::vector<Points>& byOrder)
{
    const QString& code = ev.employee->code;
    const QVariantMap common{
        {"社員Code", code}, {"評価シート名", sheet.code}, {"基準日", ctx.date}, {"評価種別", ctx.key}};

    for (size_t k = 0; k < sheet.elements.size(); ++k) {
        const double decided = weighted(byOrder, [k](const std::vector<int>& p) { return double(p[k]); });
        double sum = 0;
        int raters = 0;
        for (size_t o = 1; o < byOrder.size(); ++o) {
            if (byOrder[o]) {
                sum += (*byOrder[o])[k];
                ++raters;
            }
        }
        QVariantMap row = common;
        row.insert("評価要素", QString::number(k + 1));
        row.insert("評価要素グループ", QString::number(sheet.elements[k].group + 1));
        if (raters > 0) {
            const QString word = elementWord(std::clamp(int(std::lround(decided)), 1, kElementTop));
            row.insert("評価点", decided);
            row.insert("評価", word);
            row.insert("調整後評価", word);
            row.insert("平均評価点", round1(sum / raters));
            row.insert("調整後評価点", decided);
        }
        w.insert("H評価入力＿決定", row);
    }

    for (size_t g = 0; g < sheet.groups.size(); ++g) {
        const double decided =
            weighted(byOrder, [&sheet, g](const std::vector<int>& p) { return groupResults(sheet, p)[g].converted; });
        QVariantMap row = common;
        row.insert("評価要素グループ", QString::number(g + 1));
        row.insert("換算得点", decided);
        row.insert("調整後得点", decided);
        w.insert("H評価入力要素グループ得点＿決定", row);
    }

    const double total =
        weighted(byOrder, [&sheet](const std::vector<int>& p) { return totalOf(groupResults(sheet, p)); });
    const double raw = weighted(byOrder, [](const std::vector<int>& p) {
        double s = 0;
        for (int v : p)
            s += v;
        return s;
    });
    const QString word = totalWord(sheet.totalScale, total);
    QVariantMap row = common;
    row.insert("合計得点", raw);
    row.insert("換算得点", total);
    row.insert("調整値", 0.0);
    row.insert("調整後得点", total);
    row.insert("合計評価", word);
    row.insert("調整区分", QString::number(ev.level + 1));
    row.insert("調整グループ", QString::number(ev.group + 1));
    row.insert("確定区分", ctx.confirmed ? "2" : "1");
    if (ctx.confirmed)
        row.insert("最終評価", word);
    w.insert("H評価入力計得点＿決定", row);

    if (ctx.confirmed)
        w.insert("Ｈ評価実績", {{"基準日", ctx.date}, {"社員Code", code}, {"評価種別", ctx.key}, {"最終評価", word}});
}

void writeDate(Writer& w, Scorer& scorer, const PersonnelFacts& facts, const LeavingDates& left, const DateContext& ctx)
{
    writeRegistry(w, ctx.date, ctx.confirmed);
    const std::vector<Evaluatee> evaluatees = evaluateesAt(facts, left, ctx.date);
    writeDateSetUp(w, ctx, evaluatees);

    const double kSelfLeniency = 0.4;
    for (const Evaluatee& ev : evaluatees) {
        const SheetDef& sheet = sheetOf(ctx, ev.level);
        w.insert("H評価シート対応社員", {{"社員Code", ev.employee->code},
                                         {"評価シート名", sheet.code},
                                         {"基準日", ctx.date},
                                         {"評価種別", ctx.key},
                                         {"調整区分", QString::number(ev.level + 1)},
                                         {"調整グループ", QString::number(ev.group + 1)}});
        const double ability = scorer.ability(ev.employee->code) * 1.2;
        const int elements = int(sheet.elements.size());
        std::vector<Points> byOrder;
        byOrder.push_back(scorer.rate(elements, ability + kSelfLeniency));
        for (const QString& evaluator : ev.evaluators) {
            if (evaluator.isEmpty())
                byOrder.push_back(std::nullopt);
            else
                byOrder.push_back(scorer.rate(elements, ability + scorer.leniency(evaluator)));
        }
        writeEntries(w, ctx, ev, sheet, byOrder);
        writeDecided(w, ctx, ev, sheet, byOrder);
    }
}

// A combining of the results of earlier dates: its own registry row (区分
// "2") and the designation of the dates it combines.
void writeCombining(Writer& w, const QDate& d, const std::vector<QDate>& sources)
{
    const EvaluationType& type = sampleType();
    w.insert("Hデータ取込年月日集計", {{"基準日", d},
                                       {"年齢算出年月日", d},
                                       {"勤続年数算出年月日", d},
                                       {"評価の内容", QStringLiteral("(結合)") + type.name},
                                       {"評価種別Code", type.code},
                                       {"備考", "結合"},
                                       {"区分", "2"}});
    QVariantMap designation{{"基準日", d}};
    for (size_t i = 0; i < sources.size(); ++i)
        designation.insert(QStringLiteral("基準日%1").arg(i + 1), sources[i]);
    w.insert("H評価データ結合指定日", designation);
}

} // namespace

void writeEvaluation(Writer& w, Rng& rng, const Options& options, const PersonnelFacts& facts)
{
    writeTypes(w, options);
    writeScales(w);
    writeSheets(w, options);

    // A date of the evaluation design, apart from the dates of the input road.
    const QDate designDate(2025, 3, 1);
    w.insert("Hデータ取込年月日設計", {{"基準日", designDate},
                                       {"年齢算出年月日", designDate},
                                       {"勤続年数算出年月日", designDate},
                                       {"評価の内容", "2025年度 評価設計"}});

    Scorer scorer(rng);
    const LeavingDates left = leavingDates(w);
    const QString key = sampleType().key;
    writeDate(w, scorer, facts, left, {QDate(2025, 4, 1), true, key});
    writeDate(w, scorer, facts, left, {QDate(2025, 10, 1), false, key});
    writeCombining(w, QDate(2025, 12, 1), {QDate(2025, 4, 1), QDate(2025, 10, 1)});
    if (!options.withHistory)
        return;
    // Earlier confirmed dates, written last so the dates above keep their
    // draws; until 2024 the general staff were rated on the old sheet.
    const size_t oldGeneralSheet = 3;
    writeDate(w, scorer, facts, left, {QDate(2023, 10, 1), true, key, oldGeneralSheet});
    writeDate(w, scorer, facts, left, {QDate(2024, 4, 1), true, key});
    writeDate(w, scorer, facts, left, {QDate(2024, 10, 1), true, key});
}

} // namespace sample
