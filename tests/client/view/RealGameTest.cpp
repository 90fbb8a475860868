// A whole 9×9 game in the board view against the real engine: the person's moves are mouse
// clicks, the computer answers at level 15 on the view's own timer, and two passes end it.
#include "ViewTestSupport.h"

#include "StringTable.h"
#include "TuqEngine.h"

#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Accepts the dead stones, declines a resignation (so the game runs to two passes), and
// confirms every notice; keeps what it showed.
class GameMessages final : public IMessageBox {
public:
    std::vector<std::string> shown;
    int Show(const std::string& text, unsigned style) override
    {
        shown.push_back(text);
        if (text == LoadString(1274))
            return IDNO;
        return (style & 0xF) == MB_YESNO ? IDYES : IDOK;
    }
};

class RealGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static bool started = false;
        if (!started) {
            CTuqEngine::Initialize(nullptr);
            started = true;
        }
    }
};

TEST_F(RealGameTest, PersonAgainstComputerToTwoPasses)
{
    EnsureViewTestApplication();
    CTuqEngine engine;
    CStdSystem system;
    GameMessages messages;
    CMemoryDocumentHost host;
    CMemoryProfile profile;
    CModelServices s;
    s.engine = &engine;
    s.messages = &messages;
    s.system = &system;
    s.host = &host;
    auto doc = CQueltoDoc::CreateObject(s);
    doc->OnNewDocument();

    CQueltoViewServices vs;
    vs.doc = doc.get();
    vs.profile = &profile;
    vs.messages = &messages;
    vs.waveFolder = QStringLiteral("/nonexistent/Wav/");
    vs.audioOutput = [] { return std::make_unique<SilentAudioOutput>(); };
    profile.SetInt("Options", "ShowMoveNumber", 1);
    auto view = std::make_unique<CQueltoView>(std::move(vs));
    view->resize(520, 520);
    view->show();
    view->OnCreate();
    view->OnInitialUpdate();

    doc->NewGame(9, 6.5f, 0);
    doc->SetPlayers(PLAYER_HUMAN, PLAYER_COMPUTER, 0, 15, 10, "你", "");
    view->BeginGame(false);

    auto click = [&](int x, int y) {
        const PixelRect r = view->Renderer().GetPointRect(x, y);
        const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre);
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(480);
    auto personToMove = [&] {
        return doc->m_gameState == GAME_STATE_RUNNING && !doc->m_computerToMove && engine.GetNextColor() == 2;
    };
    // Waits on the view's own timer until the person is to move or the game has ended.
    auto waitForPerson = [&] {
        while (doc->m_gameState == GAME_STATE_RUNNING && !personToMove() &&
               std::chrono::steady_clock::now() < deadline)
            QTest::qWait(20);
        return personToMove();
    };

    const int moves[][2] = {{4, 4}, {2, 6}, {6, 2}, {2, 2}, {6, 6}, {4, 2}, {4, 6}, {2, 4}, {6, 4},
                            {3, 3}, {5, 5}, {3, 5}, {5, 3}, {1, 1}, {7, 7}, {1, 7}, {7, 1}, {3, 7}};
    int played = 0;
    bool screenshotTaken = false;
    for (const auto& m : moves) {
        if (!waitForPerson())
            break;
        if (!engine.IsLegal(m[0], m[1], 2))
            continue;
        const int before = doc->m_moveNumber;
        click(m[0], m[1]);
        EXPECT_EQ(doc->m_moveNumber, before + 1) << m[0] << "," << m[1];
        ++played;
        if (played == 6 && waitForPerson()) {
            view->grab().save(ArtifactDir() + "/view_game_running.png");
            screenshotTaken = true;
        }
    }
    EXPECT_GE(played, 6);
    EXPECT_TRUE(screenshotTaken);
    // The person passes until the computer passes too.
    while (waitForPerson())
        view->OnGamePass();
    ASSERT_EQ(doc->m_gameState, GAME_STATE_RECORD) << "no end within the time limit";
    view->grab().save(ArtifactDir() + "/view_game_end.png");

    EXPECT_TRUE(doc->IsTwoPasses());
    EXPECT_FALSE(doc->m_header.m_result.empty());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back(), doc->GetScoreText() + ".");
    EXPECT_NE(std::find(messages.shown.begin(), messages.shown.end(), LoadString(1273)), messages.shown.end());
    EXPECT_EQ(view->StatusText(4).toStdString(), doc->GetResultDisplayText());
    view->OnDestroy();
    engine.StopThinking();
}

} // namespace
