/*
 * Tests CSxPlainWavFileReader. A table of handmade files built with WaveFiles.h says which should
 * open and with how many frames, and every accepted file must give exactly those frames when read.
 * A stereo file with a LIST chunk checks reading, seeking and telling in frames. A fuzz loop
 * mutates three seed files 3000 times; each accepted file must claim no more data than the file
 * holds and is loaded into a CSxStaticSoundBuffer on a RecordingAudioOutput.
 */
#include "RecordingAudioOutput.h"
#include "SxSoundBuffer.h"
#include "SxWaveReader.h"
#include "WaveFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

using namespace wavetest;

namespace {

struct ReaderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool opens;
    std::uint32_t frames; // when it opens
};

// Takes the first vector by value, appends the second, and returns the copy.
std::vector<std::uint8_t> Cat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<ReaderCase> ReaderCases()
{
    // Mono 16-bit with block align 2, so the 100 frames of data are 200 bytes.
    const auto fmt = Format(1, 1, 22050, 16, 2);
    const auto data = Samples16(100);
    std::vector<ReaderCase> cases;
    cases.push_back({"plain mono", PcmWave(100), true, 100});
    cases.push_back({"stereo", PcmWave(50, 2), true, 50});
    cases.push_back({"LIST chunk before data",
                     Riff({{"fmt ", fmt}, {"LIST", std::vector<std::uint8_t>(26, 'x')}, {"data", data}}), true, 100});
    cases.push_back({"18-byte format chunk", Riff({{"fmt ", Cat(fmt, {0, 0})}, {"data", data}}), true, 100});
    // 201 bytes still give 100 whole frames; the extra byte is not counted.
    cases.push_back({"odd data size keeps whole frames", Riff({{"fmt ", fmt}, {"data", Cat(data, {7})}}), true, 100});
    cases.push_back({"data chunk longer than the file is clamped",
                     Riff({{"fmt ", fmt}, {"data", data, true, 1000000}}), true, 100});
    cases.push_back({"RIFF size beyond the file", Riff({{"fmt ", fmt}, {"data", data}}, 0xFFFFFFF0), true, 100});
    cases.push_back({"empty data chunk", Riff({{"fmt ", fmt}, {"data", {}}}), true, 0});

    cases.push_back({"ADPCM is not PCM", Riff({{"fmt ", Format(2, 1, 22050, 4, 256)}, {"data", data}}), false, 0});
    cases.push_back({"extensible format is not plain PCM", Riff({{"fmt ", Format(0xFFFE, 1, 22050, 16, 2)}, {"data", data}}),
                     false, 0});
    // 28 covers "WAVE" and the 24-byte format chunk only, so the data chunk lies outside the RIFF.
    cases.push_back({"data beyond the RIFF size", Riff({{"fmt ", fmt}, {"data", data}}, 4 + 8 + 16), false, 0});
    cases.push_back({"block align 0", Riff({{"fmt ", Format(1, 1, 22050, 16, 0)}, {"data", data}}), false, 0});
    cases.push_back({"no channels", Riff({{"fmt ", Format(1, 0, 22050, 16, 2)}, {"data", data}}), false, 0});
    cases.push_back({"no bits", Riff({{"fmt ", Format(1, 1, 22050, 0, 2)}, {"data", data}}), false, 0});
    // A stated size of 12 is below the 16 bytes that PCM format fields need.
    cases.push_back({"format chunk shorter than 16 bytes", Riff({{"fmt ", fmt, true, 12}, {"data", data}}), false, 0});
    cases.push_back({"no data chunk", Riff({{"fmt ", fmt}, {"LIST", std::vector<std::uint8_t>(8, 0)}}), false, 0});
    // Sizes that would carry a 32-bit offset round to the same chunk (forever) or back before it.
    cases.push_back({"chunk size wrapping to itself",
                     Riff({{"fmt ", fmt}, {"junk", {}, true, 0xFFFFFFF8}, {"data", data}}, 0xFFFFFFF0), false, 0});
    cases.push_back({"chunk size wrapping backwards",
                     Riff({{"fmt ", fmt}, {"junk", {}, true, 0xFFFFFFE0}, {"data", data}}, 0xFFFFFFF0), false, 0});
    cases.push_back({"huge format chunk", Riff({{"fmt ", fmt, true, 0xFFFFFFF0}, {"data", data}}, 0xFFFFFFF0), false, 0});
    // The stated 5000 bytes reach past the end of the file, so the data chunk that follows is
    // never reached.
    cases.push_back({"oversized chunk before data", Riff({{"fmt ", fmt}, {"junk", {1, 2, 3, 4}, true, 5000}, {"data", data}}),
                     false, 0});

    std::vector<std::uint8_t> notRiff = PcmWave(10);
    // Offsets 0, 8 and 12 are the first bytes of the "RIFF", "WAVE" and "fmt " tags.
    notRiff[0] = 'X';
    cases.push_back({"not RIFF", notRiff, false, 0});
    std::vector<std::uint8_t> notWave = PcmWave(10);
    notWave[8] = 'X';
    cases.push_back({"not WAVE", notWave, false, 0});
    std::vector<std::uint8_t> noFmt = PcmWave(10);
    noFmt[12] = 'X';
    cases.push_back({"no fmt chunk first", noFmt, false, 0});
    std::vector<std::uint8_t> truncated = PcmWave(10);
    // 30 bytes end inside the format chunk's body, which takes bytes 20 to 35.
    truncated.resize(30);
    cases.push_back({"truncated header", truncated, false, 0});
    cases.push_back({"empty file", {}, false, 0});
    return cases;
}

