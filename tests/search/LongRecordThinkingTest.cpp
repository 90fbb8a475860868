// A search at the end of a long record through the exported functions copies none of its records:
// TuqStartThinking takes the root on the caller's thread without them (the caller is not held for
// the record's length), and neither the decision, the searcher nor a worker copies them.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "AllocationCounter.h"
#include "LogCapture.h"
#include "SearchTestUtil.h"
#include "TreeTestHelpers.h"
#include "Tuq.h"
#include "api/TuqEngine.h"

namespace {

using namespace std::chrono_literals;

TEST(LongRecordThinking, NoSearchCopiesTheRecord)
{
    Watchdog watchdog(300s);
    LogCapture quiet;
    TuqEngine* saved = TuqExchangeEngine(new TuqEngine(60000));
    TuqSetBoardSize(9);
    TuqSetNumberOfThreads(2);
    TuqSetNumberOfSimulations(200 / SEARCH_SCALE);
    TuqSetMaxTime(1000.0f);
    // A stone put on and taken off, then a few moves: two positions repeat all along, so that the
    // index of them stays small beside the records.
    constexpr int RECORDS = 100000;
    while (TuqGetHistorySize() < RECORDS) {
        ASSERT_TRUE(TuqPlay(4, 4, COLOR_BLACK));
        ASSERT_TRUE(TuqPlay(4, 4, COLOR_EMPTY));
    }
    for (const auto& move : {std::pair{2, 2}, {6, 6}, {2, 6}, {6, 2}})
        ASSERT_TRUE(TuqPlay(move.first, move.second, TuqGetNextColor()));
    const long recordBytes = static_cast<long>(sizeof(TuqMoveRecord)) * TuqGetHistorySize();

    // The first search brings the index up to the record, the second finds it up to date.
    for (const char* search : {"the first search", "a later search"}) {
        SCOPED_TRACE(search);
        const long callerBefore = ThreadAllocatedBytes();
        g_allocatedBytes = 0;
        g_countAllocations = true;
        TuqStartThinking(TuqGetNextColor());
        const long caller = ThreadAllocatedBytes() - callerBefore;
        while (TuqIsThinking())
            std::this_thread::sleep_for(1ms);
        g_countAllocations = false;
        const long everyThread = g_allocatedBytes.load();
        int x = 0, y = 0, visits = 0;
        float rate = 0.0f;
        TuqGetTopMoveInfo(0, x, y, visits, rate, nullptr, 0);
        EXPECT_GT(visits, 0);
        EXPECT_LT(caller, recordBytes / 10) << "bytes allocated on the caller's thread";
        EXPECT_LT(everyThread, recordBytes / 2) << "bytes allocated by the thinking";
    }
    delete TuqExchangeEngine(saved);
}

}  // namespace
