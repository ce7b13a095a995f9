// The layers of the program, read from the source tree: the table
// libraries.txt keeps the layer order and the seams between subsystems, every
// include of a library's folder that names a project header (in quotes or in
// angle brackets) or a package's header (Qt, SQLite, libxlsxwriter, zlib, CUPS) names a
// library or package the table lets that folder use, every library and
// package the table lists for a folder is included, and every seam is used.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

const QString kSourceDir = QStringLiteral(FK_SOURCE_DIR);

// Lowest first.
const QStringList kLayers = {QStringLiteral("platform"), QStringLiteral("shared"), QStringLiteral("subsystem"),
                             QStringLiteral("program")};

struct Library {
    QString name;
    QString folder;
    QString layer;
    QStringList uses; // libraries (fk_…) and packages (…::…)
    int row = 0;      // the position in the table, lowest first
};

struct Table {
    std::vector<Library> libraries;
    std::set<std::pair<QString, QString>> seams; // (subsystem, the subsystem it builds on)

    const Library* named(const QString& name) const
    {
        for (const Library& library : libraries) {
            if (library.name == name)
                return &library;
        }
        return nullptr;
    }
    const Library* inFolder(const QString& folder) const
    {
        for (const Library& library : libraries) {
            if (library.folder == folder)
                return &library;
        }
        return nullptr;
    }
};

