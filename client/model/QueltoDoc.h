// The document: one game record as a tree of nodes, the game's settings, the state of a game
// against the computer and the per-point boards that mirror what the engine knows. The engine
// always holds the position of the current node.
//
// Texts are UTF-8 throughout the model. Paths are UTF-8 too.
#pragma once

#include "QueltoNode.h"
#include "RecordFile.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class IEngine;
class IMessageBox;
class IRecordFileDialog;
class ISystem;
class IDocumentHost;
class CQueltoSgfNode;
class CRecordTextRoom;

// 0: no record (nothing has happened yet), 1: a record or a stopped game, 2: a game is running.
using GameState = int;
constexpr GameState GAME_STATE_NONE = 0;
constexpr GameState GAME_STATE_RECORD = 1;
constexpr GameState GAME_STATE_RUNNING = 2;

using PlayerKind = int;
constexpr PlayerKind PLAYER_HUMAN = 0;
constexpr PlayerKind PLAYER_COMPUTER = 1;

// The main window's command that ends a rated game with the user's resignation and closes it.
constexpr int ID_GAME_RESIGN_AND_CLOSE = 227;

// What the document reaches outside itself. The document does not own them; all must outlive it.
struct CModelServices {
    IEngine* engine = nullptr;
    IMessageBox* messages = nullptr;
    IRecordFileDialog* fileDialog = nullptr;
    ISystem* system = nullptr;
    IDocumentHost* host = nullptr;
};

// Board points are 0 .. size - 1 in both directions; never beyond the 19-wide boards.
inline bool IsPointOnBoard(int x, int y, int size)
{
    return x >= 0 && y >= 0 && x < size && y < size && x < 19 && y < 19;
}

// What a record holds besides its tree: the fields its readers fill in. A record read into a
// document of its own is taken over with all of them, and a failed read puts all of them back.
struct CRecordHeader {
    int m_boardSize = 19;
    float m_komi = 6.5f;
    int m_handicap = 0;
    int m_secondsPerMove = 60;
    int m_timeMode = 0; // 1: the computer plays by seconds per move; 0: by strength level
    std::string m_blackName, m_whiteName, m_blackRank, m_whiteRank, m_date, m_result;
    std::string m_charset; // the SGF CA value of a record read from SGF
    bool m_sgfFormat = false; // true: written as SGF; false: as qgf
    bool m_clockOn = false;
    int m_mainTime = 1800;
    int m_byoyomiPeriod = 30;
    int m_byoyomiPeriods = 10;
};

class CQueltoDoc {
public:
    explicit CQueltoDoc(const CModelServices& services);
    virtual ~CQueltoDoc();
    CQueltoDoc(const CQueltoDoc&) = delete;
    CQueltoDoc& operator=(const CQueltoDoc&) = delete;
    static std::unique_ptr<CQueltoDoc> CreateObject(const CModelServices& services);

