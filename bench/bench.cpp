// bench [--folder DIR] [--employees N] [--repeat N] [--only TEXT] [--page-cache KIB] [--case N] | --help
//
// Writes (or reuses) a sample company of N employees (10000) under DIR
// (/tmp/fukurou-bench), then times every registered case and prints a table:
// operation, ms, the first run's ms, baseline ms, ratio, the peak memory of
// the program's side, and whether both left the same result. The fastest of
// --repeat runs (3) counts; each case runs in a fresh process, so its first
// run starts with an empty page cache.
//
// Each case runs in a process of its own (the program starts itself again
// with --case), so that its peak memory is its own: getrusage's peak resident
// size is per process, and a case run after a larger one would only repeat
// that one's figure. The peak is read after the program's runs, before the
// baseline's, and covers the process from its start: Qt, the open company,
// the case's preparation and its runs.

#include "bench/Bench.h"

#include "platform/report/Layout.h"
#include "schema/Schema.h"
#include "tools/sample/Sample.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>

namespace bench {

std::vector<Case>& cases()
{
    static std::vector<Case> all;
    return all;
}

namespace {

QElapsedTimer& clock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

qint64 g_untimed = 0;

} // namespace

Untimed::Untimed() : m_start(clock().nsecsElapsed()) {}

Untimed::~Untimed()
{
    g_untimed += clock().nsecsElapsed() - m_start;
}

qint64 untimedNanoseconds()
{
    return g_untimed;
}

QString checksum(const db::Recordset& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < rows.fieldCount(); ++c) {
            const QVariant value = rows.value(r, c);
            // NULL and "" differ; a number hashes as the text it shows.
            hash.addData((value.isNull() ? QStringLiteral("\\N") : value.toString()).toUtf8());
            hash.addData(QByteArrayView("\t"));
        }
        hash.addData(QByteArrayView("\n"));
    }
    return QStringLiteral("%1 rows, %2")
        .arg(rows.recordCount())
        .arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

QString tableChecksum(db::CompanyConnection& conn, const QString& table, bool inOrder, const QString& where,
                      const db::Params& params)
{
    const schema::TableDef* def = schema::findTable(table.toStdString());
    if (!def)
        throw db::DbError(QStringLiteral("no table ") + table);
    QStringList columns;
    QString counter;
    for (const schema::ColumnDef& column : def->columns) {
        const QString name = QStringLiteral("\"%1\"").arg(QString::fromStdString(column.name));
        if (column.type == schema::ColType::Counter)
            counter = name;
        else
            columns << name;
    }
    const QString order = inOrder && !counter.isEmpty() ? counter : columns.join(QStringLiteral(", "));
    return checksum(conn,
                    QStringLiteral("SELECT %1 FROM \"%2\" %3 ORDER BY %4")
                        .arg(columns.join(QStringLiteral(", ")), table, where, order),
                    params);
}

QString checksum(db::CompanyConnection& conn, const QString& sql, const db::Params& params)
{
    return checksum(conn.query(sql, params));
}

} // namespace bench

namespace {

const char kUsage[] =
    "usage: bench [--folder DIR] [--employees N] [--repeat N] [--only TEXT] [--page-cache KIB] [--case N]\n"
    "\n"
    "Times each operation on a sample company of N employees (default 10000)\n"
    "beside a plain-SQL baseline of the same result.\n"
    "  --folder DIR     where the company is written or reused (default %s)\n"
    "  --employees N    its number of employees\n"
    "  --repeat N       runs of each operation; the fastest counts (default 3)\n"
    "  --only TEXT      only the operations whose name contains TEXT\n"
    "  --page-cache KIB each file's page cache in KiB instead of the program's\n"
    "                   (to compare sizes)\n"
    "  --case N         only the Nth operation, in this process (how the table\n"
    "                   runs each operation in a process of its own)\n";

struct Options {
    QString folder = QDir::temp().filePath(QStringLiteral("fukurou-bench"));
    int employees = 10000;
    int repeat = 3;
    QString only;
    int pageCacheKiB = 0; // --page-cache: 0 keeps the program's own size
    int onlyCase = -1;    // --case: the one case this process runs (by its place), as started by the table's process
    bool help = false;
    QString error; // what was wrong with the arguments
};

Options parse(const QStringList& args)
{
    Options options;
    for (int i = 1; i < args.size(); i += 2) {
        const QString& flag = args[i];
        if (flag == QStringLiteral("--help") || flag == QStringLiteral("-h")) {
            options.help = true;
            return options;
        }
        if (i + 1 >= args.size()) {
            options.error = flag + QStringLiteral(" needs a value");
            return options;
        }
        const QString& value = args[i + 1];
        bool number = true;
        if (flag == QStringLiteral("--folder"))
            options.folder = value;
        else if (flag == QStringLiteral("--employees"))
            options.employees = value.toInt(&number);
        else if (flag == QStringLiteral("--repeat"))
            options.repeat = value.toInt(&number);
        else if (flag == QStringLiteral("--only"))
            options.only = value;
        else if (flag == QStringLiteral("--page-cache"))
            options.pageCacheKiB = value.toInt(&number);
        else if (flag == QStringLiteral("--case"))
            options.onlyCase = value.toInt(&number);
        else
            options.error = QStringLiteral("unknown option ") + flag;
        if (!number || options.employees < 1 || options.repeat < 1 || options.pageCacheKiB < 0)
            options.error = flag + QStringLiteral(" needs a whole number of at least 1");
        if (!options.error.isEmpty())
            return options;
    }
    return options;
}

// The company of that size under the folder, written when it is not there.
QString companyFolder(const Options& options)
{
    const QString key = QStringLiteral("bench%1").arg(options.employees);
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(QDir(options.folder).filePath(key));
    if (QFileInfo::exists(files.evaluation()))
        return files.folderPath;
    std::printf("writing a company of %d employees under %s ...\n", options.employees, qPrintable(options.folder));
    std::fflush(stdout);
    QDir().mkpath(options.folder);
    sample::Options sampleOptions;
    sampleOptions.employees = options.employees;
    sampleOptions.withWage = false;
    sampleOptions.withBonus = false;
    sampleOptions.withHistory = true;
    QElapsedTimer timer;
    timer.start();
    const QString folder = sample::makeCompany(options.folder, key, sampleOptions);
    std::printf("written in %.1f s\n", timer.elapsed() / 1000.0);
    return folder;
}

// Fixed allocator thresholds: by default the heap learns from the first large
// blocks freed and keeps memory from then on, so whichever side runs first
// (the program) would pay page faults the other one does not.
void steadyAllocator()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

struct Timing {
    double first = -1; // the first run: the page cache still empty
    double best = -1;  // the fastest run
};

Timing timed(int repeat, db::CompanyConnection& conn, const std::function<void(db::CompanyConnection&)>& prepare,
             const std::function<void(db::CompanyConnection&)>& work)
{
    Timing timing;
    for (int i = 0; i < repeat; ++i) {
        if (prepare)
            prepare(conn);
        QElapsedTimer timer;
        const qint64 untimedBefore = bench::untimedNanoseconds();
        timer.start();
        work(conn);
        const double ms = (timer.nsecsElapsed() - (bench::untimedNanoseconds() - untimedBefore)) / 1e6;
        if (i == 0)
            timing.first = ms;
        timing.best = timing.best < 0 ? ms : std::min(timing.best, ms);
    }
    return timing;
}

// Gives every file of the connection, and its work tables, a page cache of
// that size.
void setPageCache(db::CompanyConnection& conn, int kib)
{
    const db::Recordset schemas = conn.query(QStringLiteral("PRAGMA database_list"));
    for (int r = 0; r < schemas.recordCount(); ++r)
        conn.execute(QStringLiteral("PRAGMA \"%1\".cache_size=-%2").arg(schemas.value(r, 1).toString()).arg(kib));
    conn.execute(QStringLiteral("PRAGMA temp.cache_size=-%1").arg(kib));
}

// The peak resident size of this process so far, in MiB.
double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // KiB on Linux
}

