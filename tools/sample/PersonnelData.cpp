// The personnel side of the sample company: the company record, every code
// master, and the employees with their transfer history, family members and
// qualifications.

#include "tools/sample/Sample.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace sample {

namespace {

// Both strings of an entry describe one name, and writeEmployee and writeMember take the kanji and
// the kana from the same picked entry, so a reading can't drift away from its name. The text is
// UTF-8 and goes through QString::fromUtf8 wherever it is used.
struct NameReading {
    const char* kanji;
    const char* kana; // half-width katakana, the record form's default reading form
};

const std::vector<NameReading> kSurnames = {
    {"佐藤", "ｻﾄｳ"},   {"鈴木", "ｽｽﾞｷ"},  {"高橋", "ﾀｶﾊｼ"},    {"田中", "ﾀﾅｶ"},   {"伊藤", "ｲﾄｳ"},  {"渡辺", "ﾜﾀﾅﾍﾞ"},
    {"山本", "ﾔﾏﾓﾄ"},  {"中村", "ﾅｶﾑﾗ"},  {"小林", "ｺﾊﾞﾔｼ"},   {"加藤", "ｶﾄｳ"},   {"吉田", "ﾖｼﾀﾞ"}, {"山田", "ﾔﾏﾀﾞ"},
    {"佐々木", "ｻｻｷ"}, {"山口", "ﾔﾏｸﾞﾁ"}, {"松本", "ﾏﾂﾓﾄ"},    {"井上", "ｲﾉｳｴ"},  {"木村", "ｷﾑﾗ"},  {"林", "ﾊﾔｼ"},
    {"斎藤", "ｻｲﾄｳ"},  {"清水", "ｼﾐｽﾞ"},  {"山崎", "ﾔﾏｻﾞｷ"},   {"森", "ﾓﾘ"},      {"池田", "ｲｹﾀﾞ"}, {"橋本", "ﾊｼﾓﾄ"},
    {"阿部", "ｱﾍﾞ"},   {"石川", "ｲｼｶﾜ"},  {"山下", "ﾔﾏｼﾀ"},    {"中島", "ﾅｶｼﾞﾏ"}, {"石井", "ｲｼｲ"},  {"小川", "ｵｶﾞﾜ"},
    {"前田", "ﾏｴﾀﾞ"},  {"岡田", "ｵｶﾀﾞ"},  {"長谷川", "ﾊｾｶﾞﾜ"}, {"藤田", "ﾌｼﾞﾀ"},  {"後藤", "ｺﾞﾄｳ"}, {"近藤", "ｺﾝﾄﾞｳ"},
    {"村上", "ﾑﾗｶﾐ"},  {"遠藤", "ｴﾝﾄﾞｳ"}, {"青木", "ｱｵｷ"},     {"坂本", "ｻｶﾓﾄ"},  {"斉藤", "ｻｲﾄｳ"}, {"福田", "ﾌｸﾀﾞ"},
    {"太田", "ｵｵﾀ"},   {"西村", "ﾆｼﾑﾗ"},  {"藤井", "ﾌｼﾞｲ"},    {"金子", "ｶﾈｺ"},   {"岡本", "ｵｶﾓﾄ"}, {"藤原", "ﾌｼﾞﾜﾗ"},
    {"中野", "ﾅｶﾉ"},   {"三浦", "ﾐｳﾗ"},   {"原田", "ﾊﾗﾀﾞ"},    {"松田", "ﾏﾂﾀﾞ"},  {"竹内", "ﾀｹｳﾁ"}, {"小野", "ｵﾉ"},
    {"田村", "ﾀﾑﾗ"},   {"中山", "ﾅｶﾔﾏ"},  {"和田", "ﾜﾀﾞ"},     {"石田", "ｲｼﾀﾞ"},  {"上田", "ｳｴﾀﾞ"}, {"森田", "ﾓﾘﾀ"},
};
const std::vector<NameReading> kMaleNames = {
    {"太郎", "ﾀﾛｳ"},   {"一郎", "ｲﾁﾛｳ"},    {"健太", "ｹﾝﾀ"},  {"翔太", "ｼｮｳﾀ"},  {"大輔", "ﾀﾞｲｽｹ"}, {"拓也", "ﾀｸﾔ"},
    {"直樹", "ﾅｵｷ"},   {"誠", "ﾏｺﾄ"},       {"浩二", "ｺｳｼﾞ"}, {"隆", "ﾀｶｼ"},     {"健一", "ｹﾝｲﾁ"},  {"和也", "ｶｽﾞﾔ"},
    {"達也", "ﾀﾂﾔ"},   {"亮", "ﾘｮｳ"},       {"剛", "ﾂﾖｼ"},    {"修", "ｵｻﾑ"},     {"博之", "ﾋﾛﾕｷ"},  {"秀樹", "ﾋﾃﾞｷ"},
    {"正和", "ﾏｻｶｽﾞ"}, {"健太郎", "ｹﾝﾀﾛｳ"}, {"悠斗", "ﾕｳﾄ"},  {"蓮", "ﾚﾝ"},      {"大翔", "ﾋﾛﾄ"},   {"陽太", "ﾖｳﾀ"},
    {"湊", "ﾐﾅﾄ"},     {"航", "ﾜﾀﾙ"},       {"聡", "ｻﾄｼ"},    {"学", "ﾏﾅﾌﾞ"},    {"勇気", "ﾕｳｷ"},   {"純平", "ｼﾞｭﾝﾍﾟｲ"},
    {"雄一", "ﾕｳｲﾁ"},  {"智史", "ｻﾄｼ"},     {"康弘", "ﾔｽﾋﾛ"}, {"英明", "ﾋﾃﾞｱｷ"}, {"昌平", "ｼｮｳﾍｲ"},
};
const std::vector<NameReading> kFemaleNames = {
    {"花子", "ﾊﾅｺ"}, {"恵子", "ｹｲｺ"}, {"洋子", "ﾖｳｺ"}, {"美紀", "ﾐｷ"},    {"由美", "ﾕﾐ"},  {"真由美", "ﾏﾕﾐ"},
    {"直美", "ﾅｵﾐ"}, {"香織", "ｶｵﾘ"}, {"陽子", "ﾖｳｺ"}, {"裕子", "ﾕｳｺ"},   {"智子", "ﾄﾓｺ"}, {"久美子", "ｸﾐｺ"},
    {"愛", "ｱｲ"},    {"彩", "ｱﾔ"},    {"美穂", "ﾐﾎ"},  {"さくら", "ｻｸﾗ"}, {"結衣", "ﾕｲ"},  {"陽菜", "ﾋﾅ"},
    {"美咲", "ﾐｻｷ"}, {"葵", "ｱｵｲ"},   {"凛", "ﾘﾝ"},    {"七海", "ﾅﾅﾐ"},   {"舞", "ﾏｲ"},    {"千尋", "ﾁﾋﾛ"},
    {"麻衣", "ﾏｲ"},  {"沙織", "ｻｵﾘ"}, {"明美", "ｱｹﾐ"}, {"祥子", "ｼｮｳｺ"},  {"典子", "ﾉﾘｺ"}, {"幸子", "ｻﾁｺ"},
    {"優子", "ﾕｳｺ"}, {"奈々", "ﾅﾅ"},  {"遥", "ﾊﾙｶ"},   {"杏", "ｱﾝ"},      {"詩織", "ｼｵﾘ"},
};
// ---- Code masters -------------------------------------------------------

struct MasterEntry {
    QString code;
    QString name;
    // An invalid date makes writeMaster leave 設定年月日 out of the row. In validAt such an entry would
    // count as valid at any real date, because Qt orders a null QDate before the valid ones.
    QDate from; // 設定年月日; invalid for masters without one
};

QDate iso(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// Builds a master without start dates: the empty third member leaves MasterEntry::from invalid.
std::vector<MasterEntry> entries(std::initializer_list<std::pair<const char*, const char*>> list)
{
    std::vector<MasterEntry> out;
    for (const auto& [code, name] : list)
        out.push_back({QString::fromUtf8(code), QString::fromUtf8(name), {}});
    return out;
}

struct DatedSeed {
    const char* code;
    const char* name;
    const char* from;
};

std::vector<MasterEntry> datedEntries(std::initializer_list<DatedSeed> list)
{
    std::vector<MasterEntry> out;
    for (const DatedSeed& e : list)
        out.push_back({QString::fromUtf8(e.code), QString::fromUtf8(e.name), iso(e.from)});
    return out;
}

// Section codes start again at "01" in each department, so a section is identified by department
// and code together. "01" is 総務課 in department "01" but 経理課 in department "02".
struct Section {
    QString department;
    MasterEntry entry;
};

// The seed data of the code masters, which both fills the master tables and supplies the codes for
// the employees. The order of entries matters: categories[3], positions[1] and courses[2] are read
// by index for their start dates, qualifications are picked by index, and jobTypeFor compares
// literal department codes. Inserting or reordering entries means changing those places too.
struct Masters {
    std::vector<MasterEntry> categories = datedEntries({{"01", "正社員", "1970-04-01"},
                                                        {"02", "契約社員", "1970-04-01"},
                                                        {"03", "嘱託", "1970-04-01"},
                                                        {"04", "パートタイマー", "1995-04-01"}});
    std::vector<MasterEntry> departments = datedEntries({{"01", "総務部", "1970-04-01"},
                                                         {"02", "経理部", "1970-04-01"},
                                                         {"03", "営業部", "1970-04-01"},
                                                         {"04", "製造部", "1970-04-01"},
                                                         {"05", "技術部", "1970-04-01"},
                                                         {"06", "品質管理部", "1980-04-01"},
                                                         {"07", "情報システム部", "2001-04-01"}});
    std::vector<Section> sections = makeSections();
    // The codes run from the highest rank to the lowest, so a promotion lowers the number. promote
    // relies on this and on the codes being consecutive.
    std::vector<MasterEntry> positions = datedEntries({{"01", "部長", "1970-04-01"},
                                                       {"02", "次長", "1990-04-01"},
                                                       {"03", "課長", "1970-04-01"},
                                                       {"04", "係長", "1970-04-01"},
                                                       {"05", "主任", "1970-04-01"},
                                                       {"06", "一般", "1970-04-01"}});
    std::vector<MasterEntry> jobTypes = datedEntries({{"01", "事務職", "1970-04-01"},
                                                      {"02", "営業職", "1970-04-01"},
                                                      {"03", "技術職", "1970-04-01"},
                                                      {"04", "技能職", "1970-04-01"},
                                                      {"05", "研究職", "1998-04-01"}});
    std::vector<MasterEntry> courses =
        datedEntries({{"01", "総合職", "1970-04-01"}, {"02", "一般職", "1970-04-01"}, {"03", "専門職", "2005-04-01"}});
    std::vector<MasterEntry> reasons = entries({{"01", "入社"},
                                                {"02", "昇進"},
                                                {"03", "配置転換"},
                                                {"04", "昇格"},
                                                {"05", "出向"},
                                                {"06", "復職"},
                                                {"07", "職種変更"},
                                                {"08", "区分変更"},
                                                {"09", "昇給"}});
    std::vector<MasterEntry> housing =
        entries({{"01", "持家"}, {"02", "賃貸住宅"}, {"03", "社宅"}, {"04", "独身寮"}, {"05", "実家"}});
    std::vector<MasterEntry> hiring = entries({{"01", "新卒採用"}, {"02", "中途採用"}, {"03", "再雇用"}});
    std::vector<MasterEntry> relationGroups =
        entries({{"01", "配偶者"}, {"02", "子"}, {"03", "父母"}, {"04", "兄弟姉妹"}, {"05", "祖父母"}});
    // The order must match the neededBy array in writeQualifications, which is indexed by the
    // position in this list. The first entry is drawn apart from the rest there.
    std::vector<MasterEntry> qualifications = entries({{"01", "普通自動車第一種運転免許"},
                                                       {"02", "日商簿記検定２級"},
                                                       {"03", "第一種衛生管理者"},
                                                       {"04", "基本情報技術者"},
                                                       {"05", "宅地建物取引士"},
                                                       {"06", "危険物取扱者乙種第４類"},
                                                       {"07", "第二種電気工事士"},
                                                       {"08", "一級建築士"},
                                                       {"09", "社会保険労務士"},
                                                       {"10", "中小企業診断士"},
                                                       {"11", "フォークリフト運転技能者"},
                                                       {"12", "品質管理検定２級"}});
    // The last entry of the first and third free masters is what an employee
    // holds whose blood type or in-house qualification is not known or none.
    std::vector<MasterEntry> free1 =
        entries({{"01", "A型"}, {"02", "B型"}, {"03", "O型"}, {"04", "AB型"}, {"05", "不明"}});
    // Unlike the first and third free masters, this one has no closing entry for "none", so
    // addFreeItems picks from the whole list.
    std::vector<MasterEntry> free2 =
        entries({{"01", "電車"}, {"02", "バス"}, {"03", "自動車"}, {"04", "自転車"}, {"05", "徒歩"}});
    std::vector<MasterEntry> free3 = entries({{"01", "初級"}, {"02", "中級"}, {"03", "上級"}, {"04", "なし"}});

    // Turns the table of seeds into a flat list. A row's index plus one gives the department code,
    // so the rows must follow the order of the departments: the row with d = 2 holds the sections
    // of "03", 営業部.
    static std::vector<Section> makeSections()
    {
        // The second dimension is fixed at 4, so shorter rows are filled up with empty seeds.
        // Their code is a null pointer, which the loop below uses to skip them.
        const DatedSeed seeds[][4] = {
            {{"01", "総務課", "1970-04-01"}, {"02", "人事課", "1970-04-01"}, {"03", "法務課", "2010-04-01"}, {}},
            {{"01", "経理課", "1970-04-01"}, {"02", "財務課", "1970-04-01"}, {}, {}},
            {{"01", "営業一課", "1970-04-01"},
             {"02", "営業二課", "1970-04-01"},
             {"03", "営業企画課", "2005-04-01"},
             {}},
            {{"01", "製造一課", "1970-04-01"},
             {"02", "製造二課", "1970-04-01"},
             {"03", "生産管理課", "1970-04-01"},
             {}},
            {{"01", "開発課", "1970-04-01"}, {"02", "設計課", "1970-04-01"}, {"03", "研究課", "1998-04-01"}, {}},
            {{"01", "品質保証課", "1980-04-01"}, {"02", "検査課", "1980-04-01"}, {}, {}},
            {{"01", "システム課", "2001-04-01"}, {"02", "情報企画課", "2001-04-01"}, {}, {}},
        };
        std::vector<Section> out;
        // The bound is the number of departments. A new department needs its own row above and a
        // higher bound here, or pickSection finds no section for it.
        for (int d = 0; d < 7; ++d) {
            for (const DatedSeed& s : seeds[d]) {
                if (s.code)
                    out.push_back({QString("%1").arg(d + 1, 2, 10, QChar('0')),
                                   {QString::fromUtf8(s.code), QString::fromUtf8(s.name), iso(s.from)}});
            }
        }
        return out;
    }
};

// Education: code, name, age on leaving school.
struct Education {
    const char* code;
    const char* name;
    int age;
    // Share in percent. The weights add up to 100 (2 + 30 + 10 + 8 + 45 + 5), which is what
    // pickEducation's roll from 1 to 100 expects.
    int weight;
};
const Education kEducation[] = {{"01", "中学校卒", 15, 2},   {"02", "高等学校卒", 18, 30}, {"03", "専門学校卒", 20, 10},
                                {"04", "短期大学卒", 20, 8}, {"05", "大学卒", 22, 45},     {"06", "大学院修了", 24, 5}};

// The three-way masters: code 1 is "－" (not set).
struct ThreeWay {
    // The second and third texts get the codes "2" and "3". The employee and family rows write
    // these codes as literals, for example "2" for male, married or dependant and "3" for female,
    // unmarried or not dependant, so swapping the texts would reverse the meaning of those rows.
    const char* table;
    const char* column;
    const char* second;
    const char* third;
};
const ThreeWay kThreeWay[] = {{"性別マスタ", "性別", "男", "女"},
                              {"婚姻区分マスタ", "婚姻区分", "既婚", "未婚"},
                              {"世帯主区分マスタ", "世帯主区分", "世帯主", "非世帯主"},
                              {"扶養マスタ", "扶養", "扶養", "非扶養"},
                              {"同居マスタ", "同居", "同居", "別居"},
                              {"障害マスタ", "障害", "有", "無"},
                              {"業務必要性マスタ", "業務必要性", "有", "無"}};

// Relationships: code, name, group.
struct Relation {
    const char* code;
    const char* name;
    const char* group;
};
// writeFamily picks children's codes by position: the sons start at index 2 and the daughters at
// index 5, three of each in order of birth. The codes "01", "02" and "10" for wife, husband and
// mother are written there as literals.
const Relation kRelations[] = {{"01", "妻", "01"},   {"02", "夫", "01"},   {"03", "長男", "02"}, {"04", "次男", "02"},
                               {"05", "三男", "02"}, {"06", "長女", "02"}, {"07", "次女", "02"}, {"08", "三女", "02"},
                               {"09", "父", "03"},   {"10", "母", "03"},   {"11", "兄", "04"},   {"12", "姉", "04"},
                               {"13", "弟", "04"},   {"14", "妹", "04"},   {"15", "祖父", "05"}, {"16", "祖母", "05"}};

// The position gives the code: writeMasters numbers the names from "01", so 東京都 at index 12
// becomes "13". kAddresses uses the same numbers, hence the order must not change.
const char* const kPrefectures[] = {"北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県",   "福島県", "茨城県",
                                    "栃木県", "群馬県", "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県",
                                    "石川県", "福井県", "山梨県", "長野県", "岐阜県", "静岡県",   "愛知県", "三重県",
                                    "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県", "鳥取県", "島根県",
                                    "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県",   "高知県", "福岡県",
                                    "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県"};

struct Address {
    int prefecture; // 1-based, as the 出身地 codes
    const char* town;
    const char* postalCode;
};
const std::vector<Address> kAddresses = {{13, "東京都世田谷区桜丘", "156-0054"},
                                         {13, "東京都杉並区阿佐谷南", "166-0004"},
                                         {13, "東京都練馬区石神井町", "177-0041"},
                                         {13, "東京都大田区蒲田", "144-0052"},
                                         {13, "東京都江東区亀戸", "136-0071"},
                                         {13, "東京都八王子市旭町", "192-0083"},
                                         {13, "東京都府中市宮町", "183-0023"},
                                         {14, "神奈川県横浜市港北区日吉", "223-0061"},
                                         {14, "神奈川県川崎市中原区小杉町", "211-0063"},
                                         {14, "神奈川県相模原市中央区相模原", "252-0231"},
                                         {14, "神奈川県藤沢市鵠沼海岸", "251-0037"},
                                         {11, "埼玉県さいたま市浦和区高砂", "330-0063"},
                                         {11, "埼玉県川口市栄町", "332-0017"},
                                         {11, "埼玉県所沢市東町", "359-1124"},
                                         {12, "千葉県千葉市中央区富士見", "260-0015"},
                                         {12, "千葉県船橋市本町", "273-0005"},
                                         {12, "千葉県柏市柏", "277-0005"},
                                         {8, "茨城県つくば市吾妻", "305-0031"},
                                         {10, "群馬県高崎市八島町", "370-0849"},
                                         {9, "栃木県宇都宮市馬場通り", "320-0026"}};
const std::vector<const char*> kBuildings = {"サンハイツ", "コーポ青葉", "グリーンマンション", "メゾン桜",
                                             "パークハイム"};
// Repeated words act as weights: of ten equally likely entries one is S, two are A, four are B,
// two are C and one is D.
const std::vector<const char*> kRatingWords = {"S", "A", "A", "B", "B", "B", "B", "C", "C", "D"};

// The names of the free items 1 to 5. "未設定" marks an item that is not in use: writeCompany
// compares against this very text to turn its switch off, and addFreeItems fills just the first
// three.
const char* const kFreeMasterNames[] = {"血液型", "通勤方法", "社内資格", "未設定", "未設定"};
constexpr int kTopGrade = 10;
constexpr int kFirstHireYear = 1985;

// Pads to two digits, the form of most codes here, so 3 becomes "03". Grades are the exception and
// are stored without padding.
QString code2(int n)
{
    return QString("%1").arg(n, 2, 10, QChar('0'));
}

QDate endOfMonth(const QDate& d)
{
    return QDate(d.year(), d.month(), d.daysInMonth());
}

// Completed years between two dates, used for both age and length of service. The anniversary is
// built from the first of the month plus days, because 29 February does not exist in a common
// year: for a start on 2000-02-29 the anniversary in 2023 falls on 1 March, so 2023-02-28 gives 22
// and not 23.
int wholeYears(const QDate& from, const QDate& to)
{
    int years = to.year() - from.year();
    if (QDate(to.year(), from.month(), 1).addDays(from.day() - 1) > to)
        --years;
    return years;
}

// ---- Employees -------------------------------------------------------------

struct Posting {
    QString category, department, section, position, jobType, course;
    int grade = 1;
    int step = 1;
};

enum class Hiring { Graduate, MidCareer, Rehired };

// What a transfer changes, and the reason and comment of its first change.
struct Change {
    const char* reason = nullptr;
    QString comment;
    // Keeps the first note and drops later ones, so the order of the calls in advance decides
    // which of several changes is named as the reason: a promotion together with a move to another
    // department is recorded as a promotion.
    void note(const char* r, const QString& c)
    {
        if (!reason) {
            reason = r;
            comment = c;
        }
    }
};

// Writes the company, the masters and the employees through one Writer, drawing random values from
// one Rng. Both are held by reference and must outlive the object. Since the draws share a single
// generator, adding or removing one changes what the following draws are used for, and with it the
// data of later employees.
class PersonnelWriter {
public:
    PersonnelWriter(Writer& w, Rng& rng) : m_w(w), m_rng(rng) {}

    void writeCompany(const QString& name);
    void writeMasters();
    void writeEmployees(int count, PersonnelFacts& out);

private:
    Writer& m_w;
    Rng& m_rng;
    // Must live as long as the references and pointers that validAt, pickValid and nameOf return,
    // since these point into its lists and not to copies.
    Masters m_masters;

    void writeMaster(const char* table, const char* column, const std::vector<MasterEntry>& list);
    std::vector<const MasterEntry*> validAt(const std::vector<MasterEntry>& list, const QDate& d) const;
    const MasterEntry& pickValid(const std::vector<MasterEntry>& list, const QDate& d);
    QString pickSection(const QString& department, const QDate& d);
    QString jobTypeFor(const QString& department, const QDate& d);
    const QString& nameOf(const std::vector<MasterEntry>& list, const QString& code) const;

    Employee writeEmployee(const QString& code);
    QDate chooseLifeDates(Employee& e, Hiring hiring, const Education& education);
    void addFamilyStatus(QVariantMap& row, int sex, bool married);
    void addContact(QVariantMap& row, bool married);
    void addFreeItems(QVariantMap& row);
    Posting hirePosting(const Employee& e, Hiring hiring, const Education& education);
    void promote(Posting& p, const Employee& e, const QDate& date, Change& change);
    Change advance(Posting& p, const Employee& e, const QDate& date);
    Posting writeTransfers(const Employee& e, Hiring hiring, const Education& education, const QDate& end);
    void writeTransfer(const QString& code, const QDate& date, const char* reason, const Posting& p,
                       const QVariant& rating, const QString& comment);
    void writeFamily(const Employee& e, int sex, bool married);
    void writeMember(const Employee& e, const char* relation, const NameReading& given, int sex, const QDate& birth,
                     bool dependant, bool together);
    void writeQualifications(const Employee& e, const QString& jobType, const QDate& end);

    // Any sex code other than 3 gives a male name, so writeEmployee replaces the code 1 (not set)
    // by a random 2 or 3 before calling this. The returned reference points into a list at
    // namespace scope and stays valid.
    const NameReading& givenName(int sex) { return m_rng.pick(sex == 3 ? kFemaleNames : kMaleNames); }
    // The first date must not be after the second, as the range would become negative. The callers
    // see to this: they cap the later date, or check the order before they call.
    QDate dayBetween(const QDate& from, const QDate& to) { return from.addDays(m_rng.between(0, from.daysTo(to))); }
};

void PersonnelWriter::writeCompany(const QString& name)
{
    QVariantMap row{{"会社名", name},
                    {"郵便番号", "100-0005"},
                    {"所在地１", "東京都千代田区丸の内一丁目"},
                    {"所在地２", "サンプルビル８階"},
                    {"tel", "03-3211-0001"},
                    {"fax", "03-3211-0002"},
                    {"代表者名", "山田　一郎"}};
    for (int n = 1; n <= 5; ++n)
        row.insert(QString("自由マスタ%1").arg(n), QString::fromUtf8(kFreeMasterNames[n - 1]));
    m_w.insert("会社テーブル", row);

    // Every switch on, but the free items that are not in use.
    QVariantMap switches;
    for (const schema::ColumnDef& column : schema::findTable("入力可・不可テーブル")->columns)
        switches.insert(QString::fromStdString(column.name), true);
    // Runs after the loop over the columns because QVariantMap::insert replaces the value of an
    // existing key: 自由1 to 自由3 stay true, while 自由4 and 自由5 become false.
    for (int n = 1; n <= 5; ++n)
        switches.insert(QString("自由%1").arg(n), QString::fromUtf8(kFreeMasterNames[n - 1]) != "未設定");
    m_w.insert("入力可・不可テーブル", switches);
}

void PersonnelWriter::writeMaster(const char* table, const char* column, const std::vector<MasterEntry>& list)
{
    for (const MasterEntry& e : list) {
        QVariantMap row{{"Code", e.code}, {QString::fromUtf8(column), e.name}};
        if (e.from.isValid())
            row.insert("設定年月日", e.from);
        m_w.insert(table, row);
    }
}

void PersonnelWriter::writeMasters()
{
    // The codes written here are the ones that the employee, transfer, family and qualification
    // rows refer to, which is why writePersonnel calls this before writeEmployees.
    const Masters& m = m_masters;
    writeMaster("社員区分マスタ", "社員区分", m.categories);
    writeMaster("所属大マスタ", "所属大", m.departments);
    for (const Section& s : m.sections)
        m_w.insert(
            "所属小マスタ",
            {{"所属大", s.department}, {"Code", s.entry.code}, {"所属小", s.entry.name}, {"設定年月日", s.entry.from}});
    writeMaster("役職マスタ", "役職", m.positions);
    writeMaster("職種マスタ", "職種", m.jobTypes);
    writeMaster("コースマスタ", "コース", m.courses);
    writeMaster("異動事由マスタ", "異動事由", m.reasons);
    writeMaster("住宅区分マスタ", "住宅区分", m.housing);
    writeMaster("採用区分マスタ", "採用区分", m.hiring);
    writeMaster("続柄グループマスタ", "続柄グループ", m.relationGroups);
    writeMaster("資格・免許マスタ", "資格・免許", m.qualifications);
    writeMaster("自由マスタ1", "自由1", m.free1);
    writeMaster("自由マスタ2", "自由2", m.free2);
    writeMaster("自由マスタ3", "自由3", m.free3);
    for (const Education& e : kEducation)
        m_w.insert("最終学歴マスタ", {{"Code", e.code}, {"最終学歴", QString::fromUtf8(e.name)}, {"対応年齢", e.age}});
    for (const Relation& r : kRelations)
        m_w.insert("続柄マスタ", {{"Code", r.code}, {"続柄", QString::fromUtf8(r.name)}, {"続柄グループ", r.group}});
    for (const ThreeWay& t : kThreeWay) {
        const QString column = QString::fromUtf8(t.column);
        // Code "1" is a real row of the master, so an employee whose sex, marital status or
        // household role is not set still refers to an existing code.
        m_w.insert(t.table, {{"Code", "1"}, {column, "－"}});
        m_w.insert(t.table, {{"Code", "2"}, {column, QString::fromUtf8(t.second)}});
        m_w.insert(t.table, {{"Code", "3"}, {column, QString::fromUtf8(t.third)}});
    }
    // 47 is the length of kPrefectures, and addContact draws a birthplace from the same range.
    for (int i = 0; i < 47; ++i)
        m_w.insert("出身地マスタ", {{"Code", code2(i + 1)}, {"出身地", QString::fromUtf8(kPrefectures[i])}});
    for (int g = 1; g <= kTopGrade; ++g)
        m_w.insert("等級マスタ", {{"Code", QString::number(g)}, {"等級", QString("%1等級").arg(g)}});
}

// The entries already set up at the date; the start day itself counts. At a hire in 1990 this
// leaves 情報システム部, set up on 2001-04-01, out of the departments. The pointers refer to the list
// passed in, so that list must outlive the result.
std::vector<const MasterEntry*> PersonnelWriter::validAt(const std::vector<MasterEntry>& list, const QDate& d) const
{
    std::vector<const MasterEntry*> out;
    for (const MasterEntry& e : list) {
        if (e.from <= d)
            out.push_back(&e);
    }
    return out;
}

// The list of pointers is a temporary, but the returned reference is to the master entry behind
// the picked pointer, so it remains usable after the call. At least one entry must be valid at the
// date; five departments date from 1970, before kFirstHireYear, so that holds for the hires and
// transfers.
const MasterEntry& PersonnelWriter::pickValid(const std::vector<MasterEntry>& list, const QDate& d)
{
    return *m_rng.pick(validAt(list, d));
}

// Expects a department that is itself valid at the date. Each department has at least one section
// with the same start date as its own, so the list of candidates is then not empty.
QString PersonnelWriter::pickSection(const QString& department, const QDate& d)
{
    std::vector<QString> codes;
    for (const Section& s : m_masters.sections) {
        if (s.department == department && s.entry.from <= d)
            codes.push_back(s.entry.code);
    }
    return m_rng.pick(codes);
}

// The job type follows from the department, with some chance in manufacturing (80% 技能職, otherwise
// 技術職) and engineering. The departments not named here get 事務職.
QString PersonnelWriter::jobTypeFor(const QString& department, const QDate& d)
{
    if (department == "03")
        return "02"; // sales
    if (department == "04")
        return m_rng.chance(0.8) ? "04" : "03";
    // The date is tested first because 研究職 was set up on 1998-04-01: before that day, everyone in
    // this department gets 技術職. Afterwards about 30% get 研究職.
    if (department == "05")
        return d >= iso("1998-04-01") && m_rng.chance(0.3) ? "05" : "03";
    if (department == "07")
        return "03";
    return "01";
}

// The code must be present in the list, as the search result is dereferenced directly. The callers
// pass a position or department code that was taken from the same master.
const QString& PersonnelWriter::nameOf(const std::vector<MasterEntry>& list, const QString& code) const
{
    return std::find_if(list.begin(), list.end(), [&](const MasterEntry& e) { return e.code == code; })->name;
}

void PersonnelWriter::writeTransfer(const QString& code, const QDate& date, const char* reason, const Posting& p,
                                    const QVariant& rating, const QString& comment)
{
    // An invalid rating, as at the hire, and an empty comment are both passed on as invalid
    // variants instead of empty text.
    m_w.insert("異動テーブル", {{"社員Code", code},
                                {"異動日", date},
                                {"異動事由", reason},
                                {"社員区分", p.category},
                                {"所属大", p.department},
                                {"所属小", p.section},
                                {"役職", p.position},
                                {"職種", p.jobType},
                                {"コース", p.course},
                                {"等級", QString::number(p.grade)},
                                {"号俸", p.step},
                                {"評語", rating},
                                {"コメント", comment.isEmpty() ? QVariant() : QVariant(comment)}});
}

// The posting an employee starts with, from the masters valid at the hire date.
Posting PersonnelWriter::hirePosting(const Employee& e, Hiring hiring, const Education& education)
{
    Posting p;
    // The chances build on each other: from 1995-04-01, when パートタイマー begins, 8% of those not
    // rehired become part-timers, and 8% of the remaining 92%, about 7%, become contract
    // employees. Before that date the part-time draw is not made at all.
    if (hiring == Hiring::Rehired)
        p.category = "03";
    else if (e.hired >= m_masters.categories[3].from && m_rng.chance(0.08))
        p.category = "04";
    else
        p.category = m_rng.chance(0.08) ? "02" : "01";
    p.department = pickValid(m_masters.departments, e.hired).code;
    p.section = pickSection(p.department, e.hired);
    p.jobType = jobTypeFor(p.department, e.hired);
    // The age on leaving school stands for the level of education: 22 and above means 大学卒 or
    // 大学院修了. Regular employees with such a degree get 総合職, the others 一般職.
    p.course = education.age >= 22 && p.category == "01" ? "01" : "02";
    p.position = "06";
    const int ageAtHire = wholeYears(e.birth, e.hired);
    // Half of the experienced mid-career hires start above 一般: as 主任 from 35 and as 係長 from 45.
    if (hiring == Hiring::MidCareer && ageAtHire >= 35 && m_rng.chance(0.5))
        p.position = ageAtHire >= 45 ? "04" : "05";
    // One grade for every four years above 18, kept within 1 to 6. At 22 this gives 1 + 4 / 4 = 2,
    // at 35 it gives 1 + 17 / 4 = 5 in integer division, and at 60 the result 11 is cut to 6.
    // Hires aged 15 to 17 stay at 1.
    p.grade = std::clamp(1 + (ageAtHire - 18) / 4, 1, 6);
    return p;
}

// Promotion of a regular employee after enough years of service: the years
// needed to leave each position, indexed by its code (06 一般 to 02 次長).
void PersonnelWriter::promote(Posting& p, const Employee& e, const QDate& date, Change& change)
{
    // Indexed by the number in the position code; the first two places are fillers, since there is
    // no code 0 and nobody rises above 01. The years count from the hire, not from the last
    // promotion: a 主任 (05) needs 8 years in total, so one promoted from 一般 after 8 years can rise
    // again at the next transfer.
    static const int yearsToLeave[] = {0, 0, 22, 18, 13, 8, 4};
    const int rank = p.position.toInt();
    const int years = wholeYears(e.hired, date);
    // The draw stands last, so it is made just for those who qualify. Of these, 45% are promoted
    // at a given transfer, by one step, which spreads careers out instead of promoting everybody
    // in the same year.
    if (p.category != "01" || rank <= 1 || years < yearsToLeave[rank] || !m_rng.chance(0.45))
        return;
    int next = rank - 1;
    if (next == 2 && date < m_masters.positions[1].from) // no 次長 before it was set up
        next = 1;
    if (next == 1 && years < yearsToLeave[2])
        return;
    p.position = code2(next);
    change.note("02", nameOf(m_masters.positions, p.position) + "に昇進");
}

// Moves the posting on to the next transfer date and returns the reason for the transfer. The
// steps run in order of importance, because Change keeps the first reason noted. A contract
// employee made regular here can be promoted at the next transfer at the earliest, since promote
// has already run.
Change PersonnelWriter::advance(Posting& p, const Employee& e, const QDate& date)
{
    Change change;
    promote(p, e, date, change);
    if (p.category == "02" && m_rng.chance(0.2)) {
        p.category = "01";
        change.note("08", "正社員に登用");
    }
    // The draw may return the department the employee is already in. Then at most the section
    // changes, the job type is kept and no move is noted, so the reason comes from another step.
    if (m_rng.chance(0.25)) {
        const QString before = p.department;
        p.department = pickValid(m_masters.departments, date).code;
        p.section = pickSection(p.department, date);
        if (p.department != before) {
            p.jobType = jobTypeFor(p.department, date);
            change.note("03", nameOf(m_masters.departments, p.department) + "へ配置転換");
        }
    }
    // A rise in grade starts again at step 1; otherwise the step grows by 1 to 4 within the grade.
    // An employee at kTopGrade therefore gains steps at each transfer.
    if (p.grade < kTopGrade && m_rng.chance(0.6)) {
        ++p.grade;
        p.step = 1;
        change.note("04", QString("%1等級に昇格").arg(p.grade));
    } else {
        p.step += m_rng.between(1, 4);
    }
    // Applies from 2005-04-01, when 専門職 was set up, to 10% of technical staff per transfer. The
    // change is not noted, so the transfer carries the reason of another step.
    if (p.jobType == "03" && p.course != "03" && date >= m_masters.courses[2].from && m_rng.chance(0.1))
        p.course = "03";
    // The fallback when nothing above was noted: a plain pay rise without a comment. It guarantees
    // that the reason is not a null pointer when writeTransfers passes it on.
    change.note("09", {});
    return change;
}

// The hire transfer and the later ones, each on 1 April or 1 October, with the
// masters valid at its date. Returns the posting in force at `end`.
Posting PersonnelWriter::writeTransfers(const Employee& e, Hiring hiring, const Education& education, const QDate& end)
{
    Posting p = hirePosting(e, hiring, education);
    const char* hireComment = hiring == Hiring::Graduate    ? "新卒入社"
                              : hiring == Hiring::MidCareer ? "中途入社"
                                                            : "再雇用";
    writeTransfer(e.code, e.hired, "01", p, {}, QString::fromUtf8(hireComment));
    for (QDate date = e.hired;;) {
        // The year grows by at least one, so the dates of an employee strictly ascend and the loop
        // comes to an end. The gap can still be short: a hire on 2020-12-15 followed by one year
        // and April gives 2021-04-01.
        date = QDate(date.year() + m_rng.between(1, 4), m_rng.chance(0.3) ? 10 : 4, 1);
        // The date is tested before advance runs, so the returned posting is the one in the last
        // row written, and nothing is dated after the employee left.
        if (date > end)
            return p;
        const Change change = advance(p, e, date);
        writeTransfer(e.code, date, change.reason, p, QString::fromUtf8(m_rng.pick(kRatingWords)), change.comment);
    }
}

void PersonnelWriter::writeMember(const Employee& e, const char* relation, const NameReading& given, int sex,
                                  const QDate& birth, bool dependant, bool together)
{
    m_w.insert("家族テーブル",
               {{"社員Code", e.code},
                {"氏名", e.name.section(QChar(0x3000), 0, 0) + QChar(0x3000) + QString::fromUtf8(given.kanji)},
                {"フリガナ", e.kana.section(' ', 0, 0) + ' ' + QString::fromUtf8(given.kana)},
                {"続柄", relation},
                {"性別", QString::number(sex)},
                {"生年月日", birth},
                {"扶養", dependant ? "2" : "3"},
                {"同居", together ? "2" : "3"},
                {"障害", m_rng.chance(0.01) ? "2" : "3"}});
}

// Writes spouse, children and sometimes a mother, with birth dates derived from the employee's
// own. Ages are measured at sampleToday(), even for an employee who has left.
void PersonnelWriter::writeFamily(const Employee& e, int sex, bool married)
{
    const QDate today = sampleToday();
    if (married) {
        const int spouseSex = sex == 3 ? 2 : 3;
        QDate birth = e.birth.addDays(m_rng.between(-5 * 365, 5 * 365));
        // Up to five years younger than the employee could make the spouse too young, so the birth
        // date is capped at 20 years before today.
        birth = std::min(birth, today.addYears(-20));
        writeMember(e, sex == 3 ? "02" : "01", givenName(spouseSex), spouseSex, birth,
                    spouseSex == 3 && m_rng.chance(0.5), true);
        const int children = m_rng.pick(std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2, 3});
        int sons = 0, daughters = 0;
        QDate childBirth = e.birth.addYears(m_rng.between(26, 34));
        // Birth dates ascend, so the loop can end at the first one in the future. A young employee
        // may thus have fewer children than drawn, or none.
        for (int i = 0; i < children && childBirth <= today; ++i) {
            const int childSex = m_rng.chance(0.5) ? 2 : 3;
            // The counters pick first, second and third son or daughter separately: a son, a
            // daughter and another son become 長男, 長女 and 次男. At most three children are drawn,
            // which keeps the indexes within the three entries for each sex.
            const char* relation = childSex == 2 ? kRelations[2 + sons++].code : kRelations[5 + daughters++].code;
            // Children under 22 are dependants living at home. Older ones are not dependants, and
            // 30% of them still live with the employee.
            const bool young = wholeYears(childBirth, today) < 22;
            writeMember(e, relation, givenName(childSex), childSex, childBirth, young, young || m_rng.chance(0.3));
            childBirth = childBirth.addDays(m_rng.between(400, 2000));
        }
    }
    if (m_rng.chance(0.08)) {
        const QDate birth = e.birth.addYears(-m_rng.between(25, 34)).addDays(m_rng.between(-300, 300));
        // Leaves out a mother who would be older than 95 today, which can happen for the oldest
        // employees.
        if (wholeYears(birth, today) <= 95)
            writeMember(e, "10", givenName(3), 3, birth, m_rng.chance(0.6), m_rng.chance(0.7));
    }
}

void PersonnelWriter::writeQualifications(const Employee& e, const QString& jobType, const QDate& end)
{
    // The job type each qualification is needed for.
    const QString neededBy[] = {"02", "01", "01", "03", "02", "04", "04", "03", "01", "01", "04", "03"};
    const QDate from = e.birth.addYears(18);
    // Qualifications are dated from the 18th birthday on. Somebody who joined at 15 and has not
    // reached 18 by the end date gets none, and dayBetween is spared a reversed range.
    if (from > end)
        return;
    std::vector<int> held;
    if (m_rng.chance(0.7))
        held.push_back(0);
    const int others = m_rng.pick(std::vector<int>{0, 0, 1, 1, 2});
    for (int i = 0; i < others; ++i) {
        // Index 0, the driving licence, is left out because it has its own 70% chance above. A
        // number drawn twice is dropped and not drawn again, so an employee can end up with fewer
        // than drawn.
        const int q = m_rng.between(1, 11);
        if (std::find(held.begin(), held.end(), q) == held.end())
            held.push_back(q);
    }
    for (int q : held) {
        // "2" when the employee's last job type needs the qualification; otherwise 5% are "1", not
        // set, and the rest "3".
        const QString need = neededBy[q] == jobType ? "2" : m_rng.chance(0.05) ? "1" : "3";
        m_w.insert("資格・免許テーブル", {{"社員Code", e.code},
                                          {"資格・免許", m_masters.qualifications[q].code},
                                          {"業務必要性", need},
                                          {"取得年月日", dayBetween(from, end)}});
    }
}

// Weighted choice: the roll is reduced by each weight until it reaches zero or less. A roll of 50
// goes to 48, 18, 8 and then 0, which selects 短期大学卒. With weights adding up to 100 a roll up to
// 100 ends inside the loop; the return after it takes 大学卒 should they ever add up to less.
const Education& pickEducation(Rng& rng)
{
    int roll = rng.between(1, 100);
    for (const Education& e : kEducation) {
        roll -= e.weight;
        if (roll <= 0)
            return e;
    }
    return kEducation[4];
}

// Birth and hire dates by the way of hiring, and the day the employee left
// (invalid while in service): at the end of the month of the retirement age,
// or earlier for a few who resigned.
QDate PersonnelWriter::chooseLifeDates(Employee& e, Hiring hiring, const Education& education)
{
    const QDate today = sampleToday();
    // The later of two draws: more recent hires than early ones, as in a company that grows.
    const int hireYear =
        std::max(m_rng.between(kFirstHireYear, today.year()), m_rng.between(kFirstHireYear, today.year()));
    if (hiring == Hiring::Graduate) {
        e.hired = QDate(hireYear, 4, 1);
        // Born in the school year that leaves school in March of the hire year.
        e.birth = QDate(hireYear - education.age - 1, 4, 2).addDays(m_rng.between(0, 364));
    } else {
        // The upper end is capped at today, so a hire in the current year does not lie in the
        // future.
        e.hired = dayBetween(QDate(hireYear, 1, 1), std::min(QDate(hireYear, 12, 31), today));
        const int ageAtHire = hiring == Hiring::Rehired ? m_rng.between(60, 62) : education.age + m_rng.between(1, 20);
        // The birth year is one year further back than the drawn age, so on the hire day the
        // employee has that age or is one year older, depending on whether the birthday has
        // passed.
        e.birth = QDate(hireYear - ageAtHire - 1, 1, 1).addDays(m_rng.between(0, 364));
    }
    // 60, or 65 for the rehired. Those are hired at 63 at most, so the retirement date lies after
    // the hire.
    const QDate retirement = endOfMonth(e.birth.addYears(hiring == Hiring::Rehired ? 65 : 60));
    QDate left;
    // Reaching the retirement date ends the service for certain. Of the others with more than a
    // year of service, 5% resigned on some day after that first year.
    if (retirement <= today)
        left = retirement;
    else if (e.hired.addYears(1) < today && m_rng.chance(0.05))
        left = dayBetween(e.hired.addYears(1), today);
    e.retired = left.isValid();
    return left;
}

// Marital status and head of household: three-way codes, "1" not set.
void PersonnelWriter::addFamilyStatus(QVariantMap& row, int sex, bool married)
{
    // 2% stay not set in the record, although writeFamily still writes a spouse if the employee is
    // married.
    row.insert("婚姻区分", m_rng.chance(0.02) ? "1" : married ? "2" : "3");
    QString head;
    if (m_rng.chance(0.02))
        head = "1";
    else if (married)
        head = sex == 3 && m_rng.chance(0.85) ? "3" : "2";
    else
        head = m_rng.chance(0.6) ? "2" : "3";
    row.insert("世帯主区分", head);
}

void PersonnelWriter::addContact(QVariantMap& row, bool married)
{
    const Address& address = m_rng.pick(kAddresses);
    const QString street =
        QString("%1-%2-%3").arg(m_rng.between(1, 5)).arg(m_rng.between(1, 30)).arg(m_rng.between(1, 20));
    row.insert("郵便番号", address.postalCode);
    row.insert("住所1", QString::fromUtf8(address.town) + street);
    if (m_rng.chance(0.4))
        row.insert("住所2",
                   QString::fromUtf8(m_rng.pick(kBuildings)) +
                       QString(" %1%2号").arg(m_rng.between(1, 12)).arg(m_rng.between(1, 10), 2, 10, QChar('0')));
    row.insert("電話番号", QString("0%1-%2-%3")
                               .arg(m_rng.pick(std::vector<int>{90, 80, 70}))
                               .arg(m_rng.between(1000, 9999))
                               .arg(m_rng.between(1000, 9999)));
    if (m_rng.chance(0.05))
        row.insert("fax番号", QString("03-%1-%2").arg(m_rng.between(1000, 9999)).arg(m_rng.between(1000, 9999)));
    // Half take the prefecture they live in and the rest any of the 47, which may again be the
    // same one.
    row.insert("出身地", code2(m_rng.chance(0.5) ? address.prefecture : m_rng.between(1, 47)));
    // Married employees own, rent or live in company housing (01 to 03); single ones rent, live in
    // the dormitory or with their parents (02, 04, 05).
    row.insert("住宅区分", married ? code2(m_rng.between(1, 3)) : m_rng.pick(std::vector<QString>{"02", "04", "05"}));
}

// Codes of the free items in use. Every employee holds one of each, as the
// record form asks for them; who has no known blood type or no in-house
// qualification holds the master's last entry ("不明", "なし").
void PersonnelWriter::addFreeItems(QVariantMap& row)
{
    const struct {
        const std::vector<MasterEntry>* master;
        double known;
        bool lastIsNone;
    } items[] = {{&m_masters.free1, 0.9, true}, {&m_masters.free2, 1.0, false}, {&m_masters.free3, 0.5, true}};
    for (int i = 0; i < 3; ++i) {
        const std::vector<MasterEntry>& master = *items[i].master;
        // Keeps the closing entry out of the regular draw where it means "none": the first master
        // has five entries, so the index runs from 0 to 3 and "不明" comes just from the 10% that
        // fail the draw.
        const int choices = int(master.size()) - (items[i].lastIsNone ? 1 : 0);
        const QString code =
            m_rng.chance(items[i].known) ? master[m_rng.between(0, choices - 1)].code : master.back().code;
        row.insert(QString("自由%1").arg(i + 1), code);
    }
}

// Draws one employee and writes the record, then the transfers, family and qualifications that
// carry its code. The order follows the data: the life dates set the end of service, which limits
// the transfers, and the last posting supplies the job type for the qualifications.
Employee PersonnelWriter::writeEmployee(const QString& code)
{
    Employee e;
    e.code = code;
    const int sex = m_rng.chance(0.01) ? 1 : m_rng.chance(0.62) ? 2 : 3;
    const NameReading& surname = m_rng.pick(kSurnames);
    const NameReading& given = givenName(sex == 1 ? (m_rng.chance(0.5) ? 2 : 3) : sex);
    e.name = QString::fromUtf8(surname.kanji) + QChar(0x3000) + QString::fromUtf8(given.kanji);
    e.kana = QString::fromUtf8(surname.kana) + ' ' + QString::fromUtf8(given.kana);

    const int roll = m_rng.between(1, 100);
    const Hiring hiring = roll <= 70 ? Hiring::Graduate : roll <= 96 ? Hiring::MidCareer : Hiring::Rehired;
    const Education& education = pickEducation(m_rng);
    const QDate left = chooseLifeDates(e, hiring, education);
    // The day up to which the career is written: the leaving day, or today while in service. The
    // age for the marriage chance is taken at this day too, so nobody below 26 is married.
    const QDate end = e.retired ? left : sampleToday();
    const int age = wholeYears(e.birth, end);
    const bool married = age >= 26 && m_rng.chance(age >= 35 ? 0.75 : 0.45);

    QVariantMap row{{"社員Code", e.code},
                    {"退職フラグ", e.retired},
                    {"退職日", e.retired ? QVariant(left) : QVariant()},
                    {"氏名", e.name},
                    {"フリガナ", e.kana},
                    {"性別", QString::number(sex)},
                    {"生年月日", e.birth},
                    {"入社日", e.hired},
                    {"最終学歴", education.code},
                    {"採用区分", hiring == Hiring::Graduate    ? "01"
                                 : hiring == Hiring::MidCareer ? "02"
                                                               : "03"}};
    addFamilyStatus(row, sex, married);
    addContact(row, married);
    addFreeItems(row);
    m_w.insert("履歴書テーブル", row);

    // The returned posting is the last one in force, so the facts handed to the caller agree with
    // the employee's latest transfer row.
    const Posting p = writeTransfers(e, hiring, education, end);
    e.department = p.department;
    e.section = p.section;
    e.position = p.position;
    e.grade = QString::number(p.grade);
    e.category = p.category;
    writeFamily(e, sex, married);
    writeQualifications(e, p.jobType, end);
    return e;
}

void PersonnelWriter::writeEmployees(int count, PersonnelFacts& out)
{
    // Employee codes have six digits, so 999999 is the highest number of distinct codes.
    if (count < 0 || count > 999999)
        throw std::invalid_argument("employees must be 0 to 999999");
    // Leaves gaps between the codes where there is room, yet keeps the last one within six digits
    // even if each gap is the widest. 333333 employees still allow gaps of 3 (333333 × 3 =
    // 999999), 400000 allow 2, and above 499999 the codes are consecutive. The inner maximum
    // avoids a division by zero for a count of 0.
    const int widestGap = std::max(1, std::min(3, 999999 / std::max(count, 1)));
    int number = 0;
    out.employees.reserve(out.employees.size() + count);
    for (int i = 0; i < count; ++i) {
        // Grows by at least 1, so the codes are unique and ascending.
        number += m_rng.between(1, widestGap);
        out.employees.push_back(writeEmployee(QString("%1").arg(number, 6, 10, QChar('0'))));
    }
}

} // namespace

// Fills the personnel tables in order of dependence, company and masters before the employees, and
// appends the employees to the facts passed in without clearing what is already there. A number of
// employees out of range throws after the company and the masters have been handed to the Writer.
void writePersonnel(Writer& w, Rng& rng, const Options& options, const QString& companyName, PersonnelFacts& out)
{
    PersonnelWriter writer(w, rng);
    writer.writeCompany(companyName);
    writer.writeMasters();
    writer.writeEmployees(options.employees, out);
}

} // namespace sample
