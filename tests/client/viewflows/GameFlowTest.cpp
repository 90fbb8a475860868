// The game commands of the board view against the real engine: a new game, take back, hints,
// the estimate, analysis, passes in edit modes, pause and resume, and changing the settings.
#include "FlowSupport.h"

#include "StringTable.h"
#include "Strength.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int kOk = IDOK;

// A 9×9 game of the person (Black) against the computer (White, lowest level), begun by command.
void StartNewGame(FlowRig& rig)
{
    const auto seen = rig.CommandWithDialogs(ID_GAME_NEW, {Press(kOk)});
    ASSERT_EQ(seen, std::vector<std::string>({"CGameSettings"}));
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
}

// The person's move on the first free point of a fixed list: the computer's answers vary from
// run to run, so no point is taken for granted.
bool PlayFreePoint(FlowRig& rig)
{
    static constexpr std::pair<int, int> kPoints[] = {{4, 4}, {2, 6}, {6, 2}, {6, 6}, {2, 2}, {4, 2},
                                                      {4, 6}, {2, 4}, {6, 4}, {3, 3}, {5, 5}, {3, 5}};
    const int colour = rig.engine.GetNextColor();
    for (auto [x, y] : kPoints) {
        if (rig.engine.IsLegal(x, y, colour))
            return rig.view->PlayAt(x, y, -1);
    }
    return false;
}

// The person plays and the computer answers, count times.
void Exchange(FlowRig& rig, int count)
{
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(PlayFreePoint(rig));
        ASSERT_TRUE(rig.ComputerMoves()) << "no answer in time";
        ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING) << "the game ended early";
    }
}

// Polls on the view's tick until the document's first candidate has playouts.
bool CandidatesAppear(FlowRig& rig, int timeoutSeconds = 60)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        rig.Tick();
        if (rig.doc->m_candidates[0].playouts > 0 && rig.doc->m_candidates[0].x >= 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(GameFlowTest, NewGameThenTakeBack)
{
    FlowRig rig;
    StartNewGame(rig);
    EXPECT_EQ(rig.doc->m_header.m_boardSize, 9);
    EXPECT_FLOAT_EQ(rig.doc->m_header.m_komi, 6.5f);
    EXPECT_EQ(rig.doc->m_blackKind, PLAYER_HUMAN);
    EXPECT_EQ(rig.doc->m_whiteKind, PLAYER_COMPUTER);
    EXPECT_EQ(rig.engine.GetNextColor(), 2);
    EXPECT_FALSE(rig.doc->m_computerToMove);
    EXPECT_FALSE(rig.Enabled(ID_GAME_UNDO)) << "nothing of the person's to take back";

    Exchange(rig, 1);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
    EXPECT_EQ(rig.StonesOnBoard(), 2);

    // The person's move and the computer's answer go together.
    EXPECT_TRUE(rig.Command(ID_GAME_UNDO));
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
    EXPECT_EQ(rig.StonesOnBoard(), 0);
    EXPECT_EQ(rig.engine.GetNextColor(), 2);
    EXPECT_FALSE(rig.doc->m_computerToMove);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
    EXPECT_FALSE(rig.Enabled(ID_GAME_UNDO));
}

TEST(GameFlowTest, HintBlinksTheEnginesCandidate)
{
    FlowRig rig;
    StartNewGame(rig);
    Exchange(rig, 1);
    ASSERT_TRUE(rig.Command(ID_GAME_HINT));
    EXPECT_TRUE(rig.doc->m_hintThinking);
    ASSERT_TRUE(CandidatesAppear(rig));
    const CCandidateMove best = rig.doc->m_candidates[0];
    EXPECT_TRUE(rig.engine.IsLegal(best.x, best.y, 2)) << best.x << "," << best.y;
    EXPECT_GT(rig.doc->GetHighlight(best.x, best.y), 0) << "the hint blinks on the board";
    rig.engine.StopThinking();
}

TEST(GameFlowTest, EstimateShowsTerritoryThenClearsIt)
{
    FlowRig rig;
    StartNewGame(rig);
    Exchange(rig, 3);
    // Not while the computer thinks.
    ASSERT_TRUE(PlayFreePoint(rig));
    EXPECT_FALSE(rig.Enabled(ID_GAME_ESTIMATE));
    ASSERT_TRUE(rig.ComputerMoves());

    bool shownWithTerritory = false;
    std::string scoreWhileShown;
    rig.messages.onShow = [&](const std::string&) {
        shownWithTerritory = rig.doc->m_territoryShown;
        scoreWhileShown = rig.doc->GetScoreText();
        rig.view->grab().save(ArtifactDir() + "/viewflows_estimate.png");
    };
    ASSERT_TRUE(rig.Command(ID_GAME_ESTIMATE));
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, LoadString(1208) + scoreWhileShown);
    EXPECT_EQ(rig.messages.shown[0].text.rfind("分数估计 :\n", 0), 0u);
    EXPECT_EQ(rig.messages.shown[0].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_TRUE(shownWithTerritory);
    EXPECT_FALSE(rig.doc->m_territoryShown);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING) << "the game goes on";
}

