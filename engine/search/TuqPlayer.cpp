#include "search/TuqPlayer.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <thread>

#include "board/Scoring.h"
#include "board/TacticalQueries.h"
#include "board/TuqColor.h"
#include "board/TuqGameInfo.h"
#include "playout/LastGoodReply.h"

namespace {

constexpr std::memory_order acquire = std::memory_order_acquire;
constexpr std::memory_order relaxed = std::memory_order_relaxed;

// Visit limit of the collections at the start of every move decision.
constexpr uint32_t DECISION_VISIT_LIMIT = 8;
// Length of the principal variations shown and reported.
constexpr int VARIATION_MOVES = 10;
// The ownership search: one worker, these caps.
constexpr int OWNERSHIP_MAX_SIMULATIONS = 999;
constexpr float OWNERSHIP_MAX_TIME = 60.0f;
// Settled-position margin after p passes of the opponent: 800 - 100 p.
constexpr int SETTLED_MARGIN = 800;
constexpr int SETTLED_MARGIN_PER_PASS = 100;
// Below this mean value the engine would ponder after its move.
constexpr double PONDER_VALUE = 0.96;
// Time control: the reserve is main time / 20, at most 30 s.
constexpr int RESERVE_DIVISOR = 20;
constexpr int MAX_RESERVE = 30;

// Sets a pointer for the length of a scope.
class ScopedPointer {
public:
    ScopedPointer(TuqBoard*& slot, TuqBoard* value) : slot(slot), saved(slot) { slot = value; }
    ~ScopedPointer() { slot = saved; }
    ScopedPointer(const ScopedPointer&) = delete;
    ScopedPointer& operator=(const ScopedPointer&) = delete;

private:
    TuqBoard*& slot;
    TuqBoard* saved;
};

std::string Formatted(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

float WinRate(const SearchNode& node)
{
    const uint32_t visits = node.visits.load(relaxed);
    const uint32_t wins = node.wins.load(relaxed);
    return visits == 0 ? 0.0f : static_cast<float>(double(wins) / double(visits));
}

TuqPlayer::TuqPlayer(TuqGameInfo* gameInfo, TuqBoard* game, int nodeCount)
    : searcher(std::make_shared<TuqSearcher>(nodeCount)), gameInfo(gameInfo), game(game), nodeCount(nodeCount)
{
}

TuqPlayer::~TuqPlayer()
{
    searcher->StopPondering();
}

void TuqPlayer::Log(const std::string& line)
{
    std::cerr << line << std::flush;
}

void TuqPlayer::Init()
{
    searcher->StopPondering();
    if (searcher->NodeCount() != nodeCount)
        searcher->SetNodeCount(nodeCount);
    searcher->AllocatePool();
    ClearCandidates();
}

void TuqPlayer::Reset()
{
    searcher->StopPondering();
    searcher->Reset();
    searcher->ReleaseRoot();
    // The slots would point at freed nodes that the next search reuses.
    ClearCandidates();
    ClearLastGoodReply();
}

void TuqPlayer::SetNumberOfThreads(int n)
{
    if (n < 1)
        return;
    searcher->SetNumberOfThreads(std::min(n, MAX_THREADS));
    ClearCandidates();
}

void TuqPlayer::ClearCandidates()
{
    std::lock_guard<std::mutex> lock(candidateMutex);
    for (auto& slot : searcher->candidates)
        slot.store(nullptr, std::memory_order_release);
}

void TuqPlayer::RestoreCandidates(SearchNode* const* kept)
{
    std::lock_guard<std::mutex> lock(candidateMutex);
    for (int i = 0; i < CANDIDATE_COUNT; ++i)
        searcher->candidates[i].store(kept[i], std::memory_order_release);
}

void TuqPlayer::RunSearch(const TuqBoard& b)
{
    const int cap = searcher->maxSimulations;
    if (IsStopRequested())
        searcher->maxSimulations = 0;
    searcher->Search(b);
    searcher->maxSimulations = cap;
}

int& TuqPlayer::GenMove(int& move, int color, unsigned random, bool* resign, float* gamesPerSecond,
                        TuqBoard* position)
{
    ScopedPointer decisionGame(current, position);

    // The searched position: the game with colour to move, taken without a copy of its records.
    searcher->RestartClock();
    Log("* genmove for " + TuqColor(color).ToString() + "...\n");
    auto copy = std::make_unique<TuqBoard>();
    copy->AssignRoot(Current());
    copy->position.colorToMove = color;
    if (copy->HistorySize() == 0)
        copy->firstColor = color;

    // The tree for it (the slots first: a reset rebuilds the nodes they point at), the limits.
    searcher->StopPondering();
    ClearCandidates();
    searcher->Synchronize(*copy);
    searcher->SetVisitLimit(DECISION_VISIT_LIMIT);
    searcher->workerSeed = random;
    searcher->maxDepth = maxDepth;
    AllocateTime();
    if (resign != nullptr)
        *resign = false;

    // A pass without a search.
    if (ShouldPass(color)) {
        move = POINT_PASS;
        return move;
    }

    // The search and its report.
    RunSearch(*copy);
    SearchNode* best = searcher->candidates[0].load(acquire);
    if (best == nullptr) {
        move = POINT_PASS;
        return move;
    }
    while (searcher->ElapsedSeconds() < minimumTime && !IsStopRequested())
        std::this_thread::yield();
    const float games = Report(color);
    if (gamesPerSecond != nullptr)
        *gamesPerSecond = games;
    if (writeDump)
        searcher->WriteDump(*copy);

    // The decision: an end-of-game pass, resignation, or a pass that the score must justify.
    // After a stop the pass check's own search would be cut to its first simulations, whose
    // counts decide nothing: it is not run.
    if (!copy->playerMode && !IsEarlyGame() && !IsStopRequested() && searcher->CheckPass()) {
        Log("   This is the end position. I pass.\n");
        // Without a pass child (its allocation failed) the candidate stays.
        if (SearchNode* pass = searcher->Root()->PassChild())
            best = pass;
    } else if (ShouldResign(color)) {
        Log("   I resign.\n");
        if (resign != nullptr)
            *resign = true;
    } else if (best->move == POINT_PASS && best->prior.load(relaxed) == 0) {
        float score = 0.0f;
        const bool keep = searcher->SettledScore(score) && (!copy->playerMode || WinnerByRegions(*copy) == color);
        if (!keep) {
            Log("   Strange pass. I use the second best.\n");
            SearchNode* second = searcher->candidates[1].load(acquire);
            if (second != nullptr && second->visits.load(relaxed) >= 1)
                best = second;
        }
    }

    // The tree follows the move, so that the opponent's reply can reuse it. The candidates
    // stay for the analysis exports unless the tree had to be reset after all.
    const int chosen = best->move;
    copy->Play(chosen, color);
    SearchNode* kept[CANDIDATE_COUNT];
    for (int i = 0; i < CANDIDATE_COUNT; ++i)
        kept[i] = searcher->candidates[i].load(acquire);
    ClearCandidates();
    // After a stop the caller waits for this decision: the tree follows the move now, but
    // freeing the rest is left to the tree's next use, on the thread that uses it then.
    searcher->deferFreeing = IsStopRequested();
    searcher->Synchronize(*copy);
    searcher->deferFreeing = false;
    if (searcher->Root() == best)
        RestoreCandidates(kept);
    if (ponder && chosen != POINT_PASS && best->MeanValue() < PONDER_VALUE)
        searcher->Ponder(*copy);
    ChargeTime(color, searcher->ElapsedSeconds());
    move = chosen;
    return move;
}

void TuqPlayer::AllocateTime()
{
    const TuqGameInfo& info = *gameInfo;
    if (!useTimeSettings || !info.timeControl) {
        searcher->maxSimulations = simulations.load();
        searcher->maxTime = maxTime.load();
        return;
    }
    const TuqBoard& g = Current();
    const int left = g.ColorToMove() == COLOR_BLACK ? info.blackTimeLeft : info.whiteTimeLeft;
    const int reserve = std::min(info.mainTime / RESERVE_DIVISOR, MAX_RESERVE);
    float t = 0.0f;
    if (left > reserve) {
        const int points = g.size * g.size;
        // At least one move, so that the smallest boards do not divide by zero.
        const int moves = std::max(1, points / 5 + std::max(0, points / 6 - g.HistorySize()));
        t = static_cast<float>(left - reserve) / static_cast<float>(moves);
    }
    if (honourByoYomi) {
        const float period = static_cast<float>(info.byoYomiTime) - byoYomiMargin;
        if (t < period)
            t = std::max(period, 0.0f);
    }
    searcher->maxSimulations = INT_MAX;
    searcher->maxTime = t;
    std::ostringstream line;
    line << "   MaxTime:    " << t << "s\n";
    Log(line.str());
}

void TuqPlayer::ChargeTime(int color, float seconds)
{
    TuqGameInfo& info = *gameInfo;
    if (!useTimeSettings || !info.timeControl)
        return;
    int& left = color == COLOR_BLACK ? info.blackTimeLeft : info.whiteTimeLeft;
    left = std::max(0, left - static_cast<int>(seconds + 0.5f));
}

bool TuqPlayer::ShouldPass(int color)
{
    TuqBoard& g = Current();
    const int passes = CountTrailingPasses(g.position);
    if (passes == 0 || IsEarlyGame())
        return false;
    // The own previous move took a ko: the opponent's pass may be a ko threat ignored.
    if (g.IsKoStoneAt(g.MoveBeforeLast()))
        return false;

    const char* text = nullptr;
    if (g.playerMode) {
        if (WinnerByRegions(g) == color)
            text = "   Pass to win!";
    } else if (IsSettledPosition(SETTLED_MARGIN - SETTLED_MARGIN_PER_PASS * passes)) {
        text = "   This is the end position. I pass.";
    } else if (passes >= 2) {
        const PointList dead = DeadStones();
        if (WinnerWithDeadStonesRemoved(g, dead) == color)
            text = "   Pass to win!";
    }
    // Ownership counts of a search cut short by a stop decide nothing.
    if (text == nullptr || IsStopRequested())
        return false;
    Log(std::string(text) + "\n");
    return true;
}

bool TuqPlayer::IsSettledPosition(int a)
{
    std::vector<int> balances;
    OwnershipStatistics(balances, 0, false);
    TuqBoard& g = Current();
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        if (!g.IsOnBoard(p))
            continue;
        const int b = balances[p];
        if (-a < b && b < a && !IsDamePoint(p, balances, a) && !IsSekiPoint(g, p))
            return false;
    }
    return true;
}

bool TuqPlayer::IsDamePoint(int point, const std::vector<int>& balances, int a)
{
    const TuqBoard& g = Current();
    if (!g.territoryScoring)
        return false;
    int lo = 0;
    int hi = 0;
    for (int step : NEIGHBOR_STEPS) {
        const int q = point + step;
        if (g.Cell(q) == COLOR_EMPTY &&
            (g.QuickLibertiesAfterMove(q, COLOR_BLACK) <= 1 || g.QuickLibertiesAfterMove(q, COLOR_WHITE) <= 1))
            return false;
        lo = std::min(lo, balances[q]);
        hi = std::max(hi, balances[q]);
    }
    // Between a White area and a Black area.
    return lo <= -a && hi >= a;
}

PointList TuqPlayer::DeadStones()
{
    std::vector<int> balances;
    OwnershipStatistics(balances, 0, false);
    const TuqBoard& g = Current();
    PointList dead;
    for (int p = FIRST_POINT; p <= LAST_POINT; ++p) {
        const int c = g.IsOnBoard(p) ? g.Cell(p) : COLOR_EMPTY;
        if ((c == COLOR_BLACK && balances[p] < 0) || (c == COLOR_WHITE && balances[p] > 0))
            dead.Add(p);
    }
    return dead;
}

bool TuqPlayer::ShouldResign(int color)
{
    if (resignLevel == 0 || IsEarlyGame())
        return false;
    const SearchNode* best = searcher->candidates[0].load(acquire);
    // A candidate without visits says nothing about the game.
    if (best == nullptr || best->visits.load(relaxed) == 0)
        return false;
    if (!(WinRate(*best) < ResignThreshold(color)))
        return false;
    const TuqBoard& g = Current();
    if (resignLevel >= 2 || CountTrailingPasses(g.position) >= 3)
        return true;
    // Also far behind: by more than the board size.
    return best->MeanScore() < -g.size;
}

float TuqPlayer::ResignThreshold(int color)
{
    const TuqBoard& g = Current();
    float threshold = 0.08f * static_cast<float>(resignLevel);
    if (g.size >= 19)
        threshold += 0.04f;
    else if (g.size >= 13)
        threshold += 0.02f;
    if (g.playerMode)
        threshold -= 0.1f;
    if (g.handicap > 0)
        threshold += (color == COLOR_WHITE ? -0.01f : 0.01f) * static_cast<float>(g.handicap);
    return std::clamp(threshold, 0.05f, 0.4f);
}

bool TuqPlayer::IsEarlyGame()
{
    const TuqBoard& g = Current();
    return g.HistorySize() < g.size * g.size / 5 + 10;
}

float TuqPlayer::Report(int)
{
    const SearchNode* best = searcher->candidates[0].load(acquire);
    const uint32_t simulations = searcher->simulations.load();
    const float seconds = searcher->ElapsedSeconds();
    const float games = static_cast<float>(simulations) / seconds;
    if (best == nullptr)
        return games;
    std::ostringstream value, score;
    value << static_cast<float>(best->MeanValue());
    score << best->MeanScore();
    Log("   Sequence:   " + best->PrincipalVariation(VARIATION_MOVES) + "\n");
    Log("   Value:      " + value.str() + "\n");
    Log("   Winning:    " + Formatted("%.1f%%", double(WinRate(*best)) * 100.0) + "\n");
    Log("   Count:      " + std::to_string(best->visits.load(relaxed)) + "\n");
    Log("   AvgScore:   " + score.str() + "\n");
    Log("   Playout:    " + std::to_string(simulations) + "\n");
    Log("   Time:       " + Formatted("%.2fs", seconds) + "\n");
    std::ostringstream rate;
    rate << games;
    Log("   Games/s:    " + rate.str() + "\n");
    Log("   Nodes:      " + std::to_string(searcher->TotalUsed()) + "\n");
    return games;
}

void TuqPlayer::TopMove(TopMoveInfo& out, unsigned i)
{
    out = TopMoveInfo();
    if (i >= static_cast<unsigned>(CANDIDATE_COUNT))
        return;
    std::lock_guard<std::mutex> lock(candidateMutex);
    const SearchNode* node = searcher->candidates[i].load(acquire);
    if (node == nullptr)
        return;
    out.move = node->move;
    out.visits = node->visits.load(relaxed);
    out.winRate = WinRate(*node);
    out.principalVariation = node->PrincipalVariation(VARIATION_MOVES);
}

void TuqPlayer::OwnershipStatistics(std::vector<int>& out, int mode, bool expand)
{
    // The move decision that may run this keeps its own limits and seed.
    const int threads = searcher->threads;
    const int savedMaxSimulations = searcher->maxSimulations;
    const float savedMaxTime = searcher->maxTime;
    const uint32_t savedSeed = searcher->workerSeed;

    searcher->StopPondering();
    searcher->Reset();
    ClearCandidates();
    ClearLastGoodReply();
    searcher->RestartClock();
    searcher->workerSeed = 0;
    searcher->expansion = expand;
    searcher->SetNumberOfThreads(1);
    searcher->maxSimulations = OWNERSHIP_MAX_SIMULATIONS;
    searcher->maxTime = OWNERSHIP_MAX_TIME;

    RunSearch(Current());

    searcher->SetNumberOfThreads(threads);
    ClearCandidates();
    searcher->expansion = true;
    searcher->maxSimulations = savedMaxSimulations;
    searcher->maxTime = savedMaxTime;
    searcher->workerSeed = savedSeed;

    out.assign(BOARD_CELLS, 0);
    for (int p = 0; p < BOARD_CELLS; ++p)
        out[p] = mode == 0 ? searcher->pointStats[p].balance : searcher->pointStats[p].criticality;
}
