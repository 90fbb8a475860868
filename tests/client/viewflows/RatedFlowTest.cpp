// The rated-game command: the starting rank, the rated-game dialog with its reset, and the game
// it sets up, against the real engine.
#include "FlowSupport.h"

#include "RatingRecord.h"
#include "StringTable.h"

#include <QComboBox>
#include <optional>

namespace {

constexpr int kResetButton = 2021;
constexpr int kRankCombo = 2101;

// The starting-rank dialog opens on rank choice 5; the person takes `rank`.
DialogScript::Step StartingRank(int rank)
{
    return [rank](QDialog* d) {
        auto* combo = FindControl<QComboBox>(d, kRankCombo);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->currentIndex(), 5) << "preset";
        combo->setCurrentIndex(rank);
        Press(IDOK)(d);
    };
}

DialogScript::Step PlayFromRatedDialog(const char* screenshot)
{
    return [screenshot](QDialog* d) {
        if (screenshot)
            d->grab().save(ArtifactDir() + "/" + screenshot);
        Press(IDOK)(d);
    };
}

struct RatedCase {
    const char* name;
    int rating;
    int historyLines;
    bool recordModified;        // the save question comes, and is cancelled
    std::function<std::deque<DialogScript::Step>()> steps;
    std::vector<std::string> dialogs;
    bool started;
    int ratingAfter;
    size_t historyAfter;
    // The game set up: who the person is, the handicap and the computer's level.
    int userColour = 0, handicap = 0, comLevel = 0;
    // The rating in the profile while the view still exists; -1: the record was not changed, so
    // nothing was stored.
    int storedRating = -1;
};

TEST(RatedFlowTest, DialogLoopAndTheGameItSetsUp)
{
    const std::string init = "CRatedGameInit", rated = "CRatedGame";
    const RatedCase cases[] = {
        {"first rated game at 10 级", 0, 0, false,
         [] { return std::deque<DialogScript::Step>{StartingRank(0), PlayFromRatedDialog(nullptr)}; },
         {init, rated}, true, 600, 0, 2, 4, 15, 600},
        {"starting rank cancelled", 0, 0, false, [] { return std::deque<DialogScript::Step>{Press(IDCANCEL)}; },
         {init}, false, 0, 0, 0, 0, 0},
        {"rated dialog cancelled", 1100, 6, false, [] { return std::deque<DialogScript::Step>{Press(IDCANCEL)}; },
         {rated}, false, 1100, 6, 0, 0, 0},
        {"reset, then a new starting rank", 1100, 6, false,
         [] {
             return std::deque<DialogScript::Step>{Press(kResetButton), StartingRank(5),
                                                   PlayFromRatedDialog("viewflows_rated_dialog.png")};
         },
         {rated, init, rated}, true, 1100, 0, 2, 0, 16, 1100},
        {"reset, then the starting rank cancelled", 1100, 6, false,
         [] { return std::deque<DialogScript::Step>{Press(kResetButton), Press(IDCANCEL)}; }, {rated, init},
         false, 0, 0, 0, 0, 0, 0},
        {"save question cancelled", 1100, 6, true,
         [] { return std::deque<DialogScript::Step>{PlayFromRatedDialog(nullptr)}; }, {rated}, false, 1100, 6, 0, 0, 0},
    };
    for (const RatedCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        // The reset question is confirmed; a question to save changes is cancelled.
        rig.messages.answer = [](const std::string& text) { return text == LoadString(1135) ? IDYES : IDCANCEL; };
        ASSERT_TRUE(rig.doc->LoadSgfText("(;GM[1]SZ[9];B[ee];W[cc])"));
        rig.doc->SetModifiedFlag(c.recordModified);
        CRatingRecord& record = rig.view->Rating();
        record.rating = c.rating;
        record.history.clear();
        for (int i = 0; i < c.historyLines; ++i)
            record.history.push_back(CRatingRecord::FormatHistoryLine(1, 2, 1000, 16, 0, 2, i % 3));

        DialogScript script(c.steps());
        ASSERT_TRUE(rig.Command(ID_GAME_NEW_LEVEL));
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(script.seen, c.dialogs);
        EXPECT_EQ(record.rating, c.ratingAfter);
        EXPECT_EQ(record.history.size(), c.historyAfter);
        // A chosen starting rank or a reset is stored at once, not only when the view goes.
        EXPECT_EQ(rig.profile.GetInt("RatedGame", "Rating", -1), c.storedRating);
        if (c.storedRating >= 0) {
            EXPECT_EQ(rig.profile.GetInt("RatedGame", "GamesPlayed", -1), int(c.historyAfter));
        }
        if (!c.started) {
            EXPECT_NE(rig.doc->m_gameState, GAME_STATE_RUNNING);
            EXPECT_EQ(rig.doc->m_header.m_boardSize, 9) << "the record is as it was";
            EXPECT_FALSE(rig.doc->m_ratedGame);
            continue;
        }
        EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
        EXPECT_TRUE(rig.doc->m_ratedGame);
        EXPECT_TRUE(rig.view->m_ratedGame);
        EXPECT_EQ(rig.doc->m_header.m_boardSize, 19);
        EXPECT_EQ(rig.doc->m_header.m_handicap, c.handicap);
        EXPECT_FLOAT_EQ(rig.doc->m_header.m_komi, c.handicap == 0 ? 6.5f : 0.0f);
        EXPECT_EQ(rig.StonesOnBoard(), c.handicap);
        EXPECT_EQ(record.userColor, c.userColour);
        const bool userBlack = c.userColour == 2;
        EXPECT_EQ(rig.doc->m_blackKind, userBlack ? PLAYER_HUMAN : PLAYER_COMPUTER);
        EXPECT_EQ(rig.doc->m_whiteKind, userBlack ? PLAYER_COMPUTER : PLAYER_HUMAN);
        EXPECT_EQ(userBlack ? rig.doc->m_header.m_blackName : rig.doc->m_header.m_whiteName, LoadString(1112));
        EXPECT_EQ(rig.doc->GetComputerLevel(userBlack ? 1 : 2), c.comLevel);
        EXPECT_EQ(rig.doc->m_header.m_timeMode, 0);
        // A rated game cannot be taken back, estimated or started over.
        for (int id : {ID_GAME_UNDO, ID_GAME_ESTIMATE, ID_GAME_NEW, ID_GAME_NEW_LEVEL, ID_GAME_SETTINGS})
            EXPECT_FALSE(rig.Enabled(id)) << id;
    }
}

