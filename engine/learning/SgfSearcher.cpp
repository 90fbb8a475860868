#include "learning/SgfSearcher.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <thread>

#include "board/SgfReader.h"
#include "board/SgfTree.h"
#include "board/TuqBoard.h"
#include "playout/PatternTables.h"

namespace fs = std::filesystem;

SgfSearcher::SgfSearcher() : rootFolder("."), running(0)
{
    // The tools hash through the pattern tables from several threads; build them first.
    PatternTables::Instance();
}

SgfSearcher::~SgfSearcher() = default;

void SgfSearcher::Search(const std::string& folder, int maxThreads)
{
    m_filesStarted = 0;
    unreadableFiles.store(0);
    m_walkedFolders.clear();
    Walk(folder, maxThreads);
}

static bool HasSgfExtension(const fs::path& path)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension == ".sgf";
}

void SgfSearcher::Walk(const std::string& folder, int maxThreads)
{
    std::error_code error;
    // A folder reached again, through a link or a link loop, is not walked a second time.
    const fs::path canonical = fs::canonical(folder, error);
    if (!error && !m_walkedFolders.insert(canonical).second)
        return;
    error.clear();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code kindError;
        if (entry.is_directory(kindError)) {
            Walk(entry.path().string(), maxThreads);
        } else if (entry.is_regular_file(kindError) && HasSgfExtension(entry.path())) {
            if (fileLimit > 0 && m_filesStarted >= fileLimit)
                continue;
            ++m_filesStarted;
            if (maxThreads <= 0)
                ProcessFile(entry.path().string());
            else
                StartWorker(entry.path().string(), maxThreads);
        } else if (HasSgfExtension(entry.path()) && entry.is_symlink(kindError) && !entry.exists(kindError)) {
            unreadableFiles.fetch_add(1);   // a link to a record that is gone
        }
    }
    // Every worker of this level has finished before the walk goes on.
    std::unique_lock<std::mutex> lock(mutex);
    m_changed.wait(lock, [this] { return running == 0; });
}

void SgfSearcher::StartWorker(const std::string& path, int maxThreads)
{
    {
        std::unique_lock<std::mutex> lock(mutex);
        m_changed.wait(lock, [&] { return running < maxThreads; });
    }
    // Counted in before the thread exists, so the wait for running == 0 cannot miss it.
    // Only this thread counts in, so running is still below the maximum here.
    CountIn();
    try {
        std::thread(&SgfSearcher::WorkerThread, this, path).detach();
    } catch (const std::system_error&) {
        WorkerThread(path);   // no thread to be had: do the file here
    }
}

void SgfSearcher::WorkerThread(std::string path)
{
    ProcessFile(path);
    CountOut();
}

void SgfSearcher::CountIn()
{
    std::lock_guard<std::mutex> lock(mutex);
    ++running;
}

void SgfSearcher::CountOut()
{
    // Notified under the lock: once it is released the walker may return and the tool be
    // destroyed, and this thread touches nothing of it any more.
    std::lock_guard<std::mutex> lock(mutex);
    --running;
    m_changed.notify_all();
}

SgfNode* SgfSearcher::ReadCountedRecord(const std::string& path)
{
    SgfNode* root = ReadRecord(path);
    if (root == nullptr)
        unreadableFiles.fetch_add(1);
    return root;
}

SgfNode* SgfSearcher::ReadRecord(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    SgfReader reader(&in);
    return reader.Parse();
}

bool SgfSearcher::StartRecord(const SgfNode* root, TuqBoard& board)
{
    int size = 19;
    root->GetIntProperty("SZ", size);
    if (size < MIN_BOARD_SIZE || size > MAX_BOARD_SIZE)
        return false;
    board.size = size;
    board.handicap = 0;
    board.Clear();
    return true;
}

bool SgfSearcher::IsRefusedMove(const TuqBoard& board, int m, int c)
{
    return board.IsOnBoard(m) && !board.IsLegal(m, c);
}

bool SgfSearcher::IsPlaceableStone(const TuqBoard& board, int m, int c)
{
    return board.IsOnBoard(m) && board.Cell(m) == COLOR_EMPTY && !board.IsSuicide(m, c);
}
