#include "RecordFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Keeps a signal blocked in this thread while the object lives.
class BlockedSignal {
public:
    explicit BlockedSignal(int signal) {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &m_before);
    }
    ~BlockedSignal() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    BlockedSignal(const BlockedSignal&) = delete;
    BlockedSignal& operator=(const BlockedSignal&) = delete;

private:
    sigset_t m_before;
};

// What ReadChunk answers when nothing came by the time it was given.
constexpr int kNothingYet = 2;

// Appends what one read gives: 1 when it gave bytes, 0 at the end of the file, -1 when it fails.
// Nothing past kMaxRecordFileBytes is ever held: a read that would pass it fails before its bytes
// are added. With a time until, fd is non-blocking and every wait for bytes ends by then, which
// answers kNothingYet.
int ReadChunk(int fd, std::string& bytes, const std::chrono::steady_clock::time_point* until) {
    char buffer[65536];
    for (;;) {
        if (until) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                return kNothingYet;
            pollfd ready{fd, POLLIN, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(std::min<long long>(left, INT_MAX)));
            if (polled < 0 && errno != EINTR)
                return -1;
            if (polled <= 0)
                continue;
            if (ready.revents & POLLNVAL)
                return -1;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (static_cast<size_t>(n) > kMaxRecordFileBytes - bytes.size())
                return -1;
            // A file that grows as it is read never makes the room more than the bound.
            if (bytes.size() + static_cast<size_t>(n) > bytes.capacity())
                bytes.reserve(std::min(std::max(2 * bytes.capacity(), bytes.size() + static_cast<size_t>(n)),
                                       kMaxRecordFileBytes));
            bytes.append(buffer, static_cast<size_t>(n));
            return 1;
        }
        if (n == 0)
            return 0;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!until)
                return -1;
        } else if (errno != EINTR) {
            return -1;
        }
    }
}

}  // namespace

CRecordFileReader::CRecordFileReader(const std::string& path, std::chrono::milliseconds streamLimit,
                                     std::function<void()> whileWaiting)
    : m_deadline(std::chrono::steady_clock::now() + streamLimit),
      m_whileWaiting(std::move(whileWaiting)),
      // Not blocking: opening a named pipe would otherwise wait for a writer for ever. A terminal
      // given as the record never becomes the program's own.
      m_fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        Fail();
        return;
    }
    m_stream = !S_ISREG(st.st_mode);
    if (m_stream)
        return;
    // A file too large is refused by its size, unread; any other is read as any file is.
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > kMaxRecordFileBytes || flags < 0 ||
        ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        Fail();
    else
        m_size = static_cast<size_t>(st.st_size);
}

CRecordFileReader::~CRecordFileReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void CRecordFileReader::Fail() {
    m_failed = true;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

bool CRecordFileReader::Read(std::string& bytes, bool toEnd) {
    if (m_failed)
        return false;
    if (m_ended)
        return true;
    // A regular file is held once at its size, not in a string that grew by doubling. What has no
    // size takes room for the most a record file may hold at once: only the pages written are
    // used, and a string grown by doubling would have held twice the bound before refusing an
    // endless stream.
    bytes.reserve(m_stream ? kMaxRecordFileBytes : m_size);
    // A pipe, socket or device gives its bytes as its writer writes them: reading it ends by the
    // deadline, whatever is read of it and when. A terminal read from the background would stop
    // the program (SIGTTIN); blocked, the read fails instead.
    std::optional<BlockedSignal> backgroundRead;
    if (m_stream)
        backgroundRead.emplace(SIGTTIN);
    for (;;) {
        int read;
        if (m_stream) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= m_deadline) {
                Fail();
                return false;
            }
            if (m_whileWaiting && now >= m_nextCall) {
                m_whileWaiting();
                m_nextCall = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRecordStreamDrawMilliseconds);
            }
            const auto until = m_whileWaiting ? std::min(m_deadline, m_nextCall) : m_deadline;
            read = ReadChunk(m_fd, bytes, &until);
            if (read == kNothingYet)
                continue;
        } else {
            read = ReadChunk(m_fd, bytes, nullptr);
        }
        if (read < 0) {
            Fail();
            return false;
        }
        if (read == 0)
            m_ended = true;
        if (read == 0 || !toEnd)
            return true;
    }
}

bool ReadRecordFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    CRecordFileReader file(path);
    if (file.ReadRest(bytes))
        return true;
    // What was read of a refused file is given back at once.
    std::string().swap(bytes);
    return false;
}

