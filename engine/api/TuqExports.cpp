// Exported board, move, query and time functions. Each maps its arguments, applies its
// range test and calls the engine's game. None locks anything. Each that changes the game's
// records (size, clearing, handicap, set-up stones, moves, passes, undo) first stops a running
// thinking, which still stores its move: a search reads the records where the game keeps them,
// and they must not change under it (StopThinkingBeforeAChange).
// Calls made before TuqInitialize are refused.
#include <algorithm>
#include <cmath>

#include "Tuq.h"
#include "api/TuqEngine.h"
#include "api/TuqLog.h"
#include "board/TuqHandicap.h"

namespace {

// Komi beyond this is no game of Go; every playout turns the komi into a fixed-point score,
// which a non-finite or huge value would overflow.
constexpr float MAX_KOMI = 1000.0f;

bool IsPlayerColor(int color)
{
    return color == COLOR_WHITE || color == COLOR_BLACK;
}

// A time in seconds as the clock keeps it: a negative one is no time left, and the
// charging of used time could not overflow below it.
int ClockSeconds(int seconds)
{
    return std::max(seconds, 0);
}

// Stops a running thinking before the game changes. Most changes come with none running (a record
// replayed into the engine is millions of them): those read one flag, without the engine mutex.
void StopThinkingBeforeAChange(TuqEngine& engine)
{
    if (engine.thinking.load(std::memory_order_acquire))
        TuqStopThinking();
}

}  // namespace

TUQ_API void TuqInitialize(const char* logPath)
{
    // The program calls this once; a second call keeps the first engine.
    if (TuqGetEngine() != nullptr)
        return;
    TuqEngine* engine = new TuqEngine();
    TuqExchangeEngine(engine);
    if (logPath != nullptr)
        EngineLog().Open(logPath);
    // A warm-up move on the empty board; its result is dropped and no flag changes.
    int move = 0;
    bool resign = false;
    engine->player.GenMove(move, COLOR_BLACK, 0, &resign, nullptr);
}

TUQ_API void TuqSetBoardSize(int size)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || size < MIN_BOARD_SIZE || size > MAX_BOARD_SIZE)
        return;
    // The search tree and the game information are reset: no thinking may be using them.
    TuqStopThinking();
    engine->SetBoardSize(size);
}

TUQ_API void TuqClearBoard()
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr)
        return;
    // The search tree is reset: no thinking may be using it.
    TuqStopThinking();
    engine->ClearBoard();
}

TUQ_API void TuqSetKomi(float komi)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || !std::isfinite(komi) || std::fabs(komi) > MAX_KOMI)
        return;
    engine->game.komi = komi;
}

TUQ_API void TuqFixedHandicap(int n)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || n < 2)
        return;
    StopThinkingBeforeAChange(*engine);
    TuqBoard& game = engine->game;
    if (game.StoneCount(COLOR_BLACK) + game.StoneCount(COLOR_WHITE) > 0)
        return;
    PointList points = FixedHandicapPoints(game, n);
    if (points.count != n)
        return;
    game.handicap = n;
    for (int p : points)
        game.AddStone(p, COLOR_BLACK);
    // The history is empty after set-up stones, so White also becomes the first colour.
    game.position.colorToMove = COLOR_WHITE;
    game.firstColor = COLOR_WHITE;
}

TUQ_API bool TuqAddStone(int x, int y, int color)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || !IsPlayerColor(color))
        return false;
    StopThinkingBeforeAChange(*engine);
    TuqBoard& game = engine->game;
    int p = PointFromXY(game, x, y);
    if (p == POINT_NONE || game.Cell(p) != COLOR_EMPTY || p == game.KoPoint() || game.IsSuicide(p, color))
        return false;
    game.AddStone(p, color);
    return true;
}

TUQ_API void TuqSetNextColor(int color)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || !IsPlayerColor(color))
        return;
    TuqBoard& game = engine->game;
    game.position.colorToMove = color;
    if (game.HistorySize() == 0)
        game.firstColor = color;
}

