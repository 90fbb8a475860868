// Record files that are not regular files: named pipes, terminals, sockets, devices. They give
// their bytes as a writer writes them, for as long as it likes, while the program reads a record
// in the thread that draws its window: no open waits on one without a limit, and what has no size
// is held no larger than a record may be.
#include "ProcessCounters.h"
#include "RecordFile.h"
#include "RecordFixture.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kCannotOpen = 1133;
const std::string kRecord = "(;SZ[9]PB[Kuro];B[ee];W[cc])";

// The limit on what has no size that the opens refused for their time are given: a tenth of the
// program's own. Such an open is refused never before it, and well before the program's 5 s
// (kWellBefore), which only a limit grossly wrong, or ten times as long, misses however loaded the
// machine.
constexpr auto kShortLimit = std::chrono::milliseconds(500);
constexpr auto kWellBefore = std::chrono::milliseconds(4500);
// The limit of the opens that succeed, or are refused for another reason than their time: longer
// than a loaded machine ever makes them take.
constexpr auto kLongLimit = std::chrono::milliseconds(60000);
// How long an open may take on a loaded machine: its limit, and then some.
std::chrono::milliseconds Patience(std::chrono::milliseconds limit) { return limit + std::chrono::seconds(60); }
// What a reader of its own, as the program opens a record, may take.
const auto kPatience = Patience(std::chrono::milliseconds(kMaxRecordStreamMilliseconds));

using Clock = std::chrono::steady_clock;

// A write into a pipe whose reader has gone fails; the signal it raises must not end the test.
void KeepPipeSignalOff() {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
}