Table readTable()
{
    Table table;
    QFile file(kSourceDir + QStringLiteral("/libraries.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "libraries.txt cannot be read";
        return table;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (fields.isEmpty() || fields.first().startsWith(u'#'))
            continue;
        if (fields.first() == QStringLiteral("seam") && fields.size() == 3)
            table.seams.insert({fields.at(1), fields.at(2)});
        else if (fields.size() >= 3)
            table.libraries.push_back(
                {fields.at(0), fields.at(1), fields.at(2), fields.mid(3), static_cast<int>(table.libraries.size())});
        else
            ADD_FAILURE() << "libraries.txt: a row that is neither a library nor a seam: "
                          << fields.join(u' ').toStdString();
    }
    return table;
}

bool isLibrary(const QString& use)
{
    return use.startsWith(QStringLiteral("fk_"));
}

// Why `user` may not use `used`, or an empty text when it may: lower layers
// always, its own layer only a library listed above it (so no cycle), and for
// a subsystem only over a seam.
QString forbiddenUse(const Table& table, const Library& user, const Library& used)
{
    const qsizetype userLayer = kLayers.indexOf(user.layer);
    const qsizetype usedLayer = kLayers.indexOf(used.layer);
    if (usedLayer < userLayer)
        return {};
    if (usedLayer > userLayer)
        return QStringLiteral("a layer above it");
    if (used.row > user.row)
        return QStringLiteral("a library of its layer listed below it");
    if (user.layer == QStringLiteral("subsystem") && !table.seams.count({user.name, used.name}))
        return QStringLiteral("another subsystem, with no seam between them");
    return {};
}

// ---- What an include names ---------------------------------------------------

// An include of a project header or of a package's header; the standard
// library's and the system's headers are no part of the table.
struct Include {
    QString file;
    int line = 0;
    QString folder;  // the folder of a project header
    QString package; // or the package of a package's header ("Qt6::Core")
    QString fault;   // or why the header is neither, though it looks like one
};

// The folders at the top of the source tree: an include in angle brackets
// whose path starts with one of them names a project header too.
const QStringList& projectFolders()
{
    static const QStringList folders = QDir(kSourceDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return folders;
}

// The Qt package ("Qt6::Widgets") whose module holds a header named without
// its module (<QWidget>), or an empty text when no module holds it.
QString qtPackageOf(const QString& header)
{
    static QHash<QString, QString> packages;
    const auto known = packages.constFind(header);
    if (known != packages.cend())
        return *known;
    const QDir headers(QLibraryInfo::path(QLibraryInfo::HeadersPath));
    QString package;
    for (const QString& module : headers.entryList({QStringLiteral("Qt*")}, QDir::Dirs)) {
        if (QFileInfo::exists(headers.filePath(module + u'/' + header)))
            package = QStringLiteral("Qt6::") + module.mid(2);
    }
    packages.insert(header, package);
    return package;
}

// What an include line of a file of `folder` names; nothing for a line that
// is no include, or that includes a header of the standard library or the
// system.
std::optional<Include> includeOf(const QString& line, const QString& folder)
{
    static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
    const QRegularExpressionMatch match = includeLine.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const bool quoted = match.captured(1) == QStringLiteral("\"");
    const QString header = match.captured(2);
    const QString first = header.section(u'/', 0, 0);
    Include include;
    if (quoted || (header.contains(u'/') && projectFolders().contains(first))) {
        // A header named without a folder is one of the folder's own.
        include.folder = header.contains(u'/') ? header.section(u'/', 0, -2) : folder;
    } else if (header == QStringLiteral("sqlite3.h")) {
        include.package = QStringLiteral("SQLite::SQLite3");
    } else if (first == QStringLiteral("xlsxwriter.h") || first == QStringLiteral("xlsxwriter")) {
        include.package = QStringLiteral("PkgConfig::XLSXWRITER");
    } else if (header == QStringLiteral("zlib.h")) {
        include.package = QStringLiteral("ZLIB::ZLIB");
    } else if (first == QStringLiteral("cups")) {
        include.package = QStringLiteral("Cups::Cups");
    } else if (header.startsWith(u'Q') && header.contains(u'/')) {
        include.package = QStringLiteral("Qt6::") + first.mid(2); // <QtCharts/QChart>
    } else if (header.startsWith(u'Q')) {
        include.package = qtPackageOf(header);
        if (include.package.isEmpty())
            include.fault = QStringLiteral("<%1> is a header of no Qt module").arg(header);
    } else {
        return std::nullopt;
    }
    return include;
}

// The includes of the folder's own files (not its sub-folders).
std::vector<Include> includesOf(const QString& folder)
{
    std::vector<Include> includes;
    const QDir dir(kSourceDir + u'/' + folder);
    for (const QString& name :
         dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << (folder + u'/' + name).toStdString() << " cannot be read";
            continue;
        }
        QTextStream in(&file);
        for (int line = 1; !in.atEnd(); ++line) {
            if (std::optional<Include> include = includeOf(in.readLine(), folder)) {
                include->file = folder + u'/' + name;
                include->line = line;
                includes.push_back(*include);
            }
        }
    }
    return includes;
}

// ---- The checks, each a list of what breaks its rule ----------------------------

// Every library's row uses lower layers and, across subsystems, only its seams.
QStringList useFaults(const Table& table)
{
    QStringList faults;
    for (const Library& user : table.libraries) {
        if (!kLayers.contains(user.layer))
            faults << user.name + QStringLiteral(": unknown layer ") + user.layer;
        for (const QString& use : user.uses) {
            if (!isLibrary(use))
                continue;
            const Library* used = table.named(use);
            if (!used) {
                faults << user.name + QStringLiteral(" uses ") + use + QStringLiteral(", which is not in the table");
                continue;
            }
            const QString why = forbiddenUse(table, user, *used);
            if (!why.isEmpty())
                faults << user.name + QStringLiteral(" uses ") + use + QStringLiteral(", ") + why;
        }
    }
    return faults;
}

// Each seam is between two subsystems, and the subsystem's row uses the one
// it builds on (which the include checks hold to what its files include).
QStringList seamFaults(const Table& table)
{
    QStringList faults;
    for (const auto& [subsystem, base] : table.seams) {
        const Library* user = table.named(subsystem);
        const Library* used = table.named(base);
        const QString seam = QStringLiteral("the seam ") + subsystem + QStringLiteral(" on ") + base;
        if (!user || !used || user->layer != QStringLiteral("subsystem") || used->layer != user->layer)
            faults << seam + QStringLiteral(" is not between two subsystems");
        else if (!user->uses.contains(base))
            faults << seam + QStringLiteral(" is used by no include");
    }
    return faults;
}

QString placeOf(const Include& include)
{
    return include.file + u':' + QString::number(include.line);
}

// Each include names a library or package the library's row uses.
QStringList includeFaults(const Table& table, const Library& library, const std::vector<Include>& includes)
{
    QStringList faults;
    for (const Include& include : includes) {
        if (!include.fault.isEmpty()) {
            faults << placeOf(include) + QStringLiteral(": ") + include.fault;
        } else if (!include.package.isEmpty()) {
            if (!library.uses.contains(include.package))
                faults << placeOf(include) + QStringLiteral(" includes a header of ") + include.package +
                              QStringLiteral(", which ") + library.name +
                              QStringLiteral(" does not use in libraries.txt");
        } else if (include.folder != library.folder) {
            const Library* used = table.inFolder(include.folder);
            if (!used)
                faults << placeOf(include) + QStringLiteral(" includes a header of ") + include.folder +
                              QStringLiteral(", which is no library of the program");
            else if (!library.uses.contains(used->name))
                faults << placeOf(include) + QStringLiteral(" includes a header of ") + used->name +
                              QStringLiteral(", which ") + library.name +
                              QStringLiteral(" does not use in libraries.txt");
        }
    }
    return faults;
}

// Each library and package the row lists is included by one of its files.
QStringList unusedFaults(const Table& table, const Library& library, const std::vector<Include>& includes)
{
    QStringList included;
    for (const Include& include : includes) {
        if (!include.package.isEmpty())
            included << include.package;
        else if (const Library* used = table.inFolder(include.folder))
            included << used->name;
    }
    QStringList faults;
    for (const QString& use : library.uses) {
        if (!included.contains(use))
            faults << library.name + QStringLiteral(" lists ") + use +
                          QStringLiteral(", whose headers none of its files include");
    }
    return faults;
}

std::string joined(const QStringList& faults)
{
    return faults.join(u'\n').toStdString();
}

class Layers : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = readTable();
        ASSERT_FALSE(table.libraries.empty());
    }
    Table table;
};

