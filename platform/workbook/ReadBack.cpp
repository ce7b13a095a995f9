#include "platform/workbook/ReadBack.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <algorithm>
#include <cctype>
#include <zlib.h>

namespace workbook {

namespace {

constexpr qint64 kPiece = 64 * 1024;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;
constexpr qsizetype kEndRecordSize = 22;
constexpr qsizetype kLongestComment = 0xffff;
// How much of an XML part's beginning and end is kept to find its root
// element and its end tag.
constexpr qsizetype kHead = 1024;
constexpr qsizetype kTail = 256;

quint32 le16(const QByteArray& bytes, qsizetype at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return quint32(b[0]) | quint32(b[1]) << 8;
}

quint32 le32(const QByteArray& bytes, qsizetype at)
{
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

QByteArray readAt(QFile& file, qint64 at, qint64 length)
{
    if (at < 0 || length < 0 || !file.seek(at))
        return {};
    return file.read(length);
}

struct Part {
    QByteArray name;
    quint32 method = 0;
    quint32 crc = 0;
    quint32 packedSize = 0;
    quint32 size = 0;
    quint32 headerAt = 0;
};

// The parts the zip's central directory lists; false when the directory
// cannot be found or read whole.
bool directoryOf(QFile& file, QVector<Part>& parts)
{
    const qint64 size = file.size();
    const qint64 tailAt = std::max<qint64>(0, size - kEndRecordSize - kLongestComment);
    const QByteArray tail = readAt(file, tailAt, size - tailAt);
    qsizetype end = tail.size() - kEndRecordSize;
    while (end >= 0 && le32(tail, end) != kEndOfDirectory)
        --end;
    if (end < 0)
        return false;
    const quint32 count = le16(tail, end + 10);
    const quint32 directorySize = le32(tail, end + 12);
    const quint32 directoryAt = le32(tail, end + 16);
    if (qint64(directoryAt) + directorySize > tailAt + end)
        return false;
    const QByteArray directory = readAt(file, directoryAt, directorySize);
    if (directory.size() != qsizetype(directorySize))
        return false;
    qsizetype at = 0;
    for (quint32 i = 0; i < count; ++i) {
        if (at + 46 > directory.size() || le32(directory, at) != kDirectoryEntry)
            return false;
        Part part;
        part.method = le16(directory, at + 10);
        part.crc = le32(directory, at + 16);
        part.packedSize = le32(directory, at + 20);
        part.size = le32(directory, at + 24);
        part.headerAt = le32(directory, at + 42);
        const qsizetype nameLength = le16(directory, at + 28);
        part.name = directory.mid(at + 46, nameLength);
        at += 46 + nameLength + le16(directory, at + 30) + le16(directory, at + 32);
        // Sizes of 4 GB and more would be in a zip64 field, which the
        // library writes only when asked to.
        if (at > directory.size() || part.packedSize == 0xffffffff || part.size == 0xffffffff ||
            part.headerAt >= directoryAt)
            return false;
        parts.append(part);
    }
    return at == directory.size();
}

// Counts the occurrences of a pattern in a text that comes in pieces, those
// across the edge of two pieces too.
class Counter {
public:
    explicit Counter(QByteArrayView pattern) : m_pattern(pattern) {}

    void add(QByteArrayView piece)
    {
        // Only the last pattern length - 1 bytes are carried over, so that a
        // match counted before cannot lie within them again.
        m_window.append(piece.data(), piece.size());
        for (qsizetype at = m_window.indexOf(m_pattern); at >= 0; at = m_window.indexOf(m_pattern, at + 1))
            ++m_count;
        m_window = m_window.right(m_pattern.size() - 1);
    }
    qint64 count() const { return m_count; }

private:
    QByteArrayView m_pattern;
    QByteArray m_window;
    qint64 m_count = 0;
};

// The name of an XML text's root element, from the text's beginning: the
// first element after the declaration and any processing instructions.
QByteArray rootName(const QByteArray& head)
{
    qsizetype at = 0;
    while ((at = head.indexOf('<', at)) >= 0 && at + 1 < head.size() && (head[at + 1] == '?' || head[at + 1] == '!'))
        ++at;
    if (at < 0)
        return {};
    qsizetype end = at + 1;
    while (end < head.size() && !std::isspace(static_cast<unsigned char>(head[end])) && head[end] != '>' &&
           head[end] != '/')
        ++end;
    return end < head.size() ? head.mid(at + 1, end - at - 1) : QByteArray();
}

bool endsWithEndTag(const QByteArray& head, QByteArray tail)
{
    const QByteArray root = rootName(head);
    if (root.isEmpty())
        return false;
    return tail.trimmed().endsWith("</" + root + '>');
}

// Inflates one part in pieces; false unless it inflates whole to the size
// and checksum the directory records and, for XML, ends as it began. Rows of
// a sheet are counted into `rows`.
bool partWhole(QFile& file, const Part& part, qint64* rows)
{
    const QByteArray header = readAt(file, part.headerAt, 30);
    if (header.size() != 30 || le32(header, 0) != kLocalHeader)
        return false;
    qint64 at = qint64(part.headerAt) + 30 + le16(header, 26) + le16(header, 28);
    const qint64 packedEnd = at + part.packedSize;
    if (packedEnd > file.size() || (part.method != Z_DEFLATED && part.method != 0))
        return false;
    const bool xml = part.name.endsWith(".xml") || part.name.endsWith(".rels");
    Counter rowCounter("<row ");
    QByteArray head;
    QByteArray tail;
    uLong crc = crc32(0, nullptr, 0);
    qint64 size = 0;
    const auto take = [&](const char* bytes, qsizetype length) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), uInt(length));
        size += length;
        if (!xml)
            return;
        if (head.size() < kHead)
            head.append(bytes, std::min<qsizetype>(length, kHead - head.size()));
        tail = length >= kTail ? QByteArray(bytes + length - kTail, kTail)
                               : (tail + QByteArray::fromRawData(bytes, length)).right(kTail);
        if (rows)
            rowCounter.add(QByteArrayView(bytes, length));
    };

