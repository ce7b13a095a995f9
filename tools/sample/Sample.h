#pragma once
// The sample company: every file and table of a company folder, filled with
// plausible Japanese data, deterministic for a seed.

#include "platform/db/Db.h"
#include "schema/Schema.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>
#include <random>

namespace sample {

struct Options {
    int employees = 120;
    unsigned seed = 1;
    bool withWage = true;  // write the optional wage file
    bool withBonus = true; // write the optional bonus file
    // Three earlier confirmed dates (the oldest on a retired sheet with other
    // scales) and the combined results of the combining date: the history of
    // results over several reference dates.
    bool withHistory = false;
};

// The day the sample data runs up to: hires, transfers and retirements lie on
// or before it; employees retired by then carry 退職フラグ and 退職日.
QDate sampleToday();

// The path of one file of a company.
QString filePath(const db::CompanyFileSet& files, schema::DbFile f);

// Deterministic random choices (the same sequence on every platform).
class Rng {
public:
    explicit Rng(unsigned seed) : m_engine(seed) {}
    int between(int lo, int hi); // inclusive
    bool chance(double p);
    template <class T> const T& pick(const std::vector<T>& v) { return v[between(0, int(v.size()) - 1)]; }

private:
    std::mt19937 m_engine;
};

// Creates every file of the company (the wage and bonus files only when the
// options ask for them) with every table of the schema in it, and inserts rows
// by column name (columns not named are NULL; an unknown name throws). A date
// column takes a QDate or ISO text "YYYY-MM-DD" and stores ISO text; a Yes/No
// column stores 1/0. Each file is written in one
// transaction that commitAll() commits, after building the evaluation file's
// indexes; a Writer destroyed before that leaves
// its files without rows. The files must not exist yet.
class Writer {
public:
    Writer(const db::CompanyFileSet& files, const Options& options);
    ~Writer();
    void insert(const std::string& table, const QVariantMap& values);
    db::Database& file(schema::DbFile f);
    bool has(schema::DbFile f) const;
    void commitAll();

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// What the personnel data holds that the evaluation data builds on.
struct Employee {
    QString code; // six digits
    QString name;
    QString kana;
    QDate birth;
    QDate hired;
    bool retired = false;
    QString department; // 所属大 code of the latest transfer
    QString section;    // 所属小 code
    QString position;   // 役職 code
    QString grade;      // 等級 code
    QString category;   // 社員区分 code
};
struct PersonnelFacts {
    std::vector<Employee> employees;
};

// Writers of each subject, called in this order by makeCompany.
void writePersonnel(Writer& w, Rng& rng, const Options& options, const QString& companyName, PersonnelFacts& out);
void writeDictionaries(Writer& w, Rng& rng, const Options& options);
void writeEvaluation(Writer& w, Rng& rng, const Options& options, const PersonnelFacts& facts);
// Gaps in the data of the date in adjustment for the check lists to find.
void writeCheckListCases(Writer& w);
void writeWageBonus(Writer& w, Rng& rng, const Options& options, const PersonnelFacts& facts);
// After the evaluation data: the scores the evaluator error check marks.
void writeAdjustment(Writer& w);
// Multi-raters on one sheet, after the evaluation data.
void writeMultiRaters(Writer& w);
// With options.withHistory, the combined results of the dates registered by
// combining, from the decided results written before.
void writeHistory(Writer& w, const Options& options);

// Writes <dataFolder>/<key>/ with every file of the company and its links;
// replaces a folder of that name. Returns the company folder's path.
QString makeCompany(const QString& dataFolder, const QString& key, const Options& options);

} // namespace sample
