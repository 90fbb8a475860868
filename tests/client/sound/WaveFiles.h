/*
 * Builds RIFF WAVE files byte by byte so tests can make both well-formed and broken files. Small
 * writers put integers in little-endian order and copy four-character tags. Format and Samples16
 * make chunk bodies, and Riff wraps a list of Chunks, each with its real size or a stated one,
 * under a RIFF header. PcmWave joins these for the usual 16-bit PCM case, and WriteFile puts the
 * bytes on disk.
 */
#pragma once
// Builds small wave files for the sound tests.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace wavetest {

// Low byte first (little-endian); bits above 16 are dropped.
inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Copies exactly four characters, so each tag must have at least four.
inline void PutTag(std::vector<std::uint8_t>& b, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(tag[i]));
}

struct Chunk {
    std::string id;
    std::vector<std::uint8_t> body;
    // When set, size is written in place of the body's length, while the whole body is still
    // written; this makes files whose sizes lie.
    bool hasSize = false; // stated size instead of the body's
    std::uint32_t size = 0;
};

// The 16 bytes of a format chunk.
inline std::vector<std::uint8_t> Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate,
                                        std::uint16_t bits, std::uint16_t blockAlign)
{
    std::vector<std::uint8_t> b;
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    // Byte rate is the rate times the block align, so 22050 Hz with align 2 gives 44100.
    Put32(b, rate * blockAlign);
    Put16(b, blockAlign);
    Put16(b, bits);
    return b;
}

inline std::vector<std::uint8_t> Samples16(int frames, int channels = 1, int seed = 1)
{
    std::vector<std::uint8_t> b;
    for (int i = 0; i < frames * channels; ++i)
        Put16(b, static_cast<std::uint16_t>((i * 977 + seed * 131) & 0xFFFF));
    return b;
}

// "RIFF" size "WAVE" and the chunks in order; riffSize < 0 states the true size.
inline std::vector<std::uint8_t> Riff(const std::vector<Chunk>& chunks, std::int64_t riffSize = -1)
{
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    for (const Chunk& c : chunks) {
        PutTag(body, c.id.c_str());
        // No pad byte follows an odd-sized body, so the next chunk starts straight after it.
        Put32(body, c.hasSize ? c.size : static_cast<std::uint32_t>(c.body.size()));
        body.insert(body.end(), c.body.begin(), c.body.end());
    }
    std::vector<std::uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size counts "WAVE" and the chunks but not its own 8-byte header; PcmWave(100) gives
    // 4 + 24 + 208 = 236.
    Put32(b, riffSize < 0 ? static_cast<std::uint32_t>(body.size()) : static_cast<std::uint32_t>(riffSize));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// A plain 16-bit PCM file of the given frames.
inline std::vector<std::uint8_t> PcmWave(int frames, int channels = 1, int rate = 22050, int seed = 1)
{
    // Two bytes per 16-bit sample, times the number of channels.
    const auto align = static_cast<std::uint16_t>(2 * channels);
    return Riff({{"fmt ", Format(1, static_cast<std::uint16_t>(channels), static_cast<std::uint32_t>(rate), 16, align)},
                 {"data", Samples16(frames, channels, seed)}});
}

inline bool WriteFile(const QString& path, const std::vector<std::uint8_t>& bytes)
{
    // Makes the parent folder first; this expects '/' as the separator.
    QDir().mkpath(path.left(path.lastIndexOf('/')));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // True only when every byte was written.
    return file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

} // namespace wavetest
