/*
 * Parses a RIFF/WAVE header whose first chunk must be "fmt ". It then walks the later chunks to
 * the "data" chunk and records its start and its size, clamped to the file. Read, SeekSample and
 * TellSample then work inside that chunk. m_remaining counts the unread bytes, and each read seeks
 * to m_dataStart + (m_dataSize − m_remaining), so reads and seeks stay consistent with each other.
 */
#include "SxWaveReader.h"

#include <algorithm>
#include <cstring>

namespace {

// Assembles a little-endian 32-bit value byte by byte, independent of the host's byte order.
std::uint32_t Le32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

bool Tag(const unsigned char* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

} // namespace

CSxPlainWavFileReader::~CSxPlainWavFileReader() { Close(); }

bool CSxPlainWavFileReader::Open(const QString& path)
{
    // Opening an already open reader is refused rather than replacing the file.
    if (IsOpen())
        return false;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    if (!Scan()) {
        Close();
        return false;
    }
    return true;
}

bool CSxPlainWavFileReader::Scan()
{
    // The 20-byte head holds "RIFF" at 0, the RIFF size at 4, "WAVE" at 8, "fmt " at 12 and the
    // format chunk size at 16.
    unsigned char head[20];
    if (m_file.read(reinterpret_cast<char*>(head), sizeof head) != sizeof head)
        return false;
    if (!Tag(head, "RIFF") || !Tag(head + 8, "WAVE") || !Tag(head + 12, "fmt "))
        return false;
    // The RIFF size excludes its own 8-byte tag and size fields, so adding 8 gives the end offset
    // within the file.
    const std::uint64_t riffEnd = std::uint64_t{Le32(head + 4)} + 8;
    const std::uint32_t formatSize = Le32(head + 16);
    // A format chunk shorter than the 16 bytes read would take its values from the next chunk.
    if (formatSize < 16)
        return false;

    unsigned char fmt[16];
    if (m_file.read(reinterpret_cast<char*>(fmt), sizeof fmt) != sizeof fmt)
        return false;
    m_format.formatTag = Le16(fmt);
    m_format.channels = Le16(fmt + 2);
    m_format.samplesPerSec = Le32(fmt + 4);
    m_format.avgBytesPerSec = Le32(fmt + 8);
    m_format.blockAlign = Le16(fmt + 12);
    m_format.bitsPerSample = Le16(fmt + 14);
    if (m_format.formatTag != 1)
        return false;
    // Frame counts divide by the block align; a format without frames cannot be played.
    if (m_format.blockAlign == 0 || m_format.channels == 0 || m_format.bitsPerSample == 0)
        return false;

    // Chunks after the format chunk, by their stated sizes. Offsets are 64-bit, so a huge size cannot
    // wrap the offset back into the file: it only ends the scan.
    const std::uint64_t fileSize = static_cast<std::uint64_t>(m_file.size());
    // The first chunk after the format chunk starts after 12 header bytes, the 8-byte format chunk
    // header and formatSize bytes. With formatSize 16, that is offset 36.
    std::uint64_t offset = std::uint64_t{formatSize} + 20;
    while (offset < riffEnd) {
        unsigned char chunk[8];
        if (!m_file.seek(static_cast<qint64>(offset)) ||
            m_file.read(reinterpret_cast<char*>(chunk), sizeof chunk) != sizeof chunk)
            return false;
        const std::uint32_t size = Le32(chunk + 4);
        if (Tag(chunk, "data")) {
            m_dataStart = offset + 8;
            // A data chunk longer than the file holds only what is there.
            const std::uint64_t present = fileSize > m_dataStart ? fileSize - m_dataStart : 0;
            // For example, with a 1000-byte file, data starting at 44 and a stated size of 2000,
            // only 956 bytes are kept.
            m_dataSize = static_cast<std::uint32_t>(std::min<std::uint64_t>(size, present));
            m_remaining = m_dataSize;
            return true;
        }
        // Each skipped chunk advances by its stated size plus its 8-byte header.
        offset += std::uint64_t{size} + 8;
    }
    return false;
}

void CSxPlainWavFileReader::Close()
{
    if (m_file.isOpen())
        m_file.close();
    // The format is kept after Close, so GetFormat still returns the last file's values.
    m_dataStart = 0;
    m_dataSize = 0;
    m_remaining = 0;
}

bool CSxPlainWavFileReader::IsOpen() const { return m_file.isOpen(); }

bool CSxPlainWavFileReader::Read(void* buffer, std::uint32_t count, std::uint32_t* bytesRead)
{
    if (bytesRead)
        *bytesRead = 0;
    if (!IsOpen())
        return false;
    const std::uint32_t want = std::min(m_remaining, count);
    // Deriving the position from m_remaining makes each Read continue from the last Read or
    // SeekSample, whatever else moved the file position.
    const std::uint64_t position = m_dataStart + (m_dataSize - m_remaining);
    qint64 got = 0;
    if (want > 0) {
        if (!m_file.seek(static_cast<qint64>(position)))
            return false;
        got = m_file.read(static_cast<char*>(buffer), want);
        if (got < 0)
            return false;
    }
    // Near the end of the file, got can be less than want, and m_remaining drops only by what was
    // actually read. A count of zero returns true with nothing read.
    m_remaining -= static_cast<std::uint32_t>(got);
    if (bytesRead)
        *bytesRead = static_cast<std::uint32_t>(got);
    return true;
}

bool CSxPlainWavFileReader::SeekSample(std::uint32_t frame)
{
    if (!IsOpen())
        return false;
    const std::uint64_t offset = std::uint64_t{frame} * m_format.blockAlign;
    // A frame exactly at the end of the data is allowed; it leaves nothing to read.
    if (offset > m_dataSize)
        return false;
    if (!m_file.seek(static_cast<qint64>(m_dataStart + offset)))
        return false;
    m_remaining = m_dataSize - static_cast<std::uint32_t>(offset);
    return true;
}

std::uint32_t CSxPlainWavFileReader::TellSample() const
{
    // Counts the whole frames already consumed from the data chunk.
    return m_format.blockAlign == 0 ? 0 : (m_dataSize - m_remaining) / m_format.blockAlign;
}

// A closed reader is never at its end.
bool CSxPlainWavFileReader::IsEnd() const { return IsOpen() && m_remaining == 0; }

const SxWaveFormat& CSxPlainWavFileReader::GetFormat() const { return m_format; }

std::uint32_t CSxPlainWavFileReader::GetLength() const
{
    // Only whole frames count, so a trailing partial frame is ignored.
    return m_format.blockAlign == 0 ? 0 : m_dataSize / m_format.blockAlign;
}
