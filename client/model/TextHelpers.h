// Moves, times, margins and results as text and back, and the conversions between the model's
// UTF-8 text, UTF-16 and the encodings of record files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Column letters skip "I"; rows count from the bottom. A negative coordinate is "pass".
std::string MoveToText(int size, int x, int y);
// "pass" (exactly) or a text shorter than two characters is (-1, -1). The point is not checked
// against the board.
void TextToMove(std::string_view text, int size, int& x, int& y);
// style 1: "column,row" counted from 1 at the top left; otherwise as MoveToText. Passes are
// string 1111.
std::string MoveDisplayText(int size, int x, int y, int style);

// UTF-8 to UTF-16 and back; malformed input becomes U+FFFD.
std::u16string Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::u16string_view text);
inline std::string WideToUtf8String(std::u16string_view text) { return WideToUtf8(text); }

// Whether text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);
// UTF-8 with anything malformed replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);
// Its size, without making it: up to three times the text's.
size_t SanitizedUtf8Size(std::string_view text);
// The system code page of the program's users: text that is valid UTF-8 is taken as it is,
// anything else is read as GB18030.
std::string DecodeSystemCodePage(std::string_view text);
// A record's text under its charset: "UTF-8" (any case) decodes UTF-8; a charset the system's
// converter knows decodes the text when it is valid there; none, an unknown name, a text the
// named charset does not have and the system code page's own family (GB2312, GBK, ...) give the
// system code page. The answer is UTF-8.
std::string DecodeRecordText(std::string_view text, const std::string& charset);
// The same when the answer takes at most limit bytes; false, with out empty, when it would take
// more, found before more than that is made. Decoding may make a text three times as long and
// more (a byte that is not UTF-8 becomes a replacement character).
bool DecodeRecordTextWithin(std::string_view text, const std::string& charset, size_t limit, std::string& out);

// A record's texts in a charset that switches by escape sequences and shifts (ISO-2022-CN, -JP,
// -KR, ...) were written as one stream: a character set designated in one text stays designated
// in the texts after it (iconv designates ISO-2022-CN's once a line, for all the texts on it).
// Shifts do not carry: a text ends in ASCII, as the bracket that closes it is.
//
// The charset for DecodeRecordText of every text of a record, from whether all its bytes are
// valid UTF-8, its texts (all those that may switch, in file order) and its CA value: "UTF-8"
// when it names UTF-8 or the whole record is valid UTF-8, unless its texts are 7-bit and switch
// by ESC, SO or SI as the charsets of ISO 2022 do; the named charset when every text is valid in
// it, each with the designations in force where it starts; else empty (the system code page).
std::string RecordTextCharset(bool recordIsUtf8, const std::vector<std::string_view>& texts,
                              const std::string& charset);

// RecordTextCharset decided as the values of a record pass one at a time, in file order, none of
// them held (those of ASCII without a switch, which read the same in every charset, are passed
// over); and, on those of them a reader keeps as texts, what CarryCharsetDesignations would put in
// front of them, put there as they pass and taken off again by the reader when the charset
// decided does not carry them (Carries()).
class CRecordTextStream {
public:
    CRecordTextStream(bool recordIsUtf8, const std::string& charset);
    ~CRecordTextStream();
    CRecordTextStream(const CRecordTextStream&) = delete;
    CRecordTextStream& operator=(const CRecordTextStream&) = delete;

    // The next text.
    void Pass(std::string_view text);
    // The next text, which is kept: the designations in force where it starts are put in front of
    // it while they may still carry. The answer is how many bytes that put there.
    size_t PassKept(std::string& text);
    // What RecordTextCharset answers for the texts passed.
    std::string Charset() const;
    // Whether the designations put in front of the texts kept stay there.
    bool Carries() const;

private:
    size_t Note(std::string_view text, std::string* kept);
    struct State;
    std::unique_ptr<State> m_state;
};

// Given the texts RecordTextCharset was given and the charset it decided, puts in front of each
// the designations in force where it starts, so that each decodes on its own: those escape
// sequences that designate a set (G0 to G3) and that the charset reads as designations. A text
// kept as it is (UTF-8, the system code page, a charset where ESC is a character) stays byte for
// byte, and nothing changes unless the texts are all 7-bit and some of them switch.
void CarryCharsetDesignations(const std::vector<std::string*>& texts, const std::string& charset);
// The same with designates(sequence) answering whether the charset reads an escape sequence that
// designates a set as such.
void CarryDesignations(const std::vector<std::string*>& texts, const std::function<bool(std::string_view)>& designates);

// The texts of one record as a reader makes them, within the room they have together: each is
// decoded (DecodeRecordText) or made valid UTF-8 (SanitizeUtf8) only when it fits. One that does
// not is left empty, and the record has then passed its room.
class CRecordTextRoom {
public:
    explicit CRecordTextRoom(size_t bytes) : m_room(bytes) {}
    // Takes the text: one that is its own answer is not held twice.
    std::string Decode(std::string text, const std::string& charset);
    // passed, when given, is handed each part of text once it has been taken (a few megabytes
    // at a time), for a reader that need not hold what it has taken twice.
    using PassedText = void (*)(std::string_view);
    std::string Sanitize(std::string_view text, PassedText passed = nullptr);
    // Takes room for bytes of a text kept as it is; false, and passed, when there is none.
    bool Take(size_t bytes);
    // Gives back room taken for a text that was not kept after all.
    void Give(size_t bytes) { m_room += bytes; }
    bool Passed() const { return m_passed; }

private:
    size_t m_room;
    bool m_passed = false;
};

// Decimal numbers of records and results, with a point whatever the locale. The number that
// text starts with, as strtod reads it in the "C" locale (leading blanks, a sign, digits with a
// point, an exponent); false, leaving value, when there is none or it is out of range.
bool ParseLeadingDecimal(std::string_view text, double& value);
// "%.1f" in the "C" locale.
std::string FormatOneDecimal(double value);

// "mm:ss"; the minutes are not limited to two digits.
std::string FormatSeconds(int seconds);
// A margin in points, any fraction shown as a half (strings 1141 to 1144).
std::string FormatMargin(float margin);
// The same, short (strings 1151 to 1154).
std::string FormatMarginShort(float margin);
// FormatMarginShort of the number that text starts with.
std::string FormatMarginShortText(const std::string& text);
// "Black wins by ..." / "White wins by ..." / draw.
std::string FormatResult(float score);
// The record's result: "B+3", "W+6.5", "Draw".
std::string ScoreToResult(float score);
// A record's result ("W+R", "B+12.5", "0", "Void", ...) for the user.
std::string ResultDisplayText(const std::string& result);
