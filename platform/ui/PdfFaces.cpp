#include "platform/ui/PdfFaces.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace ui {

namespace {

// The tables a face may hold that a copy keeps. A digital signature would
// no longer match, and tables unknown here are left out.
constexpr const char* kTableTags[] = {"BASE", "CFF ", "CFF2", "COLR", "CPAL", "EBDT", "EBLC", "EBSC", "GDEF",
                                      "GPOS", "GSUB", "HVAR", "JSTF", "LTSH", "MATH", "MVAR", "OS/2", "STAT",
                                      "SVG ", "VDMX", "VORG", "VVAR", "avar", "cmap", "cvar", "cvt ", "fpgm",
                                      "fvar", "gasp", "glyf", "gvar", "hdmx", "head", "hhea", "hmtx", "kern",
                                      "loca", "maxp", "meta", "name", "post", "prep", "vhea", "vmtx"};

constexpr quint16 kWindows = 3;
constexpr quint16 kUnicodeFull = 10; // Windows' encoding of the whole of Unicode
constexpr quint16 kUnicodePlatform = 0;
constexpr quint16 kVariationSequences = 5; // the Unicode platform's encoding of format 14
constexpr quint16 kEnglish = 0x409;

// Big-endian reading within a table; out of its bounds it reads nothing.
class Reader {
public:
    explicit Reader(const QByteArray& data) : m_data(data) {}