class WaveReaderTest : public ::testing::Test {
protected:
    QString Write(const std::vector<std::uint8_t>& bytes, const QString& name = "t.wav")
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    QTemporaryDir m_dir;
};

TEST_F(WaveReaderTest, AcceptsPcmWavesAndRefusesTheRest)
{
    for (const ReaderCase& c : ReaderCases()) {
        SCOPED_TRACE(c.name);
        CSxPlainWavFileReader reader;
        EXPECT_EQ(reader.Open(Write(c.bytes)), c.opens);
        EXPECT_EQ(reader.IsOpen(), c.opens);
        if (!c.opens)
            continue;
        EXPECT_EQ(reader.GetFormat().formatTag, 1);
        EXPECT_EQ(reader.GetLength(), c.frames);
        // Whatever the header claims, all the frames can be read and no more.
        std::vector<std::uint8_t> buffer(c.frames * reader.GetFormat().blockAlign + 64);
        std::uint32_t got = 0;
        EXPECT_TRUE(reader.Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()), &got));
        // The read must give every whole frame and less than one frame more, so a trailing part
        // frame may come through.
        EXPECT_GE(got, c.frames * reader.GetFormat().blockAlign);
        EXPECT_LT(got, c.frames * reader.GetFormat().blockAlign + reader.GetFormat().blockAlign);
        EXPECT_TRUE(reader.IsEnd());
    }
}

TEST_F(WaveReaderTest, MissingFileIsRefused)
{
    CSxPlainWavFileReader reader;
    EXPECT_FALSE(reader.Open(m_dir.filePath("none.wav")));
    EXPECT_FALSE(reader.IsOpen());
    // IsEnd is false when nothing is open, not true.
    EXPECT_FALSE(reader.IsEnd());
}

