// The log that the save tests rely on sees a file opened by any name the C library gives open. This
// file is built fortified whatever the build's own flags (CMakeLists.txt gives it an optimisation
// level, which the fortified forms need).
#undef _FORTIFY_SOURCE
#define _FORTIFY_SOURCE 2

#include "FileOperationLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Flags the compiler cannot see: fortified, a call without a mode becomes __open_2 (__open64_2).
int HiddenFlags(int flags)
{
    volatile int hidden = flags;
    return hidden;
}

TEST(FileOperationLog, SeesEveryOpenWhateverNameTheBuildGivesIt)
{
    const fs::path dir = fs::path(::testing::TempDir()) / ("file-operation-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "record.sgf").string();
    std::ofstream(file) << "(;)";
    const struct {
        const char* what;
        std::string path;
        int flags;
        std::function<int(const char*, int)> open;
    } cases[] = {
        {"open without a mode", file, O_RDONLY | O_CLOEXEC,
         [](const char* path, int flags) { return ::open(path, HiddenFlags(flags)); }},
        {"open with a mode", file, O_WRONLY | O_CREAT | O_CLOEXEC,
         [](const char* path, int flags) { return ::open(path, HiddenFlags(flags), 0600); }},
        {"open of a folder", dir.string(), O_RDONLY | O_DIRECTORY | O_CLOEXEC,
         [](const char* path, int flags) { return ::open(path, HiddenFlags(flags)); }},
        {"open64 without a mode", file, O_RDONLY | O_CLOEXEC,
         [](const char* path, int flags) { return ::open64(path, HiddenFlags(flags)); }},
        {"open64 with a mode", file, O_WRONLY | O_CREAT | O_CLOEXEC,
         [](const char* path, int flags) { return ::open64(path, HiddenFlags(flags), 0600); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<FileOperation> operations;
        int fd = -1;
        {
            FileOperationLog log;
            fd = c.open(c.path.c_str(), c.flags);
            operations = log.Operations();
        }
        ASSERT_GE(fd, 0);
        ::close(fd);
        ASSERT_EQ(operations.size(), 1u);
        EXPECT_EQ(operations[0].call, "open");
        EXPECT_EQ(operations[0].path, c.path);
        EXPECT_EQ(operations[0].flags, c.flags);
        EXPECT_EQ(operations[0].fd, fd);
    }
    fs::remove_all(dir);
}

} // namespace