// A rated game is booked, in the profile, before its result shows: a program ended from outside
// while the message is open keeps the game. Every way a game ends.
TEST(RatedFlowTest, GameIsBookedBeforeItsResultShows)
{
    struct Case {
        const char* name;
        bool resignChord;
        std::function<void(FlowRig&)> end;
        std::function<std::string(FlowRig&)> message;
        std::optional<bool> won; // empty: as the score says, the person being Black
    };
    const Case cases[] = {
        {"the person resigns", false, [](FlowRig& rig) { ASSERT_TRUE(rig.Command(ID_GAME_RESIGN)); },
         [](FlowRig&) { return LoadString(1211); }, false},
        {"resigned for the computer by the chord", true,
         [](FlowRig& rig) { ASSERT_TRUE(rig.Command(ID_GAME_RESIGN)); }, [](FlowRig&) { return LoadString(1212); },
         true},
        {"resigned on closing", false, [](FlowRig& rig) { ASSERT_TRUE(rig.Command(ID_GAME_RESIGN_AND_CLOSE)); },
         [](FlowRig&) { return LoadString(1211); }, false},
        {"the time runs out", false, [](FlowRig& rig) { rig.view->EndGame(2); },
         [](FlowRig&) { return LoadString(1213); }, false},
        {"scored", false, [](FlowRig& rig) { rig.view->EndGame(0); },
         [](FlowRig& rig) { return rig.doc->GetScoreText() + "."; }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        rig.resignChord = c.resignChord;
        // 5 级: an even game, the person Black and to move.
        DialogScript script({StartingRank(5), PlayFromRatedDialog(nullptr)});
        ASSERT_TRUE(rig.Command(ID_GAME_NEW_LEVEL));
        ASSERT_TRUE(script.Finished());
        ASSERT_TRUE(rig.doc->m_ratedGame);
        ASSERT_EQ(rig.view->Rating().userColor, 2);

        // What the profile holds while each message is open.
        struct Stored {
            std::string text;
            int rating, streak, gamesPlayed;
            std::string history;
        };
        std::vector<Stored> whileShown;
        rig.messages.onShow = [&](const std::string& text) {
            whileShown.push_back({text, rig.profile.GetInt("RatedGame", "Rating", -1),
                                  rig.profile.GetInt("RatedGame", "Streak", 0),
                                  rig.profile.GetInt("RatedGame", "GamesPlayed", -1),
                                  rig.profile.GetString("RatedGame", "History0", "")});
        };
        c.end(rig);
        ASSERT_FALSE(rig.doc->m_ratedGame);
        ASSERT_FALSE(rig.doc->m_header.m_result.empty());
        const bool won = c.won.value_or(rig.doc->m_header.m_result[0] == 'B');
        const CRatingRecord& record = rig.view->Rating();
        ASSERT_EQ(record.history.size(), 1u);
        EXPECT_EQ(record.rating, won ? 1100 + 1 + 19 : 1100 - 1 - 19);
        EXPECT_EQ(record.history[0].back(), won ? '2' : '0');
        ASSERT_FALSE(whileShown.empty());
        const Stored& result = whileShown.back();
        EXPECT_EQ(result.text, c.message(rig));
        EXPECT_EQ(result.rating, record.rating);
        EXPECT_EQ(result.streak, won ? 1 : -1);
        EXPECT_EQ(result.gamesPlayed, 1);
        EXPECT_EQ(result.history, record.history[0]);
        EXPECT_EQ(rig.profile.GetInt("RatedGame", "GamesPlayed", -1), 1) << "booked once";
    }
}

} // namespace
