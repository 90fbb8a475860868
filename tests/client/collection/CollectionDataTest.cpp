// The built-in games: their form, their names, and each one loaded into a document and replayed
// on the real engine.
#include "DocumentHost.h"
#include "GameCollectionEntry.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"
#include "TuqEngine.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// Characters of a UTF-8 text.
int CodePoints(const std::string& text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each character counts
    // once: "é" is C3 A9, and only C3 is counted, giving 1.
    int n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The result between "RE[" and "]".
std::string ResultOf(const std::string& game)
{
    // Without "RE[" the result is empty. Otherwise it is cut at the next ']': for "RE[B+R]" the
    // length is 7 - 3 - 1 = 3, giving "B+R".
    const size_t at = game.find("RE[");
    return at == std::string::npos ? std::string() : game.substr(at + 3, game.find(']', at) - at - 3);
}

// Each game must hold one fixed header (board 19, komi 0, handicap 0) and a result, then only
// Black and White moves in strict turn, with Black first. It passes only if exactly five of the 82
// games are draws and exactly one is suspended.
TEST(GameCollectionData, EightyTwoGamesInTheFixedForm)
{
    const auto& games = GameCollection();
    ASSERT_EQ(games.size(), 82u);
    // The result must be a resignation, a win by one or two digits, "0" for a draw, or "Suspend".
    // Every move needs two letters a to s, so passes fail, and only Black may make the last move.
    const std::regex form(R"(\(;FF\[4\]SZ\[19\]GM\[1\]KM\[0\]HA\[0\]RE\[(B\+R|W\+R|[BW]\+[0-9]{1,2}|0|Suspend)\])"
                          R"((;B\[[a-s]{2}\];W\[[a-s]{2}\])*(;B\[[a-s]{2}\])?\))");
    int draws = 0, suspended = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        // Numbered from 1 to match the "01" to "82" of the list lines.
        SCOPED_TRACE("game " + std::to_string(i + 1));
        const CGameCollectionEntry& e = games[i];
        EXPECT_TRUE(std::regex_match(e.game, form)) << e.game.substr(0, 80);
        draws += ResultOf(e.game) == "0";
        suspended += ResultOf(e.game) == "Suspend";
        for (const std::string* name : {&e.blackNameCjk, &e.whiteNameCjk}) {
            EXPECT_FALSE(name->empty());
            // The limit is 8 characters counted as code points, not bytes, since CJK characters
            // take several bytes each.
            EXPECT_LE(CodePoints(*name), 8) << *name;
        }
        for (const std::string* name : {&e.blackNameLatin, &e.whiteNameLatin}) {
            EXPECT_FALSE(name->empty());
            // Latin names are limited to 20 bytes, and every byte must be ASCII.
            EXPECT_LE(name->size(), 20u) << *name;
            for (unsigned char c : *name)
                EXPECT_LT(c, 0x80) << *name;
        }
    }
    EXPECT_EQ(draws, 5);
    EXPECT_EQ(suspended, 1);
}

TEST(GameCollectionData, ListLinesNameWhiteFirstAndChoicesAreRemembered)
{
    const auto& games = GameCollection();
    // A list line puts White's name before Black's, with a two-digit number: index 0 becomes "01".
    EXPECT_EQ(CollectionLineText(0, false), "01 : " + games[0].whiteNameLatin + " vs " + games[0].blackNameLatin);
    EXPECT_EQ(CollectionLineText(81, true), "82 : " + games[81].whiteNameCjk + " vs " + games[81].blackNameCjk);
    EXPECT_FALSE(UseCjkCollectionNames()); // string 111 is "ENU501"

    // The remembered index outlives each call, so it is reset here and again at the end to keep
    // other tests unaffected.
    SetLastCollectionIndex(0);
    const struct {
        int index;
        bool chosen;
    } cases[] = {{-1, false}, {82, false}, {40, true}, {81, true}, {0, true}};
    int last = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const CGameCollectionChoice choice = ChooseCollectionGame(c.index, false);
        EXPECT_EQ(choice.IsEmpty(), !c.chosen);
        if (c.chosen) {
            last = c.index;
            EXPECT_EQ(choice.game, games[c.index].game);
            EXPECT_EQ(choice.blackName, games[c.index].blackNameLatin);
            EXPECT_EQ(choice.whiteName, games[c.index].whiteNameLatin);
        } else {
            EXPECT_TRUE(choice.blackName.empty() && choice.whiteName.empty());
        }
        // Rejected indexes keep the previous value: it stays 0 after -1 and 82, then becomes 40,
        // 81 and 0.
        EXPECT_EQ(GetLastCollectionIndex(), last);
    }
    // Passing true picks the CJK names instead of the Latin ones.
    const CGameCollectionChoice cjk = ChooseCollectionGame(3, true);
    EXPECT_EQ(cjk.blackName, games[3].blackNameCjk);
    EXPECT_EQ(cjk.whiteName, games[3].whiteNameCjk);
    SetLastCollectionIndex(0);
}

