/*
 * Checks how filenames::safeName turns free text into a single file name. Plain input and output
 * pairs come first. A table of harder names then goes through safeName and on to a real temporary
 * folder, where the file system shows whether the result is one visible file. Each case removes
 * its file again, so the closing look at the folder must find it empty.
 */
#include "platform/base/FileNames.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SafeFileName, ReplacesEachCharacterAFileNameCannotHold)
{
    // Nine unsafe characters give nine underscores: each is replaced on its own, so the name keeps
    // its length.
    EXPECT_EQ(filenames::safeName(QStringLiteral("a/b\\c:d*e?f\"g<h>i|j")), QStringLiteral("a_b_c_d_e_f_g_h_i_j"));
    EXPECT_EQ(filenames::safeName(QStringLiteral("評価者　山田・太郎 (2)")), QStringLiteral("評価者　山田・太郎 (2)"));
    EXPECT_EQ(filenames::safeName(QString()), QString());
}

// A name made of a list's title or an employee's name, as another program may
// have stored it, makes one visible file in the folder it is meant for, and a
// name that holds nothing unsafe stays as it is.
TEST(SafeFileName, AnyNameMakesOneVisibleFileInItsFolder)
{
    // One あ takes three bytes in UTF-8, so this name holds 900. The expected 200 / 3 = 66
    // characters fill 198 bytes, and a 67th would make 201.
    const QString kana300 = QString(300, QChar(0x3042));
    // Each emoji is two QString units and four UTF-8 bytes, so exactly 50 fit in 200 bytes. With
    // "a" in front, the 200-byte mark falls inside an emoji.
    const QString emoji120 = QString(QStringLiteral("😀")).repeated(120);
    const struct {
        QString name;
        QString expected; // "" where only the rules below are checked
    } cases[] = {
        {QStringLiteral(".."), QStringLiteral("_.")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_._.._etc_passwd")},
        {QStringLiteral(".hidden"), QStringLiteral("_hidden")},
        {QStringLiteral("-rf"), QStringLiteral("_rf")},
        {QStringLiteral("a\nb\rc\td"), QStringLiteral("a_b_c_d")},
        {QStringLiteral("a") + QChar(0x01) + QChar(0x7f) + u'b', QStringLiteral("a__b")},
        {QStringLiteral("'%_];--😀ｱｲｳ"), QStringLiteral("'%_];--😀ｱｲｳ")},
        {QStringLiteral("A.B-C"), QStringLiteral("A.B-C")},
        {kana300, QString(200 / 3, QChar(0x3042))},
        {emoji120, QString(QStringLiteral("😀")).repeated(50)},
        {QStringLiteral("a") + emoji120, {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString safe = filenames::safeName(c.name);
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(safe, c.expected);
        }
        EXPECT_LE(safe.toUtf8().size(), filenames::kMaxNameBytes);
        // Half a surrogate pair has no UTF-8 form and comes back as another character, so only
        // text cut between whole characters survives the round trip.
        EXPECT_EQ(QString::fromUtf8(safe.toUtf8()), safe) << "a surrogate cut in two";
        // The suffix comes after the cut, so the limit has to leave room for a number and an
        // extension.
        const QString path = QDir(dir.path()).filePath(safe + QStringLiteral(" (2).xlsx"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
        file.close();
        // A separator left in the name would put the file in a different folder from the temporary
        // one.
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_FALSE(QFileInfo(path).isHidden());
        EXPECT_FALSE(safe.startsWith(u'-'));
        QFile::remove(path);
    }
    // Hidden entries are listed too, so a stray dot file or subfolder would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
