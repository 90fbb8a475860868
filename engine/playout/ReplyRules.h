#pragma once

#include "board/LocalShape.h"
#include "board/MarkBuffer.h"
#include "board/PointList.h"
#include "board/TuqBoard.h"
#include "playout/CandidateList.h"
#include "playout/PointStats.h"

class ReplyFrame;
struct FramePoint;

// The edge-shape handlers, one per colouring of X, N, D and S (in that order in the name).
enum ReplyHandler {
    SHAPE_OMOO, SHAPE_OEOO, SHAPE_OOMO, SHAPE_OMMO, SHAPE_OEMO, SHAPE_OOEO, SHAPE_OMEO, SHAPE_OEEO,
    SHAPE_MMOO, SHAPE_MOMO, SHAPE_MEMO, SHAPE_MOEO, SHAPE_MEEO, SHAPE_EEOO, SHAPE_EMOO, SHAPE_EEMO,
    SHAPE_EOMO, SHAPE_EMMO, SHAPE_EOEO, SHAPE_EMEO, SHAPE_EEEO,
    SHAPE_OOMM, SHAPE_OMEM, SHAPE_OMME, SHAPE_OOEM, SHAPE_OEMM, SHAPE_OEEM, SHAPE_OEME, SHAPE_OMEE,
    SHAPE_OEEE,
    REPLY_HANDLER_COUNT
};

// The block dispatchers, named by the colours of X and S.
enum ReplyBlock { BLOCK_OO, BLOCK_MO, BLOCK_EO, BLOCK_OM, BLOCK_OE, REPLY_BLOCK_COUNT };

// "ShapeOMOO" and so on.
const char* ReplyHandlerName(ReplyHandler handler);

// Test hook: told every block dispatch and every handler call with the block (X, D, N).
struct ReplyTrace {
    virtual ~ReplyTrace() = default;
    virtual void OnBlock(ReplyBlock /*block*/, int /*x*/, int /*d*/, int /*n*/) {}
    virtual void OnHandler(ReplyHandler /*handler*/, int /*x*/, int /*d*/, int /*n*/) {}
};

// The playout's hand-written local replies to the opponent's last move. They only add weighted
// candidates to the playout's list (and sometimes take one out again); the playout draws one.
// One per playout, built with it and never shared between threads.
//
// The edge-shape handlers and second-level rules work in a frame (a,b) = X + a t + b s around a
// block X, N = X + t, S = X + s, D = N + s straddling the first and second line; see ReplyFrame.h.
struct ReplyRules : LocalShape {
    PointStats** stats;           // the owning playout's statistics pointer; not owned
    CandidateList* candidates;    // the owning playout's list; not owned
    int playouts;                 // finished runs of the owning playout, copied in by each call
    MarkBuffer marks;             // chains already examined by one ReplyToOwnChains
    PointList chains;             // enemy chains next to a chain
    ReplyTrace* trace = nullptr;  // test hook; null in play

    ReplyRules(TuqBoard* board, PointStats** stats, CandidateList* candidates);

    // Replies to the last move (a board point) for the mover; adds to the (empty) candidate list.
    void Generate(int mover, int playouts);
    // Shape replies around the last move's eyes for the mover.
    void GenerateShapes(int mover, int playouts);

    // ---- Ownership filters: active from the playout's 100th finished run ----
    static constexpr int OWNERSHIP_MIN_PLAYOUTS = 100;
    bool IsOwnedBy(int p, int c) const;
    bool IsOwnedByOther(int p, int c) const { return IsOwnedBy(p, 3 - c); }
    bool IsAlwaysOwnedBy(int p, int c) const;

    // ---- Adding and removing candidates ----
    bool AddCandidate5(int p);
    bool AddCandidate100(int p);
    bool AddUnlessOpponentArea(int p);
    bool AddUnlessSettled(int p);
    void AddWeighted(int p, int weight);
    void RemoveCandidateTwice(int p);

    // ---- Steps of Generate ----
    void ReplyToOwnChains();
    void SaveChainInAtari(int anchor);
    bool IsEnclosedExtension(int stone, int liberty) const;
    void DefendTwoLibertyChain(int anchor);
    void AttackBesideKo(int anchor);
    void ReplyAroundLastMove(int last);
    void ReplyAfterCapture();
    static void SortCapturedPoints(int* points, int* counts, int n);

    // ---- GenerateShapes and the half-eye rules ----
    void ReplyAroundEyes(int last);
    void BreakOpponentHalfEye(int q);
    // Whether the last diagonal where the opponent could play was added.
    bool GuardOwnHalfEye(int g);

