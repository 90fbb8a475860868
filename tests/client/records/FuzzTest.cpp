// Bounded fuzzing of both readers: random mutations of valid records must load or be refused,
// never crash or hang, and whatever loads must save to a record that reads back to itself.
#include "RecordFixture.h"

#include "QueltoSgfReader.h"
#include "RecordFile.h"
#include "QueltoSgfWriter.h"
#include "SgfTestUtil.h"

#include <cstdlib>
#include <random>

namespace {

// QUELTO_FUZZ_ROUNDS runs longer by hand.
int Rounds() {
    if (const char* n = std::getenv("QUELTO_FUZZ_ROUNDS"))
        if (std::atoi(n) > 0)
            return std::atoi(n);
#ifdef TUQ_SANITIZED
    return 600;
#else
    return 3000;
#endif
}
const int kRounds = Rounds();

class Mutator {
public:
    explicit Mutator(unsigned seed) : m_rng(seed) {}

    std::string Mutate(std::string s, const std::vector<std::string>& seeds) {
        static const char syntax[] = "()[];\\ \n\rABWCSZKMAEaet<>/=\"&#x!?-0123456789\xE4\xBD\xA0\xEF\xBB\xBF";
        for (int steps = 1 + Next(4); steps > 0; --steps) {
            const size_t n = s.size();
            switch (Next(7)) {
            case 0:  // flip a byte
                if (n)
                    s[Next(n)] ^= static_cast<char>(1 << Next(8));
                break;
            case 1:  // insert syntax
                s.insert(s.begin() + Next(n + 1), syntax[Next(sizeof syntax - 1)]);
                break;
            case 2:  // delete a range
                if (n) {
                    size_t at = Next(n);
                    s.erase(at, 1 + Next(std::min<size_t>(n - at, 16)));
                }
                break;
            case 3:  // duplicate a range
                if (n) {
                    size_t at = Next(n), len = 1 + Next(std::min<size_t>(n - at, 64));
                    s.insert(Next(n), s.substr(at, len));
                }
                break;
            case 4:  // cut the end off
                s.resize(Next(n + 1));
                break;
            case 5: {  // splice another record in
                const std::string& other = seeds[Next(seeds.size())];
                size_t from = Next(other.size() + 1);
                s.insert(Next(n + 1), other.substr(from, Next(other.size() - from + 1)));
                break;
            }
            default:  // overwrite with syntax
                if (n)
                    s[Next(n)] = syntax[Next(sizeof syntax - 1)];
                break;
            }
        }
        return s;
    }

private:
    size_t Next(size_t bound) { return bound ? m_rng() % bound : 0; }
    std::mt19937 m_rng;
};

using RecordFuzz = RecordFixture;

// Checks what a load left: current on the tree, the move number its depth.
void CheckDocument(const CQueltoDoc& doc) {
    int depth = 0;
    const CQueltoNode* n = doc.m_pCurrent;
    for (; n && n != doc.m_pRoot; n = n->m_pParent)
        ++depth;
    ASSERT_EQ(n, doc.m_pRoot);
    ASSERT_EQ(depth, doc.m_moveNumber);
    ASSERT_GE(doc.m_header.m_boardSize, 2);
    ASSERT_LE(doc.m_header.m_boardSize, 19);
}

std::vector<std::string> SgfSeeds(CQueltoDoc& doc, const ScratchFolder& folder) {
    std::vector<std::string> seeds = {
        "(;GM[1]SZ[9];B[ee];W[])",
        "(;SZ[19]KM[6.5]HA[2]AB[dd][pp]PB[a]PW[b]C[x\\]y\\\\];W[pd](;B[dp]C[v1])(;B[qq];W[];B[aa]))",
        "\xEF\xBB\xBF(;CA[UTF-8]C[\xE4\xBD\xA0];B[aa]AE[aa]AW[bb];;W[cc])",
        "(;PB[\xBA\xDA]SZ[13];B[tt];W[mm]LB[aa:x]TR[bb](;B[ab])(;B[ac](;W[ad])(;W[ae])))",
        "(;FF[4]GM[1]SZ[9:9]HA[2]KM[375]AB[aa:cc]B[ee];AW[gg:ii]C[set-up];LB[aa:x];W[dd])",
    };
    BuildRichRecord(doc);
    doc.SaveSgf(folder / "seed.sgf");
    seeds.push_back(ReadBytes(folder / "seed.sgf"));
    return seeds;
}

TEST_F(RecordFuzz, SgfReaderSurvivesMutatedRecords) {
    const std::vector<std::string> seeds = SgfSeeds(doc, folder);
    Mutator mutator(2026);
    int loaded = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string text = mutator.Mutate(seeds[round % seeds.size()], seeds);
        // The bare tree: whatever reads also writes and reads back. Several comments of a
        // node merge into one on the first write, so the text is fixed from the second on.
        SgfTreePtr tree(ReadSgfBytes(text));
        if (tree) {
            SgfTreePtr again(ReadSgfBytes(TextModeWrite(SgfTreeText(tree.get()))));
            ASSERT_TRUE(again) << text;
            const std::string written = TextModeWrite(SgfTreeText(again.get()));
            SgfTreePtr third(ReadSgfBytes(written));
            ASSERT_TRUE(third) << text;
            ASSERT_EQ(DumpSgf(third.get()), DumpSgf(again.get())) << text;
            ASSERT_EQ(TextModeWrite(SgfTreeText(third.get())), written) << text;
        }
        // Through the document.
        if (doc.LoadSgfText(text)) {
            ++loaded;
            CheckDocument(doc);
            if (round % 10 == 0) {
                ASSERT_TRUE(doc.SaveSgf(folder / "a.sgf"));
                ASSERT_TRUE(doc.OnOpenDocument(folder / "a.sgf")) << text;
                ASSERT_TRUE(doc.SaveSgf(folder / "b.sgf"));
                ASSERT_EQ(ReadBytes(folder / "a.sgf"), ReadBytes(folder / "b.sgf")) << text;
            }
        }
    }
    EXPECT_GT(loaded, kRounds / 4);  // the mutations keep many records readable
}

