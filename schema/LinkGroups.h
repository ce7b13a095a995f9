#pragma once
// The three groups of linked tables of the evaluation file, each pointing at one
// company file. Membership is by exact name.

#include "schema/Schema.h"

#include <string>
#include <vector>

namespace schema {

struct LinkGroup {
    DbFile target;
    std::vector<std::string> tables;
};

const LinkGroup& competencyLinkGroup(); // 5 tables, Compdb.mdb
const LinkGroup& viewpointLinkGroup();  // 3 tables, Hydcdb.mdb
const LinkGroup& basicLinkGroup();      // 35 tables, 基本db.mdb

// The three groups in the order of the refresh passes.
std::vector<const LinkGroup*> linkGroups();

} // namespace schema
