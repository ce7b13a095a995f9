// A written workbook read back: zips made here, part by part, stand in for
// what the library leaves on a disk that filled up as it wrote.

#include "platform/workbook/ReadBack.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Appends the low byte first, the byte order of a zip, and drops what lies above 16 bits: 0x4b50
// goes out as 50 4b.
void put16(QByteArray& bytes, quint32 value)
{
    bytes.append(char(value & 0xff)).append(char(value >> 8 & 0xff));
}

void put32(QByteArray& bytes, quint32 value)
{
    // Low half before high half, so that all four bytes run from lowest to highest: 0x04034b50
    // becomes 50 4b 03 04.
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

// A zip of the parts, stored uncompressed or deflated.
QByteArray zipOf(const QVector<QPair<QByteArray, QByteArray>>& parts, bool deflated)
{
    // The directory grows beside the parts but can only follow the last of them, so it has a
    // buffer of its own until then.
    QByteArray zip;
    QByteArray directory;
    for (const auto& [name, text] : parts) {
        QByteArray packed = text;
        if (deflated) {
            z_stream stream{};
            // Negative window bits give a bare deflate stream; a zip entry has no room for zlib's
            // own header and checksum.
            deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            // Room for the worst case lets a single deflate call with Z_FINISH take the whole
            // text; the buffer is then cut to what was produced.
            packed.resize(qsizetype(deflateBound(&stream, uLong(text.size()))));
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
            stream.avail_in = uInt(text.size());
            stream.next_out = reinterpret_cast<Bytef*>(packed.data());
            stream.avail_out = uInt(packed.size());
            deflate(&stream, Z_FINISH);
            packed.resize(qsizetype(stream.total_out));
            deflateEnd(&stream);
        }
        // Taken over the text before packing, as zip asks. A text shortened by a test case
        // therefore still matches its checksum and sizes, and only its content shows the loss.
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(text.constData()), uInt(text.size())));
        // Must be read before the part's header is appended: the directory entry points at the
        // header's first byte.
        const quint32 at = quint32(zip.size());
        // The run of fields that a part's own header and its directory entry share, from the
        // version needed to extract down to the length of the extra field. Writing both from one
        // place keeps them in agreement.
        const auto common = [&](QByteArray& out) {
            put16(out, 20);
            put16(out, 0);
            put16(out, deflated ? Z_DEFLATED : 0);
            put32(out, 0);
            put32(out, crc);
            put32(out, quint32(packed.size()));
            put32(out, quint32(text.size()));
            put16(out, quint32(name.size()));
            put16(out, 0);
        };
        put32(zip, 0x04034b50);
        common(zip);
        zip.append(name).append(packed);
        put32(directory, 0x02014b50);
        put16(directory, 20);
        common(directory);
        // Comment length, disk number and internal attributes, then the external attributes in
        // four bytes; the offset must come last before the name.
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, 0);
        put32(directory, 0);
        put32(directory, at);
        directory.append(name);
    }
    const quint32 directoryAt = quint32(zip.size());
    zip.append(directory);
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    // The count goes in twice: entries on this disk and entries in all.
    put16(zip, quint32(parts.size()));
    put16(zip, quint32(parts.size()));
    put32(zip, quint32(directory.size()));
    put32(zip, directoryAt);
    put16(zip, 0);
    return zip;
}

// Row numbers start at 1, one text cell to a row; 0 rows gives a well-formed sheet with an empty
// sheetData.
QByteArray sheetOf(int rows)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet "
                     "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int row = 1; row <= rows; ++row)
        xml += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) +
               "\" t=\"inlineStr\"><is><t>山田　太郎</t></is></c></row>";
    return xml + "</sheetData></worksheet>\n";
}

const QByteArray kTypes = "<?xml version=\"1.0\"?>\n<Types xmlns=\"x\"><Default Extension=\"xml\"/></Types>";

} // namespace

TEST(ReadBackTest, OnlyAWorkbookWithEveryPartAndRowReadsBackWhole)
{
    const QByteArray big = sheetOf(20000); // many pieces of inflated text
    // `rows` holds the count expected of each sheet in turn. In "a sheet cut short", 30 bytes go:
    // 25 of closing tags and newline, 5 of the last "</row>". Two closed rows remain, matching the
    // expected 2, so the count alone does not tell.
    const struct {
        const char* what;
        QVector<QPair<QByteArray, QByteArray>> parts;
        QVector<qint64> rows;
        bool whole;
    } cases[] = {
        {"whole", {{"[Content_Types].xml", kTypes}, {"xl/worksheets/sheet1.xml", sheetOf(3)}}, {3}, true},
        {"whole, rows across many pieces",
         {{"xl/worksheets/sheet1.xml", big}, {"xl/worksheets/sheet2.xml", sheetOf(0)}},
         {20000, 0},
         true},
        {"a row missing", {{"xl/worksheets/sheet1.xml", sheetOf(3)}}, {4}, false},
        {"rows missing from a long sheet", {{"xl/worksheets/sheet1.xml", big}}, {20001}, false},
        {"a sheet cut short", {{"xl/worksheets/sheet1.xml", sheetOf(3).chopped(30)}}, {2}, false},
        {"a block missing from a sheet",
         {{"xl/worksheets/sheet1.xml", big.left(40000) + big.mid(44096)}},
         {20000},
         false},
        {"another part cut short",
         {{"[Content_Types].xml", kTypes.chopped(3)}, {"xl/worksheets/sheet1.xml", sheetOf(3)}},
         {3},
         false},
        {"a sheet missing", {{"xl/worksheets/sheet1.xml", sheetOf(3)}}, {3, 0}, false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        for (const bool deflated : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (deflated ? ", deflated" : ", stored"));
            const QString file = dir.filePath(QStringLiteral("一覧.xlsx"));
            QFile zip(file);
            ASSERT_TRUE(zip.open(QIODevice::WriteOnly | QIODevice::Truncate));
            zip.write(zipOf(c.parts, deflated));
            // Closing flushes QFile's buffer, so the check sees the whole zip on the disk.
            zip.close();
            EXPECT_EQ(workbook::readsBackWhole(file, c.rows), c.whole);
        }
    }
}

TEST(ReadBackTest, AZipCutShortOrDamagedDoesNotReadBackWhole)
{
    const QByteArray zip = zipOf({{"[Content_Types].xml", kTypes}, {"xl/worksheets/sheet1.xml", sheetOf(300)}}, true);
    QByteArray damaged = zip;
    // Byte 200 lies in the sheet's deflated data: the first part takes 49 bytes of header and name
    // and fewer than 90 of data, the second's header and name 54. XOR with a nonzero value is sure
    // to change it.
    damaged[200] = char(damaged[200] ^ 0x55);
    // Cutting 40 bytes takes the 22-byte end record and the last 18 bytes of the directory, while
    // the parts themselves stay complete.
    const struct {
        const char* what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"as written", zip, true},
        {"cut short", zip.chopped(40), false},
        {"a byte changed inside a part", damaged, false},
        {"empty", QByteArray(), false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = dir.filePath(QStringLiteral("一覧.xlsx"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        EXPECT_EQ(workbook::readsBackWhole(file, {300}), c.whole);
    }
}
