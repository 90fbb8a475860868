// Records, results and margins inside the Qt application under a locale that writes decimals with
// a comma: the application sets the C library's locale from the environment, as a user's session
// would give it, and the numbers must still be the same in every locale.
#include "RecordFixture.h"

#include "StringTable.h"
#include "TextHelpers.h"

#include <QApplication>

#include <clocale>
#include <cstdlib>

namespace {

void StartApplicationUnderGermanLocale() {
    static QApplication* app = [] {
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        setenv("LANG", "de_DE.UTF-8", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "test_localenumbers";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

class DecimalComma : public RecordFixture {
protected:
    void SetUp() override {
        StartApplicationUnderGermanLocale();
        // build.sh generates the locale; without it this suite would prove nothing.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale de_DE.UTF-8 is missing (locale-gen)";
        RecordFixture::SetUp();
    }
};

TEST_F(DecimalComma, SgfKomiReadsReachesTheEngineAndIsWrittenWithAPoint) {
    const struct {
        const char* km;
        float komi;
    } cases[] = {{"7.5", 7.5f}, {"-0.5", -0.5f}, {" 6.5", 6.5f}, {"0.5", 0.5f}, {"2.75", 2.75f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.km);
        ASSERT_TRUE(Open(std::string("(;SZ[19]KM[") + c.km + "];B[pd])"));
        EXPECT_EQ(doc.m_header.m_komi, c.komi);
        EXPECT_EQ(engine.komi, c.komi);
    }
    // The qgf reader takes its komi the same way.
    ASSERT_TRUE(Open("<?xml version=\"1.0\"?><Game><Header><BoardSize value=\"9\"/><Komi value=\"6.5\"/></Header>"
                     "<Tree><Black move=\"E5\"/></Tree></Game>",
                     "record.qgf"));
    EXPECT_FALSE(doc.m_header.m_sgfFormat);
    EXPECT_EQ(doc.m_header.m_komi, 6.5f);
    EXPECT_EQ(engine.komi, 6.5f);
    const struct {
        float komi;
        const char* written;
    } writes[] = {{6.5f, "KM[6.5]"}, {-7.5f, "KM[-7.5]"}, {0.0f, "KM[0.0]"}, {2.75f, "KM[2.8]"}};
    for (const auto& w : writes) {
        SCOPED_TRACE(w.written);
        doc.m_header.m_komi = w.komi;
        ASSERT_TRUE(doc.SaveSgf(folder / "komi.sgf"));
        EXPECT_NE(ReadBytes(folder / "komi.sgf").find(w.written), std::string::npos) << ReadBytes(folder / "komi.sgf");
    }
}

TEST_F(DecimalComma, ScoredResultsAreStoredWithAPointAndShownWithIt) {
    const struct {
        float komi;
        int blackPrisoners;
        const char* result;
        const char* shown;
    } cases[] = {
        {6.5f, 10, "B+3.5", "黑+3.5"},
        {6.5f, 0, "W+6.5", "白+6.5"},
        {0.5f, 3, "B+2.5", "黑+2.5"},
        {7.0f, 9, "B+2", "黑+2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        doc.m_header.m_komi = c.komi;
        engine.blackPrisoners = c.blackPrisoners;
        doc.SetResultFromScore();
        EXPECT_EQ(doc.m_header.m_result, c.result);
        EXPECT_EQ(doc.GetResultDisplayText(), c.shown);
        // Saved and read again, the result keeps its point.
        doc.m_header.m_sgfFormat = true;
        ASSERT_TRUE(doc.OnSaveDocument(folder / "result.sgf"));
        EXPECT_NE(ReadBytes(folder / "result.sgf").find(std::string("RE[") + c.result + "]"), std::string::npos);
        ASSERT_TRUE(doc.OnOpenDocument(folder / "result.sgf"));
        EXPECT_EQ(doc.m_header.m_result, c.result);
        EXPECT_EQ(doc.GetResultDisplayText(), c.shown);
    }
}

TEST_F(DecimalComma, TextHelpersConvertNumbersWithAPoint) {
    EXPECT_EQ(FormatMarginShortText("6.5"), "6.5");
    EXPECT_EQ(FormatMarginShortText("12.5 points"), "12.5");
    EXPECT_EQ(FormatMarginShortText("0.5"), "0.5");
    EXPECT_EQ(FormatMarginShortText("6,5"), "6");  // a comma ends the number in every locale
    EXPECT_EQ(ScoreToResult(3.5f), "B+3.5");
    EXPECT_EQ(ScoreToResult(-6.5f), "W+6.5");
    EXPECT_EQ(ResultDisplayText("B+3.5"), "黑+3.5");
    EXPECT_EQ(ResultDisplayText("W+0.5"), "白+0.5");
}

}  // namespace