// Runs one case on the company and prints its row; false when it failed.
bool runCase(const bench::Case& c, const Options& options)
{
    db::CompanyConnection conn;
    try {
        conn.open(db::CompanyFileSet::inFolder(companyFolder(options)));
        if (options.pageCacheKiB > 0)
            setPageCache(conn, options.pageCacheKiB);
        const Timing program = timed(options.repeat, conn, c.prepare, c.run);
        const double peak = peakMiB();
        const QString result = c.result ? c.result(conn) : QString();
        const double baseline = timed(options.repeat, conn, c.prepare, c.baseline).best;
        const QString baselineResult = c.result ? c.result(conn) : QString();
        const bool same = result == baselineResult;
        std::printf("%-36s %10.1f %10.1f %12.1f %7.2f %8.0f  %s\n", qPrintable(c.name), program.best, program.first,
                    baseline, baseline > 0 ? program.best / baseline : 0.0, peak, same ? "yes" : "NO");
        if (!same)
            std::printf("    program: %s\n    baseline: %s\n", qPrintable(result), qPrintable(baselineResult));
        return true;
    } catch (const db::DbError& error) {
        std::printf("%-36s failed: %s\n", qPrintable(c.name), qPrintable(error.description()));
    } catch (const report::ReportError& error) {
        std::printf("%-36s failed: %s\n", qPrintable(c.name), qPrintable(error.description()));
    }
    return false;
}

// Runs each chosen case in a process of its own, which prints its row.
int runTable(const Options& options, const QStringList& args)
{
    companyFolder(options); // written once, before the cases share it
    std::printf("%-36s %10s %10s %12s %7s %8s  %s\n", "operation", "ms", "first ms", "baseline ms", "ratio", "peak MB",
                "same result");
    int failures = 0;
    for (std::size_t i = 0; i < bench::cases().size(); ++i) {
        if (!options.only.isEmpty() && !bench::cases()[i].name.contains(options.only))
            continue;
        QStringList caseArgs = args.mid(1);
        caseArgs << QStringLiteral("--case") << QString::number(i);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), caseArgs);
        child.waitForFinished(-1);
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            ++failures;
        if (child.exitStatus() != QProcess::NormalExit)
            std::printf("%-36s crashed\n", qPrintable(bench::cases()[i].name));
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    steadyAllocator();
    // The report cases paint pages: Qt's widgets, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Options options = parse(app.arguments());
    if (options.help || !options.error.isEmpty()) {
        if (!options.error.isEmpty())
            std::fprintf(stderr, "bench: %s\n", qPrintable(options.error));
        std::fprintf(options.help ? stdout : stderr, kUsage, qPrintable(Options().folder));
        return options.help ? 0 : 2;
    }
    if (options.onlyCase < 0)
        return runTable(options, app.arguments());
    if (std::size_t(options.onlyCase) >= bench::cases().size()) {
        std::fprintf(stderr, "bench: no case %d\n", options.onlyCase);
        return 2;
    }
    return runCase(bench::cases()[std::size_t(options.onlyCase)], options) ? 0 : 1;
}