TEST_F(Layers, EveryLibraryUsesOnlyLowerLayersAndItsSeams)
{
    const QStringList faults = useFaults(table) + seamFaults(table);
    EXPECT_TRUE(faults.isEmpty()) << joined(faults);
}

// The rule itself, on libraries of the real table: what must be refused is.
TEST_F(Layers, TheRuleRefusesUpwardAndSidewaysUses)
{
    struct Case {
        const char* user;
        const char* used;
        bool allowed;
    };
    const Case cases[] = {
        {"fk_common", "fk_db", true},
        {"fk_db", "fk_common", false},                        // a layer above
        {"fk_db", "fk_report", false},                        // its own layer, listed below it
        {"fk_common", "fk_company", false},                   // a layer above
        {"fk_personnel_search", "fk_personnel_record", true}, // a seam
        {"fk_personnel_record", "fk_personnel_search", false},
        {"fk_eval_graphs", "fk_eval_workflow", true},     // a seam
        {"fk_eval_history", "fk_eval_adjustment", false}, // no seam
        {"fk_masters", "fk_company", false},              // no seam
        {"fk_app", "fk_company", true},
    };
    for (const Case& c : cases) {
        const Library* user = table.named(QString::fromLatin1(c.user));
        const Library* used = table.named(QString::fromLatin1(c.used));
        ASSERT_TRUE(user && used) << c.user << " / " << c.used;
        EXPECT_EQ(forbiddenUse(table, *user, *used).isEmpty(), c.allowed) << c.user << " -> " << c.used;
    }
}

TEST_F(Layers, EveryIncludeIsOfALibraryOrPackageTheFolderUses)
{
    for (const Library& library : table.libraries) {
        const QStringList faults = includeFaults(table, library, includesOf(library.folder));
        EXPECT_TRUE(faults.isEmpty()) << joined(faults);
    }
}

TEST_F(Layers, EveryLibraryAndPackageTheTableListsIsIncluded)
{
    for (const Library& library : table.libraries) {
        const QStringList faults = unusedFaults(table, library, includesOf(library.folder));
        EXPECT_TRUE(faults.isEmpty()) << joined(faults);
    }
}

