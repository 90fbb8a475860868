// The candidate list's bookkeeping and weighted draw, and the last-good-reply tables.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <thread>

#include "playout/CandidateList.h"
#include "playout/LastGoodReply.h"

TEST(CandidateList, DrawsInProportionToTheWeights)
{
    CandidateList list(12345);
    // Point 200 stands twice (5 + 100): it is drawn with their sum.
    const std::pair<int, int> entries[] = {{100, 1}, {200, 5}, {300, 10}, {200, 100}, {400, 84}};
    for (auto [point, weight] : entries)
        list.Add(point, weight);
    // 1 + 5 + 10 + 100 + 84 make 200.
    ASSERT_EQ(list.weightSum, 200);
    const std::map<int, double> expected = {{100, 1.0 / 200}, {200, 105.0 / 200}, {300, 10.0 / 200}, {400, 84.0 / 200}};

    // 200000 draws keep the allowed deviation below a percent for every share.
    const int draws = 200000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i)
        ++counts[list.Pick()];
    EXPECT_EQ(counts.size(), expected.size());
    for (auto [point, share] : expected) {
        double observed = double(counts[point]) / draws;
        // Five standard deviations and then some: generous, but a wrong scan misses by far more.
        double tolerance = 5.0 * std::sqrt(share * (1 - share) / draws) + 0.001;
        EXPECT_NEAR(observed, share, tolerance) << "point " << point;
    }
}

TEST(CandidateList, SingleEntryConsumesNoDraw)
{
    CandidateList list(7);
    list.Add(150, 5);
    // The generator's state is copied so the test can show that picking from one entry leaves it
    // untouched.
    std::mt19937 before = list.pickGenerator;
    EXPECT_EQ(list.Pick(), 150);
    EXPECT_EQ(list.Pick(), 150);
    EXPECT_TRUE(list.pickGenerator == before);

    list.Add(151, 5);
    list.Pick();
    EXPECT_FALSE(list.pickGenerator == before) << "two entries draw";
}

TEST(CandidateList, SameSeedSameDraws)
{
    CandidateList a(99), b(99);
    for (CandidateList* list : {&a, &b})
        for (int p = 100; p < 110; ++p)
            list->Add(p, p - 99);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.Pick(), b.Pick());
    // Reseeding b restarts its draws, so with the same entries it matches the fresh list c.
    b.Seed(99);
    CandidateList c(99);
    for (int p = 100; p < 110; ++p)
        c.Add(p, p - 99);
    EXPECT_EQ(b.Pick(), c.Pick()) << "reseeding restarts the draws";
}

TEST(CandidateList, RemoveTakesOutTheFirstMatchAndFillsTheGapWithTheLast)
{
    CandidateList list;
    list.Add(100, 5);
    list.Add(200, 1);
    list.Add(100, 100);
    list.Add(300, 10);

    // Removing point 100 at index 0 moves the last entry, 300 with weight 10, into the gap and
    // returns index 0; the sum falls from 116 to 111.
    EXPECT_EQ(list.Remove(100), 0);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.weightSum, 111);
    EXPECT_EQ(list.moves[0], 300);
    EXPECT_EQ(list.weights[0], 10);
    EXPECT_TRUE(list.Contains(100)) << "the weight-100 entry stays";
    EXPECT_EQ(list.weights[2], 100);

    // A point that is not listed returns the count, 3, and changes nothing.
    EXPECT_EQ(list.Remove(400), 3) << "not listed: the count";
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.weightSum, 111);

    // The weight-100 entry sits at index 2, the last one, so it is dropped without a move and the
    // sum falls to 11.
    EXPECT_EQ(list.Remove(100), 2) << "the last entry just goes";
    EXPECT_FALSE(list.Contains(100));
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.weightSum, 11);
}

TEST(CandidateList, ClearResetsCountAndSumOnly)
{
    CandidateList list;
    list.Add(100, 5);
    list.Add(200, 7);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.weightSum, 0);
    EXPECT_FALSE(list.Contains(100));
    // Clear leaves the arrays as they are; Add after it writes from index 0 again, so only 300 can
    // be drawn.
    EXPECT_EQ(list.moves[1], 200) << "stale entries stay";
    list.Add(300, 3);
    EXPECT_EQ(list.Pick(), 300);
}

TEST(LastGoodReply, TablesAreSeparatePerColorAndClearZeroesThem)
{
    ClearLastGoodReply();
    EXPECT_EQ(LastGoodReplyTable(COLOR_BLACK), g_lastGoodReplyBlack);
    EXPECT_EQ(LastGoodReplyTable(COLOR_WHITE), g_lastGoodReplyWhite);
    // One store sets all three fields of point 150 in the black table; the white table's entry
    // stays 0.
    LastGoodReplyTable(COLOR_BLACK)[150].Store(0x1234, 151, 0x4321);
    EXPECT_EQ(g_lastGoodReplyBlack[150].PreviousCode(), 0x1234);
    EXPECT_EQ(g_lastGoodReplyBlack[150].Reply(), 151);
    EXPECT_EQ(g_lastGoodReplyBlack[150].ReplyCode(), 0x4321);
    EXPECT_EQ(g_lastGoodReplyWhite[150].Reply(), 0);
    ClearLastGoodReply();
    // Clear must zero every point of both tables.
    for (int p = 0; p < BOARD_CELLS; ++p)
        for (const LastGoodReply* table : {g_lastGoodReplyBlack, g_lastGoodReplyWhite}) {
            ASSERT_EQ(table[p].PreviousCode(), 0);
            ASSERT_EQ(table[p].Reply(), 0);
            ASSERT_EQ(table[p].ReplyCode(), 0);
        }
}

TEST(LastGoodReply, WorkersMayWriteAndReadWithoutALock)
{
    // Checked for data races by the thread sanitizer build; a record may mix two writes.
    ClearLastGoodReply();
    auto writer = [](int base) {
        for (int i = 0; i < 20000; ++i)
            g_lastGoodReplyBlack[100 + i % 50].Store(base + i, base + i, base + i);
    };
    // Two writers with different bases store into the same 50 points while this thread reads them.
    std::thread a(writer, 0), b(writer, 1000000);
    long sum = 0;
    for (int i = 0; i < 20000; ++i)
        sum += g_lastGoodReplyBlack[100 + i % 50].Reply();
    a.join();
    b.join();
    // Stored values are never negative; the real check is the sanitizer's, and the last clear
    // leaves zeroed tables for later tests.
    EXPECT_GE(sum, 0);
    ClearLastGoodReply();
}
