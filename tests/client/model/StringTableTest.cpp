/*
 * Checks the string table. LoadString reads the compiled table until SetStrings installs a
 * CMemoryStringTable, which replaces it entirely; SetStrings(nullptr) brings the compiled table
 * back.
 */
#include "StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, CompiledTableHoldsTheProgramsTexts)
{
    EXPECT_EQ(LoadString(1112), "你");
    EXPECT_EQ(LoadString(61443), "Untitled");
    EXPECT_EQ(LoadString(1111), "Pass(通过)");
    EXPECT_EQ(LoadString(999999), "");
}

TEST(StringTable, ParseReadsIdsTextsAndEscapes)
{
    // Comments, blank lines and CRLF are skipped, escapes are undone, and an id with no text maps
    // to an empty string.
    CMemoryStringTable t = CMemoryStringTable::Parse("# comment\n\n5 a b\r\n12 line\\none\\\\ \\t\n7\n");
    std::string s;
    ASSERT_TRUE(t.Find(5, s));
    EXPECT_EQ(s, "a b");
    ASSERT_TRUE(t.Find(12, s));
    EXPECT_EQ(s, "line\none\\ \t");
    ASSERT_TRUE(t.Find(7, s));
    EXPECT_EQ(s, "");
    EXPECT_FALSE(t.Find(6, s));
}

TEST(StringTable, InstalledTableReplacesTheCompiledOne)
{
    CMemoryStringTable t;
    t.Set(1, "one %1 and %1");
    t.Set(2, "n=%03d%%");
    SetStrings(&t);
    EXPECT_EQ(FormatMessage1(1, "x"), "one x and x");
    EXPECT_EQ(FormatInt(2, 7), "n=007%");
    EXPECT_EQ(LoadString(1112), "");
    SetStrings(nullptr);
    EXPECT_EQ(LoadString(1112), "你");
}

TEST(StringTable, FormatIntUsesOnlyOneIntegerConversion)
{
    CMemoryStringTable t;
    t.Set(1, "%d %s %d %n");
    SetStrings(&t);
    // Only the first %d is filled; the conversions after it stay as literal text.
    EXPECT_EQ(FormatInt(1, 3), "3 %s %d %n");
    SetStrings(nullptr);
}