TEST_F(WaveReaderTest, ReadsSeeksAndTellsInFrames)
{
    // Stereo 16-bit gives 4 bytes per frame, and the LIST chunk comes between format and data.
    const auto bytes = Riff({{"fmt ", Format(1, 2, 44100, 16, 4)},
                             {"LIST", std::vector<std::uint8_t>(10, 'i')},
                             {"data", Samples16(40, 2)}});
    const auto samples = Samples16(40, 2);
    CSxPlainWavFileReader reader;
    char unused[4];
    // Reading and seeking fail before a file is open.
    EXPECT_FALSE(reader.Read(unused, 4));
    EXPECT_FALSE(reader.SeekSample(0));
    ASSERT_TRUE(reader.Open(Write(bytes)));
    // A second Open while a file is open is refused.
    EXPECT_FALSE(reader.Open(Write(bytes, "other.wav"))); // already open
    EXPECT_EQ(reader.GetLength(), 40u);
    EXPECT_EQ(reader.GetFormat().channels, 2);
    EXPECT_EQ(reader.GetFormat().samplesPerSec, 44100u);

    std::vector<std::uint8_t> part(12);
    std::uint32_t got = 0;
    // 12 bytes are three frames of 4 bytes, so the position is then 3.
    ASSERT_TRUE(reader.Read(part.data(), 12, &got));
    EXPECT_EQ(got, 12u);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), samples.begin()));
    EXPECT_EQ(reader.TellSample(), 3u);

    ASSERT_TRUE(reader.SeekSample(30));
    EXPECT_EQ(reader.TellSample(), 30u);
    ASSERT_TRUE(reader.Read(part.data(), 12, &got));
    // Frame 30 starts at byte 120 of the samples (30 × 4).
    EXPECT_TRUE(std::equal(part.begin(), part.end(), samples.begin() + 120));

    EXPECT_TRUE(reader.SeekSample(40));
    EXPECT_TRUE(reader.IsEnd());
    // Seeking to the end (frame 40) is allowed, but one frame further is refused.
    EXPECT_FALSE(reader.SeekSample(41));
    // Reading at the end succeeds and gives 0 bytes.
    ASSERT_TRUE(reader.Read(part.data(), 12, &got));
    EXPECT_EQ(got, 0u);

    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    // After Close the same reader can open another file.
    EXPECT_TRUE(reader.Open(Write(bytes, "again.wav")));
}

// Mutated files: every one is opened and, when accepted, loaded whole into a buffer. Nothing may crash or
// read past what the file holds (the sanitizer builds check the memory side).
TEST_F(WaveReaderTest, MutatedFilesNeverCrash)
{
    const auto fmt = Format(1, 1, 22050, 16, 2);
    const std::vector<std::vector<std::uint8_t>> seeds = {
        PcmWave(64),
        Riff({{"fmt ", Cat(fmt, {0, 0})}, {"LIST", std::vector<std::uint8_t>(12, 'x')}, {"data", Samples16(32)}}),
        Riff({{"fmt ", Format(1, 2, 8000, 8, 2)}, {"fact", {4, 0, 0, 0}}, {"data", Samples16(16)}}),
    };
    // A fixed seed makes every run mutate the files the same way, so a failing round can be
    // repeated.
    std::mt19937 random(12345);
    // Values at the edges of the signed and unsigned 32-bit ranges. 0xFFFFFFF8 plus an 8-byte
    // chunk header wraps to 0.
    const std::uint32_t extremes[] = {0, 1, 2, 3, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF7, 0xFFFFFFF8, 0xFFFFFFFF};
    RecordingAudioOutput output;
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = seeds[static_cast<std::size_t>(round) % seeds.size()];
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int m = 0; m < mutations; ++m) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 4) {
            case 0: // a random byte
                bytes[at] = static_cast<std::uint8_t>(random());
                break;
            case 1: // an extreme 32-bit value, often where a size is
                if (at + 4 <= bytes.size()) {
                    const std::uint32_t v = extremes[random() % std::size(extremes)];
                    for (int k = 0; k < 4; ++k)
                        bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
                }
                break;
            case 2: // cut short
                // Cutting at 0 empties the file; the check below stops before the next random() %
                // size would divide by zero.
                bytes.resize(at);
                break;
            default: // flip a bit in a header field
                // The position is taken modulo min(size, 48), so flips land in the first 48 bytes,
                // where the headers are.
                bytes[at % std::min<std::size_t>(bytes.size(), 48)] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                break;
            }
            if (bytes.empty())
                break;
        }
        SCOPED_TRACE(round);
        const QString path = Write(bytes, "fuzz.wav");
        CSxPlainWavFileReader reader;
        if (!reader.Open(path))
            continue;
        ++accepted;
        // Worked in 64 bits so frames times block align cannot overflow; the frames claimed must
        // fit within the file's bytes.
        const std::uint64_t wanted = std::uint64_t{reader.GetLength()} * reader.GetFormat().blockAlign;
        ASSERT_LE(wanted, bytes.size());
        CSxStaticSoundBuffer buffer;
        // The results are ignored on purpose: only the absence of crashes and out-of-range reads
        // is checked here.
        buffer.Create(&output, &reader);
        reader.SeekSample(reader.GetLength() / 2);
        reader.TellSample();
    }
    // At least one file must be accepted, or the loading path above would never run.
    EXPECT_GT(accepted, 0);
}

} // namespace
