#include "platform/base/Text.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <array>
#include <cerrno>
#include <iconv.h>

namespace text {

// ---------------------------------------------------------------------------
// CP932 lengths

namespace {

// One converter per thread, opened on first use; CP932 is stateless, so the
// converter can be reused for every text.
class Cp932Encoder {
public:
    Cp932Encoder() : m_cd(iconv_open("CP932", "UTF-8")) {}
    ~Cp932Encoder()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Cp932Encoder(const Cp932Encoder&) = delete;
    Cp932Encoder& operator=(const Cp932Encoder&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Encoded length in bytes, or -1 when a character has no CP932 code.
    int byteLength(const QByteArray& utf8)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(utf8.constData());
        size_t inLeft = size_t(utf8.size());
        std::array<char, 256> buffer;
        int total = 0;
        while (inLeft > 0) {
            char* out = buffer.data();
            size_t outLeft = buffer.size();
            const size_t rc = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            total += int(buffer.size() - outLeft);
            if (rc == size_t(-1) && errno != E2BIG)
                return -1;
        }
        return total;
    }

private:
    iconv_t m_cd;
};

} // namespace

int sjisByteLength(const QString& s)
{
    thread_local Cp932Encoder encoder;
    if (!encoder.valid())
        return -1;
    return encoder.byteLength(s.toUtf8());
}

bool isControlCharacter(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString lengthOverLimit(qsizetype length, qsizetype limit)
{
    return QStringLiteral("項目の長さ(%1)が制限(%2)を越えています。 ").arg(length).arg(limit);
}

qsizetype characterStart(const QString& text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return position;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(position);
    return characters.isAtBoundary() ? position : characters.toPreviousBoundary();
}

int countedSjisBytes(const QString& s)
{
    const int whole = sjisByteLength(s);
    if (whole >= 0)
        return whole;
    int total = 0;
    for (qsizetype i = 0; i < s.size();) {
        const qsizetype width = s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate() ? 2 : 1;
        const int bytes = sjisByteLength(s.mid(i, width));
        total += bytes >= 0 ? bytes : 2;
        i += width;
    }
    return total;
}

// ---------------------------------------------------------------------------
// Dates

QDate parseDate(const QString& s)
{
    // NFKC turns full-width digits, slashes, hyphens and dots into ASCII. An
    // input method left on types "/", "-" and "." as ・, ー and 。 (half-width
    // ones become these under NFKC too): they count as the separators typed.
    QString typed = s.normalized(QString::NormalizationForm_KC).trimmed();
    typed.replace(u'・', u'/').replace(u'ー', u'-').replace(u'。', u'.');
    static const QRegularExpression separated(
        QStringLiteral("^([0-9]{4})\\s*([/.-])\\s*([0-9]{1,2})\\s*\\2\\s*([0-9]{1,2})$"));
    static const QRegularExpression japanese(
        QStringLiteral("^([0-9]{4})\\s*年\\s*([0-9]{1,2})\\s*月\\s*([0-9]{1,2})\\s*日$"));

    if (const auto m = separated.match(typed); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (const auto m = japanese.match(typed); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QString slashDate(const QDate& d)
{
    if (!d.isValid())
        return {};
    return QStringLiteral("%1/%2/%3").arg(d.year(), 4, 10, QLatin1Char('0')).arg(d.month()).arg(d.day());
}

QString longDate(const QDate& d)
{
    if (!d.isValid())
        return {};
    return QStringLiteral("%1年%2月%3日").arg(d.year(), 4, 10, QLatin1Char('0')).arg(d.month()).arg(d.day());
}

// ---------------------------------------------------------------------------
// Kana

namespace {

constexpr char16_t kHalfVoiced = u'ﾞ';
constexpr char16_t kHalfSemiVoiced = u'ﾟ';
constexpr char16_t kVu = u'ヴ';
constexpr char16_t kHalfBlank = u' ';
constexpr char16_t kFullBlank = u'\u3000';

// The half-width katakana block and the full-width character of each, in
// the same order.
constexpr std::u16string_view kHalfKana = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr std::u16string_view kFullKana =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
static_assert(kHalfKana.size() == kFullKana.size());

// Katakana that take the voiced mark (the voiced form is the next code point)
// and those that take the semi-voiced mark (two code points on).
constexpr std::u16string_view kVoiceable = u"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u16string_view kSemiVoiceable = u"ハヒフヘホ";

bool isHiragana(char16_t c)
{
    return (c >= u'ぁ' && c <= u'ゖ') || c == u'ゝ' || c == u'ゞ';
}
bool isFullKatakana(char16_t c)
{
    return (c >= u'ァ' && c <= u'ヺ') || (c >= u'ー' && c <= u'ヾ');
}
bool isHalfKana(char16_t c)
{
    return c >= u'ｦ' && c <= u'ﾟ';
}

struct KanaTables {
    QHash<char16_t, char16_t> halfToFull;
    QHash<char16_t, QString> fullToHalf; // a voiced kana becomes two characters

    KanaTables()
    {
        for (size_t i = 0; i < kHalfKana.size(); ++i) {
            halfToFull.insert(kHalfKana[i], kFullKana[i]);
            fullToHalf.insert(kFullKana[i], QString(QChar(kHalfKana[i])));
        }
        for (char16_t base : kVoiceable)
            fullToHalf.insert(char16_t(base + 1), fullToHalf.value(base) + QChar(kHalfVoiced));
        for (char16_t base : kSemiVoiceable)
            fullToHalf.insert(char16_t(base + 2), fullToHalf.value(base) + QChar(kHalfSemiVoiced));
        fullToHalf.insert(kVu, fullToHalf.value(u'ウ') + QChar(kHalfVoiced));
        // Small kana without a half-width form take the plain one.
        fullToHalf.insert(u'ヵ', fullToHalf.value(u'カ'));
        fullToHalf.insert(u'ヶ', fullToHalf.value(u'ケ'));
        fullToHalf.insert(u'ヮ', fullToHalf.value(u'ワ'));
        // Combining voiced marks narrow like the spacing ones.
        fullToHalf.insert(u'\u3099', QString(QChar(kHalfVoiced)));
        fullToHalf.insert(u'\u309A', QString(QChar(kHalfSemiVoiced)));
        fullToHalf.insert(kFullBlank, QString(QChar(kHalfBlank)));
    }
};

const KanaTables& tables()
{
    static const KanaTables t;
    return t;
}

char16_t hiraganaToKatakana(char16_t c)
{
    return isHiragana(c) ? char16_t(c + 0x60) : c;
}

// ヴ, ヵ and ヶ stay katakana: their hiragana forms are not in CP932.
char16_t katakanaToHiragana(char16_t c)
{
    const bool convertible = (c >= u'ァ' && c <= u'ン') || c == u'ヽ' || c == u'ヾ';
    return convertible ? char16_t(c - 0x60) : c;
}

// The voiced or semi-voiced form of a full-width katakana, or 0.
char16_t joinMark(char16_t base, char16_t mark)
{
    if (mark == kHalfVoiced) {
        if (base == u'ウ')
            return kVu;
        if (kVoiceable.find(base) != std::u16string_view::npos)
            return char16_t(base + 1);
    } else if (mark == kHalfSemiVoiced && kSemiVoiceable.find(base) != std::u16string_view::npos) {
        return char16_t(base + 2);
    }
    return 0;
}

// Full-width katakana from half-width kana, hiragana and blanks; a half-width
// kana followed by its voiced mark becomes one character.
QString widenToKatakana(const QString& s)
{
    const auto& halfToFull = tables().halfToFull;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        if (c == kHalfBlank) {
            out += QChar(kFullBlank);
        } else if (halfToFull.contains(c)) {
            const char16_t full = halfToFull.value(c);
            const char16_t next = i + 1 < s.size() ? s.at(i + 1).unicode() : 0;
            if (const char16_t joined = joinMark(full, next)) {
                out += QChar(joined);
                ++i;
            } else {
                out += QChar(full);
            }
        } else {
            out += QChar(hiraganaToKatakana(c));
        }
    }
    return out;
}

} // namespace

QString toFullWidthKatakana(const QString& s)
{
    return widenToKatakana(s);
}

QString toHalfWidthKatakana(const QString& s)
{
    const auto& fullToHalf = tables().fullToHalf;
    QString out;
    out.reserve(s.size() * 2);
    for (QChar ch : s) {
        const char16_t c = hiraganaToKatakana(ch.unicode());
        const auto it = fullToHalf.constFind(c);
        if (it != fullToHalf.constEnd())
            out += *it;
        else
            out += QChar(c);
    }
    return out;
}

QString toHiragana(const QString& s)
{
    QString out = widenToKatakana(s);
    for (QChar& ch : out)
        ch = QChar(katakanaToHiragana(ch.unicode()));
    return out;
}

bool isAllKana(const QString& s)
{
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        const bool kana = isHiragana(c) || isFullKatakana(c) || isHalfKana(c) || c == u'・' || c == u'･' ||
                          c == u'゛' || c == u'゜' || c == kHalfBlank || c == kFullBlank;
        if (!kana)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Widths of ASCII

namespace {

constexpr char16_t kFullWidthFirst = 0xFF01; // ！
constexpr char16_t kFullWidthLast = 0xFF5E;  // ～
constexpr char16_t kFullWidthOffset = 0xFEE0;

} // namespace

QString toHalfWidthAscii(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        if (c.unicode() >= kFullWidthFirst && c.unicode() <= kFullWidthLast)
            c = QChar(char16_t(c.unicode() - kFullWidthOffset));
        else if (c.unicode() == kFullBlank)
            c = QChar(kHalfBlank);
    }
    return out;
}

QString toFullWidthAscii(const QString& s)
{
    QString out = s;
    for (QChar& c : out) {
        if (c.unicode() > kHalfBlank && c.unicode() <= kFullWidthLast - kFullWidthOffset)
            c = QChar(char16_t(c.unicode() + kFullWidthOffset));
        else if (c.unicode() == kHalfBlank)
            c = QChar(kFullBlank);
    }
    return out;
}

// Through the half-width form, which holds least: its narrowing drops what it
// cannot hold (small ヵ, the hiragana) and splits every voiced mark, which the
// widening then joins again.
QString readingKey(const QString& s)
{
    return toHalfWidthAscii(toFullWidthKatakana(toHalfWidthKatakana(s)));
}

bool numericallyBefore(const QString& a, const QString& b)
{
    const qlonglong x = a.toLongLong();
    const qlonglong y = b.toLongLong();
    return x != y ? x < y : a < b;
}

} // namespace text
