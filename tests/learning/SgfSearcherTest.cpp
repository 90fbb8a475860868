#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "LearningTestUtil.h"
#include "learning/SgfSearcher.h"

namespace {

// Records every path it is given; workers take a little time so that they overlap.
class RecordingSearcher : public SgfSearcher {
public:
    void ProcessFile(const std::string& path) override
    {
        int now = ++active;
        int seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) {
        }
        if (delay)
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (path.size() % 5)));
        {
            std::lock_guard<std::mutex> lock(mutex);
            paths.insert(std::filesystem::path(path).filename().string());
        }
        --active;
        ++processed;
    }

    bool delay = false;
    std::atomic<int> active{0};
    std::atomic<int> peak{0};
    std::atomic<int> processed{0};
    std::set<std::string> paths;
};

TEST(SgfSearcherTest, WalksSubFoldersAndTakesOnlySgfFilesInAnyCase)
{
    TempFolder folder;
    folder.Write("a.sgf", "");
    folder.Write("b.SGF", "");
    folder.Write("c.Sgf", "");
    folder.Write("sub/deeper/d.sgf", "");
    folder.Write("sub/e.sgf", "");
    folder.Write("notes.txt", "");
    folder.Write("f.sgf.bak", "");
    folder.Write("sgf", "");
    folder.Write("sub/g.sgf2", "");
    std::filesystem::create_directories(folder.path / "empty.sgf");   // a folder, not a file

    for (int threads : {0, 3}) {
        RecordingSearcher searcher;
        searcher.Search(folder.Folder(), threads);
        EXPECT_EQ(searcher.paths, (std::set<std::string>{"a.sgf", "b.SGF", "c.Sgf", "d.sgf", "e.sgf"}))
            << threads << " threads";
    }
}

// A link back to the root and two links to one folder outside: each folder is walked once,
// so each record is processed once.
TEST(SgfSearcherTest, LinkedFoldersAreWalkedOnce)
{
    namespace fs = std::filesystem;
    TempFolder folder, outside;
    folder.Write("a.sgf", "");
    folder.Write("sub/b.sgf", "");
    outside.Write("c.sgf", "");
    fs::create_directory_symlink(".", folder.path / "loop");
    fs::create_directory_symlink(outside.path, folder.path / "first");
    fs::create_directory_symlink(outside.path, folder.path / "sub" / "second");
    for (int threads : {0, 3}) {
        RecordingSearcher searcher;
        searcher.Search(folder.Folder(), threads);
        EXPECT_EQ(searcher.processed.load(), 3) << threads << " threads";
        EXPECT_EQ(searcher.paths, (std::set<std::string>{"a.sgf", "b.sgf", "c.sgf"})) << threads << " threads";
        // A second walk by the same searcher starts afresh.
        searcher.Search(folder.Folder(), threads);
        EXPECT_EQ(searcher.processed.load(), 6) << threads << " threads";
    }
}

TEST(SgfSearcherTest, MissingFolderProcessesNothing)
{
    RecordingSearcher searcher;
    searcher.Search("/nonexistent/tuq/learning", 2);
    EXPECT_EQ(searcher.processed.load(), 0);
}

// The walk returns only once every worker is done, and never runs more than the maximum.
// Folders of one file each end a level right after a worker starts: the moment to miss it.
TEST(SgfSearcherTest, WorkersAreAllFinishedWhenSearchReturns)
{
    TempFolder folder;
    const int files = 24;
    for (int i = 0; i < files; ++i)
        folder.Write((i % 4 ? std::string(1, char('a' + i)) + "/" : std::string()) + std::to_string(i) + ".sgf", "");
#ifdef TUQ_SANITIZED
    const int runs = 5;
#else
    const int runs = 12;
#endif
    for (int run = 0; run < runs; ++run) {
        for (int threads : {1, 4}) {
            RecordingSearcher searcher;
            searcher.delay = run % 2 == 0;
            searcher.Search(folder.Folder(), threads);
            ASSERT_EQ(searcher.processed.load(), files) << "run " << run << ", " << threads << " threads";
            EXPECT_LE(searcher.peak.load(), threads);
        }
    }
}

TEST(SgfSearcherTest, FileLimitStopsHandingOutFiles)
{
    TempFolder folder;
    for (int i = 0; i < 10; ++i)
        folder.Write("sub" + std::to_string(i % 2) + "/" + std::to_string(i) + ".sgf", "");
    for (int threads : {0, 3}) {
        RecordingSearcher searcher;
        searcher.fileLimit = 4;
        searcher.Search(folder.Folder(), threads);
        EXPECT_EQ(searcher.processed.load(), 4);
        // Each Search counts afresh.
        searcher.Search(folder.Folder(), threads);
        EXPECT_EQ(searcher.processed.load(), 8);
    }
}

}  // namespace
