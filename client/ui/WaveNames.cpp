/*
 * Builds the relative names of the wave files: voice phrases, board coordinates, shape names,
 * byo-yomi counts and stone sounds. AllWaveFiles lists every name by running these same builders
 * over every board size, point, style, shape and clock setting. This keeps the generated set and
 * the requested names from drifting apart.
 */
#include "WaveNames.h"

#include <cstdio>
#include <set>

namespace wave_names {

namespace {
// Byo-yomi periods the game settings offer: lengths in seconds and counts.
constexpr int kPeriodLengths[] = {10, 20, 30, 60};
constexpr int kMaxPeriods = 10;
constexpr int kMaxBoardSize = 19;
constexpr int kStoneSounds = 6;
}

// Any non-zero voice, including negative ones, selects the second folder.
const char* VoiceFolder(int voice) { return voice != 0 ? "Rilo/" : "Mesk/"; }

std::string PhraseFile(int voice, const std::string& name)
{
    if (name.empty())
        return {};
    return VoiceFolder(voice) + name + ".wav";
}

std::string ColourPhrase(int colour)
{
    if (colour == 2)
        return "Black";
    if (colour == 1)
        return "White";
    return {};
}

std::string CoordinatePhrase(int boardSize, int x, int y, int style)
{
    char text[48];
    if (style == 1) {
        std::snprintf(text, sizeof text, "Japanese/%02d_%02d", x + 1, y + 1);
    } else {
        // Column letters skip I: x 7 is 'H', and x 8 becomes 'A' + 9 = 'J'.
        const char letter = static_cast<char>('A' + x + (x >= 8 ? 1 : 0));
        // Rows count from the bottom. On 19×19, x 3 with y 0 gives "International/D_19", and style
        // 1 gives "Japanese/04_01" for the same point.
        std::snprintf(text, sizeof text, "International/%c_%02d", letter, boardSize - y);
    }
    return text;
}

std::string ShapePhrase(const std::string& shapeName) { return "Shape/" + shapeName; }

const std::vector<std::string>& ShapeNames()
{
    // The list is built once on the first call and returned by reference after that.
    static const std::vector<std::string> names = {
        "Ko-tori", "Tori", "Tsugi", "Kakae", "Ate", "Kaketsugi", "Kosumi", "Sansan",
        "Shimari", "Kakari", "Hasami", "Tsume", "Hiraki", "Tobi", "Keima", "Oogeima",
        "Tengen", "Gonogo", "Hoshi", "Takamoku", "Ootakamoku", "Komoku", "Mokuhazushi", "Oomokuhazushi",
        "Tsuke", "Osae", "Hane", "Sagari", "Nobi", "Mage", "Kiri"};
    return names;
}

std::string ByoyomiPhrase(int left, int period, int periodsLeft, int periods)
{
    char text[32];
    if (left == 0)
        return "Over";
    // A full period means it has just begun. That is "Start" in the game's first period, otherwise
    // "Left" with the count of periods including the current one: for example, 5 periods with 2
    // left after this one give "Left3".
    if (left == period) {
        if (periodsLeft + 1 == periods)
            return "Start";
        std::snprintf(text, sizeof text, "Left%d", periodsLeft + 1);
        return text;
    }
    // This branch handles the middle of a period, except the final ten seconds of the last period,
    // which fall through to the countdown below.
    if (left > 0 && left < period && (periodsLeft > 0 || left >= 10)) {
        const int used = period - left;
        // A call is made every 10 seconds used, and in the last ten seconds also 5 and 8 seconds
        // past each ten. With a period of 30 and 1 period left, left 20 gives "10s" and left 5
        // gives "25s".
        if (used % 10 == 0 || (left < 10 && (used % 10 == 5 || used % 10 == 8))) {
            std::snprintf(text, sizeof text, "%ds", used);
            return text;
        }
        return {};
    }
    // In the last period, left 3 gives "Count7". A left above the period, or negative, says
    // nothing.
    if (left > 0 && left < 10 && periodsLeft == 0) {
        std::snprintf(text, sizeof text, "Count%d", 10 - left);
        return text;
    }
    return {};
}

std::string ByoyomiPhraseName(const std::string& phrase)
{
    return phrase.empty() ? std::string() : "Byoyomi/" + phrase;
}

std::string StoneSoundFile(int sound)
{
    if (sound < 0 || sound >= kStoneSounds)
        return {};
    return "Stone" + std::to_string(sound + 1) + ".wav";
}

std::vector<std::string> AllWaveFiles()
{
    // Phrase names below a voice folder, each once.
    std::set<std::string> names = {kHello, kThank, kResign, kPass, ColourPhrase(1), ColourPhrase(2)};
    // Every board size from 2 to 19 and every point on it are covered in both coordinate styles.
    for (int n = 2; n <= kMaxBoardSize; ++n)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                for (int style = 0; style <= 1; ++style)
                    names.insert(CoordinatePhrase(n, x, y, style));
    for (const std::string& shape : ShapeNames())
        names.insert(ShapePhrase(shape));
    // Every combination of period length, period count, periods left and seconds left is
    // evaluated, and only the non-empty phrases are kept.
    for (int period : kPeriodLengths)
        for (int periods = 1; periods <= kMaxPeriods; ++periods)
            for (int periodsLeft = 0; periodsLeft < periods; ++periodsLeft)
                for (int left = 0; left <= period; ++left) {
                    const std::string phrase = ByoyomiPhrase(left, period, periodsLeft, periods);
                    // The set removes duplicates such as "Byoyomi/Over", which many clocks share,
                    // and keeps the names sorted.
                    if (!phrase.empty())
                        names.insert(ByoyomiPhraseName(phrase));
                }

    std::vector<std::string> files;
    // Stone sounds sit directly in the wave folder and come first, ahead of any voice folder.
    for (int sound = 0; sound < kStoneSounds; ++sound)
        files.push_back(StoneSoundFile(sound));
    // Each phrase name appears twice, first under voice 0's folder and then under voice 1's.
    for (int voice = 0; voice <= 1; ++voice)
        for (const std::string& name : names)
            files.push_back(PhraseFile(voice, name));
    return files;
}

} // namespace wave_names
