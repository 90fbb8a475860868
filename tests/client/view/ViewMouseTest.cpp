// The mouse on the board view, driven through real Qt events over a scripted engine.
#include "ViewTestSupport.h"

#include "StringTable.h"

#include "../sound/WaveFiles.h"

#include <QCursor>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

constexpr int kSize = 9;

class ViewMouseTest : public ::testing::Test {
protected:
    ViewRig rig;
    QTemporaryDir waves;

    // A shown view with the stone sound recorded; the record is a 9x9 board unless noRecord.
    void Open(bool noRecord = false)
    {
        rig.waveFolder = waves.path() + "/Wav/";
        ASSERT_TRUE(wavetest::WriteFile(rig.waveFolder + "Stone1.wav", wavetest::PcmWave(200)));
        rig.recordSound = true;
        rig.MakeView();
        if (!noRecord) {
            rig.doc->NewGame(kSize, 6.5f, 0);
            rig.doc->m_gameState = GAME_STATE_RECORD;
        }
        rig.view->RefreshAll();
        rig.view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(rig.view.get()));
    }
    CQueltoView& View() { return *rig.view; }
    size_t Sounds() const { return rig.audioLog ? rig.audioLog->plays.size() : 0; }

    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(rig.view.get(), button, {}, rig.Centre(x, y));
        QTest::mouseRelease(rig.view.get(), button, {}, rig.Centre(x, y));
    }
    // Qt drops a move to where the cursor already is, so it comes from a pixel beside the centre.
    void Hover(int x, int y)
    {
        QTest::mouseMove(rig.view.get(), rig.Centre(x, y) + QPoint(1, 1));
        QTest::mouseMove(rig.view.get(), rig.Centre(x, y));
    }
    // Off the board (the margin), so that the next hover is worked out afresh.
    void HoverOff() { QTest::mouseMove(rig.view.get(), QPoint(2, 2)); }
    BoardPoint HoverPoint() { return View().Renderer().hoverPoint; }
    void Wheel(int delta)
    {
        const QPointF at = rig.Centre(4, 4);
        QWheelEvent event(at, rig.view->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(rig.view.get(), &event);
    }
    void StartGame(int black, int white)
    {
        rig.doc->SetPlayers(black, white, 0, 15, 10, "黑", "白");
        View().BeginGame(false);
    }
    // Black and White alternately, then back to the start.
    void PlayRecord(std::initializer_list<std::pair<int, int>> moves)
    {
        int colour = 2;
        for (auto [x, y] : moves) {
            ASSERT_TRUE(x < 0 ? rig.doc->PlayPass(colour) : rig.doc->PlayMove(x, y, colour, -1));
            colour = 3 - colour;
        }
        rig.doc->GoToStart();
        View().RefreshAll();
    }
    bool Asked(int stringId) const
    {
        for (const auto& m : rig.messages.shown)
            if (m.text == LoadString(stringId))
                return true;
        return false;
    }
};

TEST_F(ViewMouseTest, PressAndReleaseOnDifferentPointsDoNothing)
{
    Open();
    View().SetEditMode(2);
    QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, rig.Centre(2, 2));
    QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, rig.Centre(3, 2));
    // Pressed off the board, released on it.
    QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, rig.Centre(2, 2));
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
    EXPECT_EQ(rig.doc->m_pRoot->m_children.size(), 0u);
    // The same point: the move goes into the record.
    Click(3, 2);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    EXPECT_EQ(rig.engine.GetBoardColor(3, 2), 2);
    EXPECT_EQ(Sounds(), 1u);
}

TEST_F(ViewMouseTest, ReleaseDuringAutoReplayDoesNothing)
{
    Open();
    PlayRecord({{2, 2}, {6, 6}, {2, 6}});
    View().StartAutoReplay();
    ASSERT_TRUE(View().m_autoReplay);
    const int at = rig.doc->m_moveNumber;
    Click(4, 4);
    EXPECT_EQ(rig.doc->m_moveNumber, at);
    EXPECT_TRUE(rig.messages.shown.empty()) << "no question to resume";
    EXPECT_TRUE(View().m_autoReplay);
    // The same while adding stones.
    View().m_editMode = 3;
    Click(4, 4);
    EXPECT_EQ(rig.engine.GetBoardColor(4, 4), 0);
}

