#include "TextHelpers.h"

#include "StringTable.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iconv.h>
#include <initializer_list>
#include <memory>
#include <unordered_map>

namespace {
constexpr int IDS_PASS = 1111;
constexpr int IDS_MARGIN_HALF = 1141, IDS_MARGIN_ONE = 1142, IDS_MARGIN_N = 1143, IDS_MARGIN_N_HALF = 1144;
constexpr int IDS_BLACK_WINS = 1148, IDS_WHITE_WINS = 1149, IDS_DRAW_RESULT = 1150;
constexpr int IDS_SHORT_HALF = 1151, IDS_SHORT_ONE = 1152, IDS_SHORT_N = 1153, IDS_SHORT_N_HALF = 1154;
constexpr int IDS_RESIGN = 1155, IDS_TIME = 1156, IDS_FORFEIT = 1157;
constexpr int IDS_BLACK_PLUS = 1158, IDS_WHITE_PLUS = 1159, IDS_DRAW = 1160, IDS_NO_RESULT = 1161,
              IDS_UNKNOWN_RESULT = 1162;

char ColumnLetter(int x) { return static_cast<char>('A' + x + (x > 7 ? 1 : 0)); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Decodes one UTF-8 sequence at s[i]; answers the code point (or -1 when malformed) and the
// length consumed (at least 1).
int DecodeUtf8(std::string_view s, size_t i, size_t& len)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    len = 1;
    if (b0 < 0x80)
        return b0;
    int n;
    int cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 2;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 3;
        cp = b0 & 0x07;
    } else {
        return -1;
    }
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size())
            return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are malformed.
    if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    len = static_cast<size_t>(n) + 1;
    return cp;
}

void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string FormatMarginWith(float m, int zeroOrN, int half, int one, int nHalf)
{
    if (!(m > 0.0f))
        return FormatInt(zeroOrN, 0);
    if (m < 1.0f)
        return LoadString(half);
    if (m == 1.0f)
        return LoadString(one);
    const float whole = std::trunc(m);
    const int n = whole >= 2147483647.0f ? 2147483647 : static_cast<int>(whole);
    return FormatInt(m - whole == 0.0f ? zeroOrN : nHalf, n);
}
} // namespace

std::string MoveToText(int size, int x, int y)
{
    if (x < 0 || y < 0)
        return "pass";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%d", ColumnLetter(x), size - y);
    return buf;
}

void TextToMove(std::string_view text, int size, int& x, int& y)
{
    if (text == "pass" || text.size() < 2) {
        x = -1;
        y = -1;
        return;
    }
    char c = text[0];
    if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    x = c - 'a';
    if (c > 'i')
        --x;
    // The number as a C reader takes it (leading blanks, a sign, digits; 0 when there is none),
    // but bounded: more digits than a row can have stop counting instead of overflowing.
    size_t i = 1;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long n = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (n < 1000000000)
            n = n * 10 + (text[i] - '0');
        ++i;
    }
    if (negative)
        n = -n;
    y = static_cast<int>(static_cast<long long>(size) - n);
}

std::string MoveDisplayText(int size, int x, int y, int style)
{
    if (x < 0 || y < 0)
        return LoadString(IDS_PASS);
    char buf[32];
    if (style == 1)
        std::snprintf(buf, sizeof buf, "%d,%d", x + 1, y + 1);
    else
        std::snprintf(buf, sizeof buf, "%c%d", ColumnLetter(x), size - y);
    return buf;
}

std::u16string Utf8ToWide(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len;
        int cp = DecodeUtf8(text, i, len);
        i += len;
        if (cp < 0)
            cp = 0xFFFD;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string WideToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        size_t len;
        if (DecodeUtf8(text, i, len) < 0)
            return false;
        i += len;
    }
    return true;
}

