// The conversion script turns the tools' output into the blobs the engine compiles in.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LearningTestUtil.h"
#include "learning/TuqHarvester.h"
#include "learning/TuqMMLearner.h"
#include "playout/PatternTables.h"

#if defined(TUQ_CONVERT_SCRIPT) && defined(TUQ_PATTERN_DATA_TOOL)

namespace {

// Output is discarded. The result is the exit code, or -1 when the process did not exit normally,
// for example when a signal killed it.
int Shell(const std::string& command)
{
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Converts the folder's tool output into the data folder; the exit code.
int Convert(const std::string& input, const std::string& data)
{
    // Every path is wrapped in single quotes so a folder with spaces stays one argument; the input
    // folder is the last argument.
    return Shell(std::string("bash '") + TUQ_CONVERT_SCRIPT + "' --tool '" + TUQ_PATTERN_DATA_TOOL + "' --data '" +
                 data + "' '" + input + "'");
}

// A data folder holding the neutral tables.
void MakeNeutralData(const std::string& data)
{
    // ASSERT_EQ inside a void helper returns only from the helper, so the calling test goes on
    // after a failure.
    ASSERT_EQ(Shell(std::string("'") + TUQ_PATTERN_DATA_TOOL + "' neutral '" + data + "'"), 0);
}

// The file's bytes are read as an array of T, and trailing bytes short of a whole T are dropped;
// for example, 10 bytes read as float give 2 values.
template <typename T>
std::vector<T> ReadBlob(const std::string& fileName)
{
    std::string bytes = ReadWholeFile(fileName);
    std::vector<T> values(bytes.size() / sizeof(T));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
    return values;
}

// Learns light gammas on four random games, converts them, and checks the result. The text must be
// copied unchanged, and each 3x3 weight must be trunc(1000·gamma), so a gamma of 1.2345 becomes
// 1234.
TEST(ConvertTest, LearnedLightGammasBecomeTruncatedWeights)
{
    TempFolder games, out, data;
    for (int i = 0; i < 4; ++i)
        games.Write(std::to_string(i) + ".sgf", RandomGameSgf(9, 50, 500 + i));
    MakeNeutralData(data.Folder());
    TuqMMLearner learner(false);
    learner.rootFolder = games.Folder();
    learner.outputPrefix = out.Folder() + "/";
    learner.iterations = 3;
    // The learner's log is captured and thrown away so it stays off the test output.
    testing::internal::CaptureStderr();
    learner.Learn();
    testing::internal::GetCapturedStderr();

    ASSERT_EQ(Convert(out.Folder(), data.Folder()), 0);
    EXPECT_EQ(ReadWholeFile(data / "Light_LearnMM.txt"), ReadWholeFile(out / "Light_LearnMM.txt"));
    std::vector<float> gammas;
    ASSERT_TRUE(TuqMMLearner::ReadGammas(data / "Light_LearnMM.txt", TuqLightParam::PARAM_SIZE, gammas));

    auto tables = std::make_unique<PatternTables>();
    tables->Build3x3Weights(gammas.data());
    int learned = 0;
    for (int k = 0; k < CODE3X3_COUNT; ++k) {
        float gamma = gammas[1 + k];
        ASSERT_NEAR(gamma, learner.gammas.gamma[1 + k], 0.0005);
        learned += gamma != 1.0f;
        int code = CODE3X3_LIST[k];
        if (IsBlackEyeCode3x3(code))
            continue;
        int expected = static_cast<int>(std::trunc(1000.0 * double(gamma)));
        // Each symmetric form of a code must carry the same weight, and White's table holds that
        // weight under the colour-swapped form.
        for (int form : SymmetricForms3x3(code)) {
            if (IsBlackEyeCode3x3(form))
                continue;
            ASSERT_EQ(tables->Weights3x3(COLOR_BLACK)[form], expected) << "code " << code;
            ASSERT_EQ(tables->Weights3x3(COLOR_WHITE)[SwapColors3x3(form)], expected) << "code " << code;
        }
    }
    // More than 50 gammas must differ from 1, so an unlearned table cannot pass.
    EXPECT_GT(learned, 50);
}

// A harvest and heavy gammas learned on it convert as a pair.
TEST(ConvertTest, HarvestAndHeavyGammasBecomeTheBlobs)
{
    TempFolder games, out, data;
    for (int i = 0; i < 6; ++i)
        games.Write(std::to_string(i) + ".sgf", RandomGameSgf(9, 50, 600 + i));
    MakeNeutralData(data.Folder());
    TuqHarvester harvester;
    harvester.Search(games.Folder(), 0);
    harvester.Prune(1);
    harvester.WriteHarvest(out / "Harvest.txt");
    const size_t n = harvester.EntryCount();
    ASSERT_GT(n, 10u);

    TuqMMLearner learner(true);
    std::mt19937 random(9);
    // One gamma per heavy feature, one extra, and one per harvested entry. random() % 20000 / 1000
    // + 0.001 keeps each gamma in 0.001..20.0.
    for (size_t i = 0; i < size_t(HEAVY_FEATURES) + 1 + n; ++i)
        learner.gammas.gamma[i] = 0.001 + (random() % 20000) / 1000.0;
    learner.WriteGammas(out / "Heavy_LearnMM.txt");

    ASSERT_EQ(Convert(out.Folder(), data.Folder()), 0);
    std::vector<HarvestedPattern> records = ReadBlob<HarvestedPattern>(data / "Dictionary.bin");
    // The dictionary holds the n entries and one terminator record.
    ASSERT_EQ(records.size(), n + 1);
    size_t i = 0;
    // Records appear grouped by size class, in the harvester's entry order within each class.
    for (int s = 0; s < PATTERN_CLASSES; ++s)
        for (const TuqHarvester::Entry& e : harvester.entries[s]) {
            EXPECT_EQ(records[i].sizeClass, s);
            EXPECT_EQ(records[i].Key1(), e.key1);
            EXPECT_EQ(records[i].Key2(), e.key2);
            ++i;
        }
    EXPECT_EQ(records[n].sizeClass, DICTIONARY_END);
    EXPECT_EQ(records[n].Key1() | records[n].Key2(), 0u);

    std::vector<float> heavy = ReadBlob<float>(data / "HeavyGammas.bin");
    ASSERT_EQ(heavy.size(), size_t(HEAVY_FEATURES) + 1 + n);
    for (size_t j = 0; j < heavy.size(); ++j) {
        // The blob holds each gamma as written at %8.3f precision, so 3.14159 is expected as
        // 3.142f.
        char text[32];
        std::snprintf(text, sizeof text, "%8.3f", learner.gammas.gamma[j]);
        ASSERT_EQ(heavy[j], std::strtof(text, nullptr)) << j;
    }

    // The same dictionary loads into the tables and finds what the harvest counted.
    auto tables = std::make_unique<PatternTables>();
    tables->LoadDictionary(records.data(), records.size());
    TuqBoard board;
    board.size = 9;
    board.handicap = 0;
    board.Clear();
    EXPECT_EQ(tables->LargePatternId(board, TuqMove::FromColumnRow(4, 4), COLOR_BLACK, 1), 1);
}

TEST(ConvertTest, MismatchedOrOversizedDataLeavesTheFolderUnchanged)
{
    TempFolder out, data;
    MakeNeutralData(data.Folder());
    const std::string before = ReadWholeFile(data / "Dictionary.bin") + ReadWholeFile(data / "HeavyGammas.bin");

    // Nothing to convert.
    EXPECT_NE(Convert(out.Folder(), data.Folder()), 0);

    // Heavy gammas for pattern ids the dictionary does not have.
    TuqMMLearner learner(true);
    // The output folder holds no harvest, so this gamma past the feature block names a pattern id
    // that has no dictionary entry.
    learner.gammas.gamma[HEAVY_FEATURES + 5] = 2.0;
    learner.WriteGammas(out / "Heavy_LearnMM.txt");
    EXPECT_NE(Convert(out.Folder(), data.Folder()), 0);
    // The gamma file is removed so the next case fails on the harvest alone.
    std::filesystem::remove(out / "Heavy_LearnMM.txt");

#ifndef TUQ_SANITIZED   // 400,000 lines are slow to parse in a sanitized tool
    // One pattern more than the heavy table has ids for.
    {
        FILE* file = std::fopen((out / "Harvest.txt").c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The inclusive bound writes MAX_DICTIONARY_RECORDS + 1 entries, one more than allowed.
        for (int i = 0; i <= MAX_DICTIONARY_RECORDS; ++i)
            std::fprintf(file, "{11,{0x%08x,0x00000000,0x%08x,0x00000000}},\n", unsigned(i), unsigned(i));
        std::fprintf(file, "{99},\n");
        std::fclose(file);
    }
    EXPECT_NE(Convert(out.Folder(), data.Folder()), 0);
#endif

    // The snapshot is compared as the concatenation of both files, so a change to either one
    // fails.
    EXPECT_EQ(ReadWholeFile(data / "Dictionary.bin") + ReadWholeFile(data / "HeavyGammas.bin"), before);
}

}  // namespace

#endif
