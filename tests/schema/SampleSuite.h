#pragma once
// A sample company made once for a suite of data tests, in a temporary folder
// that goes with the suite.

#include "platform/db/Db.h"
#include "tools/sample/Sample.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <memory>

namespace schematest {

// The deriving fixture `Suite` keeps a company of its own: its
// SetUpTestSuite calls makeSample.
template <typename Suite> class SampleSuite : public ::testing::Test {
protected:
    static void makeSample(const QString& key, const sample::Options& options)
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_folder = sample::makeCompany(s_dir->path(), key, options);
        s_files = db::CompanyFileSet::inFolder(s_folder);
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_folder;
    static inline db::CompanyFileSet s_files;
};

} // namespace schematest