namespace {

// The size of text made valid UTF-8 (a malformed byte becomes a replacement character of three),
// counted in one walk up to the first byte that takes it past limit; valid tells whether nothing
// is replaced.
size_t SanitizedSizeWithin(std::string_view text, size_t limit, bool& valid)
{
    size_t size = 0;
    valid = true;
    for (size_t i = 0; i < text.size() && size <= limit;) {
        size_t len;
        if (DecodeUtf8(text, i, len) < 0) {
            valid = false;
            size += 3;
        } else {
            size += len;
        }
        i += len;
    }
    return size;
}

// SanitizeUtf8 within limit bytes; false, with out empty, when the answer takes more. A valid
// text is the answer as it is, taken from owner (whose text it is) when there is one, so that
// a long text is not held twice; any other is made at its size. passed, when given, is handed
// each part of the text once it has been taken, a few megabytes at a time.
bool SanitizeUtf8Within(std::string_view text, size_t limit, std::string& out, std::string* owner = nullptr,
                        CRecordTextRoom::PassedText passed = nullptr)
{
    bool valid;
    const size_t size = SanitizedSizeWithin(text, limit, valid);
    out.clear();
    if (size > limit)
        return false;
    if (valid && owner) {
        out = std::move(*owner);
        return true;
    }
    constexpr size_t kStep = 4 << 20;
    out.reserve(size);
    for (size_t i = 0, from = 0; i < text.size();) {
        if (valid) {
            const size_t next = std::min(text.size(), i + kStep);
            out.append(text.substr(i, next - i));
            i = next;
        } else {
            size_t len;
            const int cp = DecodeUtf8(text, i, len);
            i += len;
            AppendUtf8(out, cp < 0 ? 0xFFFDu : static_cast<unsigned>(cp));
        }
        if (passed && (i - from >= kStep || i == text.size())) {
            passed(text.substr(from, i - from));
            from = i;
        }
    }
    return true;
}

} // namespace

size_t SanitizedUtf8Size(std::string_view text)
{
    bool valid;
    return SanitizedSizeWithin(text, std::string::npos, valid);
}

std::string SanitizeUtf8(std::string_view text)
{
    std::string out;
    SanitizeUtf8Within(text, std::string::npos, out);
    return out;
}

namespace {

class Converter {
public:
    explicit Converter(const char* from) : m_cd(iconv_open("UTF-8", from)) {}
    ~Converter()
    {
        if (*this)
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    explicit operator bool() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    enum Result { kConverted, kInvalid, kTooLong };

    // The size of the text in UTF-8, without making it; kTooLong once it passes limit. A
    // sequence the charset does not have, or cut short, makes it kInvalid when strict, else
    // each such byte counts as a replacement character.
    Result Measure(std::string_view text, bool strict, size_t limit, size_t& size)
    {
        return Measure(std::string_view(), text, strict, limit, size);
    }
    // The same for front followed by text, as one stream, without making it.
    Result Measure(std::string_view front, std::string_view text, bool strict, size_t limit, size_t& size)
    {
        size = 0;
        return Run({front, text}, strict, [&](const char*, size_t n) {
            size += n;
            return size <= limit;
        });
    }

    // The text in UTF-8, as Measure decides; out empty unless converted. Made in one run; a long
    // text is measured first, so that one past limit is refused before it is made and the rest
    // made at its size, not copied as it grows.
    Result Convert(std::string_view text, std::string& out, bool strict, size_t limit = std::string::npos)
    {
        constexpr size_t kLong = 1 << 20;
        out.clear();
        if (text.size() >= kLong) {
            size_t size = 0;
            if (const Result measured = Measure(text, strict, limit, size); measured != kConverted)
                return measured;
            out.reserve(size);
        }
        const Result result = Run({text}, strict, [&](const char* bytes, size_t n) {
            if (n > limit - out.size())
                return false;
            out.append(bytes, n);
            return true;
        });
        if (result != kConverted)
            out.clear();
        else if (text.size() < kLong)
            out.shrink_to_fit();
        return result;
    }

private:
    // Converts the pieces in turn as one text, handing each piece of UTF-8 to take, which answers
    // whether to go on.
    template <class Take> Result Run(std::initializer_list<std::string_view> pieces, bool strict, Take take)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char buf[4096];
        for (const std::string_view piece : pieces) {
            // The converter only reads its input, whatever its signature says.
            char* inPtr = const_cast<char*>(piece.data());
            size_t inLeft = piece.size();
            while (inLeft > 0) {
                char* outPtr = buf;
                size_t outLeft = sizeof buf;
                const size_t r = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
                const int error = errno;
                if (!take(buf, static_cast<size_t>(outPtr - buf)))
                    return kTooLong;
                if (r != static_cast<size_t>(-1) || error == E2BIG)
                    continue;
                if (strict)
                    return kInvalid;
                if (!take("\xEF\xBF\xBD", 3))
                    return kTooLong;
                ++inPtr;
                --inLeft;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        // Once the input is done, a stateful charset writes what it still holds.
        for (;;) {
            char* outPtr = buf;
            size_t outLeft = sizeof buf;
            const size_t r = iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft);
            const int error = errno;
            if (!take(buf, static_cast<size_t>(outPtr - buf)))
                return kTooLong;
            if (r != static_cast<size_t>(-1))
                return kConverted;
            if (error != E2BIG)
                return kInvalid;
        }
    }

    iconv_t m_cd;
};

bool IsUtf8Name(const std::string& charset)
{
    static const char name[] = "UTF-8";
    if (charset.size() != 5)
        return false;
    for (size_t i = 0; i < 5; ++i)
        if (Upper(charset[i]) != name[i])
            return false;
    return true;
}

// The converter's name for a record's charset: Shift_JIS records come from Windows programs,
// which write its Windows form, where 0x5C is the backslash and not a yen sign (browsers read
// it so too).
std::string ConverterName(const std::string& charset)
{
    const size_t first = charset.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    std::string name = charset.substr(first, charset.find_last_not_of(" \t") - first + 1);
    // Only plain names: "//" suffixes would change how the converter treats what it cannot read.
    for (char& c : name) {
        c = Upper(c);
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':'))
            return std::string();
    }
    for (const char* sjis : {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "MS_KANJI", "CSSHIFTJIS", "X-SJIS"})
        if (name == sjis)
            return "CP932";
    return name;
}

