#pragma once
// Every operation of the program that fills a list, a report, an export or a
// graph's work table, run on the sample company with every choice that
// changes its statements, and the functions of the program that make its
// lists, reports and sheets (the builders).

#include "platform/db/Db.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace plans {

struct Operation {
    const char* name;
    std::function<void(db::CompanyConnection&)> run;
    QStringList builders;
};

const std::vector<Operation>& operations();

} // namespace plans
