#include <gtest/gtest.h>

#include "RecordCharset.h"

namespace {

TEST(RecordCharset, TellsValidUtf8) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xE9\xBB\x91\xE6\xA3\x8B", true},   // 黑棋
        {"\xF0\x9F\x98\x80", true},           // above the BMP
        {"\xBA\xDA\xC6\xE5", false},           // 黑棋 in GB18030
        {"\xC0\xAF", false},                   // overlong
        {"\xED\xA0\x80", false},               // surrogate
        {"\xF4\x90\x80\x80", false},           // above U+10FFFF
        {"\xE9\xBB", false},                   // cut off
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
}

TEST(RecordCharset, ConvertsGb18030BothWays) {
    EXPECT_EQ(Gb18030ToUtf8("\xBA\xDA\xC6\xE5\xC4\xE3\xBA\xC3"), "\xE9\xBB\x91\xE6\xA3\x8B\xE4\xBD\xA0\xE5\xA5\xBD");
    EXPECT_EQ(Utf8ToGb18030("\xF0\x9F\x98\x80"), "\x94\x39\xFC\x36");
    EXPECT_EQ(Gb18030ToUtf8(Utf8ToGb18030("a\xE4\xBD\xA0z")), "a\xE4\xBD\xA0z");
    // A byte that starts no sequence is replaced, the rest still converted.
    EXPECT_EQ(Gb18030ToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Gb18030ToUtf8("a\xBA"), "a\xEF\xBF\xBD");
}

TEST(RecordCharset, CodePageTextIsUtf8WhenValidElseGb18030) {
    EXPECT_EQ(CodePageToUtf8("\xE9\xBB\x91"), "\xE9\xBB\x91");
    EXPECT_EQ(CodePageToUtf8("\xBA\xDA"), "\xE9\xBB\x91");
}

}  // namespace
