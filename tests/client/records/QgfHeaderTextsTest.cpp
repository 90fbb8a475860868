// The header's texts of a qgf record (the players' names and ranks, the date and the result),
// which the file holds as attribute values: read as an XML parser reads them, held once while
// they are read, and every such text a save writes opens again.
#include "ProcessCounters.h"
#include "RecordFixture.h"

#include "RecordFile.h"

#include <expat.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using QgfHeaderTexts = RecordFixture;

// Texts of tens of megabytes where memory is measured and the bounds are met; a megabyte under
// the sanitizers, whose allocators measure nothing and make them slow, for the same paths.
size_t LongText(size_t bytes) {
#ifdef TUQ_SANITIZED
    return std::min<size_t>(bytes, 1u << 20);
#else
    return bytes;
#endif
}

std::string Qgf(const std::string& header, const std::string& tree = "") {
    return "<?xml version=\"1.0\"?>\n<Game><Header><BoardSize value=\"19\"/>" + header + "</Header><Tree>" + tree +
           "</Tree></Game>";
}

// What expat, left to itself, makes of the value of an attribute written between quote and
// quote: the value, or nothing when it refuses the document.
std::optional<std::string> ExpatValue(const std::string& raw, char quote) {
    const std::string document = std::string("<a v=") + quote + raw + quote + "/>";
    std::optional<std::string> value;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &value);
    XML_SetStartElementHandler(parser, [](void* data, const char*, const char** attributes) {
        *static_cast<std::optional<std::string>*>(data) = attributes[1];
    });
    const bool parsed = XML_Parse(parser, document.data(), static_cast<int>(document.size()), XML_TRUE) ==
                        XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed ? value : std::nullopt;
}

// Each value reads as the XML parser reads it, in every text of the header, between either quote:
// references, blanks and line breaks, characters of every length, and what XML refuses there.
TEST_F(QgfHeaderTexts, ReadAsTheXmlParserReadsThem) {
    const std::string values[] = {
        "",
        "Kuro Honinbo",
        "&amp;&lt;&gt;&quot;&apos;",
        "&#38;&#x26;&#0065;&#x10FFFF;&#xFFFD;&#x0000041;",
        "a\tb\nc\r\nd\re\r\r\nf",
        "&#9;&#10;&#13;&#13;&#10;",
        "> ]]> = /> ?>",
        "棋 🀄 é \xEF\xBF\xBD \xEF\xB7\x90",
        "\"'",
        // Refused by XML.
        "a<b",
        "a&b",
        "&unknown;",
        "&#;",
        "&#x;",
        "&#X41;",
        "&#0;",
        "&#x110000;",
        "&#xD800;",
        "&#xFFFE;",
        "&#99999999999999999999;",
        "&amp",
        "\x01",
        "\x7F",
        "\x80",
        "\xC0\x80",
        "\xE6\xA3",
        "\xED\xA0\x80",
        "\xEF\xBF\xBE",
        "\xEF\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
    };
    int refused = 0;
    for (const std::string& raw : values) {
        for (const char quote : {'"', '\''}) {
            if (raw.find(quote) != std::string::npos)
                continue;
            SCOPED_TRACE(::testing::PrintToString(raw) + " between " + quote);
            const std::optional<std::string> expected = ExpatValue(raw, quote);
            refused += !expected;
            const std::string q(1, quote);
            for (const char* element : {"BlackPlayer name=", "WhitePlayer rank=", "Date value=", "Result value="}) {
                SCOPED_TRACE(element);
                doc.OnNewDocument();
                messages.shown.clear();
                const std::string header = "<" + std::string(element) + q + raw + q + "/>";
                ASSERT_EQ(Open(Qgf(header, "<Black move=\"D4\"/>"), "header.qgf"), expected.has_value());
                if (!expected) {
                    EXPECT_EQ(messages.shown.size(), 1u);
                    continue;
                }
                const CRecordHeader& h = doc.m_header;
                const std::string& read = element[0] == 'B' ? h.m_blackName
                                          : element[0] == 'W' ? h.m_whiteRank
                                          : element[0] == 'D' ? h.m_date
                                                              : h.m_result;
                EXPECT_TRUE(SameText(read, *expected));
                EXPECT_EQ(MainLine().size(), 2u);
            }
        }
    }
    EXPECT_GT(refused, 20);  // the table holds what XML refuses, as the parser sees it
}