// The converter a record's charset names, when its texts are to be read in it. Not: a name the
// system's converter does not know; a charset that does not read ASCII as ASCII (UTF-16, UTF-7,
// EBCDIC, ...), which no record whose syntax is read byte by byte can be in; and the family of
// the system code page (GB2312, GBK, CP936, ...), whose records have always been read in
// GB18030, their superset, and stay so.
std::unique_ptr<Converter> RecordConverter(const std::string& charset)
{
    const std::string name = ConverterName(charset);
    if (name.empty())
        return nullptr;
    auto converter = std::make_unique<Converter>(name.c_str());
    if (!*converter)
        return nullptr;
    static const char ascii[] = " ()[];:\\+-ABCXYZabcxyz0189";
    std::string out;
    if (converter->Convert(ascii, out, true) != Converter::kConverted || out != ascii)
        return nullptr;
    static const char chinese[] = "\xCE\xA7\xC6\xE5\xBA\xDA\xB0\xD7"; // 围棋黑白 in GB18030
    if (converter->Convert(chinese, out, true) == Converter::kConverted &&
        out == "\xE5\x9B\xB4\xE6\xA3\x8B\xE9\xBB\x91\xE7\x99\xBD")
        return nullptr;
    return converter;
}

bool IsSevenBit(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ESC, SO or SI: how the charsets of ISO 2022 switch between their character sets.
bool HoldsIso2022Switch(std::string_view text) { return text.find_first_of("\x1B\x0E\x0F") != std::string_view::npos; }

// Texts that are 7-bit and switch somewhere, as only the charsets of ISO 2022 write them.
template <class Texts, class View> bool SwitchLikeIso2022(const Texts& texts, View view)
{
    return std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return HoldsIso2022Switch(view(t)); }) &&
           std::all_of(texts.begin(), texts.end(), [&](const auto& t) { return IsSevenBit(view(t)); });
}

// The set an escape sequence of ISO 2022 designates (G0 to G3) by its intermediate bytes, the
// sets of 94 characters by "(" to "+", those of 96 by "," to "/", each after "$" for a set of
// several bytes; "$" alone designates G0 (the oldest form). -1 for any other escape.
int DesignatedSet(std::string_view intermediates)
{
    const bool multibyte = !intermediates.empty() && intermediates[0] == '$';
    if (multibyte)
        intermediates.remove_prefix(1);
    if (intermediates.empty())
        return multibyte ? 0 : -1;
    if (intermediates.size() > 1)
        return -1;
    switch (intermediates[0]) {
    case '(': case ',': return 0;
    case ')': case '-': return 1;
    case '*': case '.': return 2;
    case '+': case '/': return 3;
    default: return -1;
    }
}

