/*
 * Tests the wave_names functions that turn board points, byoyomi clock states and stone indices
 * into wave file names, then drives CSpeaker over CSxAudio. The fixture writes one short PCM file
 * for each voice and phrase, each with its own frame count, and maps frame counts back to names,
 * so the data logged by RecordingAudioOutput shows which file was played. Tests queue moves or
 * phrases, call PumpSpeech once per tick, and call FinishAll on the recording output to end the
 * sound that is playing. They then check the played order, the speaker's queue and the player's
 * slot index. A SilentAudioOutput case checks that the queue still drains when nothing sounds.
 */
#include "RecordingAudioOutput.h"
#include "SilentAudioOutput.h"
#include "Speaker.h"
#include "SxAudio.h"
#include "WaveFiles.h"
#include "WaveNames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace wavetest;

namespace {

TEST(WaveNamesTest, PointNamesInBothStyles)
{
    struct Case {
        int n, x, y, style;
        const char* expected;
    };
    const Case cases[] = {
        {19, 15, 3, 0, "International/Q_16"},
        {19, 15, 3, 1, "Japanese/16_04"},
        {19, 7, 0, 0, "International/H_19"}, // the letter before the missing I
        {19, 8, 0, 0, "International/J_19"},
        {19, 18, 18, 0, "International/T_01"},
        {19, 0, 18, 1, "Japanese/01_19"},
        {9, 0, 0, 0, "International/A_09"},
        {9, 8, 8, 1, "Japanese/09_09"},
        {13, 12, 6, 0, "International/N_07"},
    };
    // The streamed values name the failing case, because the loop runs all cases in one test.
    for (const Case& c : cases)
        EXPECT_EQ(wave_names::CoordinatePhrase(c.n, c.x, c.y, c.style), c.expected)
            << c.n << " " << c.x << " " << c.y << " " << c.style;
}

// One long human turn with no main time and 30 s × 3 periods: what is said at each clock state.
TEST(WaveNamesTest, ByoyomiCount)
{
    struct Case {
        int left, period, periodsLeft, periods;
        const char* expected;
    };
    // An empty expected string means nothing is said that second. While periods remain, elapsed
    // seconds are spoken as "Ns": 20 left of 30 gives 10s and 2 left gives 28s. A fresh period
    // says Start, Left2 or Left1 by periods left. In the last period the final nine seconds become
    // Count1 to Count9 (9 left gives Count1, 1 left gives Count9), and 0 left gives Over.
    const Case cases[] = {
        {30, 30, 2, 3, "Start"}, {29, 30, 2, 3, ""},       {20, 30, 2, 3, "10s"}, {10, 30, 2, 3, "20s"},
        {9, 30, 2, 3, ""},       {5, 30, 2, 3, "25s"},     {2, 30, 2, 3, "28s"},  {1, 30, 2, 3, ""},
        {30, 30, 1, 3, "Left2"}, {30, 30, 0, 3, "Left1"},  {20, 30, 0, 3, "10s"}, {10, 30, 0, 3, "20s"},
        {9, 30, 0, 3, "Count1"}, {5, 30, 0, 3, "Count5"},  {1, 30, 0, 3, "Count9"}, {0, 30, 0, 3, "Over"},
        {60, 60, 0, 1, "Start"}, {2, 60, 1, 2, "58s"},     {5, 10, 1, 2, "5s"},   {2, 10, 1, 2, "8s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wave_names::ByoyomiPhrase(c.left, c.period, c.periodsLeft, c.periods), c.expected)
            << c.left << " of " << c.period << ", " << c.periodsLeft << " of " << c.periods;
}

// A set the same size as the list proves no file name appears twice. StoneSoundFile maps indices 0
// to 5 onto Stone1 to Stone6 and gives an empty name outside that range.
TEST(WaveNamesTest, EveryFileIsNamedOnceAndStoneSoundsAreSix)
{
    const auto files = wave_names::AllWaveFiles();
    const std::set<std::string> unique(files.begin(), files.end());
    EXPECT_EQ(unique.size(), files.size());
    EXPECT_EQ(wave_names::StoneSoundFile(0), "Stone1.wav");
    EXPECT_EQ(wave_names::StoneSoundFile(5), "Stone6.wav");
    EXPECT_EQ(wave_names::StoneSoundFile(6), "");
    EXPECT_EQ(wave_names::StoneSoundFile(-1), "");
    // Spot checks that the list joins each voice folder with the plain, Byoyomi, point-style and
    // Shape subfolders.
    for (const char* file : {"Mesk/Hello.wav", "Rilo/Thank.wav", "Mesk/Byoyomi/Left9.wav", "Rilo/Byoyomi/58s.wav",
                             "Mesk/International/T_01.wav", "Rilo/Japanese/19_19.wav", "Rilo/Shape/Ko-tori.wav"})
        EXPECT_EQ(unique.count(file), 1u) << file;
}

class SpeakerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + "/Wav/";
        // Frames start at 10 and rise by one per file, so the 18 files (two voices by nine names)
        // have lengths 10 to 27 and each length names one file.
        int frames = 10;
        for (const char* voice : {"Mesk/", "Rilo/"})
            for (const char* name : {"Hello", "Black", "White", "International/Q_16", "Japanese/16_04", "Shape/Hoshi",
                                     "International/D_04", "Shape/Komoku", "Byoyomi/Start"}) {
                const std::string file = std::string(voice) + name;
                ASSERT_TRUE(WriteFile(m_folder + QString::fromStdString(file) + ".wav", PcmWave(frames)));
                m_byFrames[frames] = file;
                ++frames;
            }
        // The raw pointer and the log are taken before the move, since the unique_ptr is empty
        // afterwards.
        auto output = std::make_unique<RecordingAudioOutput>();
        m_output = output.get();
        m_log = output->GetLog();
        ASSERT_TRUE(m_audio.OpenDevice(std::move(output)));
    }

    // Names of the files played so far, in order.
    std::vector<std::string> Played() const
    {
        std::vector<std::string> names;
        for (const auto& play : m_log->plays) {
            // Bytes divided by 2 give frames because PcmWave defaults to mono 16-bit. This relies
            // on the recorded data being the file's samples only, and any unknown length reads as
            // "?".
            const int frames = static_cast<int>(m_log->sounds[static_cast<std::size_t>(play.sound)].data.size() / 2);
            auto it = m_byFrames.find(frames);
            names.push_back(it == m_byFrames.end() ? "?" : it->second);
        }
        return names;
    }
    // Cuts the folder prefix, leaving "Voice/Name.wav" paths still waiting in the speaker's queue.
    std::vector<std::string> Queued(const CSpeaker& speaker) const
    {
        std::vector<std::string> names;
        for (const QString& path : speaker.WaveQueue())
            names.push_back(path.mid(m_folder.size()).toStdString());
        return names;
    }

    QTemporaryDir m_dir;
    QString m_folder;
    std::map<int, std::string> m_byFrames;
    CSxAudio m_audio;
    RecordingAudioOutput* m_output = nullptr;
    // Shared with the output, so the record stays readable from the fixture.
    std::shared_ptr<RecordingAudioOutput::Log> m_log;
};

using Names = std::vector<std::string>;

// These tests show colour 2 read as Black, 1 as White and 0 as nothing; the fifth argument picks
// the point style and the last the voice.
TEST_F(SpeakerTest, MoveIsReadAsColourPointAndShapeOnePhraseAtATime)
{
    CSpeaker speaker(&m_audio, m_folder);
    EXPECT_FALSE(speaker.IsSpeaking());
    speaker.QueueMove(19, 15, 3, 2, 0, "Hoshi", 0);
    EXPECT_TRUE(speaker.IsSpeaking());

    // The first pump expands the move and plays the colour at once; the point and shape wait as
    // file paths.
    speaker.PumpSpeech();
    EXPECT_EQ(Played(), Names({"Mesk/Black"}));
    EXPECT_EQ(Queued(speaker), Names({"Mesk/International/Q_16.wav", "Mesk/Shape/Hoshi.wav"}));
    speaker.PumpSpeech(); // still playing: nothing starts
    EXPECT_EQ(Played().size(), 1u);

    // Ending the sound lets the next pump start the next phrase; without it the pump waits, as the
    // call before showed.
    m_output->FinishAll();
    speaker.PumpSpeech();
    EXPECT_EQ(Played(), Names({"Mesk/Black", "Mesk/International/Q_16"}));
    m_output->FinishAll();
    speaker.PumpSpeech();
    EXPECT_TRUE(speaker.IsSpeaking()); // until the last phrase has stopped
    m_output->FinishAll();
    EXPECT_FALSE(speaker.IsSpeaking());
    EXPECT_EQ(Played(), Names({"Mesk/Black", "Mesk/International/Q_16", "Mesk/Shape/Hoshi"}));
    // Three plays took slots 0, 1 and 2, so the next slot is 3.
    EXPECT_EQ(m_audio.GetSlotIndex(), 3);
}

TEST_F(SpeakerTest, NumberStyleOtherVoiceAndWhite)
{
    CSpeaker speaker(&m_audio, m_folder);
    speaker.QueueMove(19, 15, 3, 1, 1, "Hoshi", 1);
    for (int tick = 0; tick < 3; ++tick) {
        speaker.PumpSpeech();
        m_output->FinishAll();
    }
    EXPECT_EQ(Played(), Names({"Rilo/White", "Rilo/Japanese/16_04", "Rilo/Shape/Hoshi"}));
}

TEST_F(SpeakerTest, TwoMovesQueuedInOneTickAreExpandedOnTwoTicks)
{
    CSpeaker speaker(&m_audio, m_folder);
    speaker.QueueMove(19, 15, 3, 2, 0, "Hoshi", 0);
    speaker.QueueMove(19, 3, 15, 1, 0, "Komoku", 0);

    speaker.PumpSpeech();
    EXPECT_EQ(Queued(speaker), Names({"Mesk/International/Q_16.wav", "Mesk/Shape/Hoshi.wav"}));
    // Only one move is expanded per tick, and the second goes behind the phrases already queued.
    speaker.PumpSpeech(); // the first phrase still plays; the second move is expanded behind the first
    EXPECT_EQ(Queued(speaker), Names({"Mesk/International/Q_16.wav", "Mesk/Shape/Hoshi.wav", "Mesk/White.wav",
                                      "Mesk/International/D_04.wav", "Mesk/Shape/Komoku.wav"}));
    while (speaker.IsSpeaking()) {
        m_output->FinishAll();
        speaker.PumpSpeech();
    }
    EXPECT_EQ(Played(), Names({"Mesk/Black", "Mesk/International/Q_16", "Mesk/Shape/Hoshi", "Mesk/White",
                               "Mesk/International/D_04", "Mesk/Shape/Komoku"}));
}

TEST_F(SpeakerTest, MissingFilesAreDroppedAtOnce)
{
    CSpeaker speaker(&m_audio, m_folder);
    // An empty phrase queues nothing, while a missing file is queued by path and only checked when
    // its turn comes.
    speaker.QueuePhrase(0, "");         // nothing at all
    speaker.QueuePhrase(0, "Nowhere");  // no such file
    speaker.QueueMove(19, 15, 3, 0, 0, "", 0); // no colour; an empty shape name asks for "Shape/.wav"
    speaker.QueuePhrase(0, "Hello");
    EXPECT_EQ(Queued(speaker), Names({"Mesk/Nowhere.wav", "Mesk/Hello.wav"}));

    // This tick drops the missing file without playing anything, so no slot is used and the index
    // stays 0.
    speaker.PumpSpeech(); // expands the move, drops "Nowhere"
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(m_audio.GetSlotIndex(), 0);
    // The move is expanded after Hello; its Shape/.wav has no file and is dropped when reached, so
    // it never appears in Played.
    EXPECT_EQ(Queued(speaker), Names({"Mesk/Hello.wav", "Mesk/International/Q_16.wav", "Mesk/Shape/.wav"}));
    speaker.PumpSpeech();
    EXPECT_EQ(Played(), Names({"Mesk/Hello"}));
    while (speaker.IsSpeaking()) {
        m_output->FinishAll();
        speaker.PumpSpeech();
    }
    EXPECT_EQ(Played(), Names({"Mesk/Hello", "Mesk/International/Q_16"}));
}

// With a silent output no sound is ever playing, so each pump starts the next phrase: three
// phrases take three ticks and three slots. The cap of 10 ticks stops the loop if the queue never
// empties.
TEST(SpeakerSilentTest, WithoutSoundTheQueueEmptiesOnePhraseATick)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/Wav/";
    for (const char* name : {"Black", "International/Q_16", "Shape/Hoshi"})
        ASSERT_TRUE(WriteFile(folder + "Mesk/" + name + ".wav", PcmWave(20)));
    CSxAudio audio;
    ASSERT_TRUE(audio.OpenDevice(std::make_unique<SilentAudioOutput>()));
    CSpeaker speaker(&audio, folder);
    speaker.QueueMove(19, 15, 3, 2, 0, "Hoshi", 0);
    int ticks = 0;
    while (speaker.IsSpeaking() && ticks < 10) {
        speaker.PumpSpeech();
        ++ticks;
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(audio.GetSlotIndex(), 3);
}

} // namespace
