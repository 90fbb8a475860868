#pragma once

// Common base of the offline learning tools: walks a folder tree and hands every ".sgf"
// file (any letter case) to ProcessFile, either inline or on detached worker threads.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

#include "board/SgfTree.h"
#include "board/TuqBoard.h"


class SgfSearcher {
public:
    SgfSearcher();
    virtual ~SgfSearcher();
    SgfSearcher(const SgfSearcher&) = delete;
    SgfSearcher& operator=(const SgfSearcher&) = delete;

    // Walks the folder and its sub-folders and processes every ".sgf" file: inline when
    // maxThreads is 0, otherwise on at most maxThreads workers at a time. Returns when every
    // file is done; a folder's workers all finish before the walk goes on after that folder.
    // Each folder is walked once, however many links lead to it, so a link to a folder
    // above it ends no walk in a loop.
    void Search(const std::string& folder, int maxThreads);

    void CountIn();
    void CountOut();

    // Processes one file; called from the walking thread or from a worker.
    virtual void ProcessFile(const std::string& path) = 0;

    // Parses one game tree from the file; null when the file cannot be read or holds no tree.
    // The caller owns the root (an SgfTree frees it).
    static SgfNode* ReadRecord(const std::string& path);
    // Clears the board for the record: size from the root's "SZ" (19 when missing), no
    // handicap. False for a size the board cannot hold.
    static bool StartRecord(const SgfNode* root, TuqBoard& board);
    // A professional move the board refuses: a board point that is occupied, the ko point
    // or suicide. A pass or an unreadable point is not refused.
    static bool IsRefusedMove(const TuqBoard& board, int m, int c);
    // A set-up stone the board can take: an empty board point where the stone has a liberty
    // or captures.
    static bool IsPlaceableStone(const TuqBoard& board, int m, int c);
    // Replays the record's main line onto the board: clears it for the record (StartRecord),
    // places the set-up stones it can take, as moves or (setupAsMoves false) as stones without
    // history, and hands each move to onMove(node, point, colour) before playing it. A refused
    // move ends the replay: the board no longer follows the game. False when the board cannot
    // hold the record.
    template <class OnMove>
    static bool ReplayMainLine(const SgfNode* root, TuqBoard& board, bool setupAsMoves, OnMove&& onMove);

    std::string rootFolder;   // "."
    // Options of the command-line harness: stop handing out files after this many per
    // Search (0: no limit).
    int fileLimit = 0;
    // Files of the last Search that held no game record (they could not be opened or read);
    // each is skipped without a message, and the harness reports the count.
    std::atomic<int> unreadableFiles{0};

protected:
    // ReadRecord, counting a file that gives no record as unreadable.
    SgfNode* ReadCountedRecord(const std::string& path);

    int running;              // workers processing a file
    std::mutex mutex;         // guards running and the tools' shared counts

private:
    void Walk(const std::string& folder, int maxThreads);
    void StartWorker(const std::string& path, int maxThreads);
    void WorkerThread(std::string path);

    std::condition_variable m_changed;   // running went down
    int m_filesStarted = 0;
    std::set<std::filesystem::path> m_walkedFolders;   // of this Search, as canonical paths
};

template <class OnMove>
bool SgfSearcher::ReplayMainLine(const SgfNode* root, TuqBoard& board, bool setupAsMoves, OnMove&& onMove)
{
    if (!StartRecord(root, board))
        return false;
    WalkMainLine(root, board.size, [&](const SgfLineStep& step) {
        if (step.kind == SgfLineStep::MOVE) {
            if (IsRefusedMove(board, step.point, step.color))
                return false;
            onMove(step.node, step.point, step.color);
            board.Play(step.point, step.color);
        } else if (step.kind == SgfLineStep::SETUP && IsPlaceableStone(board, step.point, step.color)) {
            if (setupAsMoves)
                board.Play(step.point, step.color);
            else
                board.AddStone(step.point, step.color);
        }
        return true;
    });
    return true;
}