// The designations in force as a stream of ISO 2022 goes from text to text, in file order.
class DesignationsInForce {
public:
    // The escape sequences in force where the next text starts: for each set, the last that
    // designated it.
    const std::string& Front() const { return m_front; }
    // Notes the designations text makes: the escape sequences that designate a set and that
    // designates(sequence) takes as such.
    template <class Designates> void Pass(std::string_view text, Designates&& designates)
    {
        bool changed = false;
        // ESC, intermediate bytes, a final byte.
        for (size_t i = text.find('\x1B'); i != std::string_view::npos; i = text.find('\x1B', i + 1)) {
            size_t end = i + 1;
            while (end < text.size() && text[end] >= 0x20 && text[end] <= 0x2F)
                ++end;
            if (end == text.size() || text[end] < 0x30 || text[end] > 0x7E)
                continue;
            const int set = DesignatedSet(text.substr(i + 1, end - i - 1));
            const std::string_view sequence = text.substr(i, end + 1 - i);
            if (set >= 0 && sequence != m_sets[set] && designates(sequence)) {
                m_sets[set] = sequence;
                changed = true;
            }
        }
        if (changed)
            m_front = m_sets[0] + m_sets[1] + m_sets[2] + m_sets[3];
    }

private:
    std::string m_sets[4];
    std::string m_front;
};

// Whether a charset reads an escape sequence that designates a set (at most four bytes) as a
// designation, to nothing: the charsets of ISO 2022 read one they do not have as characters, as
// do those where ESC is a character of its own.
class ReadsAsDesignation {
public:
    explicit ReadsAsDesignation(Converter& converter) : m_converter(converter) {}
    bool operator()(std::string_view sequence)
    {
        // A few sequences, each met again and again: their bytes (none of them NUL) as the key.
        uint32_t key = 0;
        for (size_t i = 0; i < sequence.size() && i < 4; ++i)
            key |= static_cast<uint32_t>(static_cast<unsigned char>(sequence[i])) << (8 * i);
        auto known = m_known.find(key);
        if (known == m_known.end()) {
            std::string out;
            const bool designates = m_converter.Convert(sequence, out, true) == Converter::kConverted && out.empty();
            known = m_known.emplace(key, designates).first;
        }
        return known->second;
    }

private:
    Converter& m_converter;
    std::unordered_map<uint32_t, bool> m_known;
};
} // namespace

namespace {

// DecodeSystemCodePage within limit bytes; false when the text takes more. owner as for
// SanitizeUtf8Within.
bool DecodeSystemCodePageWithin(std::string_view text, size_t limit, std::string& out, std::string* owner = nullptr)
{
    out.clear();
    if (!IsValidUtf8(text)) {
        // A byte that is no GB18030 shows as a replacement character.
        if (Converter gb18030("GB18030"); gb18030)
            return gb18030.Convert(text, out, false, limit) == Converter::kConverted;
    }
    return SanitizeUtf8Within(text, limit, out, owner);
}

// DecodeRecordTextWithin, with owner as for SanitizeUtf8Within.
bool DecodeWithin(std::string_view text, const std::string& charset, size_t limit, std::string& out,
                  std::string* owner = nullptr)
{
    if (IsUtf8Name(charset))
        return SanitizeUtf8Within(text, limit, out, owner);
    // Bytes the named charset does not have say that the name is wrong: such a text is read as
    // a record without a name is.
    if (const auto converter = RecordConverter(charset)) {
        const Converter::Result result = converter->Convert(text, out, true, limit);
        if (result != Converter::kInvalid)
            return result == Converter::kConverted;
    }
    return DecodeSystemCodePageWithin(text, limit, out, owner);
}

} // namespace

std::string DecodeSystemCodePage(std::string_view text)
{
    std::string out;
    DecodeSystemCodePageWithin(text, std::string::npos, out);
    return out;
}

bool DecodeRecordTextWithin(std::string_view text, const std::string& charset, size_t limit, std::string& out)
{
    return DecodeWithin(text, charset, limit, out);
}

std::string DecodeRecordText(std::string_view text, const std::string& charset)
{
    std::string out;
    DecodeWithin(text, charset, std::string::npos, out);
    return out;
}

