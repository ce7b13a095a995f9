#pragma once
// One statement prepared once and run many times with other values.

#include "platform/db/Params.h"

#include <memory>

namespace db {

class CompanyConnection;
namespace detail {
class Statement;
}

// A statement that writes many rows one at a time (an INSERT of rows computed
// in the program, say): preparing it once saves what preparing it for every
// row would cost, which outweighs the write of a small row.
class RepeatedStatement {
public:
    RepeatedStatement(CompanyConnection& conn, const QString& sql);
    ~RepeatedStatement();
    RepeatedStatement(const RepeatedStatement&) = delete;
    RepeatedStatement& operator=(const RepeatedStatement&) = delete;

    // Runs the statement with these values; the number of rows it changed.
    int run(const Params& params);
    // The same for a statement of named placeholders (":date").
    int runNamed(const NamedParams& params);

private:
    int runBound();

    CompanyConnection& m_conn;
    std::unique_ptr<detail::Statement> m_statement;
};

} // namespace db
