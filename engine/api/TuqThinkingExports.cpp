// Exported thinking, search-parameter and analysis functions. One search at a time runs on a
// detached thinking thread that decides on its own copy of the game (all but its records, which
// it reads where the game keeps them); everything else runs on the caller's thread. The engine
// mutex guards only the generated move and the two flags.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "Tuq.h"
#include "api/TuqEngine.h"
#include "board/LocalShape.h"
#include "playout/PriorEvaluator.h"
#include "search/TuqSelection.h"

namespace {

constexpr int MAP_SIZE = 19;

bool IsPlayerColor(int color)
{
    return color == COLOR_WHITE || color == COLOR_BLACK;
}

bool IsThinking(TuqEngine& engine)
{
    std::lock_guard<std::mutex> lock(engine.mutex);
    return engine.thinking;
}

void SetGeneratedMove(TuqEngine& engine, int move)
{
    std::lock_guard<std::mutex> lock(engine.mutex);
    engine.generatedMove = move;
}

// At most len - 1 characters of text, the rest of the buffer up to position len - 1 zero.
void CopyText(const std::string& text, char* buf, int len)
{
    if (buf == nullptr || len <= 0)
        return;
    const size_t room = static_cast<size_t>(len) - 1;
    const size_t n = std::min(text.size(), room);
    std::memcpy(buf, text.data(), n);
    std::memset(buf + n, 0, room - n + 1);
}

void ClearMap(int out[MAP_SIZE][MAP_SIZE])
{
    for (int y = 0; y < MAP_SIZE; ++y)
        for (int x = 0; x < MAP_SIZE; ++x)
            out[y][x] = 0;
}

// The body of the thinking thread: the decision for colour on the game copy it owns. The
// generated move reads as pass while it runs; the thinking flag turns false only after the
// move and the resign flag are in place, and the thread touches nothing of the engine after.
void ThinkingThread(TuqEngine* engine, int color, std::unique_ptr<TuqBoard> position)
{
    SetGeneratedMove(*engine, POINT_PASS);
    engine->SetResign(false);
    TuqPlayer& player = engine->player;
    player.ClearCandidates();
    const unsigned value = static_cast<unsigned>(player.generator());
    int move = POINT_PASS;
    bool resign = false;
    try {
        player.GenMove(move, color, value, &resign, nullptr, position.get());
    } catch (const std::exception&) {
        // Out of memory in the middle of a decision: no worker may outlive it, and the
        // caller still gets a move.
        player.StopSearch();
        move = POINT_PASS;
        resign = false;
    }
    SetGeneratedMove(*engine, move);
    engine->SetResign(resign);
    engine->SetThinking(false);
}

}  // namespace

TUQ_API void TuqStartThinking(int color)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || !IsPlayerColor(color))
        return;
    TuqStopThinking();
    // Taken here, on the caller's thread, but for the game's records, which the thread reads where
    // the game keeps them (no export changes them while a search runs): a long record is copied
    // nowhere, and the caller is not held for it. The thread reads nothing else of the live game,
    // which the caller keeps asking questions of while the search runs.
    auto position = std::make_unique<TuqBoard>();
    position->AssignRoot(engine->game);
    // The last search's candidates point at nodes that the new search may rebuild: none
    // is shown from now on.
    engine->player.ClearCandidates();
    engine->SetThinking(true);
    try {
        std::thread(ThinkingThread, engine, color, std::move(position)).detach();
    } catch (const std::system_error&) {
        // No thread: the thinking ends at once with a pass.
        SetGeneratedMove(*engine, POINT_PASS);
        engine->SetResign(false);
        engine->SetThinking(false);
    }
}

TUQ_API void TuqStopThinking()
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || !IsThinking(*engine))
        return;
    TuqPlayer& player = engine->player;
    // Sticky for the rest of this thinking: every later search of the decision is cut short
    // too, so the wait below never lasts a whole search.
    player.RequestStop();
    // Each search that runs is stopped without waiting for it here: a wait could span the
    // start of the next search, which clears the stop flag. The caller sleeps between the
    // checks rather than spinning, so that the workers it waits for have the processors;
    // the thread's end wakes it at once.
    {
        std::unique_lock<std::mutex> lock(engine->mutex);
        while (engine->thinking) {
            if (player.IsSearching())
                player.InterruptSearch();
            engine->thinkingEnded.wait_for(lock, std::chrono::milliseconds(1));
        }
    }
    player.ClearStopRequest();
}