std::string CRecordTextRoom::Decode(std::string text, const std::string& charset)
{
    std::string out;
    if (!DecodeWithin(text, charset, m_room, out, &text))
        m_passed = true;
    m_room -= out.size();
    return out;
}

std::string CRecordTextRoom::Sanitize(std::string_view text, PassedText passed)
{
    std::string out;
    if (!SanitizeUtf8Within(text, m_room, out, nullptr, passed))
        m_passed = true;
    m_room -= out.size();
    return out;
}

bool CRecordTextRoom::Take(size_t bytes)
{
    if (bytes > m_room) {
        m_passed = true;
        return false;
    }
    m_room -= bytes;
    return true;
}

struct CRecordTextStream::State {
    State(bool recordIsUtf8, const std::string& charset)
        : recordIsUtf8(recordIsUtf8), charset(charset), utf8Name(IsUtf8Name(charset)),
          converter(utf8Name ? nullptr : RecordConverter(charset))
    {
        if (converter)
            designates = std::make_unique<ReadsAsDesignation>(*converter);
    }

    bool recordIsUtf8;
    std::string charset;
    bool utf8Name;
    std::unique_ptr<Converter> converter;
    std::unique_ptr<ReadsAsDesignation> designates;
    DesignationsInForce designations;
    // Whether some text switches, and all are 7-bit: then the texts are one stream, each read
    // with the designations in force where it starts, and otherwise each on its own.
    bool anySwitch = false;
    bool allSevenBit = true;
    bool validAlone = true;
    bool validCarried = true;
};

CRecordTextStream::CRecordTextStream(bool recordIsUtf8, const std::string& charset)
    : m_state(std::make_unique<State>(recordIsUtf8, charset))
{
}

CRecordTextStream::~CRecordTextStream() = default;

void CRecordTextStream::Pass(std::string_view text) { Note(text, nullptr); }

size_t CRecordTextStream::PassKept(std::string& text) { return Note(text, &text); }

size_t CRecordTextStream::Note(std::string_view text, std::string* kept)
{
    // A text of ASCII without a switch reads the same in every charset the record may be read in.
    if (IsSevenBit(text) && !HoldsIso2022Switch(text))
        return 0;
    State& s = *m_state;
    s.anySwitch = s.anySwitch || HoldsIso2022Switch(text);
    s.allSevenBit = s.allSevenBit && IsSevenBit(text);
    if (!s.converter)
        return 0;
    size_t size;
    bool measuredAlone = false;
    if (s.validAlone) {
        s.validAlone = s.converter->Measure(text, true, std::string::npos, size) == Converter::kConverted;
        measuredAlone = true;
    }
    // The stream as one matters only while every text is 7-bit and valid in it.
    if (!s.allSevenBit || !s.validCarried)
        return 0;
    const std::string front = s.designations.Front();
    s.validCarried = front.empty() && measuredAlone
                         ? s.validAlone
                         : s.converter->Measure(front, text, true, std::string::npos, size) == Converter::kConverted;
    s.designations.Pass(text, *s.designates);
    if (!kept || front.empty())
        return 0;
    kept->insert(0, front);
    return front.size();
}

std::string CRecordTextStream::Charset() const
{
    const State& s = *m_state;
    if (s.utf8Name)
        return "UTF-8";
    // The 7-bit charsets that switch by escape sequences and shifts (ISO-2022-JP, -KR, -CN, ...)
    // make records that are valid UTF-8 too: where the texts switch, the name decides.
    const bool switches = s.anySwitch && s.allSevenBit;
    const std::string otherwise = s.recordIsUtf8 ? "UTF-8" : std::string();
    if ((!otherwise.empty() && !switches) || !s.converter)
        return otherwise;
    return (switches ? s.validCarried : s.validAlone) ? s.charset : otherwise;
}

bool CRecordTextStream::Carries() const
{
    const State& s = *m_state;
    return s.converter && s.anySwitch && s.allSevenBit && s.validCarried;
}

std::string RecordTextCharset(bool recordIsUtf8, const std::vector<std::string_view>& texts,
                              const std::string& charset)
{
    // Each text as the stream has it, with the designations in force where it starts.
    CRecordTextStream stream(recordIsUtf8, charset);
    for (const std::string_view text : texts)
        stream.Pass(text);
    return stream.Charset();
}

