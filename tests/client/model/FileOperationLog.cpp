/*
 * Records the open, write, fsync, close and rename calls made while a FileOperationLog object
 * exists. It does this by defining __wrap_ functions that the linker puts in place of the library
 * calls. Each wrapper makes the __real_ call first and then notes the call with its answer. The
 * constructor clears the shared record and turns noting on, the destructor turns it off, and
 * Operations copies the record under the mutex. The flag, the mutex and the record are file-scope
 * and shared by every thread, which is why only one log can be live at a time.
 */
#include "FileOperationLog.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {
// Read without the lock, so a call made while no log is kept costs only an atomic load.
std::atomic<bool> g_logging{false};
std::mutex g_mutex;
std::vector<FileOperation> g_operations;

void Note(FileOperation operation)
{
    if (!g_logging.load())
        return;
    // The lock and push_back can change errno, and the caller of the wrapped function reads errno
    // from the real call, for example after an open that answered -1; saving and restoring it
    // keeps that value intact.
    const int saved = errno;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_operations.push_back(std::move(operation));
    }
    errno = saved;
}
} // namespace

FileOperationLog::FileOperationLog()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The record is cleared before noting is switched on, so a new log never holds calls from an
    // earlier one.
    g_operations.clear();
    g_logging = true;
}

// Noting stops here, but the record stays until the next constructor clears it.
FileOperationLog::~FileOperationLog() { g_logging = false; }

std::vector<FileOperation> FileOperationLog::Operations() const
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // Returns a copy, so the caller can read it while other threads keep appending.
    return g_operations;
}

namespace {
// O_TMPFILE holds O_DIRECTORY, which alone (a folder opened) comes without a mode.
bool TakesMode(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }

// The mode, when the flags ask for one.
mode_t ModeArgument(int flags, va_list args)
{
    // The mode travels through the ellipsis promoted to int, so it is read as int. When the flags
    // take no mode, none was passed and nothing may be read, so 0 is forwarded instead.
    return TakesMode(flags) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int NoteOpen(const char* path, int flags, int fd)
{
    // The open's answer fills both fd and result, so a failed open notes -1 in both.
    Note({"open", path, "", fd, flags, fd});
    return fd;
}
} // namespace

// Every name the C library gives open: _FORTIFY_SOURCE turns a call without a mode into
// __open_2 when it cannot see the flags, and large-file builds call open64.
extern "C" {
int __real_open(const char* path, int flags, ...);
int __real_open64(const char* path, int flags, ...);
int __real___open_2(const char* path, int flags);
int __real___open64_2(const char* path, int flags);
ssize_t __real_write(int fd, const void* data, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return NoteOpen(path, flags, __real_open(path, flags, mode));
}

int __wrap_open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = ModeArgument(flags, args);
    va_end(args);
    return NoteOpen(path, flags, __real_open64(path, flags, mode));
}

int __wrap___open_2(const char* path, int flags) { return NoteOpen(path, flags, __real___open_2(path, flags)); }

int __wrap___open64_2(const char* path, int flags) { return NoteOpen(path, flags, __real___open64_2(path, flags)); }

ssize_t __wrap_write(int fd, const void* data, size_t size)
{
    const ssize_t written = __real_write(fd, data, size);
    // The noted result is the byte count, or -1 when the write fails; flags are always 0 for
    // write.
    Note({"write", "", "", fd, 0, written});
    return written;
}

int __wrap_fsync(int fd)
{
    const int result = __real_fsync(fd);
    Note({"fsync", "", "", fd, 0, result});
    return result;
}

int __wrap_close(int fd)
{
    const int result = __real_close(fd);
    Note({"close", "", "", fd, 0, result});
    return result;
}

int __wrap_rename(const char* from, const char* to)
{
    const int result = __real_rename(from, to);
    // A rename has no descriptor, so fd is noted as -1.
    Note({"rename", from, to, -1, 0, result});
    return result;
}
}
