// Whole record files: the size bound of what is read and written.
#include "ProcessCounters.h"
#include "RecordFile.h"
#include "RecordFixture.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A view one byte longer than a record file may be, over address space that is reserved but
// never touched: a writer that let it through would write a quarter gigabyte of zeros.
class TooLargeView {
public:
    TooLargeView()
        : m_size(kMaxRecordFileBytes + 1),
          m_data(mmap(nullptr, m_size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)) {}
    ~TooLargeView() {
        if (m_data != MAP_FAILED)
            munmap(m_data, m_size);
    }
    bool Mapped() const { return m_data != MAP_FAILED; }
    std::string_view View() const { return {static_cast<const char*>(m_data), m_size}; }

private:
    size_t m_size;
    void* m_data;
};

// Both writers refuse more than a record file may hold before they write a byte: the file by
// path is not truncated, and the save's temporary, written through its descriptor, stays empty
// and the record it would replace as it was.
TEST(RecordFileWrite, MoreThanARecordFileMayHoldIsRefusedWithNothingWritten) {
    const TooLargeView tooLarge;
    ASSERT_TRUE(tooLarge.Mapped());
    const ScratchFolder folder;
    const std::string record = folder / "record.sgf";
    WriteBytes(record, "(;C[the record before])");

    EXPECT_FALSE(WriteRecordFile(record, tooLarge.View()));
    EXPECT_EQ(ReadBytes(record), "(;C[the record before])");

    int fd = -1;
    const std::string temporary = CreateSaveTemporary(record, fd);
    ASSERT_FALSE(temporary.empty());
    EXPECT_FALSE(WriteSaveTemporary(fd, static_cast<long long>(tooLarge.View().size()), [&](CRecordSink& out) {
        out.Put(tooLarge.View());
        return true;
    }));
    EXPECT_EQ(std::filesystem::file_size(temporary), 0u);
    EXPECT_EQ(ReadBytes(record), "(;C[the record before])");
    // The descriptor is closed in either case.
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
}

// Whatever is put into a sink, it hands on no more than a record file may hold: what passes that
// is counted, so that the writer finds the file would not open, but goes nowhere. A writer that
// went on would otherwise fill the disk, or memory, with a file that is then thrown away.
TEST(RecordFileWrite, ASinkHandsOnNoMoreThanARecordFileMayHold) {
    const std::string piece(1 << 16, 'x');
    const long long pieces = static_cast<long long>(kMaxRecordFileBytes / piece.size()) + 1;
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    // What reaches the descriptor, read until the sink's end of the pipe is closed.
    long long received = 0;
    std::thread drain([&] {
        char buffer[65536];
        for (;;) {
            const ssize_t n = read(ends[0], buffer, sizeof buffer);
            if (n > 0)
                received += n;
            else if (n == 0 || errno != EINTR)
                break;
        }
    });
    bool finished = true;
    long long counted = 0;
    {
        CRecordSink sink(ends[1]);
        for (long long k = 0; k < pieces; ++k)
            sink.Put(piece);
        sink.Put('\n');
        finished = sink.Finish();
        counted = sink.Bytes();
    }
    close(ends[1]);
    drain.join();
    close(ends[0]);
    EXPECT_FALSE(finished);
    EXPECT_EQ(counted, pieces * static_cast<long long>(piece.size()) + 2);
    EXPECT_LE(received, static_cast<long long>(kMaxRecordFileBytes));
}

// A save's temporary is written as a sink is written into, line breaks as CR LF, and only when
// what is written is the size reckoned for it: otherwise the save fails, whatever reached the disk.
TEST(RecordFileWrite, ASaveWritesTheSizeReckonedForItOrFails) {
    const ScratchFolder folder;
    const struct {
        const char* what;
        long long reckoned;
        bool written;
    } cases[] = {{"the size reckoned", 10, true}, {"a byte less", 9, false}, {"a byte more", 11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int fd = -1;
        const std::string temporary = CreateSaveTemporary(folder / "record.sgf", fd);
        ASSERT_FALSE(temporary.empty());
        EXPECT_EQ(WriteSaveTemporary(fd, c.reckoned,
                                     [](CRecordSink& out) {
                                         out.Put("(;C[a\nb])");
                                         return true;
                                     }),
                  c.written);
        EXPECT_EQ(ReadBytes(temporary), "(;C[a\r\nb])");
        EXPECT_EQ(fcntl(fd, F_GETFD), -1);
        std::filesystem::remove(temporary);
    }
}

using RecordFileRead = RecordFixture;

// A file larger than a record file may be is refused by its size before a byte of it is read, by
// the reader and by the Open command, which leaves the record before it.
TEST_F(RecordFileRead, AFileTooLargeIsRefusedUnread) {
    const std::string record = "(;SZ[19];B[cc]C[";
    const std::string path = folder / "large.sgf";
    WriteBytes(path, record);
    std::string bytes;
    {
        // What is read is counted.
        const ProcessCounters counters;
        ASSERT_TRUE(ReadRecordFile(path, bytes));
        EXPECT_EQ(bytes, record);
        if (counters.MeasuresReads()) {
            EXPECT_GE(counters.BytesRead(), static_cast<long long>(record.size()));
        }
    }
    // Sparse: the file takes no room on the disk.
    std::filesystem::resize_file(path, kMaxRecordFileBytes + 1);
    {
        const ProcessCounters counters;
        EXPECT_FALSE(ReadRecordFile(path, bytes));
        EXPECT_TRUE(bytes.empty());
        if (counters.MeasuresReads()) {
            EXPECT_LT(counters.BytesRead(), 1 << 20);
        }
    }
    AddNode(doc.m_pRoot, 3, 3, 2);
    const ProcessCounters counters;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    if (counters.MeasuresReads()) {
        EXPECT_LT(counters.BytesRead(), 1 << 20);
    }
    EXPECT_TRUE(ShownString(1133));
    ASSERT_EQ(doc.m_pRoot->m_children.size(), 1u);
    EXPECT_EQ(doc.m_pRoot->m_children[0]->m_moveX, 3);
}

}  // namespace