    z_stream stream{};
    if (part.method == Z_DEFLATED && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    QByteArray out(kPiece, Qt::Uninitialized);
    int state = Z_OK;
    while (at < packedEnd && state == Z_OK) {
        const QByteArray in = readAt(file, at, std::min(kPiece, packedEnd - at));
        if (in.isEmpty())
            break;
        at += in.size();
        if (part.method == 0) {
            take(in.constData(), in.size());
            continue;
        }
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        stream.avail_in = uInt(in.size());
        // Output may still wait in the stream once all input is taken.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            state = inflate(&stream, Z_NO_FLUSH);
            take(out.constData(), out.size() - stream.avail_out);
        } while (state == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0));
        // No progress without more input: the next piece brings it.
        if (state == Z_BUF_ERROR && stream.avail_in == 0)
            state = Z_OK;
    }
    bool whole = at == packedEnd;
    if (part.method == Z_DEFLATED) {
        whole = whole && state == Z_STREAM_END && stream.avail_in == 0;
        inflateEnd(&stream);
    }
    whole = whole && size == part.size && crc == part.crc && (!xml || endsWithEndTag(head, tail));
    if (rows)
        *rows = rowCounter.count();
    return whole;
}

// The sheet a part holds, from 0, or -1: "xl/worksheets/sheet3.xml" is 2.
int sheetOf(const QByteArray& name)
{
    static const QByteArray prefix = "xl/worksheets/sheet";
    if (!name.startsWith(prefix) || !name.endsWith(".xml"))
        return -1;
    bool number = false;
    const int index = name.mid(prefix.size(), name.size() - prefix.size() - 4).toInt(&number);
    return number && index > 0 ? index - 1 : -1;
}

} // namespace

bool readsBackWhole(const QString& file, const QVector<qint64>& rowsOfSheets)
{
    QFile zip(file);
    QVector<Part> parts;
    if (!zip.open(QIODevice::ReadOnly) || !directoryOf(zip, parts))
        return false;
    QVector<bool> sheetSeen(rowsOfSheets.size(), false);
    for (const Part& part : std::as_const(parts)) {
        const int sheet = sheetOf(part.name);
        const bool counted = sheet >= 0 && sheet < rowsOfSheets.size();
        qint64 rows = 0;
        if (!partWhole(zip, part, counted ? &rows : nullptr))
            return false;
        if (counted) {
            if (sheetSeen[sheet] || rows != rowsOfSheets[sheet])
                return false;
            sheetSeen[sheet] = true;
        }
    }
    return std::all_of(sheetSeen.cbegin(), sheetSeen.cend(), [](bool seen) { return seen; });
}

} // namespace workbook
