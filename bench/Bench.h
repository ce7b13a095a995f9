#pragma once
// The benchmark frame: named operations timed on a large sample company,
// each beside a plain-SQL baseline that produces the same result on the same
// file. A case registers itself from its own source file:
//
//   static bench::Registration r({"名前", prepare, run, baseline, result});
//
// For each case the frame runs prepare, then times run; runs prepare again,
// then times baseline; and compares result() after each. Benchmarks are not
// tests: they run by hand, never in CI.

#include "platform/db/Db.h"

#include <QString>
#include <functional>
#include <vector>

namespace bench {

struct Case {
    QString name;
    std::function<void(db::CompanyConnection&)> prepare;  // untimed, before each timed run
    std::function<void(db::CompanyConnection&)> run;      // the operation of the program
    std::function<void(db::CompanyConnection&)> baseline; // the same work in plain SQL
    std::function<QString(db::CompanyConnection&)> result; // what both must leave behind
};

std::vector<Case>& cases();

struct Registration {
    explicit Registration(Case c) { cases().push_back(std::move(c)); }
};

} // namespace bench
