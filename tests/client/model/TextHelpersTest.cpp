#include "TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

TEST(TextHelpers, MoveToText)
{
    struct Case {
        int size, x, y;
        const char* text;
    } cases[] = {
        {19, 0, 0, "A19"}, {19, 8, 18, "J1"}, {9, 8, 0, "J9"},  {19, 7, 3, "H16"},
        {19, 18, 18, "T1"}, {19, -1, -1, "pass"}, {19, 3, -1, "pass"}, {19, -2, 5, "pass"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveToText(c.size, c.x, c.y), c.text) << c.x << "," << c.y;
}

TEST(TextHelpers, TextToMove)
{
    struct Case {
        const char* text;
        int size, x, y;
    } cases[] = {
        {"Q16", 19, 15, 3}, {"q16", 19, 15, 3},  {"A19", 19, 0, 0},  {"J1", 19, 8, 18},
        {"H1", 19, 7, 18},  {"I5", 19, 8, 14},   // I reads as J
        {"pass", 19, -1, -1}, {"PASS", 19, 14, 19}, // only lower-case "pass" is a pass
        {"A", 19, -1, -1},  {"", 19, -1, -1},    {"Cx", 9, 2, 9},    // no number reads as 0
        {"D-3", 19, 3, 22},
    };
    for (const Case& c : cases) {
        int x = 99, y = 99;
        TextToMove(c.text, c.size, x, y);
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
    // A number too long for any integer stays bounded instead of overflowing.
    int x, y;
    TextToMove("D" + std::string(400, '9'), 19, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_LT(y, 0);
}

TEST(TextHelpers, MoveDisplayText)
{
    EXPECT_EQ(MoveDisplayText(19, 3, 15, 1), "4,16");
    EXPECT_EQ(MoveDisplayText(19, 3, 15, 0), "D4");
    EXPECT_EQ(MoveDisplayText(19, -1, -1, 1), "Pass(通过)");
}

TEST(TextHelpers, FormatSeconds)
{
    EXPECT_EQ(FormatSeconds(0), "00:00");
    EXPECT_EQ(FormatSeconds(65), "01:05");
    EXPECT_EQ(FormatSeconds(3600), "60:00");
}

TEST(TextHelpers, Margins)
{
    struct Case {
        float m;
        const char* full;
        const char* shortText;
    } cases[] = {
        {0.5f, "0.5 目", "0.5"}, {6.5f, "6.5 目", "6.5"}, {7.0f, "7 目", "7"},   {-2.0f, "0 目", "0"},
        {0.0f, "0 目", "0"},     {1.0f, "1 目", "1"},     {3.25f, "3.5 目", "3.5"}, // any fraction is a half
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMargin(c.m), c.full) << c.m;
        EXPECT_EQ(FormatMarginShort(c.m), c.shortText) << c.m;
    }
    EXPECT_EQ(FormatMarginShortText("12.5xyz"), "12.5");
    EXPECT_EQ(FormatMarginShortText("abc"), "0");
}

// Numbers of records as C's strtod reads them in the "C" locale, with a point in every locale.
TEST(TextHelpers, DecimalNumbers)
{
    struct Case {
        const char* text;
        bool found;
        double value;
    } cases[] = {
        {"7.5", true, 7.5},   {" \t6.5", true, 6.5}, {"+0.5", true, 0.5},  {"-3.5x", true, -3.5},
        {".5", true, 0.5},    {"5.", true, 5.0},      {"1e2", true, 100.0}, {"2,5", true, 2.0},
        {"", false, 0},       {"abc", false, 0},      {"+-1", false, 0},    {"-", false, 0},
        {"inf", false, 0},    {"nan", false, 0},      {".", false, 0},      {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        double value = -99.0;
        EXPECT_EQ(ParseLeadingDecimal(c.text, value), c.found) << c.text;
        EXPECT_EQ(value, c.found ? c.value : -99.0) << c.text;
    }
    EXPECT_EQ(FormatOneDecimal(6.5), "6.5");
    EXPECT_EQ(FormatOneDecimal(-0.25), "-0.2");  // as printf rounds the exact value
    EXPECT_EQ(FormatOneDecimal(375.0), "375.0");
}

TEST(TextHelpers, Results)
{
    EXPECT_EQ(FormatResult(6.5f), "黑胜 6.5 目");
    EXPECT_EQ(FormatResult(-6.5f), "白胜 6.5 目");
    EXPECT_EQ(FormatResult(0.0f), "平");

    EXPECT_EQ(ScoreToResult(-6.5f), "W+6.5");
    EXPECT_EQ(ScoreToResult(3.0f), "B+3");
    EXPECT_EQ(ScoreToResult(3.5f), "B+3.5");
    EXPECT_EQ(ScoreToResult(0.0f), "Draw");

    struct Case {
        const char* result;
        const char* shown;
    } cases[] = {
        {"W+R", "白+投降"}, {"B+12.5", "黑+12.5"}, {"b+t", "黑+时间"}, {"W+F", "白+失去"},
        {"B+", "黑+"},      {"B+x", "黑+"},        {"B3", "未知的结果"}, {"Draw", "平"},
        {"0", "平"},        {"Void", "没有结果"},  {"?", "未知的结果"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultDisplayText(c.result), c.shown) << c.result;
}

TEST(TextHelpers, WideConversionsRoundTrip)
{
    const std::string text = "黑胜 A19 \xF0\x9F\x80\x84"; // a character beyond the 16-bit plane
    std::u16string wide = Utf8ToWide(text);
    EXPECT_EQ(wide.size(), 1u + 1u + 1u + 3u + 1u + 2u);
    EXPECT_EQ(WideToUtf8(wide), text);
    EXPECT_EQ(WideToUtf8String(u""), "");
    EXPECT_EQ(Utf8ToWide(""), u"");
    // Malformed input becomes replacement characters, never a crash.
    EXPECT_EQ(Utf8ToWide("a\xC3"), u"a\uFFFD");
    EXPECT_EQ(WideToUtf8(std::u16string(1, static_cast<char16_t>(0xD800))), "\xEF\xBF\xBD");
}

TEST(TextHelpers, DecodeRecordTextByCharset)
{
    const std::string utf8 = "围棋";
    const std::string gb = "\xCE\xA7\xC6\xE5"; // the same word in GB18030
    EXPECT_EQ(DecodeRecordText(utf8, "utf-8"), utf8);
    EXPECT_EQ(DecodeRecordText(utf8, "UTF-8"), utf8);
    EXPECT_EQ(DecodeRecordText(gb, ""), utf8);
    EXPECT_EQ(DecodeRecordText(gb, "GB2312"), utf8);
    // "UTF8" without the dash is not the UTF-8 name: the system code page reads it.
    EXPECT_EQ(DecodeRecordText(gb, "UTF8"), utf8);
    // Declared UTF-8 is read as UTF-8: what is malformed becomes replacement characters.
    std::string asUtf8 = DecodeRecordText(gb, "UTF-8");
    EXPECT_NE(asUtf8, utf8);
    EXPECT_TRUE(IsValidUtf8(asUtf8));
    EXPECT_NE(asUtf8.find("\xEF\xBF\xBD"), std::string::npos);
    // Plain UTF-8 without a charset stays as it is.
    EXPECT_EQ(DecodeRecordText(utf8, ""), utf8);
}

TEST(TextHelpers, DecodeRecordTextReadsTheCharsetTheRecordNames)
{
    const struct {
        const char* charset;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"ISO-8859-1", "M\xFCller", "Müller"},
        {" latin1 ", "M\xFCller", "Müller"}, // names in any case, blanks around them dropped
        {"Windows-1252", "\x93Go\x94 \x96 \x80" "5", "“Go” – €5"},
        {"ISO-8859-7", "\xC3\xEA\xEF", "Γκο"},
        {"KOI8-R", "\xE7\xCF", "Го"},
        {"EUC-JP", "\xB0\xCF\xB8\xEB", "囲碁"},
        // Shift_JIS as Windows writes it: 0x5C is the backslash, also inside 表.
        {"Shift_JIS", "\x88\xCD\x8C\xE9 \x95\x5C C:\x5C", "囲碁 表 C:\\"},
        {"SJIS", "\x88\xCD\x8C\xE9", "囲碁"},
        {"EUC-KR", "\xB9\xD9\xB5\xCF", "바둑"},
        {"Big5", "\xB3\xF2\xB4\xD1", "圍棋"},
        // The system code page's own family reads as it always has, in GB18030: its dash here is
        // U+2014, where GB2312 taken strictly would give U+2015.
        {"GB2312", "\xCE\xA7\xC6\xE5\xA1\xAA", "围棋—"},
        {"gbk", "\xCE\xA7\xC6\xE5\xA1\xAA", "围棋—"},
        {"CP936", "\xCE\xA7\xC6\xE5\xA1\xAA", "围棋—"},
        {"EUC-CN", "\xCE\xA7\xC6\xE5\xA1\xAA", "围棋—"},
        {"GB18030", "\xCE\xA7\xC6\xE5\x81\x30\x81\x30", "围棋\u0080"},
        // Names the converter does not know, or that could change how it converts, and charsets
        // that do not read a record's ASCII as ASCII: the system code page.
        {"", "\xCE\xA7\xC6\xE5", "围棋"},
        {"no-such-charset", "\xCE\xA7\xC6\xE5", "围棋"},
        {"ISO-8859-1//TRANSLIT", "\xCE\xA7\xC6\xE5", "围棋"},
        {"UTF-16", "\xCE\xA7\xC6\xE5", "围棋"},
        {"UTF-7", "\xCE\xA7\xC6\xE5", "围棋"},
        {"EBCDIC-US", "\xCE\xA7\xC6\xE5", "围棋"},
        // Bytes the named charset does not have: the name is wrong, the text reads as without it.
        {"Shift_JIS", "\xBA\xC3\xC6\xE5", "好棋"},
        {"US-ASCII", "\xCE\xA7\xC6\xE5", "围棋"},
        {"Big5", "\x82\x83", "們"},
        {"UTF8", "\xCE\xA7\xC6\xE5", "围棋"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        EXPECT_EQ(DecodeRecordText(c.bytes, c.charset), c.text);
    }
}

TEST(TextHelpers, RecordTextCharsetDecidesForTheWholeRecord)
{
    const struct {
        const char* what;
        std::string record;
        std::vector<std::string_view> texts;
        std::string ca;
        std::string charset;
    } cases[] = {
        {"named UTF-8", "(;CA[utf-8]PB[\xFC])", {"\xFC"}, "utf-8", "UTF-8"},
        {"valid UTF-8 whatever it names", "(;CA[ISO-8859-1]PB[\xC3\xBC])", {"\xC3\xBC"}, "ISO-8859-1", "UTF-8"},
        {"Latin-1", "(;CA[ISO-8859-1]PB[M\xFCller])", {"M\xFCller"}, "ISO-8859-1", "ISO-8859-1"},
        {"Shift_JIS", "(;CA[Shift_JIS]PB[\x88\xCD\x8C\xE9])", {"\x88\xCD\x8C\xE9"}, "Shift_JIS", "Shift_JIS"},
        {"no name", "(;PB[\xCE\xA7\xC6\xE5])", {"\xCE\xA7\xC6\xE5"}, "", ""},
        {"GB2312", "(;CA[GB2312]PB[\xCE\xA7\xC6\xE5])", {"\xCE\xA7\xC6\xE5"}, "GB2312", ""},
        {"unknown name", "(;CA[Klingon]PB[\xCE\xA7\xC6\xE5])", {"\xCE\xA7\xC6\xE5"}, "Klingon", ""},
        // 黑胜 in GB18030 happens to be valid Shift_JIS, 好棋 is not: the record is not Shift_JIS.
        // (Its bytes as a whole are: the bracket after 好棋 would end a double-byte character.)
        {"wrongly named", "(;CA[Shift_JIS]PB[\xBA\xDA\xCA\xA4]C[\xBA\xC3\xC6\xE5])",
         {"\xBA\xDA\xCA\xA4", "\xBA\xC3\xC6\xE5"}, "Shift_JIS", ""},
        // The charsets of ISO 2022 are 7-bit, so their records are valid UTF-8 as well: their
        // escapes and shifts decide. 本因坊秀策 (its 本 holds a backslash, escaped in the record),
        // 바둑 designated in one text and shifted to in another, and 围棋.
        {"ISO-2022-JP", "(;CA[ISO-2022-JP]PB[\x1B$BK\\\\0xK7=(:v\x1B(B])", {"\x1B$BK\\0xK7=(:v\x1B(B"},
         "ISO-2022-JP", "ISO-2022-JP"},
        {"ISO-2022-KR", "(;CA[iso-2022-kr]PB[\x1B$)C]C[\x0E" "9Y5O\x0F])", {"\x1B$)C", "\x0E" "9Y5O\x0F"},
         "iso-2022-kr", "iso-2022-kr"},
        {"shifts only", "(;CA[ISO-2022-KR]C[\x0E" "9Y5O\x0F])", {"\x0E" "9Y5O\x0F"}, "ISO-2022-KR", "ISO-2022-KR"},
        {"ISO-2022-CN", "(;CA[ISO-2022-CN]PB[\x1B$)A\x0EN'Fe\x0F])", {"\x1B$)A\x0EN'Fe\x0F"}, "ISO-2022-CN",
         "ISO-2022-CN"},
        // Texts the named charset does not have, or that are not 7-bit, leave the UTF-8.
        {"a character cut short", "(;CA[ISO-2022-JP]C[\x1B$BK\x1B(B])", {"\x1B$BK\x1B(B"}, "ISO-2022-JP", "UTF-8"},
        {"UTF-8 beside escapes", "(;CA[ISO-2022-JP]PB[\xC3\xBC]C[\x1B$B0O8k\x1B(B])",
         {"\xC3\xBC", "\x1B$B0O8k\x1B(B"}, "ISO-2022-JP", "UTF-8"},
        {"an escape under Latin-1", "(;CA[ISO-8859-1]PB[\xC3\xBC\x1B])", {"\xC3\xBC\x1B"}, "ISO-8859-1", "UTF-8"},
        {"escapes under an unknown name", "(;CA[Klingon]PB[\x1B$B0O8k\x1B(B])", {"\x1B$B0O8k\x1B(B"}, "Klingon",
         "UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RecordTextCharset(IsValidUtf8(c.record), c.texts, c.ca), c.charset);
    }
}

// The texts' places, as the carrying takes them.
static std::vector<std::string*> PointersTo(std::vector<std::string>& texts)
{
    std::vector<std::string*> pointers;
    for (std::string& text : texts)
        pointers.push_back(&text);
    return pointers;
}

// The designations of a charset of ISO 2022 carry from text to text in file order, each set's
// apart; shifts, and records that are not such a stream, are left as they are.
TEST(TextHelpers, CarryDesignationsPutsWhatHoldsInFrontOfEachText)
{
    const struct {
        const char* what;
        std::vector<std::string> texts;
        std::vector<std::string> carried;
    } cases[] = {
        {"one designation for two texts", {"\x1B$)A\x0E:ZFe\x0F", "\x0E" "0WFe\x0F"},
         {"\x1B$)A\x0E:ZFe\x0F", "\x1B$)A\x0E" "0WFe\x0F"}},
        {"the last designation of each set", {"\x1B$)A\x1B$*H\x1B$)G", "\x0E!!\x0F"},
         {"\x1B$)A\x1B$*H\x1B$)G", "\x1B$)G\x1B$*H\x0E!!\x0F"}},
        {"G0 of ISO-2022-JP", {"\x1B$B0O8k\x1B(J", "\x1B(B"}, {"\x1B$B0O8k\x1B(J", "\x1B(J\x1B(B"}},
        {"G1 apart from G0", {"\x1B(J\x1B$)A\x0E:Z\x0F", "\x1B$B0O\x1B(B", "\x0E:Z\x0F"},
         {"\x1B(J\x1B$)A\x0E:Z\x0F", "\x1B(J\x1B$)A\x1B$B0O\x1B(B", "\x1B(B\x1B$)A\x0E:Z\x0F"}},
        {"G3 apart from G2", {"\x1B$+I\x1B$*H", "\x1B$*H", "\x1BO!!"},
         {"\x1B$+I\x1B$*H", "\x1B$*H\x1B$+I\x1B$*H", "\x1B$*H\x1B$+I\x1BO!!"}},
        {"single shifts designate nothing", {"\x1BN!!", "\x0E!!\x0F"}, {"\x1BN!!", "\x0E!!\x0F"}},
        {"not 7-bit", {"\x1B$)A\x0E:ZFe\x0F", "\x0E\xB0\xD7\x0F"}, {"\x1B$)A\x0E:ZFe\x0F", "\x0E\xB0\xD7\x0F"}},
        {"no switch at all", {"abc", "def"}, {"abc", "def"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> texts = c.texts;
        const std::vector<std::string*> pointers = PointersTo(texts);
        CarryDesignations(pointers, [](std::string_view) { return true; });
        EXPECT_EQ(texts, c.carried);
    }
}

// Designations carry only into texts that the charset the record is read in decodes as one stream,
// and only those it reads as designations: a text kept as it is stays byte for byte.
TEST(TextHelpers, CarryCharsetDesignationsLeavesWhatIsNotReadAsAStream)
{
    const std::vector<std::string> japanese = {"\x1B$B0f\x1B(B", "\x1B$B0f\x1B(B"};
    const struct {
        const char* what;
        std::string charset;
        std::vector<std::string> texts;
        std::vector<std::string> carried;
    } cases[] = {
        {"ISO-2022-JP", "ISO-2022-JP", japanese, {japanese[0], "\x1B(B" + japanese[1]}},
        {"ISO-2022-CN-EXT", "ISO-2022-CN-EXT", {"\x1B$)A\x0E:CFe\x0F", "\x0E" "5Z6~\x0F"},
         {"\x1B$)A\x0E:CFe\x0F", "\x1B$)A\x0E" "5Z6~\x0F"}},
        {"kept as UTF-8", "UTF-8", japanese, japanese},
        {"kept in the system code page", "", japanese, japanese},
        {"an unknown name", "Klingon", japanese, japanese},
        {"ESC a character of Latin-1", "ISO-8859-1", japanese, japanese},
        // ISO-2022-CN-EXT designates no G0: it reads ESC ( B as three characters.
        {"a sequence the charset reads as characters", "ISO-2022-CN-EXT",
         {"\x1B$)A\x0E:CFe\x0F\x1B(B", "\x0E" "5Z6~\x0F"},
         {"\x1B$)A\x0E:CFe\x0F\x1B(B", "\x1B$)A\x0E" "5Z6~\x0F"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> texts = c.texts;
        const std::vector<std::string*> pointers = PointersTo(texts);
        CarryCharsetDesignations(pointers, c.charset);
        EXPECT_EQ(texts, c.carried);
    }
}

// A text decodes within a limit on its answer, in every way a record's text is decoded: up to its
// decoded size exactly, and not a byte less, when nothing is made.
TEST(TextHelpers, DecodeRecordTextWithinStopsAtItsLimit)
{
    const struct {
        const char* what;
        const char* charset;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-8 with bytes that are not", "UTF-8", "a\x80\x80", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a named charset", "ISO-8859-1", "\xE9t\xE9", "été"},
        {"a stateful charset", "ISO-2022-KR", "\x0E" "9Y5O\x0F", "바둑"},
        {"the system code page", "", "\xCE\xA7\xC6\xE5", "围棋"},
        {"the system code page with a byte it lacks", "", "\xCE\xA7\x80", "围\xEF\xBF\xBD"},
        {"valid UTF-8 without a name", "", "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string out = "left over";
        EXPECT_TRUE(DecodeRecordTextWithin(c.bytes, c.charset, c.text.size(), out));
        EXPECT_EQ(out, c.text);
        EXPECT_FALSE(DecodeRecordTextWithin(c.bytes, c.charset, c.text.size() - 1, out));
        EXPECT_EQ(out, "");
        EXPECT_EQ(SanitizedUtf8Size(c.bytes), SanitizeUtf8(c.bytes).size());
    }

    // The texts of one record share their room: what fits is made, and the first that does not
    // is left empty.
    CRecordTextRoom room(10);
    EXPECT_EQ(room.Sanitize("\x80\x80\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(room.Decode("a", "UTF-8"), "a");
    EXPECT_FALSE(room.Passed());
    EXPECT_EQ(room.Decode("\xE9", "ISO-8859-1"), "");
    EXPECT_TRUE(room.Passed());
    EXPECT_EQ(room.Sanitize("bc"), "");
}