TEST(GameFlowTest, AnalysisModeListsCandidatesUntilLeft)
{
    FlowRig rig;
    ASSERT_TRUE(rig.doc->LoadSgfText("(;GM[1]SZ[9]KM[6.5];B[ee];W[cc];B[gc])"));
    rig.view->OnUpdate();
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    rig.view->SetEditMode(1);
    ASSERT_TRUE(CandidatesAppear(rig));
    EXPECT_TRUE(rig.doc->m_analysisThinking);
    const int next = rig.engine.GetNextColor();
    for (const CCandidateMove& c : rig.doc->m_candidates) {
        if (c.playouts > 0 && c.x >= 0) {
            EXPECT_TRUE(rig.engine.IsLegal(c.x, c.y, next)) << c.x << "," << c.y;
        }
    }

    rig.view->SetEditMode(1); // the same mode again: back to 0
    EXPECT_EQ(rig.view->m_editMode, 0);
    rig.Tick();
    EXPECT_FALSE(rig.doc->m_analysisThinking);
    EXPECT_FALSE(rig.engine.IsThinking());
}

// Outside a game, edit modes 1 and 2 add passes to the record; the second ends it with the score.
TEST(GameFlowTest, PassInEditModeGoesIntoTheRecord)
{
    FlowRig rig;
    ASSERT_TRUE(rig.doc->LoadSgfText("(;GM[1]SZ[9]KM[6.5];B[ee];W[cc])"));
    rig.view->OnUpdate();
    while (rig.doc->GoForward()) {
    }
    EXPECT_FALSE(rig.Enabled(ID_GAME_PASS)) << "edit mode 0, no game";
    rig.view->SetEditMode(2);
    ASSERT_TRUE(rig.Command(ID_GAME_PASS));
    EXPECT_TRUE(rig.doc->m_pCurrent->IsPass());
    EXPECT_EQ(rig.doc->m_pCurrent->m_colour, 2);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    EXPECT_TRUE(rig.messages.shown.empty());

    ASSERT_TRUE(rig.Command(ID_GAME_PASS));
    EXPECT_TRUE(rig.doc->IsTwoPasses());
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, rig.doc->GetScoreText() + ".");
    EXPECT_FALSE(rig.doc->m_header.m_result.empty());
    EXPECT_FALSE(rig.Enabled(ID_GAME_PASS)) << "two passes already";
}