TUQ_API bool TuqPlay(int x, int y, int color)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || (color != COLOR_EMPTY && !IsPlayerColor(color)))
        return false;
    StopThinkingBeforeAChange(*engine);
    TuqBoard& game = engine->game;
    int p = PointFromXY(game, x, y);
    if (p == POINT_NONE)
        return false;
    if (color == COLOR_EMPTY) {
        // Removal of a stone, recorded in the history.
        if (!IsPlayerColor(game.Cell(p)))
            return false;
        game.Play(p, COLOR_EMPTY);
        return true;
    }
    // The ko point is not tested here; callers that respect ko ask TuqIsLegal first.
    if (game.Cell(p) != COLOR_EMPTY || game.IsSuicide(p, color))
        return false;
    game.Play(p, color);
    return true;
}

TUQ_API void TuqPass(int color)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || !IsPlayerColor(color))
        return;
    StopThinkingBeforeAChange(*engine);
    engine->game.Play(POINT_PASS, color);
}

TUQ_API bool TuqUndo(int n)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr)
        return false;
    StopThinkingBeforeAChange(*engine);
    return engine->game.Undo(n);
}

TUQ_API bool TuqIsLegal(int x, int y, int color)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || !IsPlayerColor(color))
        return false;
    int p = PointFromXY(engine->game, x, y);
    if (p == POINT_NONE)
        return false;
    return engine->game.IsLegal(p, color);
}

TUQ_API bool TuqIsSuicide(int x, int y, int color)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || !IsPlayerColor(color))
        return false;
    // Point 0 has neighbours outside the mailbox: off-board points are never suicide.
    int p = PointFromXY(engine->game, x, y);
    if (p == POINT_NONE)
        return false;
    return engine->game.IsSuicide(p, color);
}

TUQ_API int TuqGetBoardColor(int x, int y)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr)
        return COLOR_BORDER;
    int p = PointFromXY(engine->game, x, y);
    if (p == POINT_NONE)
        return COLOR_BORDER;
    return engine->game.Cell(p);
}

TUQ_API int TuqGetNextColor()
{
    TuqEngine* engine = TuqGetEngine();
    return engine != nullptr ? engine->game.ColorToMove() : 0;
}

TUQ_API int TuqGetNumBlackPrisoners()
{
    TuqEngine* engine = TuqGetEngine();
    return engine != nullptr ? engine->game.position.blackPrisoners : 0;
}

TUQ_API int TuqGetNumWhitePrisoners()
{
    TuqEngine* engine = TuqGetEngine();
    return engine != nullptr ? engine->game.position.whitePrisoners : 0;
}

TUQ_API int TuqGetHistorySize()
{
    TuqEngine* engine = TuqGetEngine();
    return engine != nullptr ? engine->game.HistorySize() : 0;
}

TUQ_API void TuqTimeSettings(int mainTime, int byoYomiTime, int byoYomiStones)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr)
        return;
    TuqGameInfo& info = engine->gameInfo;
    mainTime = ClockSeconds(mainTime);
    byoYomiTime = ClockSeconds(byoYomiTime);
    info.mainTime = mainTime;
    info.byoYomiTime = byoYomiTime;
    info.byoYomiStones = byoYomiStones;
    info.blackTimeLeft = mainTime;
    info.blackStonesLeft = byoYomiStones;
    info.whiteTimeLeft = mainTime;
    info.whiteStonesLeft = byoYomiStones;
    // The byo-yomi time alone does not switch time control on.
    info.timeControl = mainTime > 0 || byoYomiStones > 0;
}

TUQ_API void TuqTimeLeft(int color, int time, int stones)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || color < COLOR_EMPTY || color > COLOR_BLACK)
        return;
    TuqGameInfo& info = engine->gameInfo;
    time = ClockSeconds(time);
    if (color == COLOR_BLACK) {
        info.blackTimeLeft = time;
        info.blackStonesLeft = stones;
    } else if (color == COLOR_WHITE) {
        info.whiteTimeLeft = time;
        info.whiteStonesLeft = stones;
    }
    // Any call, colour 0 included, switches time control on.
    info.timeControl = true;
}
