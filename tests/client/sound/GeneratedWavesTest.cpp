#include "SxWaveReader.h"
#include "Tuq.h"
#include "WaveNames.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <set>
#include <thread>

namespace {

const QString kWaveDir = QStringLiteral(QUELTO_WAVE_DIR) + "/";

// RMS amplitude as sox reports it (0 to 1), or -1 when sox cannot read the file.
double SoxRms(const QString& path)
{
    QProcess sox;
    sox.start("sox", {path, "-n", "stat"});
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
        return -1;
    for (const QString& line : QString::fromUtf8(sox.readAllStandardError()).split('\n'))
        if (line.startsWith("RMS     amplitude:"))
            return line.section(':', 1).trimmed().toDouble();
    return -1;
}

// Every file the program can ask for was generated, is a wave our player takes, and has sound in it.
TEST(GeneratedWavesTest, EveryFileTheProgramAsksForIsThereWithSound)
{
    if (!QFile::exists(kWaveDir + ".generated"))
        GTEST_SKIP() << "no generated wave files in " << kWaveDir.toStdString() << " (espeak-ng or sox missing)";
    const std::vector<std::string> files = wave_names::AllWaveFiles();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        CSxPlainWavFileReader reader;
        ASSERT_TRUE(reader.Open(kWaveDir + QString::fromStdString(file)));
        EXPECT_EQ(reader.GetFormat().bitsPerSample, 16);
        EXPECT_EQ(reader.GetFormat().channels, 1);
        EXPECT_GT(reader.GetLength(), reader.GetFormat().samplesPerSec / 20); // at least 50 ms
    }

    // sox's own reading of each file, a few at a time.
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::vector<std::string> silent;
    auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            const double rms = SoxRms(kWaveDir + QString::fromStdString(files[i]));
            if (rms < 0.02) {
                std::lock_guard<std::mutex> lock(mutex);
                silent.push_back(files[i] + " rms " + std::to_string(rms));
            }
        }
    };
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back(work);
    for (std::thread& worker : workers)
        worker.join();
    std::sort(silent.begin(), silent.end());
    EXPECT_TRUE(silent.empty()) << silent.size() << " silent or unreadable, first " << silent.front();
}

// The names the engine gives moves are the ones the read-out has files for.
TEST(GeneratedWavesTest, EngineShapeNamesAreKnown)
{
    TuqInitialize(nullptr);
    const auto& names = wave_names::ShapeNames();
    const std::set<std::string> known(names.begin(), names.end());
    EXPECT_EQ(known.size(), 31u);
    std::set<std::string> seen;
    auto nameAll = [&](int n, int colour) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (TuqGetBoardColor(x, y) == 0) {
                    char name[64] = "";
                    TuqMakeShapeName(x, y, colour, name, sizeof name);
                    if (name[0]) {
                        EXPECT_EQ(known.count(name), 1u) << name << " at " << x << "," << y;
                        seen.insert(name);
                    }
                }
    };
    for (int n : {9, 13, 19}) {
        TuqSetBoardSize(n);
        nameAll(n, 2);
    }
    // A game of scattered and touching stones on 19×19, every empty point named before each move.
    TuqSetBoardSize(19);
    unsigned state = 7;
    int colour = 2;
    for (int move = 0; move < 80; ++move) {
        nameAll(19, colour);
        for (int tries = 0; tries < 50; ++tries) {
            state = state * 1103515245u + 12345u;
            const int x = static_cast<int>((state >> 8) % 19), y = static_cast<int>((state >> 16) % 19);
            if (TuqIsLegal(x, y, colour) && TuqPlay(x, y, colour))
                break;
        }
        colour = 3 - colour;
    }
    EXPECT_GE(seen.size(), 10u);
}

} // namespace