    bool has(qsizetype offset, qsizetype size) const
    {
        return offset >= 0 && size >= 0 && offset + size <= m_data.size();
    }
    std::optional<quint16> u16(qsizetype offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        return qFromBigEndian<quint16>(m_data.constData() + offset);
    }
    std::optional<quint32> u32(qsizetype offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        return qFromBigEndian<quint32>(m_data.constData() + offset);
    }
    QByteArray bytes(qsizetype offset, qsizetype size) const
    {
        return has(offset, size) ? m_data.mid(offset, size) : QByteArray();
    }

private:
    const QByteArray& m_data;
};

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

using CharacterMap = std::map<char32_t, quint32>; // character → glyph

// The character map of the whole of Unicode (format 12), and the variation
// sequences (format 14) as they stand, if the face has them.
struct FaceCharacters {
    CharacterMap glyphs;
    QByteArray variationSequences;
};

std::optional<FaceCharacters> readCharacters(const QByteArray& cmap)
{
    const Reader table(cmap);
    const std::optional<quint16> count = table.u16(2);
    if (!count)
        return std::nullopt;
    FaceCharacters found;
    bool full = false;
    for (int i = 0; i < *count; ++i) {
        const std::optional<quint32> offset = table.u32(8 + 8 * i); // after the platform and encoding
        if (!offset)
            return std::nullopt;
        const std::optional<quint16> format = table.u16(*offset);
        const std::optional<quint32> length = table.u32(*offset + 2);
        if (format == 14 && length && found.variationSequences.isEmpty())
            found.variationSequences = table.bytes(*offset, *length);
        if (format != 12 || full)
            continue;
        const std::optional<quint32> groups = table.u32(*offset + 12);
        if (!groups || !table.has(*offset + 16, qsizetype(*groups) * 12))
            return std::nullopt;
        for (quint32 g = 0; g < *groups; ++g) {
            const qsizetype at = *offset + 16 + qsizetype(g) * 12;
            const quint32 first = *table.u32(at);
            const quint32 last = *table.u32(at + 4);
            const quint32 glyph = *table.u32(at + 8);
            for (quint32 c = first; c <= last && c <= 0x10FFFF; ++c)
                found.glyphs[c] = glyph + (c - first);
        }
        full = true;
    }
    if (!full)
        return std::nullopt;
    return found;
}

// Of the characters of each glyph, one: the highest but for a compatibility
// ideograph, which stands for another ideograph (神 U+FA19 for 神 U+795E) and
// gives way to it. The copy keeps every ideograph of a language so, which
// fontconfig tells the font database the face supports.
CharacterMap oneOfEachGlyph(const CharacterMap& glyphs)
{
    const auto standsForAnother = [](char32_t c) { return QChar::decompositionTag(c) == QChar::Canonical; };
    QHash<quint32, char32_t> kept;
    for (const auto& [character, glyph] : glyphs) { // upwards
        const auto found = kept.constFind(glyph);
        if (found == kept.cend() || !standsForAnother(character) || standsForAnother(*found))
            kept[glyph] = character;
    }
    CharacterMap one;
    for (const auto& [character, glyph] : glyphs) {
        if (glyph != 0 && kept.value(glyph) == character)
            one.emplace(character, glyph);
    }
    return one;
}

// A character map of the whole of Unicode (Windows' format 12, which
// FreeType, fontconfig and so Qt read before any other), with the variation
// sequences kept.
QByteArray writeCharacters(const CharacterMap& glyphs, const QByteArray& variationSequences)
{
    struct Group {
        quint32 first, last, glyph;
    };
    std::vector<Group> groups;
    for (const auto& [character, glyph] : glyphs) {
        if (!groups.empty() && groups.back().last + 1 == character &&
            groups.back().glyph + (groups.back().last - groups.back().first) + 1 == glyph)
            ++groups.back().last;
        else
            groups.push_back({character, character, glyph});
    }
    const bool withSequences = !variationSequences.isEmpty();
    const quint32 headerSize = 4 + 8 * (withSequences ? 2 : 1);
    QByteArray out;
    put16(out, 0);
    put16(out, withSequences ? 2 : 1);
    if (withSequences) { // the records in the order of their platform
        put16(out, kUnicodePlatform);
        put16(out, kVariationSequences);
        put32(out, headerSize);
    }
    put16(out, kWindows);
    put16(out, kUnicodeFull);
    put32(out, headerSize + quint32(variationSequences.size()));
    out += variationSequences;
    put16(out, 12);
    put16(out, 0);
    put32(out, 16 + 12 * quint32(groups.size()));
    put32(out, 0);
    put32(out, quint32(groups.size()));
    for (const Group& g : groups) {
        put32(out, g.first);
        put32(out, g.last);
        put32(out, g.glyph);
    }
    return out;
}

struct NameRecord {
    quint16 platform, encoding, language, id;
    QByteArray text;
    bool operator<(const NameRecord& other) const
    {
        return std::tie(platform, encoding, language, id) <
               std::tie(other.platform, other.encoding, other.language, other.id);
    }
};

// The face's names but those that name the family and the face, which name
// the copy in their place.
std::optional<QByteArray> renamed(const QByteArray& name, const QString& family, const QString& style)
{
    const Reader table(name);
    const std::optional<quint16> count = table.u16(2);
    const std::optional<quint16> storage = table.u16(4);
    if (!count || !storage)
        return std::nullopt;
    constexpr quint16 kNamingIds[] = {1, 2, 3, 4, 6, 16, 17, 18, 21, 22, 25};
    std::vector<NameRecord> records;
    for (int i = 0; i < *count; ++i) {
        const qsizetype at = 6 + 12 * i;
        if (!table.has(at, 12))
            return std::nullopt;
        NameRecord record{*table.u16(at), *table.u16(at + 2), *table.u16(at + 4), *table.u16(at + 6), {}};
        const bool naming = std::find(std::begin(kNamingIds), std::end(kNamingIds), record.id) != std::end(kNamingIds);
        if (naming || record.language >= 0x8000) // language tags are not kept
            continue;
        record.text = table.bytes(*storage + *table.u16(at + 10), *table.u16(at + 8));
        records.push_back(record);
    }
    const auto english = [&](quint16 id, const QString& text) {
        QByteArray utf16;
        for (const QChar c : text)
            put16(utf16, c.unicode());
        records.push_back({kWindows, 1, kEnglish, id, utf16});
    };
    QString postscript = family + u'-' + style;
    postscript.remove(u' ');
    english(1, family);
    english(2, style);
    english(3, postscript);
    english(4, family + u' ' + style);
    english(6, postscript);
    std::sort(records.begin(), records.end());

    QByteArray out;
    QByteArray strings;
    put16(out, 0);
    put16(out, quint16(records.size()));
    put16(out, quint16(6 + 12 * records.size()));
    for (const NameRecord& record : records) {
        put16(out, record.platform);
        put16(out, record.encoding);
        put16(out, record.language);
        put16(out, record.id);
        put16(out, quint16(record.text.size()));
        put16(out, quint16(strings.size()));
        strings += record.text;
    }
    return out + strings;
}

// The sum of the data's big-endian words, the last padded with zeros.
quint32 checksum(const QByteArray& data)
{
    quint32 sum = 0;
    qsizetype i = 0;
    for (; i + 4 <= data.size(); i += 4)
        sum += qFromBigEndian<quint32>(data.constData() + i);
    char last[4] = {};
    std::copy(data.constData() + i, data.constData() + data.size(), last);
    return sum + qFromBigEndian<quint32>(last);
}

// A font file of the tables, by tag (a map keeps them in the order the
// table directory lists them); the head table's checksum adjustment is set
// for the whole file.
QByteArray assemble(std::map<QByteArray, QByteArray> tables)
{
    constexpr qsizetype kAdjustmentAt = 8; // in the head table
    if (const auto head = tables.find("head"); head != tables.end() && head->second.size() >= kAdjustmentAt + 4)
        qToBigEndian<quint32>(0, head->second.data() + kAdjustmentAt);
    const quint16 count = quint16(tables.size());
    quint16 power = 1;
    quint16 log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    const auto padded = [](qsizetype size) { return quint32(size + (4 - size % 4) % 4); };
    quint32 size = 12 + 16 * count;
    for (const auto& entry : tables)
        size += padded(entry.second.size());
    QByteArray out;
    out.reserve(size);
    put32(out, tables.count("CFF ") || tables.count("CFF2") ? 0x4F54544F /* OTTO */ : 0x00010000);
    put16(out, count);
    put16(out, power * 16);
    put16(out, log2);
    put16(out, count * 16 - power * 16);
    quint32 offset = 12 + 16 * count;
    qsizetype headAt = -1;
    for (const auto& [tag, data] : tables) {
        out += tag;
        put32(out, checksum(data));
        put32(out, offset);
        put32(out, quint32(data.size()));
        if (tag == "head")
            headAt = offset;
        offset += padded(data.size());
    }
    for (const auto& entry : tables) {
        out += entry.second;
        out.append(padded(entry.second.size()) - entry.second.size(), '\0');
    }
    if (headAt >= 0 && headAt + kAdjustmentAt + 4 <= out.size())
        qToBigEndian<quint32>(0xB1B0AFBA - checksum(out), out.data() + headAt + kAdjustmentAt);
    return out;
}

QString styleOf(const QRawFont& face)
{
    const std::optional<quint16> weight = Reader(face.fontTable("OS/2")).u16(4);
    return weight && *weight >= 600 ? QStringLiteral("Bold") : QStringLiteral("Regular");
}

// The copy of one face, or nothing where it has no table this needs.
QByteArray copyOf(const QRawFont& face, const QString& family)
{
    std::map<QByteArray, QByteArray> tables;
    for (const char* tag : kTableTags) {
        const QByteArray data = face.fontTable(tag);
        if (!data.isEmpty())
            tables.emplace(QByteArray(tag), data);
    }
    if (!tables.count("cmap") || !tables.count("name") || !tables.count("head"))
        return {};
    const std::optional<FaceCharacters> characters = readCharacters(tables["cmap"]);
    const std::optional<QByteArray> name = renamed(tables["name"], family, styleOf(face));
    if (!characters || !name)
        return {};
    tables["cmap"] = writeCharacters(oneOfEachGlyph(characters->glyphs), characters->variationSequences);
    tables["name"] = *name;
    return assemble(tables);
}

QRawFont installedFace(const QString& family, bool bold)
{
    QFont font(family);
    font.setBold(bold);
    const QRawFont face = QRawFont::fromFont(font, QFontDatabase::Japanese);
    return face.isValid() && face.familyName() == family ? face : QRawFont();
}

// Registers the copies of the family's faces; the copy's family, or empty.
QString registerCopies(const QString& family)
{
    const QString copyFamily = family + QStringLiteral(" PDF");
    const QRawFont regular = installedFace(family, false);
    if (!regular.isValid())
        return {};
    std::vector<QRawFont> faces{regular};
    // A family without a bold face of its own is set bold from its regular
    // face, and so its copy too.
    const QRawFont bold = installedFace(family, true);
    if (bold.isValid() && styleOf(bold) == QStringLiteral("Bold") && styleOf(regular) != styleOf(bold))
        faces.push_back(bold);
    for (const QRawFont& face : faces) {
        const QByteArray copy = copyOf(face, copyFamily);
        if (copy.isEmpty())
            return {};
        const int id = QFontDatabase::addApplicationFontFromData(copy);
        if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(copyFamily))
            return {};
    }
    return copyFamily;
}

} // namespace

QString pdfCopyFamily(const QString& family)
{
    static QMutex mutex;
    static QHash<QString, QString> copies; // by family copied; empty where none could be made
    if (!qGuiApp)
        return {};
    QMutexLocker lock(&mutex);
    const auto found = copies.constFind(family);
    if (found != copies.cend())
        return *found;
    const QString copy = registerCopies(family);
    copies.insert(family, copy);
    return copy;
}

QStringList pdfFamilies(const QStringList& families)
{
    QStringList withCopy = families;
    if (const QString copy = families.isEmpty() ? QString() : pdfCopyFamily(families.first()); !copy.isEmpty())
        withCopy.prepend(copy);
    return withCopy;
}

} // namespace ui
