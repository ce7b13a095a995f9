// make-sample-company <Data folder> [--employees N] [--seed S] [--key NAME]
// Writes a complete sample company into <Data folder>/<NAME> and prints the
// folder written.

#include "tools/sample/Sample.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

namespace {

const char* const kUsage = "usage: make-sample-company <Data folder> [--employees N] [--seed S] [--key NAME]\n";

// The demo company shows results over several reference dates.
sample::Options withHistory()
{
    sample::Options options;
    options.withHistory = true;
    return options;
}

struct Arguments {
    QString dataFolder;
    QString key = "サンプル商事";
    sample::Options options = withHistory();
};

bool readNumber(const QString& text, long long lo, long long hi, long long& out)
{
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok && out >= lo && out <= hi;
}

// Fills `out` from the command line; false on anything it does not take.
bool parseArguments(const QStringList& args, Arguments& out)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        long long number = 0;
        if (arg == "--employees" && hasValue && readNumber(args[i + 1], 0, 999999, number)) {
            out.options.employees = int(number);
            ++i;
        } else if (arg == "--seed" && hasValue && readNumber(args[i + 1], 0, 4294967295LL, number)) {
            out.options.seed = unsigned(number);
            ++i;
        } else if (arg == "--key" && hasValue && !args[i + 1].isEmpty()) {
            out.key = args[++i];
        } else if (!arg.startsWith("--") && out.dataFolder.isEmpty()) {
            out.dataFolder = arg;
        } else {
            return false;
        }
    }
    return !out.dataFolder.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    Arguments args;
    if (!parseArguments(app.arguments(), args)) {
        err << kUsage;
        return 2;
    }
    try {
        QTextStream(stdout) << sample::makeCompany(args.dataFolder, args.key, args.options) << "\n";
    } catch (const std::exception& e) {
        err << "make-sample-company: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