// The writing end of a named pipe, opened once a reader has the pipe open; -1 when none came
// before the test ended.
int OpenWriterOnceRead(const std::string& pipe, const std::shared_future<void>& ended) {
    for (;;) {
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (ended.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
            return -1;
    }
}

bool WriteAllOf(int fd, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

// What writes into the pipe, on a thread of its own, until it is done or the test has ended.
using PipeWriter = std::function<void(const std::string& pipe, const std::shared_future<void>& ended)>;

class RecordStream : public RecordFixture {
protected:
    void SetUp() override {
        RecordFixture::SetUp();
        // The record on the board, which a refused file leaves as it was.
        ASSERT_TRUE(Open("(;SZ[13]PB[Before];B[dd];W[jj])", "before.sgf"));
        doc.SetPathName(folder / "before.sgf");
        before = DescribeRecord(doc, true);
        messages.shown.clear();
    }

    // Opens path as the Open command does, on a thread of its own so that an open that hangs fails
    // the test rather than holds it: then release is called until the open has returned. The open's
    // answer, or false when it did not return within the patience.
    bool OpenBounded(const std::string& path, const std::function<void()>& release) {
        const auto patience = Patience(doc.m_streamLimit);
        std::future<bool> opened = std::async(std::launch::async, [&] { return doc.OnOpenDocument(path); });
        if (opened.wait_for(patience) == std::future_status::ready)
            return opened.get();
        ADD_FAILURE() << path << " held the open for longer than " << patience.count() << " ms";
        while (opened.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            release();
        opened.get();
        return false;
    }

    // Opens the named pipe while writer writes into it; the open's answer.
    bool OpenPipe(const std::string& pipe, const PipeWriter& writer) {
        std::promise<void> end;
        const std::shared_future<void> ended = end.get_future().share();
        std::thread writing;
        if (writer)
            writing = std::thread([&] {
                KeepPipeSignalOff();
                writer(pipe, ended);
            });
        // An open that hangs is let go: the writers stop, and each pipe's writing end opened and
        // closed ends a read that waits for one.
        bool writersStopped = false;
        const bool loaded = OpenBounded(pipe, [&] {
            if (!writersStopped) {
                end.set_value();
                writersStopped = true;
            }
            if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                ::close(fd);
        });
        if (!writersStopped)
            end.set_value();
        if (writing.joinable())
            writing.join();
        return loaded;
    }

    // The open was refused with its message, and the record before it is on the board.
    void ExpectRefusedAndKept() {
        EXPECT_TRUE(ShownString(kCannotOpen));
        EXPECT_EQ(DescribeRecord(doc, true), before);
        EXPECT_EQ(host.title, "before.sgf");
        EXPECT_EQ(doc.GetPathName(), folder / "before.sgf");
        EXPECT_EQ(doc.m_header.m_blackName, "Before");
    }

    std::string before;
};

// Named pipes as their writers behave: one that never comes, one that writes a whole record and
// keeps the pipe open until the test ends, one that writes slower than the limit allows, without
// end, are refused at the open's limit (the open waits for a writer, and a read for its end, only
// that long, and no shorter), with the message, and the record on the board stays. A writer that
// writes the record and closes the pipe opens it, also when the pipe's name is gone before it
// writes.
TEST_F(RecordStream, ANamedPipeOpensOnlyWhenItsWriterEndsWithinTheLimit) {
    const struct {
        const char* what;
        PipeWriter writer;
        bool opens;
    } cases[] = {
        {"no writer", nullptr, false},
        {"a whole record, the pipe kept open",
         [](const std::string& pipe, const std::shared_future<void>& ended) {
             const int fd = OpenWriterOnceRead(pipe, ended);
             if (fd < 0)
                 return;
             WriteAllOf(fd, kRecord);
             ended.wait();
             ::close(fd);
         },
         false},
        {"a slow writer that never ends",
         [](const std::string& pipe, const std::shared_future<void>& ended) {
             const int fd = OpenWriterOnceRead(pipe, ended);
             if (fd < 0)
                 return;
             bool writing = WriteAllOf(fd, "(;SZ[9]C[");
             // A letter now and then, until the reader has gone.
             while (writing && ended.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
                 writing = WriteAllOf(fd, "a");
             ::close(fd);
         },
         false},
        {"a whole record, the pipe closed",
         [](const std::string& pipe, const std::shared_future<void>& ended) {
             const int fd = OpenWriterOnceRead(pipe, ended);
             if (fd < 0)
                 return;
             WriteAllOf(fd, kRecord);
             ::close(fd);
         },
         true},
        {"a whole record, the pipe's name removed first",
         [](const std::string& pipe, const std::shared_future<void>& ended) {
             const int fd = OpenWriterOnceRead(pipe, ended);
             if (fd < 0)
                 return;
             ::unlink(pipe.c_str());
             WriteAllOf(fd, kRecord);
             ::close(fd);
         },
         true},
    };
    // The record as it reads from a regular file.
    ASSERT_TRUE(Open(kRecord, "record.sgf"));
    const std::string fromFile = DescribeRecord(doc, true);
    ASSERT_TRUE(Open("(;SZ[13]PB[Before];B[dd];W[jj])", "before.sgf"));
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pipe = folder / ("pipe" + std::to_string(++number) + ".sgf");
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        messages.shown.clear();
        doc.m_streamLimit = c.opens ? kLongLimit : kShortLimit;
        const auto start = Clock::now();
        const bool loaded = OpenPipe(pipe, c.writer);
        const auto took = Clock::now() - start;
        EXPECT_EQ(loaded, c.opens);
        if (!c.opens) {
            EXPECT_GE(took, kShortLimit);
            EXPECT_LT(took, kWellBefore);
        }
        if (c.opens) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_EQ(DescribeRecord(doc, true), fromFile);
            // The next case starts from the record before.
            ASSERT_TRUE(Open("(;SZ[13]PB[Before];B[dd];W[jj])", "before.sgf"));
            messages.shown.clear();
        } else {
            ExpectRefusedAndKept();
        }
    }
}

// The program's own limit, as it opens a record (the document as the program makes it, its limit
// untouched): a pipe nobody writes into is refused once 5 s have passed, not before, and well before
// a limit ten times as long would end.
TEST_F(RecordStream, ThePipesOfTheProgramAreWaitedForFiveSeconds) {
    const std::string pipe = folder / "silent.sgf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto start = Clock::now();
    EXPECT_FALSE(OpenPipe(pipe, nullptr));
    const auto took = Clock::now() - start;
    ExpectRefusedAndKept();
    EXPECT_GE(took, std::chrono::seconds(5));
    EXPECT_LT(took, std::chrono::seconds(45));
}

// While a pipe is waited for, the window is let draw itself again and again (the open runs in the
// thread that draws it), until the record comes: the writer writes it only once that has happened
// a few times. A regular file is read without it.
TEST_F(RecordStream, TheWindowIsDrawnWhileAPipeIsWaitedFor) {
    const std::string pipe = folder / "drawn.sgf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    doc.m_streamLimit = kLongLimit;
    host.drawsWhileWaiting = 0;
    constexpr int kDraws = 3;
    const bool loaded = OpenPipe(pipe, [this](const std::string& pipe, const std::shared_future<void>& ended) {
        const int fd = OpenWriterOnceRead(pipe, ended);
        if (fd < 0)
            return;
        // Written anyway after a while, so that an open that never draws ends long before its limit.
        const auto giveUp = Clock::now() + std::chrono::seconds(20);
        while (host.drawsWhileWaiting < kDraws && Clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        WriteAllOf(fd, kRecord);
        ::close(fd);
    });
    EXPECT_TRUE(loaded);
    EXPECT_GE(host.drawsWhileWaiting, kDraws);

    host.drawsWhileWaiting = 0;
    ASSERT_TRUE(Open(kRecord, "regular.sgf"));
    EXPECT_EQ(host.drawsWhileWaiting, 0);
}

// Other paths that hold no record and have no size: a terminal nobody types into waits the limit,
// and no longer; a socket, a folder and a device that gives nothing are refused without waiting
// for it. Each with the message, the record on the board kept.
TEST_F(RecordStream, OtherPathsWithoutARecordAreRefusedWithinTheLimit) {
    // A terminal: the other side of a pseudo-terminal, its master held silent.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    // A socket's path.
    const std::string socketPath = folder / "socket.sgf";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listening, 1), 0);
    std::filesystem::create_directory(folder / "folder.sgf");

    int masterOpen = master;
    const struct {
        const char* what;
        std::string path;
        bool waits;
    } cases[] = {
        {"a terminal", terminal, true},
        {"a socket", socketPath, false},
        {"a folder", folder / "folder.sgf", false},
        {"an empty device", "/dev/null", false},
        {"a missing file", folder / "missing.sgf", false},
    };
    doc.m_streamLimit = kShortLimit;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        const auto start = Clock::now();
        // A terminal whose master has gone ends every read of it.
        EXPECT_FALSE(OpenBounded(c.path, [&] {
            if (masterOpen >= 0) {
                ::close(masterOpen);
                masterOpen = -1;
            }
        }));
        const auto took = Clock::now() - start;
        ExpectRefusedAndKept();
        if (c.waits) {
            EXPECT_GE(took, kShortLimit);
        }
        EXPECT_LT(took, kWellBefore);
    }
    if (masterOpen >= 0)
        ::close(masterOpen);
    ::close(listening);
}