TEST_F(ViewMouseTest, ClickWithNoRecordOpensTheNewGameDialog)
{
    rig.profile.SetInt("NewGame", "SizeIndex", 2);
    rig.profile.SetInt("NewGame", "BlackPlayer", 0);
    rig.profile.SetInt("NewGame", "WhitePlayer", 0);
    Open(true);
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_NONE);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->accept();
        }
    });
    Click(4, 4);
    EXPECT_TRUE(opened);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
    EXPECT_EQ(rig.doc->m_header.m_boardSize, 9);
    EXPECT_EQ(rig.doc->m_moveNumber, 0) << "the click itself is no move";
}

TEST_F(ViewMouseTest, ClickAfterTheGameEndedAsksToResume)
{
    Open();
    StartGame(PLAYER_HUMAN, PLAYER_HUMAN);
    Click(2, 2);
    ASSERT_EQ(rig.doc->m_moveNumber, 1);
    View().EndGame(1);
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    rig.messages.shown.clear();
    rig.messages.answers = {IDNO};
    Click(4, 4);
    ASSERT_EQ(rig.messages.shown.size(), 1u);
    EXPECT_EQ(rig.messages.shown[0].text, "从这个位置继续对局吗?");
    EXPECT_EQ(rig.messages.shown[0].style & 0xF, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    EXPECT_EQ(rig.doc->m_moveNumber, 1) << "the click is only the question";
}

TEST_F(ViewMouseTest, YesResumesTheGameWithTheSamePlayers)
{
    Open();
    StartGame(PLAYER_HUMAN, PLAYER_COMPUTER);
    Click(2, 2);
    ASSERT_EQ(rig.doc->m_moveNumber, 1);
    View().EndGame(1);
    ASSERT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    View().m_editMode = 0;
    rig.messages.shown.clear();
    rig.messages.answers = {IDYES};
    Click(4, 4);
    EXPECT_TRUE(Asked(1272));
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
    EXPECT_EQ(rig.doc->m_blackKind, PLAYER_HUMAN);
    EXPECT_EQ(rig.doc->m_whiteKind, PLAYER_COMPUTER);
    EXPECT_TRUE(rig.doc->m_computerToMove);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
}

// A record that ends with two passes ends again at once, with the score.
TEST_F(ViewMouseTest, ResumingAfterTwoPassesEndsTheGameAgain)
{
    Open();
    PlayRecord({{2, 2}, {6, 6}, {-1, -1}, {-1, -1}});
    while (rig.doc->GoForward()) {
    }
    rig.doc->SetPlayers(PLAYER_HUMAN, PLAYER_HUMAN, 0, 15, 10, "", "");
    View().RefreshAll();
    rig.messages.answers = {IDYES};
    Click(4, 4);
    EXPECT_TRUE(Asked(1272));
    const std::string scoreEnd = LoadString(1209);
    ASSERT_FALSE(rig.messages.shown.empty());
    const std::string& last = rig.messages.shown.back().text;
    EXPECT_TRUE(last.size() > scoreEnd.size() && last.compare(last.size() - scoreEnd.size(), scoreEnd.size(), scoreEnd) == 0)
        << last;
    EXPECT_FALSE(rig.doc->m_header.m_result.empty());
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    EXPECT_EQ(rig.doc->m_moveNumber, 4);
}

// In a running game a click plays where the engine allows and the computer is not to move.
TEST_F(ViewMouseTest, RunningGameClicksPlayOnlyLegalMovesOfThePerson)
{
    Open();
    rig.engine.illegalPoints.insert({3, 3});
    StartGame(PLAYER_HUMAN, PLAYER_COMPUTER);
    Click(3, 3);
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
    Click(2, 2);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    ASSERT_TRUE(rig.doc->m_computerToMove);
    Click(5, 5);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    EXPECT_EQ(rig.engine.GetBoardColor(5, 5), 0);
}

// In the replay quiz a click on an illegal or occupied point is no answer at all; a legal wrong
// point is a wrong try.
TEST_F(ViewMouseTest, QuizClickOnAnIllegalOrOccupiedPointIsNoWrongTry)
{
    Open();
    PlayRecord({{2, 2}, {6, 6}, {2, 6}});
    rig.engine.illegalPoints.insert({3, 3});
    rig.doc->StartReplayQuiz(true, true, 0);
    ASSERT_TRUE(rig.doc->m_quizMode);
    ASSERT_FALSE(rig.doc->m_computerToMove);
    Click(3, 3); // illegal
    EXPECT_FALSE(View().m_quizMissed);
    Click(2, 2);
    EXPECT_EQ(View().m_quizAnswered, 1);
    EXPECT_EQ(View().m_quizFirstTry, 1);
    Click(2, 2); // occupied now
    EXPECT_FALSE(View().m_quizMissed);
    Click(6, 6);
    EXPECT_EQ(View().m_quizAnswered, 2);
    EXPECT_EQ(View().m_quizFirstTry, 2);
    Click(4, 4); // legal but not the record's move
    EXPECT_TRUE(View().m_quizMissed);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
}

TEST_F(ViewMouseTest, HoverFollowsTheEditModesRule)
{
    Open();
    const BoardPoint none{};
    const BoardPoint p{4, 3};
    enum Setup { kRecord, kPersonToMove, kComputerToMove, kAutoReplay };
    struct Case {
        const char* name;
        Setup setup;
        int mode;
        bool illegal;      // IsLegal refuses p for either colour
        int suicideColour; // IsSuicide answers true at p for this colour
        bool shown;
    };
    const Case cases[] = {
        {"play, no game", kRecord, 0, false, 0, false},
        {"play, the person to move", kPersonToMove, 0, false, 0, true},
        {"play, illegal", kPersonToMove, 0, true, 0, false},
        {"play, the computer to move", kComputerToMove, 0, false, 0, false},
        {"analyse, legal", kRecord, 1, false, 0, true},
        {"analyse, illegal", kRecord, 1, true, 0, false},
        {"alternate, legal", kRecord, 2, false, 0, true},
        {"alternate, illegal", kRecord, 2, true, 0, false},
        {"add black", kRecord, 3, false, 0, true},
        {"add black, suicide for black", kRecord, 3, false, 2, false},
        {"add black, suicide for white only", kRecord, 3, false, 1, true},
        {"add black, illegal but no suicide", kRecord, 3, true, 0, true},
        {"add white", kRecord, 4, false, 0, true},
        {"add white, suicide for white", kRecord, 4, false, 1, false},
        {"add white, suicide for black only", kRecord, 4, false, 2, true},
        {"erase, anything", kRecord, 5, true, 2, true},
        {"erase during auto replay", kAutoReplay, 5, false, 0, false},
        {"alternate during auto replay", kAutoReplay, 2, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        View().StopAutoReplay();
        rig.doc->OnNewDocument();
        rig.doc->NewGame(kSize, 6.5f, 0);
        rig.doc->m_gameState = GAME_STATE_RECORD;
        View().m_editMode = 0;
        rig.engine.illegalPoints.clear();
        rig.engine.suicides.clear();
        if (c.setup == kPersonToMove)
            StartGame(PLAYER_HUMAN, PLAYER_COMPUTER);
        else if (c.setup == kComputerToMove)
            StartGame(PLAYER_COMPUTER, PLAYER_HUMAN);
        else if (c.setup == kAutoReplay) {
            PlayRecord({{0, 0}, {8, 8}, {0, 8}});
            View().StartAutoReplay();
            ASSERT_TRUE(View().m_autoReplay);
        }
        View().m_editMode = c.mode;
        View().RefreshAll();
        if (c.illegal)
            rig.engine.illegalPoints.insert({p.x, p.y});
        if (c.suicideColour)
            rig.engine.suicides.insert({p.x, p.y, c.suicideColour});
        HoverOff();
        ASSERT_EQ(HoverPoint(), none);
        Hover(p.x, p.y);
        EXPECT_EQ(HoverPoint(), c.shown ? p : none);
        HoverOff();
        EXPECT_EQ(HoverPoint(), none);
    }
}

TEST_F(ViewMouseTest, HoverIsComposedAndLeavingClearsIt)
{
    Open();
    View().m_editMode = 2;
    const long before = View().RecomposedPoints();
    Hover(2, 2);
    EXPECT_EQ(HoverPoint(), (BoardPoint{2, 2}));
    EXPECT_EQ(View().RecomposedPoints(), before + 1);
    const QImage ghost = View().Renderer().frontImage.Image().copy();
    Hover(3, 2);
    EXPECT_EQ(View().RecomposedPoints(), before + 3) << "the old and the new point";
    // Moving inside the same point composes nothing.
    QTest::mouseMove(rig.view.get(), rig.Centre(3, 2) + QPoint(1, 1));
    EXPECT_EQ(View().RecomposedPoints(), before + 3);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(rig.view.get(), &leave);
    EXPECT_EQ(HoverPoint(), BoardPoint{});
    // The ghost was really drawn: the board under (2, 2) differs from the plain board.
    const PixelRect r = View().Renderer().GetPointRect(2, 2);
    const QRect cell(r.left, r.top, r.Width(), r.Height());
    EXPECT_NE(ghost.copy(cell), View().Renderer().frontImage.Image().copy(cell));
}

TEST_F(ViewMouseTest, SetupModesAddAndEraseStones)
{
    Open();
    struct Case {
        int mode, x, y, colourAfter;
    };
    const Case cases[] = {{3, 1, 1, 2}, {4, 2, 1, 1}, {5, 1, 1, 0}, {5, 5, 5, 0}};
    for (const Case& c : cases) {
        View().m_editMode = c.mode;
        Click(c.x, c.y);
        EXPECT_EQ(rig.engine.GetBoardColor(c.x, c.y), c.colourAfter) << "mode " << c.mode;
    }
    // Set-up stones live in the current node; an empty point erased adds nothing.
    const auto& stones = rig.doc->m_pCurrent->m_setupStones;
    ASSERT_EQ(stones.size(), 3u);
    EXPECT_EQ(stones[0].colour, 2);
    EXPECT_EQ(stones[1].colour, 1);
    EXPECT_EQ(stones[2].colour, 0);
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
    EXPECT_EQ(Sounds(), 0u);
}

TEST_F(ViewMouseTest, AlternateModeAddsMovesOfTheSideToMove)
{
    Open();
    rig.engine.illegalPoints.insert({0, 0});
    View().m_editMode = 1;
    Click(0, 0);
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
    Click(2, 2);
    View().m_editMode = 2;
    Click(3, 3);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
    EXPECT_EQ(rig.engine.GetBoardColor(2, 2), 2);
    EXPECT_EQ(rig.engine.GetBoardColor(3, 3), 1);
}

TEST_F(ViewMouseTest, RightClickDeletesTheLastNodeOnlyAtTheEndOfTheLine)
{
    Open();
    View().m_editMode = 2;
    Click(2, 2);
    Click(3, 3);
    Click(4, 4);
    ASSERT_EQ(rig.doc->m_moveNumber, 3);
    // Press and release on different points.
    QTest::mousePress(rig.view.get(), Qt::RightButton, {}, rig.Centre(1, 1));
    QTest::mouseRelease(rig.view.get(), Qt::RightButton, {}, rig.Centre(1, 2));
    EXPECT_EQ(rig.doc->m_moveNumber, 3);
    // Any board point will do, at the end of the line.
    Click(7, 7, Qt::RightButton);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
    EXPECT_EQ(rig.engine.GetBoardColor(4, 4), 0);
    EXPECT_EQ(rig.doc->m_pCurrent->GetSelectedChild(), nullptr) << "the node is gone from the record";
    // Not at the end of the line.
    rig.doc->GoBack();
    View().RefreshAll();
    Click(7, 7, Qt::RightButton);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    EXPECT_NE(rig.doc->m_pCurrent->GetSelectedChild(), nullptr);
    // Other edit modes leave the record alone.
    rig.doc->GoForward();
    for (int mode : {0, 3, 4, 5}) {
        View().m_editMode = mode;
        Click(7, 7, Qt::RightButton);
        EXPECT_EQ(rig.doc->m_moveNumber, 2) << "mode " << mode;
    }
}

TEST_F(ViewMouseTest, WheelMovesOneNodePerNotchForwardWithASound)
{
    Open();
    PlayRecord({{2, 2}, {6, 6}, {2, 6}, {-1, -1}});
    Wheel(-120);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    EXPECT_EQ(Sounds(), 1u);
    // A fine wheel: eight steps of 15 make one notch.
    for (int i = 0; i < 7; ++i)
        Wheel(-15);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    Wheel(-15);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
    EXPECT_EQ(Sounds(), 2u);
    // Three steps of 40.
    Wheel(-40);
    Wheel(-40);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
    Wheel(-40);
    EXPECT_EQ(rig.doc->m_moveNumber, 3);
    EXPECT_EQ(Sounds(), 3u);
    // Onto a pass: no stone is heard.
    Wheel(-120);
    EXPECT_EQ(rig.doc->m_moveNumber, 4);
    EXPECT_EQ(Sounds(), 3u);
    // The end of the line.
    Wheel(-120);
    EXPECT_EQ(rig.doc->m_moveNumber, 4);
    // Back, silently; two notches in one report are two nodes.
    Wheel(240);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
    for (int i = 0; i < 8; ++i)
        Wheel(15);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    EXPECT_EQ(Sounds(), 3u);
    // Half a notch one way is dropped when the wheel turns the other way, so it does not eat
    // into the next notch.
    Wheel(60);
    Wheel(-60);
    EXPECT_EQ(rig.doc->m_moveNumber, 1);
    Wheel(-60);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);
}

TEST_F(ViewMouseTest, WheelBackStopsAutoReplayAndNeverMovesARunningGame)
{
    Open();
    PlayRecord({{2, 2}, {6, 6}, {2, 6}});
    View().StartAutoReplay();
    ASSERT_EQ(rig.doc->m_moveNumber, 1);
    Wheel(120);
    EXPECT_FALSE(View().m_autoReplay);
    EXPECT_EQ(rig.doc->m_moveNumber, 0);
    // The forward notch goes through the forward command's rule.
    View().StartAutoReplay();
    Wheel(-120);
    EXPECT_FALSE(View().m_autoReplay);
    EXPECT_EQ(rig.doc->m_moveNumber, 2);

    rig.doc->GoForward();
    StartGame(PLAYER_HUMAN, PLAYER_HUMAN);
    const size_t sounds = Sounds();
    Wheel(120);
    Wheel(-120);
    EXPECT_EQ(rig.doc->m_moveNumber, 3);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
    EXPECT_EQ(Sounds(), sounds);
}

TEST_F(ViewMouseTest, ReversedBoardKeepsClicksAndHoverOnTheRightPoint)
{
    Open();
    const QPoint upright = rig.Centre(1, 2);
    View().OnViewReverse();
    ASSERT_TRUE(View().Renderer().reversed);
    const QPoint turned = rig.Centre(1, 2);
    EXPECT_NE(upright, turned);
    View().m_editMode = 3;
    Hover(1, 2);
    // The renderer keeps the hover as the point shown there.
    EXPECT_EQ(HoverPoint(), (BoardPoint{kSize - 1 - 1, kSize - 1 - 2}));
    Click(1, 2);
    EXPECT_EQ(rig.engine.GetBoardColor(1, 2), 2);
    EXPECT_EQ(rig.engine.GetBoardColor(kSize - 1 - 1, kSize - 1 - 2), 0);
    // The pixel where (1, 2) stood upright is now its mirror point.
    QTest::mousePress(rig.view.get(), Qt::LeftButton, {}, upright);
    QTest::mouseRelease(rig.view.get(), Qt::LeftButton, {}, upright);
    EXPECT_EQ(rig.engine.GetBoardColor(kSize - 1 - 1, kSize - 1 - 2), 2);
}

// After a move the hover is worked out again where the cursor stands, without a mouse move.
TEST_F(ViewMouseTest, HoverIsWorkedOutAgainAfterTheComputersMove)
{
    Open();
    StartGame(PLAYER_COMPUTER, PLAYER_HUMAN);
    ASSERT_TRUE(rig.doc->m_computerToMove);
    QCursor::setPos(rig.view->mapToGlobal(rig.Centre(4, 4)));
    if (rig.view->mapFromGlobal(QCursor::pos()) != rig.Centre(4, 4))
        GTEST_SKIP() << "this platform keeps no cursor position";
    Hover(4, 4);
    EXPECT_EQ(HoverPoint(), BoardPoint{}) << "the computer is to move";
    ASSERT_TRUE(View().PlayAt(2, 2, 50));
    ASSERT_FALSE(rig.doc->m_computerToMove);
    EXPECT_EQ(HoverPoint(), (BoardPoint{4, 4}));
    QCursor::setPos(0, 0);
}

// Screenshots of the ghost stone of the add-black mode, upright and reversed.
TEST_F(ViewMouseTest, GhostStoneScreenshots)
{
    Open();
    PlayRecord({{2, 2}, {6, 6}, {2, 6}, {6, 2}});
    rig.doc->GoForward();
    rig.doc->GoForward();
    rig.doc->GoForward();
    rig.doc->GoForward();
    View().SetEditMode(3);
    rig.Tick();
    Hover(4, 4);
    ASSERT_EQ(HoverPoint(), (BoardPoint{4, 4}));
    EXPECT_EQ(View().Renderer().hoverColor, 2);
    rig.view->grab().save(ArtifactDir() + "/view_hover_add_black.png");
    View().OnViewReverse();
    Hover(5, 3);
    ASSERT_EQ(HoverPoint(), (BoardPoint{kSize - 1 - 5, kSize - 1 - 3}));
    rig.view->grab().save(ArtifactDir() + "/view_hover_add_black_reversed.png");
}

} // namespace