    // ---- Life cycle ----
    // The window side drives these as a single-document framework does: OnNewDocument for a
    // new record, OnOpenDocument and then SetPathName on success, SaveModified before the record
    // is replaced, CanCloseFrame before the main window closes. An OnOpenDocument that fails to
    // read the file, or finds it is no record, changes nothing: not the record, its flags nor the
    // engine. One that fails later has put a new record (as OnNewDocument makes it) in place of the
    // record on the board, has the window show it before its message, and leaves it marked
    // changed; the window side then starts a new record (OnNewDocument).
    void DeleteContents();
    // A record that goes (a new one, or one opened over it) gives its memory back to the system.
    bool OnNewDocument();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);
    // path null or empty: ask for a name (save as, or an untitled record).
    bool DoSave(const char* path, bool replace);
    bool SaveModified();
    bool CanCloseFrame();
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    bool LoadSgfText(const std::string& text);
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title);

    // ---- Game control ----
    void NewGame(int size, float komi, int handicap);
    void SetPlayers(int blackKind, int whiteKind, int timeMode, int level, int secondsPerMove,
                    const std::string& blackName, const std::string& whiteName);
    void ReplayToEngine();
    bool GoForward();
    bool GoBack();
    bool GoToStart();
    bool GoToMove(int moveNumber);
    bool NextVariation();
    bool PrevVariation();
    bool PlayMove(int x, int y, int colour, int eval);
    bool PlayPass(int colour);
    bool AddSetupStone(int x, int y, int colour);
    bool TakeBack();
    bool DeleteCurrentNode();
    bool DeleteChildren();
    bool HasHumanMove() const;
    bool IsTwoPasses() const;
    std::string GetComment() const;
    void OnPositionChanged();
    void RebuildPathNumbers();
    void PlaySetupStones();

    // ---- Clocks and strength ----
    void UpdateClocks();
    // Milliseconds of the turn in hand that the clocks show on top of the record's times: the
    // running turn while a game runs, a paused turn at the position it was paused at, else none.
    uint32_t ShownTurnMs() const;
    void SetEngineStrength(int level);
    int GetComputerLevel(int colour) const;

    // ---- Computer turn, hints, analysis and scoring ----
    void SetGameRunning(bool start);
    void StartComputerTurn();
    void ResetCandidates();
    void PollCandidates();
    void StartHint();
    void StartAnalysis();
    int GetHighlight(int x, int y) const;
    float GetBlackWinRate() const;
    void StartReplayQuiz(bool userPlaysBlack, bool userPlaysWhite, int hintCount);
    void BuildQuizHints();
    void EstimateTerritory();
    float ComputeScore() const;
    std::string GetScoreText() const;
    void SetResultFromScore();
    std::string GetResultDisplayText() const;
    void BuildKifuFigure();

    // ---- Records ----
    // The record as a save writes it in each format into out (which counts, keeps or writes the
    // file's bytes, line breaks as on disk), stopping as soon as the file would not open again:
    // true when it opens, within a record file and within what the format's reader builds for a
    // file (nodes and set-up stones, SGF's values, qgf's tags and attributes).
    bool WriteQgf(CRecordSink& out) const;
    bool WriteSgf(CRecordSink& out) const;
    // What a save in a format writes (sgf: SGF, else qgf), reckoned by its writer into a sink that
    // only counts: the size of the file and whether it opens again.
    struct SaveReckoning {
        long long bytes;
        bool opens;
    };
    SaveReckoning ReckonSave(bool sgf) const;
    // Whether a save in the record's own format (m_header.m_sgfFormat, the format of the file it
    // was read from) writes a file that opens again. Opening asks only this of a record, and each
    // writer writes the same file again for the record its reader reads back from what it wrote,
    // so a record that opens saves again in its own format, and every file a save writes opens.
    // A save in the other format may fail: SGF writes a move with set-up as two nodes and a set-up
    // that captures as the points it empties too, qgf escapes markup at length.
    bool SavesInItsOwnFormat() const;
    // The file a save writes, in each format; empty for a record whose file would not open.
    std::string QgfFileBytes() const;
    std::string SgfFileBytes() const;
    // SaveQgf and SaveSgf write those bytes straight over path (WriteRecordFile): for tests and
    // benchmarks only. They are not the program's save, OnSaveDocument, which writes a temporary
    // beside the record, waits for the disk and renames it over the record.
    bool SaveQgf(const std::string& path);
    bool LoadQgf(const std::string& path);
    // The readers make the record's texts within texts, the room they have together, and give
    // back what they have read (the file's bytes, SGF properties) as they go, so that a record is
    // not held twice while it is read.
    bool SaveSgf(const std::string& path);
    bool LoadSgf(const std::string& path, bool markAsSgf);
    void SgfToNode(CQueltoSgfNode* sgfNode, CQueltoNode* node, CRecordTextRoom& texts, const std::string& charset);

    // The step every change of the engine's game starts with: the engine stops, and nothing is
    // thinking or shown as territory any more.
    void Stop();
    bool IsOnBoard(int x, int y) const { return IsPointOnBoard(x, y, m_header.m_boardSize); }
    const CModelServices& Services() const { return m_services; }

    // ---- Fields ----
    // How long an open waits at most for a file without a size (a pipe, a device) to give its
    // record and end; tests shorten it.
    std::chrono::milliseconds m_streamLimit{kMaxRecordStreamMilliseconds};
    CRecordHeader m_header; // size, komi, players, clock settings: taken over whole from a record read
    CQueltoNode* m_pRoot = nullptr;
    CQueltoNode* m_pCurrent = nullptr;
    int m_moveNumber = 0;
    PlayerKind m_blackKind = PLAYER_HUMAN;
    PlayerKind m_whiteKind = PLAYER_HUMAN;
    GameState m_gameState = GAME_STATE_NONE;
    bool m_clockRunning = false;
    bool m_ratedGame = false;
    bool m_computerToMove = false;
    bool m_variationOrder = true;
    int m_hotspot[19][19] = {};
    int m_territory[19][19] = {};
    int m_figureColour[19][19] = {};
    int m_figureNumber[19][19] = {};
    std::vector<CAltMove> m_figureAltMoves;
    CClockState m_blackClock;
    CClockState m_whiteClock;
    uint32_t m_turnStart = 0;
    uint32_t m_turnElapsed = 0;
    // A pause keeps the turn's time for the position it was paused at, so that resuming there
    // goes on from it; a live node of the tree or null.
    const CQueltoNode* m_pausedAt = nullptr;
    uint32_t m_pausedTurnMs = 0;
    int m_lastMoveX = -1;
    int m_lastMoveY = -1;
    int m_lastMoveColour = 2;
    bool m_territoryShown = false;
    bool m_hotspotsOn = false;
    bool m_hintThinking = false;
    bool m_analysisThinking = false;
    int m_pathNumber[19][19] = {};
    CCandidateMove m_candidates[5];
    int m_pickedX = -1;
    int m_pickedY = -1;
    bool m_quizMode = false;
    bool m_quizUserBlack = false;
    bool m_quizUserWhite = false;
    int m_quizHintCount = 0;

