// The layers of the program, read from the source tree: the table
// libraries.txt keeps the layer order and the seams between subsystems, every
// #include "…" of a library's folder names a library the table lets that
// folder use, and every library the table lists for a folder is included.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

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
            table.libraries.push_back({fields.at(0), fields.at(1), fields.at(2), fields.mid(3),
                                       static_cast<int>(table.libraries.size())});
        else
            ADD_FAILURE() << "libraries.txt: a row that is neither a library nor a seam: " << fields.join(u' ').toStdString();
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

struct Include {
    QString file;
    int line = 0;
    QString folder; // the folder of the included header
};

// The #include "…" lines of the folder's own files (not its sub-folders).
std::vector<Include> includesOf(const QString& folder)
{
    static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""));
    std::vector<Include> includes;
    const QDir dir(kSourceDir + u'/' + folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << (folder + u'/' + name).toStdString() << " cannot be read";
            continue;
        }
        QTextStream in(&file);
        for (int line = 1; !in.atEnd(); ++line) {
            const QRegularExpressionMatch match = includeLine.match(in.readLine());
            if (!match.hasMatch())
                continue;
            const QString header = match.captured(1);
            // A header named without a folder is one of the folder's own.
            const QString headerFolder = header.contains(u'/') ? header.section(u'/', 0, -2) : folder;
            includes.push_back({folder + u'/' + name, line, headerFolder});
        }
    }
    return includes;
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
    for (const Library& user : table.libraries) {
        EXPECT_TRUE(kLayers.contains(user.layer)) << user.name.toStdString() << ": unknown layer " << user.layer.toStdString();
        for (const QString& use : user.uses) {
            if (!isLibrary(use))
                continue;
            const Library* used = table.named(use);
            if (!used) {
                ADD_FAILURE() << user.name.toStdString() << " uses " << use.toStdString() << ", which is not in the table";
                continue;
            }
            const QString why = forbiddenUse(table, user, *used);
            EXPECT_TRUE(why.isEmpty()) << user.name.toStdString() << " uses " << use.toStdString() << ", "
                                       << why.toStdString();
        }
    }
    for (const auto& [subsystem, base] : table.seams) {
        const Library* user = table.named(subsystem);
        const Library* used = table.named(base);
        EXPECT_TRUE(user && used && user->layer == QStringLiteral("subsystem") && used->layer == user->layer)
            << "the seam " << subsystem.toStdString() << " on " << base.toStdString() << " is not between two subsystems";
    }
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
        {"fk_db", "fk_common", false},                     // a layer above
        {"fk_db", "fk_report", false},                     // its own layer, listed below it
        {"fk_common", "fk_company", false},                // a layer above
        {"fk_personnel_search", "fk_personnel_record", true}, // a seam
        {"fk_personnel_record", "fk_personnel_search", false},
        {"fk_eval_graphs", "fk_eval_workflow", true},      // a seam
        {"fk_eval_history", "fk_eval_adjustment", false},  // no seam
        {"fk_masters", "fk_company", false},               // no seam
        {"fk_app", "fk_company", true},
    };
    for (const Case& c : cases) {
        const Library* user = table.named(QString::fromLatin1(c.user));
        const Library* used = table.named(QString::fromLatin1(c.used));
        ASSERT_TRUE(user && used) << c.user << " / " << c.used;
        EXPECT_EQ(forbiddenUse(table, *user, *used).isEmpty(), c.allowed) << c.user << " -> " << c.used;
    }
}

TEST_F(Layers, EveryIncludeIsOfALibraryTheFolderUses)
{
    for (const Library& library : table.libraries) {
        for (const Include& include : includesOf(library.folder)) {
            if (include.folder == library.folder)
                continue;
            const Library* used = table.inFolder(include.folder);
            if (!used)
                ADD_FAILURE() << include.file.toStdString() << ":" << include.line << " includes a header of "
                              << include.folder.toStdString() << ", which is no library of the program";
            else
                EXPECT_TRUE(library.uses.contains(used->name))
                    << include.file.toStdString() << ":" << include.line << " includes a header of "
                    << used->name.toStdString() << ", which " << library.name.toStdString()
                    << " does not use in libraries.txt";
        }
    }
}

TEST_F(Layers, EveryLibraryTheTableListsIsIncluded)
{
    for (const Library& library : table.libraries) {
        QStringList included;
        for (const Include& include : includesOf(library.folder)) {
            if (const Library* used = table.inFolder(include.folder))
                included << used->name;
        }
        for (const QString& use : library.uses) {
            EXPECT_TRUE(!isLibrary(use) || included.contains(use))
                << library.name.toStdString() << " lists " << use.toStdString() << ", whose headers none of its files include";
        }
    }
}

} // namespace