// After the end of a game the pause command resumes it with the same players; a record that
// ends with two passes is over again at once, with the score.
TEST(GameFlowTest, PauseResumesAnEndedGame)
{
    struct Case {
        const char* name;
        bool computerWhite;
        bool endByPasses; // else the person resigns
    };
    const Case cases[] = {
        {"resigned", true, false},
        {"two passes", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        rig.profile.SetInt("NewGame", "WhitePlayer", c.computerWhite ? 1 : 0);
        StartNewGame(rig);
        if (c.computerWhite) {
            Exchange(rig, 1);
        } else {
            rig.view->PlayAt(4, 4, -1);
            rig.view->PlayAt(2, 2, -1);
        }
        if (c.endByPasses) {
            ASSERT_TRUE(rig.Command(ID_GAME_PASS));
            ASSERT_TRUE(rig.Command(ID_GAME_PASS));
            EXPECT_TRUE(rig.messages.Saw(LoadString(1273)));
        } else {
            ASSERT_TRUE(rig.Command(ID_GAME_RESIGN));
            EXPECT_EQ(rig.doc->m_header.m_result, "W+Resign");
        }
        ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
        CommandUI pause;
        pause.id = ID_GAME_PAUSE;
        rig.view->OnUpdateCommand(pause);
        EXPECT_TRUE(pause.enabled);
        EXPECT_TRUE(pause.checked) << "checked while stopped";

        const size_t before = rig.messages.shown.size();
        rig.view->SetEditMode(2);
        ASSERT_TRUE(rig.Command(ID_GAME_PAUSE));
        EXPECT_EQ(rig.view->m_editMode, 0);
        EXPECT_EQ(rig.doc->m_whiteKind, c.computerWhite ? PLAYER_COMPUTER : PLAYER_HUMAN);
        EXPECT_EQ(rig.doc->m_blackKind, PLAYER_HUMAN);
        if (c.endByPasses) {
            EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD) << "over again at once";
            ASSERT_EQ(rig.messages.shown.size(), before + 1);
            EXPECT_EQ(rig.messages.shown.back().text, rig.doc->GetScoreText() + ".");
        } else {
            EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
            EXPECT_EQ(rig.messages.shown.size(), before);
            EXPECT_EQ(rig.engine.GetNextColor(), 2);
            EXPECT_FALSE(rig.doc->m_computerToMove);
            // The game goes on: the person plays and the computer answers.
            Exchange(rig, 1);
            EXPECT_EQ(rig.StonesOnBoard(), 4);
        }
    }
}

// Change settings edits the game in hand: the komi reaches the engine at once, the computer's
// turn starts afresh, and the new-game choices kept in the profile stay as they were.
TEST(GameFlowTest, ChangeSettingsTakesEffectAtOnce)
{
    struct Case {
        const char* name;
        bool running; // the computer is thinking; else the game has ended
    };
    for (const Case c : {Case{"computer thinking", true}, Case{"game over", false}}) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        StartNewGame(rig);
        Exchange(rig, 1);
        if (c.running) {
            ASSERT_TRUE(PlayFreePoint(rig));
            ASSERT_TRUE(rig.doc->m_computerToMove);
        } else {
            ASSERT_TRUE(rig.Command(ID_GAME_RESIGN));
        }
        const auto newGameChoices = rig.Section("NewGame");
        const size_t komisBefore = rig.engine.komis.size();
        rig.system.ticks += 5000;

        // What the dialog shows of the game, then the person's changes.
        auto check = [&](QDialog* d) {
            EXPECT_FALSE(FindControl<QComboBox>(d, 2102)->isEnabled()) << "size";
            EXPECT_FALSE(FindControl<QComboBox>(d, 2103)->isEnabled()) << "handicap";
            EXPECT_EQ(FindControl<QComboBox>(d, 2102)->currentIndex(), 2) << "9×9";
            EXPECT_EQ(FindControl<QComboBox>(d, 2104)->currentIndex(), 7) << "komi 6.5";
            EXPECT_TRUE(FindControl<QRadioButton>(d, 2041)->isChecked()) << "Black human";
            EXPECT_TRUE(FindControl<QRadioButton>(d, 2044)->isChecked()) << "White computer";
            EXPECT_EQ(FindControl<QComboBox>(d, 2101)->currentIndex(), 0) << "level 15";
            EXPECT_EQ(FindControl<QLineEdit>(d, 2051)->text().toStdString(), rig.doc->m_header.m_blackName);
            EXPECT_EQ(FindControl<QLineEdit>(d, 2052)->text().toStdString(), LoadString(1112));
            FindControl<QComboBox>(d, 2104)->setCurrentIndex(3); // 2.5
            FindControl<QComboBox>(d, 2101)->setCurrentIndex(2); // level 17
        };
        rig.CommandWithDialogs(ID_GAME_SETTINGS, {Then(check, Press(kOk))});

        EXPECT_FLOAT_EQ(rig.doc->m_header.m_komi, 2.5f);
        ASSERT_GT(rig.engine.komis.size(), komisBefore) << "the engine was told during the command";
        EXPECT_FLOAT_EQ(rig.engine.komis.back(), 2.5f);
        EXPECT_EQ(rig.doc->GetComputerLevel(1), 17);
        EXPECT_EQ(rig.Section("NewGame"), newGameChoices);
        if (c.running) {
            EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
            EXPECT_TRUE(rig.doc->m_computerToMove);
            EXPECT_TRUE(rig.engine.IsThinking()) << "thinking afresh";
            EXPECT_EQ(rig.doc->m_turnStart, rig.system.ticks) << "the turn starts now";
            EXPECT_EQ(rig.doc->m_turnElapsed, 0u);
            EXPECT_TRUE(rig.ComputerMoves());
            EXPECT_EQ(rig.StonesOnBoard(), 4);
        } else {
            EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
            EXPECT_FALSE(rig.engine.IsThinking());
        }
    }
}