    // ---- Edge-shape dispatch by the last move's place ----
    void ReplyInCorner(int last);
    void ReplyOnEdge(int last);
    void ReplyAtTwoTwo(int last);
    void ReplyOnSecondLine(int last);
    void ReplyAtThreeThree(int last);
    void ReplyOnThirdLine(int last);
    void ThirdLineOverOpponent(int last, int q);
    void ThirdLineOverOwn(int last, int q);
    void ThirdLineOverEmpty(int last, int q);
    // Runs the table of the dispatcher for the block (X, D, N) and its mirror X - t.
    void MatchBlock(ReplyBlock block, int x, int d, int n);
    void MatchBlockOO(int x, int d, int n) { MatchBlock(BLOCK_OO, x, d, n); }
    void MatchBlockMO(int x, int d, int n) { MatchBlock(BLOCK_MO, x, d, n); }
    void MatchBlockEO(int x, int d, int n) { MatchBlock(BLOCK_EO, x, d, n); }
    void MatchBlockOM(int x, int d, int n) { MatchBlock(BLOCK_OM, x, d, n); }
    void MatchBlockOE(int x, int d, int n) { MatchBlock(BLOCK_OE, x, d, n); }
    // Calls the handler on the frame of the block (X, D, N), given by column and row.
    void RunHandler(ReplyHandler handler, const FramePoint& x, const FramePoint& d, const FramePoint& n);

    // ---- Frame points: the one coordinate-checked way from a column and row to a point ----
    // The board point at the column and row, or 0 off the board.
    int PointAt(int x, int y) const
    {
        // A selection, not a branch: the frames often reach past the edge, unpredictably.
        const unsigned n = static_cast<unsigned>(board->size);
        const bool inside = (static_cast<unsigned>(x) < n) & (static_cast<unsigned>(y) < n);
        return SelectIf(inside, TuqMove::FromColumnRow(x, y), 0);
    }

    // ---- Sub-rules of the edge shapes: true when they proposed a move ----
    bool CaptureNextTo(int p);
    bool EdgeReplyBeyond(const ReplyFrame& f);
    bool ExtendBeyond(const ReplyFrame& f);
    bool AnswerAtPair(const FramePoint& p, const FramePoint& q);
    bool SaveEdgeStone(const FramePoint& p, const FramePoint& q);
    bool AnswerCornerEye(const ReplyFrame& f);

    // ---- Edge-shape handlers (block colours X, N, D, S) ----
    void ShapeOMOO(const ReplyFrame& f);
    void ShapeOEOO(const ReplyFrame& f);
    void ShapeOOMO(const ReplyFrame& f);
    void ShapeOMMO(const ReplyFrame& f);
    void ShapeOEMO(const ReplyFrame& f);
    void ShapeOOEO(const ReplyFrame& f);
    void ShapeOMEO(const ReplyFrame& f);
    void ShapeOEEO(const ReplyFrame& f);
    void ShapeMMOO(const ReplyFrame& f);
    void ShapeMOMO(const ReplyFrame& f);
    void ShapeMEMO(const ReplyFrame& f);
    void ShapeMOEO(const ReplyFrame& f);
    void ShapeMEEO(const ReplyFrame& f);
    void ShapeEEOO(const ReplyFrame& f);
    void ShapeEMOO(const ReplyFrame& f);
    void ShapeEEMO(const ReplyFrame& f);
    void ShapeEOMO(const ReplyFrame& f);
    void ShapeEMMO(const ReplyFrame& f);
    void ShapeEOEO(const ReplyFrame& f);
    void ShapeEMEO(const ReplyFrame& f);
    void ShapeEEEO(const ReplyFrame& f);
    void ShapeOOMM(const ReplyFrame& f);
    void ShapeOMEM(const ReplyFrame& f);
    void ShapeOMME(const ReplyFrame& f);
    void ShapeOOEM(const ReplyFrame& f);
    void ShapeOEMM(const ReplyFrame& f);
    void ShapeOEEM(const ReplyFrame& f);
    void ShapeOEME(const ReplyFrame& f);
    void ShapeOMEE(const ReplyFrame& f);
    void ShapeOEEE(const ReplyFrame& f);

    // ---- Second-level edge rules, run by the handlers on a block of their choosing ----
    void EdgeRule01(const ReplyFrame& f);
    void EdgeRule02(const ReplyFrame& f);
    void EdgeRule03(const ReplyFrame& f);
    void EdgeRule04(const ReplyFrame& f);
    void EdgeRule05(const ReplyFrame& f);
    void EdgeRule06(const ReplyFrame& f);
    void EdgeRule07(const ReplyFrame& f);
    void EdgeRule08(const ReplyFrame& f);
    void EdgeRule09(const ReplyFrame& f);
    void EdgeRule10(const ReplyFrame& f);
    void EdgeRule11(const ReplyFrame& f);
    void EdgeRule12(const ReplyFrame& f);
    void EdgeRule13(const ReplyFrame& f);
    void EdgeRule14(const ReplyFrame& f);
    void EdgeRule15(const ReplyFrame& f);
    void EdgeRule16(const ReplyFrame& f);
    void EdgeRule17(const ReplyFrame& f);
    void EdgeRule18(const ReplyFrame& f);
    void EdgeRule19(const ReplyFrame& f);
    void EdgeRule20(const ReplyFrame& f);
    void EdgeRule21(const ReplyFrame& f);
    void EdgeRule22(const ReplyFrame& f);
    void EdgeRule23(const ReplyFrame& f);
    void EdgeRule24(const ReplyFrame& f);
};