// Where a text is read from: the first element of its name in the first header, whatever comes
// around it in the file (markup that quotes a header, other attributes, blanks about "=").
TEST_F(QgfHeaderTexts, AreReadFromTheFirstElementOfTheirNameInTheHeader) {
    const std::string tree = "<Black move=\"D4\"/>";
    const std::string head = "<?xml version=\"1.0\"?>\n";
    const struct {
        const char* what;
        std::string file;
        bool opens;
        std::string black, rank;
    } cases[] = {
        {"attributes in another order, blanks about the equals sign",
         Qgf("<BlackPlayer\n rank = 'r&amp;1'\tname\r\n=\"n&lt;1\" />", tree), true, "n<1", "r&1"},
        {"a second element of the name", Qgf("<BlackPlayer name=\"first\"/><BlackPlayer name=\"second\" rank=\"x\"/>", tree),
         true, "first", ""},
        {"an element of the name outside the header",
         head + "<Game><BlackPlayer name=\"game\"/><Header><BoardSize value=\"19\"/><BlackPlayer name=\"header\"/>"
                "</Header><Tree><BlackPlayer name=\"tree\"/>" + tree + "</Tree></Game>",
         true, "header", ""},
        {"inside another element of the header",
         Qgf("<Players><BlackPlayer name=\"nested\"/></Players><BlackPlayer name=\"own\"/>", tree), true, "own", ""},
        {"quoted by a comment, a section of text and an instruction",
         head + "<!-- <BlackPlayer name=\"a\"> --><?pi <BlackPlayer name=\"b\"?><Game><Header>"
                "<BoardSize value=\"19\"/><!--<BlackPlayer name=\"c\"/>--><BlackPlayer name=\"d\"/></Header>"
                "<Tree><Comment><![CDATA[<BlackPlayer name=\"e\"/>]]></Comment>" + tree + "</Tree></Game>",
         true, "d", ""},
        {"a value with a closing tag's characters", Qgf("<BlackPlayer name=\"&lt;/Header>\" rank='\"/>'/>", tree), true,
         "</Header>", "\"/>"},
        {"an attribute named twice", Qgf("<BlackPlayer name=\"a\" name=\"b\"/>", tree), false, "", ""},
        {"an attribute named twice outside the header", Qgf("<BlackPlayer name=\"a\"/>", "<Result value=\"1\" value=\"2\"/>"),
         false, "", ""},
        {"a value that does not end", Qgf("<BlackPlayer name=\"a/>", tree), false, "", ""},
        {"a value that XML refuses, in an element the record does not keep",
         Qgf("<BlackPlayer name=\"a\"/>", "<BlackPlayer name=\"&nothing;\"/>" + tree), false, "", ""},
        {"a tag that is not closed", Qgf("<BlackPlayer name=\"a\"", tree), false, "", ""},
        {"a document type", head + "<!DOCTYPE Game><Game><Header><BlackPlayer name=\"a\"/></Header><Tree/></Game>", false,
         "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.OnNewDocument();
        messages.shown.clear();
        ASSERT_EQ(Open(c.file, "header.qgf"), c.opens);
        EXPECT_EQ(messages.shown.size(), c.opens ? 0u : 1u);
        if (c.opens) {
            EXPECT_EQ(doc.m_header.m_blackName, c.black);
            EXPECT_EQ(doc.m_header.m_blackRank, c.rank);
            EXPECT_EQ(MainLine().size(), 2u);
        }
    }
}

// A long text of the header is held once while it is read: the file and the text, not the parser's
// buffer of the whole tag, its copy of the value and the record's besides. With the tree before
// the header, which a second pass reads, likewise.
TEST_F(QgfHeaderTexts, AreHeldOnceWhileTheyAreRead) {
    const size_t kText = LongText(32u << 20);
    const std::string name(kText, 'n');
    for (const bool treeFirst : {false, true}) {
        SCOPED_TRACE(treeFirst ? "the tree before the header" : "the header first");
        const std::string header = "<Header><BoardSize value=\"19\"/><BlackPlayer name=\"" + name + "\"/></Header>";
        const std::string tree = "<Tree><Black move=\"D4\"/></Tree>";
        WriteBytes(folder / "long.qgf", "<?xml version=\"1.0\"?>\n<Game>" + (treeFirst ? tree + header : header + tree) +
                                            "</Game>");
        doc.OnNewDocument();
        const ProcessCounters counters;
        ASSERT_TRUE(doc.OnOpenDocument(folder / "long.qgf"));
        if (counters.MeasuresMemory()) {
            EXPECT_LT(counters.PeakGrowth(), static_cast<long long>(2 * kText + (16u << 20)));
        }
        EXPECT_TRUE(SameText(doc.m_header.m_blackName, name));
        EXPECT_EQ(MainLine().size(), 2u);
    }
}

// The longest texts of a header save as qgf and open again: a name of ampersands, which the file
// writes five times as long, as long as a record opened from SGF may hold it. The text is written
// once, read once, and comes back as it was.
TEST_F(QgfHeaderTexts, TheLongestSaveAsQgfAndOpenAgain) {
    const std::string name(LongText(26u << 20), '&');
    WriteBytes(folder / "long.sgf", "(;GM[1]FF[4]SZ[19]PB[" + name + "];B[pd];W[dp])");
    ASSERT_TRUE(doc.OnOpenDocument(folder / "long.sgf"));
    doc.m_header.m_sgfFormat = false;
    ASSERT_TRUE(doc.OnSaveDocument(folder / "long.qgf"));
    EXPECT_GT(std::filesystem::file_size(folder / "long.qgf"), 5 * name.size());
    doc.OnNewDocument();
    messages.shown.clear();
    ASSERT_TRUE(doc.OnOpenDocument(folder / "long.qgf"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(SameText(doc.m_header.m_blackName, name));
    EXPECT_EQ(MainLine().size(), 3u);
}

}  // namespace