void CarryDesignations(const std::vector<std::string*>& texts, const std::function<bool(std::string_view)>& designates)
{
    if (!SwitchLikeIso2022(texts, [](const std::string* t) { return std::string_view(*t); }))
        return;
    DesignationsInForce designations;
    for (std::string* text : texts) {
        // The text's own designations follow the front: passing both notes what the text alone
        // would.
        text->insert(0, designations.Front());
        designations.Pass(*text, designates);
    }
}

void CarryCharsetDesignations(const std::vector<std::string*>& texts, const std::string& charset)
{
    // As a reader carries them, with the texts passing in the charset decided for them.
    CRecordTextStream stream(false, charset);
    std::vector<size_t> fronts;
    fronts.reserve(texts.size());
    for (std::string* text : texts)
        fronts.push_back(stream.PassKept(*text));
    if (!stream.Carries())
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->erase(0, fronts[i]);
}

// The numbers of records and results are written and read the same in every locale: the
// program's Qt application sets the C library's numeric locale from the user's, which may use
// a decimal comma, so neither printf nor strtod may convert them.
bool ParseLeadingDecimal(std::string_view text, double& value)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // A digit, or a point and a digit, must follow: no second sign, infinity, NaN or hex.
    const auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    if (!digit(i) && !(i < text.size() && text[i] == '.' && digit(i + 1)))
        return false;
    double v = 0.0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), v, std::chars_format::general);
    if (error != std::errc())
        return false;
    value = negative ? -v : v;
    return true;
}

std::string FormatOneDecimal(double value)
{
    // Wide enough for any double in fixed notation.
    char buf[400];
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
    return error == std::errc() ? std::string(buf, end) : std::string();
}

std::string FormatSeconds(int seconds)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

std::string FormatMargin(float margin)
{
    return FormatMarginWith(margin, IDS_MARGIN_N, IDS_MARGIN_HALF, IDS_MARGIN_ONE, IDS_MARGIN_N_HALF);
}

std::string FormatMarginShort(float margin)
{
    return FormatMarginWith(margin, IDS_SHORT_N, IDS_SHORT_HALF, IDS_SHORT_ONE, IDS_SHORT_N_HALF);
}

std::string FormatMarginShortText(const std::string& text)
{
    double margin = 0.0;
    ParseLeadingDecimal(text, margin);
    const double limit = FLT_MAX;
    return FormatMarginShort(static_cast<float>(std::clamp(margin, -limit, limit)));
}

std::string FormatResult(float score)
{
    if (score > 0.0f)
        return FormatMessage1(IDS_BLACK_WINS, FormatMargin(score));
    if (score < 0.0f)
        return FormatMessage1(IDS_WHITE_WINS, FormatMargin(-score));
    return LoadString(IDS_DRAW_RESULT);
}

std::string ScoreToResult(float score)
{
    if (score == 0.0f || std::isnan(score))
        return "Draw";
    const char side = score > 0.0f ? 'B' : 'W';
    const double m = std::fabs(static_cast<double>(score));
    std::string number = m != std::trunc(m) || m >= 2147483647.0 ? FormatOneDecimal(m) : std::to_string(static_cast<int>(m));
    return std::string(1, side) + "+" + number;
}

std::string ResultDisplayText(const std::string& result)
{
    if (result.empty())
        return std::string();
    const char first = Upper(result[0]);
    if (first == '0' || first == 'D')
        return LoadString(IDS_DRAW);
    if (first == 'B' || first == 'W') {
        if (result.size() < 2 || result[1] != '+')
            return LoadString(IDS_UNKNOWN_RESULT);
        std::string reason;
        const char r = result.size() > 2 ? Upper(result[2]) : 0;
        if (r == 'R')
            reason = LoadString(IDS_RESIGN);
        else if (r == 'T')
            reason = LoadString(IDS_TIME);
        else if (r == 'F')
            reason = LoadString(IDS_FORFEIT);
        else if (r >= '0' && r <= '9')
            reason = FormatMarginShortText(result.substr(2));
        return FormatMessage1(first == 'B' ? IDS_BLACK_PLUS : IDS_WHITE_PLUS, reason);
    }
    if (first == 'V')
        return LoadString(IDS_NO_RESULT);
    return LoadString(IDS_UNKNOWN_RESULT);
}