TEST(GameFlowTest, ChangeSettingsCancelledChangesNothing)
{
    FlowRig rig;
    StartNewGame(rig);
    const size_t komisBefore = rig.engine.komis.size();
    const std::string white = rig.doc->m_header.m_whiteName;
    rig.CommandWithDialogs(ID_GAME_SETTINGS, {[](QDialog* d) {
                               FindControl<QComboBox>(d, 2104)->setCurrentIndex(3);
                               Press(IDCANCEL)(d);
                           }});
    EXPECT_FLOAT_EQ(rig.doc->m_header.m_komi, 6.5f);
    EXPECT_EQ(rig.engine.komis.size(), komisBefore);
    EXPECT_EQ(rig.doc->m_header.m_whiteName, white);
}

// Resign-and-close is what the program posts when the person confirms resigning on closing a
// rated game: on the person's turn the game is lost and booked and the window closes; on the
// computer's turn the command is dropped and the window stays open.
TEST(GameFlowTest, ResignAndCloseOnlyOnThePersonsTurn)
{
    for (const bool computerToMove : {false, true}) {
        SCOPED_TRACE(computerToMove ? "computer to move" : "person to move");
        FlowRig rig;
        rig.view->Rating().rating = 1100; // the person plays Black, even game
        rig.view->Rating().history.clear();
        rig.CommandWithDialogs(ID_GAME_NEW_LEVEL, {Press(kOk)});
        ASSERT_TRUE(rig.doc->m_ratedGame);
        ASSERT_FALSE(rig.doc->m_computerToMove);
        if (computerToMove) {
            ASSERT_TRUE(rig.view->PlayAt(3, 3, -1));
        }

        EXPECT_EQ(rig.Command(ID_GAME_RESIGN_AND_CLOSE), !computerToMove);
        EXPECT_EQ(rig.windowCloses, computerToMove ? 0 : 1);
        if (computerToMove) {
            EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
            EXPECT_TRUE(rig.doc->m_ratedGame);
            continue;
        }
        EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
        EXPECT_EQ(rig.doc->m_header.m_result, "W+Resign");
        EXPECT_FALSE(rig.doc->m_ratedGame);
        ASSERT_EQ(rig.view->Rating().history.size(), 1u);
        EXPECT_EQ(rig.view->Rating().rating, 1100 - 1 - 19) << "a loss";
    }
}

// Every dialog command, and the pause, switches the automatic replay off before anything else.
TEST(GameFlowTest, DialogCommandsStopTheAutomaticReplay)
{
    struct Case {
        int id;
        bool dialog;
    };
    const Case cases[] = {{ID_FILE_OPEN, false},    {ID_GAME_COLLECTION, true}, {ID_MANUAL_REPLAY, true},
                          {ID_GAME_NEW, true},      {ID_GAME_NEW_LEVEL, true},  {ID_GAME_PAUSE, false},
                          {ID_GAME_SETTINGS, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FlowRig rig;
        ASSERT_TRUE(rig.doc->LoadSgfText("(;GM[1]SZ[9];B[ee];W[cc];B[gg];W[gc])"));
        rig.doc->GoToStart();
        rig.view->StartAutoReplay();
        ASSERT_TRUE(rig.view->m_autoReplay);
        std::deque<DialogScript::Step> steps;
        if (c.dialog)
            steps.push_back([](QDialog* d) { d->reject(); });
        DialogScript script(std::move(steps));
        // The handler itself, whatever the rule of the moment says.
        rig.view->OnCommand(c.id);
        EXPECT_TRUE(script.Finished());
        EXPECT_FALSE(rig.view->m_autoReplay);
    }
}

// The board's click reaches the pause directly; with no record there is nothing to resume.
TEST(GameFlowTest, PauseWithoutARecordDoesNothing)
{
    FlowRig rig;
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_NONE);
    rig.view->OnGamePause();
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_NONE);
    EXPECT_FALSE(rig.engine.IsThinking());
}

} // namespace
