// Random mutations of a few valid records: the reader and the replay must
// neither crash nor leak, a replay must leave a sound position, and once written (which merges properties of the same identifier) a
// tree must read back as the same tree.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "BoardChecker.h"
#include "SgfTestText.h"
#include "board/SgfGameRecord.h"
#include "board/TuqBoard.h"
#include "board/TuqGameInfo.h"

namespace {

#ifdef TUQ_SANITIZED
constexpr int kMutants = 2000;
#else
constexpr int kMutants = 5000;
#endif

const char* const kSeeds[] = {
    "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Black]PW[White]RE[B+2.5]\n"
    ";B[ee];W[cc];B[gc];W[ce];B[];W[tt];B[dd]C[a comment \\] with [brackets\\]])",
    "(;SZ[13]HA[2]AB[dd][jj]PL[W]C[handicap\\\\game]\n;W[dj](;B[jd];W[gg])(;B[gj](;W[jd])(;W[gd];B[]))\n(;B[cc]))",
    "(;SZ[5]AB[aa][bb]AW[cc][dd]AE[aa]\n;B[ab]AW[ba];W[ee]C[one]C[two];B[ac]N[x:y])",
};

const char kSyntax[] = "()[];\\ \n";

std::string Mutate(std::string text, std::mt19937& random) {
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        const size_t size = text.size();
        const size_t at = size ? random() % size : 0;
        switch (random() % 6) {
            case 0:  // flip bits of one byte
                if (size) text[at] = static_cast<char>(text[at] ^ (1 << (random() % 8)));
                break;
            case 1:  // insert any byte
                text.insert(text.begin() + static_cast<long>(at), static_cast<char>(random() % 256));
                break;
            case 2:  // delete a short run
                if (size) text.erase(at, 1 + random() % 8);
                break;
            case 3:  // inject syntax: brackets, parentheses, semicolons, escapes
                text.insert(text.begin() + static_cast<long>(at), kSyntax[random() % (sizeof kSyntax - 1)]);
                break;
            case 4: {  // duplicate a chunk somewhere else (deepens nesting)
                if (!size) break;
                const std::string chunk = text.substr(at, 1 + random() % 24);
                text.insert(random() % (size + 1), chunk);
                break;
            }
            default:  // a run of opening or closing parentheses
                text.insert(at, std::string(1 + random() % 40, random() % 2 ? '(' : ')'));
                break;
        }
    }
    return text;
}

// No chain is left without a liberty.
bool EveryChainBreathes(const TuqBoard& board) {
    for (int p = 0; p < BOARD_CELLS; ++p) {
        const int c = board.Cell(p);
        if ((c == COLOR_BLACK || c == COLOR_WHITE) && board.ChainAt(p).libertyCount < 1) return false;
    }
    return true;
}

TEST(SgfFuzz, MutatedRecordsReadReplayAndWriteBackSafely) {
    std::mt19937 random(20240611u);
    TuqBoard board;
    TuqGameInfo info;
    SgfGameRecord record(&info, &board);
    int parsed = 0;
    int replayed = 0;
    for (int i = 0; i < kMutants; ++i) {
        const std::string mutant = Mutate(kSeeds[i % std::size(kSeeds)], random);
        SgfTree tree(ParseSgfText(mutant));
        if (!tree.root) continue;
        ++parsed;
        if (record.Replay(tree.root, static_cast<int>(random() % 4) * 3)) {
            ++replayed;
            ASSERT_TRUE(CheckBoard(board)) << mutant;
            ASSERT_TRUE(EveryChainBreathes(board)) << mutant;
        }
        const std::string written = WriteSgfText(tree.root);
        SgfTree again(ParseSgfText(written));
        ASSERT_NE(again.root, nullptr) << mutant;
        SgfTree third(ParseSgfText(WriteSgfText(again.root)));
        ASSERT_TRUE(SameSgfTree(again.root, third.root)) << mutant;
    }
    // Most mutants still hold a tree: the test exercises more than the "(" check.
    EXPECT_GT(parsed, kMutants / 2);
    EXPECT_GT(replayed, parsed / 2);
}

}  // namespace