bool WriteRecordFile(const std::string& path, std::string_view bytes) {
    if (bytes.size() > kMaxRecordFileBytes)
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    FILE* f = ::fdopen(fd, "wb");
    if (!f) {
        ::close(fd);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fflush(f) == 0 && ok;
    ok = std::ferror(f) == 0 && ok;
    return std::fclose(f) == 0 && ok;
}

bool ResolveSaveTarget(const std::string& path, std::string& target) {
    std::filesystem::path p(path);
    // As many links as the system itself follows.
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(p, ec)) {
            target = p.string();
            return true;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(p, ec);
        if (ec)
            return false;
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return false;
}

bool IsReadOnlyRecord(const std::string& target) {
    struct stat st;
    if (::stat(target.c_str(), &st) != 0)
        return false;  // a new record
    // The permission bits count even for the superuser, whom access() lets write anything.
    return (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

namespace {

// The folder a file's path names, as a path of its own.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string CreateSaveTemporary(const std::string& target, int& fd) {
    fd = -1;
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr size_t kRandomLetters = 12;
    static const char suffix[] = ".part";
    // The record's own name may already be as long as the folder allows: it is cut, at a
    // character's start, so that the random part and the suffix fit.
    const size_t slash = target.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    long nameMax = ::pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    const size_t added = 1 + kRandomLetters + sizeof suffix - 1;
    size_t keep = target.size() - nameStart;
    if (keep + added > static_cast<size_t>(nameMax)) {
        keep = static_cast<size_t>(nameMax) > added ? static_cast<size_t>(nameMax) - added : 0;
        while (keep > 0 && (static_cast<unsigned char>(target[nameStart + keep]) & 0xC0) == 0x80)
            --keep;
    }
    const std::string prefix = target.substr(0, nameStart + keep) + ".";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (size_t i = 0; i < kRandomLetters; ++i)
            name += letters[random() % 62];
        name += suffix;
        // Exclusive: whatever already has the name, a symbolic link included, is never opened. The
        // copy of a record is private until it has the record's own permissions. It is written
        // through this descriptor only: by name it could be somebody else's file by then.
        const int created =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replacing ? 0600 : 0666);
        if (created < 0) {
            if (errno == EEXIST)
                continue;
            return std::string();
        }
        if (!replacing || ::fchmod(created, old.st_mode & 07777) == 0) {
            fd = created;
            return name;
        }
        ::close(created);
        ::unlink(name.c_str());
        return std::string();
    }
    return std::string();
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<size_t>(written));
        else if (written == 0 || errno != EINTR)
            return false;
    }
    return true;
}

}  // namespace

void CRecordSink::Flush() {
    const std::string_view chunk(m_buffer, m_used);
    m_flushed += static_cast<long long>(m_used);
    m_used = 0;
    if (m_failed || Passed())
        return;
    if (m_text)
        m_text->append(chunk);
    else if (m_fd >= 0)
        m_failed = !WriteAll(m_fd, chunk);
}

void CRecordSink::Put(std::string_view text) {
    for (;;) {
        // The text up to its next LF, copied whole.
        const size_t lf = text.find('\n');
        for (std::string_view run = text.substr(0, lf); !run.empty();) {
            const size_t n = std::min(run.size(), kBufferBytes - m_used);
            std::memcpy(m_buffer + m_used, run.data(), n);
            m_used += n;
            run.remove_prefix(n);
            // As in Put(char): room for a CR LF is kept.
            if (m_used + 2 > kBufferBytes)
                Flush();
        }
        if (lf == std::string_view::npos)
            return;
        Put('\n');
        text.remove_prefix(lf + 1);
    }
}

bool CRecordSink::Finish() {
    Flush();
    return !m_failed && !Passed();
}

bool WriteSaveTemporary(int fd, long long bytes, const std::function<bool(CRecordSink&)>& write) {
    bool ok = bytes <= static_cast<long long>(kMaxRecordFileBytes);
    if (ok) {
        CRecordSink sink(fd);
        ok = write(sink) && sink.Finish() && sink.Bytes() == bytes;
    }
    // On the disk before it replaces the record: after a power loss the record is the old one or
    // the new one, never an empty file.
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool ReplaceWithSaveTemporary(const std::string& temporary, const std::string& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    // The folder's entry too. The record is in place whatever this answers, so a folder that
    // cannot be synchronised (some file systems refuse) does not fail the save.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void ReleaseRecordBytes(std::string_view passed) {
    static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(passed.data()) + page - 1) / page * page;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(passed.data()) + passed.size()) / page * page;
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

void TextModeReadInPlace(std::string& bytes) {
    size_t out = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != '\r' || i + 1 == bytes.size() || bytes[i + 1] != '\n')
            bytes[out++] = bytes[i];
    bytes.resize(out);
}

std::string TextModeRead(std::string_view bytes) {
    std::string text(bytes);
    TextModeReadInPlace(text);
    return text;
}

std::string TextModeWrite(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

int ClampRecordSeconds(int seconds) { return std::clamp(seconds, 0, 359999); }
int ClampRecordPeriods(int periods) { return std::clamp(periods, 0, 9999); }