TUQ_API bool TuqIsThinking()
{
    TuqEngine* engine = TuqGetEngine();
    return engine != nullptr && IsThinking(*engine);
}

TUQ_API void TuqReadGeneratedMove(int& x, int& y, bool& pass, bool& resign)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr) {
        x = -4;
        y = MAX_BOARD_SIZE + 3;
        pass = false;
        resign = false;
        return;
    }
    const int move = engine->GetGeneratedMove();
    XYFromPoint(engine->game, move, x, y);
    pass = move == POINT_PASS;
    std::lock_guard<std::mutex> lock(engine->mutex);
    resign = engine->resign;
}

TUQ_API void TuqSetNumberOfThreads(int n)
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || n < 1)
        return;
    // The tree is rebuilt for the new slices: no search may be using it.
    TuqStopThinking();
    engine->player.SetNumberOfThreads(std::min(n, TuqPlayer::MAX_THREADS));
}

TUQ_API void TuqSetNumberOfSimulations(int n)
{
    if (TuqEngine* engine = TuqGetEngine())
        engine->player.simulations = n;
}

TUQ_API void TuqSetMaxTime(float seconds)
{
    if (TuqEngine* engine = TuqGetEngine())
        engine->player.maxTime = seconds;
}

TUQ_API void TuqSetAmafWeightFactor(float f)
{
    SetAmafWeightFactor(f);
}

TUQ_API void TuqSetPriorWeightFactor(float f)
{
    SetPriorWeightFactor(f);
}

TUQ_API void TuqGetTopMoveInfo(int i, int& x, int& y, int& visits, float& winRate, char* pv, int len)
{
    TuqEngine* engine = TuqGetEngine();
    TopMoveInfo info;
    // Before the first thinking the slots hold the warm-up's candidates: none are shown.
    if (engine != nullptr && i >= 0 && engine->GetGeneratedMove() != POINT_NONE)
        engine->player.TopMove(info, static_cast<unsigned>(i));
    if (engine != nullptr) {
        XYFromPoint(engine->game, info.move, x, y);
    } else {
        x = -4;
        y = MAX_BOARD_SIZE + 3;
    }
    visits = static_cast<int>(info.visits);
    winRate = info.winRate;
    CopyText(info.principalVariation, pv, len);
}

TUQ_API int TuqGetBestMoveRate()
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr)
        return 0;
    const SearchNode* best = engine->player.searcher->candidates[0].load(std::memory_order_acquire);
    if (best == nullptr)
        return 0;
    const uint32_t visits = best->visits.load(std::memory_order_relaxed);
    const uint32_t wins = best->wins.load(std::memory_order_relaxed);
    if (visits == 0)
        return 0;
    return static_cast<int>(double(wins) / double(visits) * 100.0 + 0.5);
}

TUQ_API void TuqGetPriorKnowledge(int out[19][19])
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || out == nullptr)
        return;
    TuqBoard& game = engine->game;
    auto evaluator = std::make_unique<PriorEvaluator>(&game);
    evaluator->ComputePriors(true);
    ClearMap(out);
    if (game.size < 1 || game.size > MAP_SIZE)
        return;
    for (int y = 0; y < game.size; ++y)
        for (int x = 0; x < game.size; ++x)
            out[y][x] = static_cast<int>(evaluator->priors[PointFromXY(game, x, y)] * 1000.0f);
}

TUQ_API void TuqGetTerritoryStatictics(int out[19][19])
{
    TuqEngine* engine = TuqGetEngine();
    if (engine == nullptr || out == nullptr)
        return;
    // The search resets the tree that a running thinking would be using.
    TuqStopThinking();
    std::vector<int> balances;
    engine->player.TerritoryStatistics(balances);
    const TuqBoard& game = engine->game;
    ClearMap(out);
    if (game.size < 1 || game.size > MAP_SIZE)
        return;
    for (int y = 0; y < game.size; ++y)
        for (int x = 0; x < game.size; ++x)
            out[y][x] = balances[PointFromXY(game, x, y)];
}

TUQ_API void TuqMakeShapeName(int x, int y, int color, char* buf, int len)
{
    TuqEngine* engine = TuqGetEngine();
    std::string name;
    if (engine != nullptr && IsPlayerColor(color)) {
        const LocalShape shape{&engine->game, color, 3 - color};
        name = shape.Name(PointFromXY(engine->game, x, y));
    }
    CopyText(name, buf, len);
}