// Each wrong include tried in a real folder, beside the real includes of that
// folder, is caught; the right ones pass.
TEST_F(Layers, AWrongIncludeAddedToAFolderIsCaught)
{
    struct Case {
        const char* what;
        const char* folder;
        const char* line;
        bool allowed;
    };
    const Case cases[] = {
        {"a layer above", "platform/db", "#include \"common/Context.h\"", false},
        {"a layer above, in angle brackets", "platform/db", "#include <common/Context.h>", false},
        {"sideways, in angle brackets", "masters", "#include <company/CompanyOpener.h>", false},
        {"the form kit from common/", "common", "#include \"formkit/Forms.h\"", false},
        {"a relative path", "masters", "#include \"../common/Context.h\"", false},
        {"a test helper", "reports", "#include <tests/support/Pdf.h>", false},
        {"a Qt module the row does not list", "platform/db", "#include <QWidget>", false},
        {"a Qt module by its folder", "reports", "#include <QtCharts/QChart>", false},
        {"SQLite where the row does not list it", "common", "#include <sqlite3.h>", false},
        {"libxlsxwriter where the row does not list it", "common", "#include <xlsxwriter.h>", false},
        {"zlib where the row does not list it", "common", "#include <zlib.h>", false},
        {"CUPS where the row does not list it", "platform/ui", "#include <cups/cups.h>", false},
        {"a header of no Qt module", "platform/base", "#include <QNoSuchClass>", false},
        {"a library the row uses, in angle brackets", "masters", "#include <common/Context.h>", true},
        {"the folder's own header", "masters", "#include \"MasterDef.h\"", true},
        {"a Qt module the row lists", "platform/ui", "#include <QWidget>", true},
        {"SQLite where the row lists it", "platform/db", "#include <sqlite3.h>", true},
        {"the standard library", "platform/db", "#include <vector>", true},
        {"the system", "platform/base", "#include <sys/stat.h>", true},
    };
    for (const Case& c : cases) {
        const Library* library = table.inFolder(QString::fromLatin1(c.folder));
        ASSERT_TRUE(library) << c.folder;
        std::vector<Include> includes = includesOf(library->folder);
        if (std::optional<Include> added = includeOf(QString::fromLatin1(c.line), library->folder)) {
            added->file = library->folder + QStringLiteral("/Added.cpp");
            includes.push_back(*added);
        }
        EXPECT_EQ(includeFaults(table, *library, includes).isEmpty(), c.allowed) << c.what << ": " << c.line;
    }
}

// Each use or seam added to the real table that no include needs is caught.
TEST_F(Layers, AUseOrSeamNoIncludeNeedsIsCaught)
{
    struct Case {
        const char* what;
        const char* library;
        const char* use;  // added to the library's row
        const char* seam; // or a seam of the library on this one
    };
    const Case cases[] = {
        {"a library", "fk_reports", "fk_workbook", nullptr},
        {"a package", "fk_reports", "Qt6::Charts", nullptr},
        {"SQLite", "fk_common", "SQLite::SQLite3", nullptr},
        {"a seam", "fk_eval_checklists", nullptr, "fk_eval_workflow"},
        {"a seam", "fk_eval_history", nullptr, "fk_eval_workflow"},
        {"a seam", "fk_masters", nullptr, "fk_company"},
    };
    for (const Case& c : cases) {
        Table changed = table;
        auto library = std::find_if(changed.libraries.begin(), changed.libraries.end(),
                                    [&](const Library& l) { return l.name == QString::fromLatin1(c.library); });
        ASSERT_NE(library, changed.libraries.end()) << c.library;
        if (c.use)
            library->uses << QString::fromLatin1(c.use);
        else
            changed.seams.insert({library->name, QString::fromLatin1(c.seam)});
        const QStringList faults = unusedFaults(changed, *library, includesOf(library->folder)) + seamFaults(changed);
        EXPECT_FALSE(faults.isEmpty()) << c.what << ": " << c.library << " " << (c.use ? c.use : c.seam);
    }
}

} // namespace