// A terminal that the program, in the background, has as its controlling terminal (as
// `quelto /dev/tty &` from a shell): reading it would stop the program (SIGTTIN) for good. Its
// reader is a process in a background group of a session of its own, whose terminal has a line to
// read; the one that started it tells whether it was refused or stopped.
TEST(RecordStreamTerminal, TheControllingTerminalReadFromTheBackgroundIsRefusedWithoutStopping) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    enum : int { kRefused = 10, kOpened = 11, kStopped = 12, kNoTerminal = 13 };
    const pid_t leader = ::fork();
    ASSERT_GE(leader, 0);
    if (leader == 0) {
        // The session's leader: the terminal becomes its controlling terminal, its group the
        // terminal's foreground.
        if (::setsid() < 0 || ::open(terminal.c_str(), O_RDWR) < 0)
            ::_exit(kNoTerminal);
        static const char line[] = "(;SZ[9])\n";
        if (::write(master, line, sizeof line - 1) != static_cast<ssize_t>(sizeof line - 1))
            ::_exit(kNoTerminal);
        const pid_t reader = ::fork();
        if (reader == 0) {
            ::setpgid(0, 0);
            std::string bytes;
            ::_exit(ReadRecordFile(terminal, bytes) ? kOpened : kRefused);
        }
        ::setpgid(reader, reader);
        int status = 0;
        if (reader < 0 || ::waitpid(reader, &status, WUNTRACED) != reader)
            ::_exit(kNoTerminal);
        if (WIFSTOPPED(status)) {
            ::kill(reader, SIGKILL);
            ::waitpid(reader, &status, 0);
            ::_exit(kStopped);
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : kNoTerminal);
    }
    // The reader ends by the limit on what has no size; the leader is ended should it not.
    int status = 0;
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    pid_t ended = 0;
    while ((ended = ::waitpid(leader, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        ::kill(leader, SIGKILL);
        ::waitpid(leader, &status, 0);
    }
    ::close(master);
    ASSERT_NE(ended, 0) << "the reader did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), kStopped) << "reading the terminal stopped the reader";
    EXPECT_EQ(WEXITSTATUS(status), kRefused);
}

// An endless stream, read from a device or from a pipe whose writer never stops, is refused once
// it passes the most a record file may hold, having held no more than that and a small buffer: a
// string grown by doubling would hold twice as much before refusing it. The open is given the time
// to read that much however loaded the machine.
TEST_F(RecordStream, AnEndlessStreamIsRefusedHoldingNoMoreThanTheBound) {
    doc.m_streamLimit = kLongLimit;
    const std::string pipe = folder / "endless.sgf";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* what;
        std::string path;
        PipeWriter writer;
    } cases[] = {
        {"/dev/zero", "/dev/zero", nullptr},
        {"a pipe that never ends", pipe,
         [](const std::string& pipe, const std::shared_future<void>& ended) {
             const int fd = OpenWriterOnceRead(pipe, ended);
             if (fd < 0)
                 return;
             ::fcntl(fd, F_SETFL, 0);
             const std::string chunk = "(;C[" + std::string(65536, 'a');
             // Until the reader has gone.
             while (WriteAllOf(fd, chunk) && ended.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
             }
             ::close(fd);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        const ProcessCounters counters;
        const bool loaded = c.writer ? OpenPipe(c.path, c.writer) : OpenBounded(c.path, [] {});
        EXPECT_FALSE(loaded);
        ExpectRefusedAndKept();
        if (counters.MeasuresMemory()) {
            EXPECT_LT(counters.PeakGrowth(), static_cast<long long>(kMaxRecordFileBytes + (16u << 20)));
        }
    }
}

}  // namespace