TEST_F(RecordFuzz, QgfReaderSurvivesMutatedRecords) {
    std::vector<std::string> seeds;
    BuildRichRecord(doc);
    doc.SaveQgf(folder / "seed.qgf");
    seeds.push_back(ReadBytes(folder / "seed.qgf"));
    seeds.push_back(
        "<?xml version=\"1.0\"?><Game><Header><BoardSize value=\"9\"/><Timer use=\"1\" num=\"3\"/></Header>"
        "<Tree><Black move=\"E5\" time=\"3\" eval=\"40\"/><Comment>&lt;&amp;</Comment>"
        "<Branch><White move=\"pass\"/><AddEmpty point=\"E5\"/></Branch><Branch><white move=\"J9\"/></Branch></Tree></Game>");
    // A record mostly of text, where a mutation leaves a well-formed file more often than in markup.
    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "word " + std::to_string(i) + (i % 10 == 9 ? "\n" : " ");
    seeds.push_back("<Game><Header><BlackPlayer name=\"" + words.substr(0, 300) + "\"/></Header><Tree><Comment>" + words +
                    "</Comment><Black move=\"D4\"/><Comment>" + words + "</Comment></Tree></Game>");
    Mutator mutator(7);
    int loaded = 0;
    for (int round = 0; round < kRounds / 2; ++round) {
        const std::string bytes = mutator.Mutate(seeds[round % seeds.size()], seeds);
        WriteBytes(folder / "m.qgf", bytes);
        doc.OnNewDocument();
        if (doc.LoadQgf(folder / "m.qgf")) {
            ++loaded;
            CheckDocument(doc);
            if (round % 10 == 0) {
                ASSERT_TRUE(doc.SaveQgf(folder / "a.qgf"));
                ASSERT_TRUE(doc.OnOpenDocument(folder / "a.qgf")) << bytes;
                ASSERT_TRUE(doc.SaveQgf(folder / "b.qgf"));
                ASSERT_EQ(ReadBytes(folder / "a.qgf"), ReadBytes(folder / "b.qgf")) << bytes;
            }
        }
    }
    EXPECT_GT(loaded, kRounds / 20);
}

}  // namespace