TEST(GameCollectionData, DestroyedTableIsFilledAgainOnUse)
{
    // A copy is taken so the text stays valid after the table is destroyed.
    const std::string first = GameCollection().front().game;
    DestroyGameCollection();
    // Any call after DestroyGameCollection builds the table again with the same content.
    EXPECT_EQ(GameCollection().size(), 82u);
    EXPECT_EQ(GameCollection().front().game, first);
}

class CollectionOnEngine : public ::testing::Test {
protected:
    // The engine is initialised once for the whole suite, before any fixture is built.
    static void SetUpTestSuite() { CTuqEngine::Initialize(nullptr); }

    CTuqEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    // Members are built in declaration order, so the document is declared last and every service
    // it points to already exists.
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};
};

TEST_F(CollectionOnEngine, EveryGameLoadsAndReplaysLegally)
{
    const auto& games = GameCollection();
    for (size_t i = 0; i < games.size(); ++i) {
        SCOPED_TRACE("game " + std::to_string(i + 1));
        doc.m_header.m_sgfFormat = true; // as after an SGF file: the collection's game must clear it
        const CGameCollectionChoice choice = ChooseCollectionGame(static_cast<int>(i), false);
        ASSERT_TRUE(LoadCollectionGame(doc, choice));
        EXPECT_EQ(doc.m_header.m_boardSize, 19);
        EXPECT_EQ(doc.m_header.m_komi, 0.0f);
        EXPECT_EQ(doc.m_header.m_handicap, 0);
        EXPECT_EQ(doc.m_header.m_result, ResultOf(games[i].game));
        EXPECT_EQ(doc.m_blackKind, PLAYER_HUMAN);
        EXPECT_EQ(doc.m_whiteKind, PLAYER_HUMAN);
        EXPECT_EQ(doc.m_header.m_blackName, games[i].blackNameLatin);
        EXPECT_EQ(doc.m_header.m_whiteName, games[i].whiteNameLatin);
        EXPECT_FALSE(doc.m_header.m_sgfFormat);
        // The same message box is used for all games, so this fails once any load has shown a
        // message.
        EXPECT_TRUE(messages.shown.empty());

        // Loaded to its end: every move of the main line reached the engine, Black first and
        // alternating.
        EXPECT_TRUE(doc.m_pCurrent->m_children.empty());
        std::vector<const CQueltoNode*> line;
        // Walking from the current node up to the root and inserting at the front gives the moves
        // in play order, without the root.
        for (const CQueltoNode* node = doc.m_pCurrent; node != doc.m_pRoot; node = node->m_pParent)
            line.insert(line.begin(), node);
        const int moves = static_cast<int>(line.size());
        int illegal = 0;
        for (int k = 0; k < moves; ++k) {
            // Colour 2 is Black and 1 is White, so odd-numbered moves (even k) must be Black.
            EXPECT_EQ(line[k]->m_colour, k % 2 == 0 ? 2 : 1) << "move " << k + 1;
            // A move counts as rejected unless the engine recorded exactly one stone for it.
            illegal += line[k]->m_engineStones != 1;
        }
        EXPECT_EQ(illegal, 0);
        size_t expected = 0;
        // Each "];" ends the header or a move that is followed by another: in "RE[0];B[dd];W[pp])"
        // there are 2, equal to the moves.
        for (size_t at = games[i].game.find("];"); at != std::string::npos; at = games[i].game.find("];", at + 1))
            ++expected;
        EXPECT_EQ(moves, static_cast<int>(expected));
        // The engine's history must hold only this game's moves, not those loaded before in the
        // loop.
        EXPECT_EQ(engine.GetHistorySize(), moves);
    }
    // ChooseCollectionGame changed the remembered index, so it is reset.
    SetLastCollectionIndex(0);
}

} // namespace