protected:
    // Hotspots, last move and clocks follow the current node.
    void Refresh();
    IEngine& Engine() const { return *m_services.engine; }

public:
    // Steps forward along the selected line by at most maxSteps nodes (-1: to its end),
    // refreshing once at the end instead of after every node (the clocks walk the whole path, so
    // a long record would load, or be stepped through, in quadratic time).
    void ForwardWithoutRefresh(int maxSteps);

private:
    bool DoFileSave();
    // What OnNewDocument makes: an empty 19x19 record, untitled, with its players.
    void StartNewRecord();
    bool HoldsNodes() const { return m_pRoot && !m_pRoot->m_children.empty(); }
    // The readers without the replay into the engine, from a file's bytes: they fill this emptied
    // document only. A file is read by one of them: as qgf when it starts as XML (StartsAsQgf;
    // no SGF reader takes such a file), else as SGF. The qgf reader streams what it is given and
    // always empties bytes (it refuses a file that does not start as XML, leaving it as it was).
    bool ReadQgfRecord(std::string& bytes);
    bool ReadSgfRecord(std::string bytes, bool markAsSgf);
    // Whether bytes start as a qgf record: XML from the first character on, after an optional
    // byte-order mark and blanks (the parser would pass over text before the first element).
    static bool StartsAsQgf(std::string_view bytes);
    // A loaded record's handicap and komi as a game can hold them (else their defaults).
    void SettleRecordHeader();
    // Forgets the paused position when it is top or lies below it (called before top's subtree
    // is deleted, so the paused node is never compared once freed).
    void ForgetPausedWithin(const CQueltoNode* top);

    bool m_deferRefresh = false;

    CModelServices m_services;
    bool m_modified = false;
    std::string m_pathName;
    std::string m_title;
};
