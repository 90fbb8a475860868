// Whole record files in and out, by UTF-8 path.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

// The bounds of a record, in both formats. What is written must open again, so a record past
// them is neither opened nor saved. They sit far above real records and keep opening the
// largest file well within memory.

// Record files larger than this are neither read nor written: no game record comes near it.
constexpr size_t kMaxRecordFileBytes = 256u << 20;
// The texts of a record (names, ranks, date, result, comments, the SGF charset's name), decoded,
// all together: no more than a record file holds, as no save could write more. Decoding can make
// a file's texts three times as long and more (a byte that is not UTF-8 becomes a replacement
// character of three bytes); a text that would pass this is refused before it is made.
constexpr size_t kMaxRecordTextBytes = kMaxRecordFileBytes;

// Nodes (moves, the root and the nodes of set-up or comments only), far more than the largest
// collections of variations hold, and set-up stones, all nodes together, a thousand full boards.
// About 300 bytes a node while a file is read.
constexpr long long kMaxRecordNodes = 1000000;
constexpr long long kMaxRecordSetupStones = 1000000;
// What the readers build for them, counted in a file before the record is built, so that a file
// of nothing but tiny values or tags is refused before it fills memory.
// SGF property values (a value is one [...]): what the program writes for the largest record (a
// move and a comment a node, every set-up stone, the root's properties), and several a node for
// the records of others. About 100 bytes each while the record is read.
constexpr long long kMaxSgfValues = 2 * kMaxRecordNodes + kMaxRecordSetupStones + 1000;
// qgf tags (elements, comments, sections of text) and attributes: all the program writes for the
// largest record (a move, a Branch and a Comment a node, three attributes to a move; an element
// and its point a set-up stone; the header). About 100 bytes a tag and 40 an attribute.
constexpr long long kMaxQgfTags = 3 * kMaxRecordNodes + kMaxRecordSetupStones + 1000;
constexpr long long kMaxQgfAttributes = 3 * kMaxRecordNodes + kMaxRecordSetupStones + 1000;

// A file that is not a regular file (a named pipe, a device, a terminal) gives its bytes as its
// writer writes them, for as long as the writer likes, and the program reads a record in the
// thread that draws its window: the whole read of such a file, its opening included, ends within
// this time. Ample for a program that pipes in a record it has at hand, even the largest, and
// short enough that the window, which answers nothing meanwhile (it is only drawn), is not taken
// for hung; a writer that has not finished by then, or keeps the pipe open after the record, is
// refused.
constexpr int kMaxRecordStreamMilliseconds = 5000;
// While such a file is waited for or read, the window is let draw itself this often.
constexpr int kRecordStreamDrawMilliseconds = 50;

// A record file opened once for reading (a pipe gives its bytes to one reader), and read in steps:
// as far as a reader needs to tell what it is, then the rest. Every step keeps the limits below,
// and appends the file's bytes, untranslated, to the same string.
class CRecordFileReader {
public:
    // Opens path without waiting (a named pipe without a writer included). Failed when it cannot
    // be opened, is a folder, or is a regular file larger than kMaxRecordFileBytes. What has no
    // size is read whole within streamLimit of the opening, and meanwhile whileWaiting, when
    // given, is called every kRecordStreamDrawMilliseconds, from the first read on; a regular file
    // never calls it.
    explicit CRecordFileReader(const std::string& path,
                               std::chrono::milliseconds streamLimit = std::chrono::milliseconds(
                                   kMaxRecordStreamMilliseconds),
                               std::function<void()> whileWaiting = {});
    ~CRecordFileReader();
    CRecordFileReader(const CRecordFileReader&) = delete;
    CRecordFileReader& operator=(const CRecordFileReader&) = delete;

    // Whether it has no size (a pipe, a device, a terminal, a socket): its bytes come as its writer
    // writes them, and all of it is read within the stream limit of the opening.
    bool IsStream() const { return m_stream; }
    bool Failed() const { return m_failed; }
    // Whether the whole file has been read.
    bool Ended() const { return m_ended; }
    // Appends what the next read gives (at most 64 KB), nothing once the file has ended; false,
    // and failed, when it cannot be read, passes kMaxRecordFileBytes or the time is up.
    bool ReadMore(std::string& bytes) { return Read(bytes, false); }
    // Appends the rest of the file, as ReadMore does.
    bool ReadRest(std::string& bytes) { return Read(bytes, true); }

private:
    bool Read(std::string& bytes, bool toEnd);
    void Fail();

    std::chrono::steady_clock::time_point m_deadline;
    std::function<void()> m_whileWaiting;
    std::chrono::steady_clock::time_point m_nextCall;
    int m_fd;
    bool m_stream = false;
    bool m_failed = false;
    bool m_ended = false;
    size_t m_size = 0;
};

// The file's bytes, untranslated; false, holding nothing, when it cannot be opened or read, or is
// too large. A regular file larger than kMaxRecordFileBytes is refused before it is read; what has
// no size is refused once it passes that, holding no more than the bound meanwhile, or once
// kMaxRecordStreamMilliseconds have passed. Nothing waits longer: a named pipe without a writer
// is refused then, and each file is opened and read once (a pipe gives its bytes to one reader).
bool ReadRecordFile(const std::string& path, std::string& bytes);
// Creates or truncates the file and writes bytes; false, with nothing written, for more than
// kMaxRecordFileBytes, and false when it cannot be created or any write (the final flush and
// close included) fails. A symbolic link at path is never followed.
// For tests and benchmarks only, and not how the program saves: it writes over the file in place
// and never waits for the disk, so a failure or a power loss can leave it cut short. The
// program's save (CQueltoDoc::OnSaveDocument) goes through the functions below.
bool WriteRecordFile(const std::string& path, std::string_view bytes);

// Where a save's text goes, as a file opened in text mode receives it (LF becomes CR LF): only
// counted, which reckons the size of a file without making it, appended to a string, or written
// through a file's descriptor. The writers write into one, so the size reckoned for a record is
// the size its save writes. Text past kMaxRecordFileBytes is counted but goes nowhere.
class CRecordSink {
public:
    // Counts only.
    CRecordSink() = default;
    explicit CRecordSink(std::string& text) : m_text(&text) {}
    // fd stays open.
    explicit CRecordSink(int fd) : m_fd(fd) {}
    CRecordSink(const CRecordSink&) = delete;
    CRecordSink& operator=(const CRecordSink&) = delete;

    // The buffer is handed on before fewer than two bytes are left in it, so that a character,
    // an LF written as CR LF, always fits without a test of its own.
    void Put(char c) {
        if (c == '\n')
            m_buffer[m_used++] = '\r';
        m_buffer[m_used++] = c;
        if (m_used + 2 > kBufferBytes)
            Flush();
    }
    void Put(std::string_view text);
    // The bytes of the file so far.
    long long Bytes() const { return m_flushed + static_cast<long long>(m_used); }
    bool Passed() const { return Bytes() > static_cast<long long>(kMaxRecordFileBytes); }
    // Hands on what is left; false when a write failed or the text passed kMaxRecordFileBytes.
    bool Finish();

private:
    static constexpr size_t kBufferBytes = 65536;
    void Flush();

    std::string* m_text = nullptr;
    int m_fd = -1;
    bool m_failed = false;
    long long m_flushed = 0;
    size_t m_used = 0;
    char m_buffer[kBufferBytes];
};

// Saves write beside the record and rename over it.
// The file a save of path replaces: the end of a chain of symbolic links (so the links stay), or
// path itself; false for a loop of links.
bool ResolveSaveTarget(const std::string& path, std::string& target);
// An existing record that must not be replaced: no write permission for anyone, or not for us.
bool IsReadOnlyRecord(const std::string& target);
// A new empty file beside target, created exclusively under a name nobody else can have chosen
// (target's name, shortened when the folder's limit on names demands it, and a random part),
// with target's permissions when it exists (else those of any new file). Its name, with fd open
// on it for writing; empty on failure.
std::string CreateSaveTemporary(const std::string& target, int& fd);
// Writes what write puts into its sink through the temporary's descriptor and waits until the
// disk has it; closes fd in any case. bytes is the size write was reckoned to put: more than
// kMaxRecordFileBytes is refused before anything is written, and a write that puts another size
// (or answers false) fails. False when any of it fails.
bool WriteSaveTemporary(int fd, long long bytes, const std::function<bool(CRecordSink&)>& write);
// Renames the complete temporary over target, then waits until the disk has the folder's new
// entry; false when the rename fails.
bool ReplaceWithSaveTemporary(const std::string& temporary, const std::string& target);

// Gives the memory of the whole pages within passed, a part of a record's bytes that nothing
// reads again, back to the system (they read as zeros afterwards): a reader that has taken a long
// text out of a file need not hold it twice.
void ReleaseRecordBytes(std::string_view passed);

// Record files are text files: their line breaks are CR LF on disk and LF in memory.
// The record's bytes as a file opened in text mode reads them: CR LF becomes LF.
std::string TextModeRead(std::string_view bytes);
// The same in place, for a whole file that is not to be held twice.
void TextModeReadInPlace(std::string& bytes);
// The bytes a file opened in text mode receives for text: LF becomes CR LF.
std::string TextModeWrite(std::string_view text);

// Values of clocks read from records: seconds within 0 .. 99:59:59, periods within 0 .. 9999.
int ClampRecordSeconds(int seconds);
int ClampRecordPeriods(int periods);
