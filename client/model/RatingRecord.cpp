/*
 * Keeps the rated-game record in the profile's "RatedGame" section. Load clamps the stored numbers
 * and reads one "History<i>" string per game, and Save writes them back and syncs. PrepareGame
 * derives the next game's colour, computer level, handicap and levelAdjust from the player level
 * and the number of games. RecordResult uses those fields, so it must follow PrepareGame: it
 * appends a history line holding the rating from before the game, then moves the streak and the
 * rating. History lines are fixed-width digit strings, read back by position and turned into the
 * history list's texts through the string table.
 */
#include "RatingRecord.h"

#include "Profile.h"
#include "StringTable.h"
#include "System.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const char* const kSection = "RatedGame";

constexpr int IDS_LEVEL_BASE = 1000;
constexpr int IDS_HANDICAP_BASE = 1061; // 1061 even with komi, 1062 without, 1063.. stones
constexpr int IDS_BLACK = 1091;
constexpr int IDS_WHITE = 1092;
constexpr int IDS_WIN = 1093;
constexpr int IDS_LOSS = 1094;
constexpr int IDS_DRAW = 1095;
constexpr int IDS_HISTORY_DATE = 1096;

// Keys run "History0", "History1", … by index, so Load and Save must agree on the order of
// history.
std::string HistoryKey(int i)
{
    char key[32];
    std::snprintf(key, sizeof key, "History%d", i);
    return key;
}

// The decimal number in line[pos, pos + len); false unless every character there is a digit.
bool ReadDigits(const std::string& line, size_t pos, size_t len, int& value)
{
    // Checked first, so a short line fails only the fields it lacks: a 15-character line loses
    // just the result at 14..15.
    if (line.size() < pos + len)
        return false;
    int v = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        char c = line[i];
        if (c < '0' || c > '9')
            return false;
        // At most four digits are read, so v stays within 0..9999 and cannot overflow.
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

// Days of a month in the year the history's dates are shown in (2000, a leap year).
int DaysInMonth(int month)
{
    static const int days[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return days[month - 1];
}

} // namespace

CRatingRecord::CRatingRecord(IProfile& profile, const ISystem& system) : m_profile(profile), m_system(system) {}

CRatingRecord::~CRatingRecord() = default;

void CRatingRecord::Load()
{
    // An edited profile may hold anything: keep the numbers where the arithmetic stays sound.
    rating = std::clamp(m_profile.GetInt(kSection, "Rating", 0), 0, kMaxRating);
    streak = std::clamp(m_profile.GetInt(kSection, "Streak", 0), -kMaxStreak, kMaxStreak);
    // A negative or huge edited count cannot make Load reserve or read without bound; only keys
    // below count are ever read.
    int count = std::clamp(m_profile.GetInt(kSection, "GamesPlayed", 0), 0, kMaxHistoryLines);
    history.clear();
    history.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        history.push_back(m_profile.GetString(kSection, HistoryKey(i), ""));
}

void CRatingRecord::Save() const
{
    m_profile.SetInt(kSection, "Rating", rating);
    m_profile.SetInt(kSection, "Streak", streak);
    m_profile.SetInt(kSection, "GamesPlayed", static_cast<int>(history.size()));
    for (size_t i = 0; i < history.size(); ++i)
        m_profile.SetString(kSection, HistoryKey(static_cast<int>(i)), history[i]);
    // Kept at once: a game booked here survives a program ended before it next waits for events.
    m_profile.Sync();
}

int CRatingRecord::PlayerLevel(int rating)
{
    // Integer division truncates toward zero, so ratings just below 50 still give level 6.
    return std::clamp((rating - 50) / 100 + 6, kMinPlayerLevel, kMaxPlayerLevel);
}

int CRatingRecord::StartingRating(int rankIndex)
{
    // Index 0 gives 600 (level 11), and index 16 gives 2200 (level 27).
    return rankIndex * 100 + 600;
}

void CRatingRecord::PrepareGame()
{
    int level = PlayerLevel(rating);
    int n = static_cast<int>(history.size());
    // Outside levels 15..25 the computer stays at the nearer end and the gap becomes handicap:
    // level 10 plays Black at 15 with handicap 5.
    if (level < 15) {
        userColor = 2;
        comLevel = 15;
        handicap = 15 - level;
    } else if (level > 25) {
        userColor = 1;
        comLevel = 25;
        handicap = level - 25;
    } else {
        // Between 15 and 25 the colour alternates with the game count, Black on even counts.
        userColor = n % 2 == 0 ? 2 : 1;
        comLevel = level;
        handicap = 0;
    }
    // Every fourth game the computer plays a level up, and the one after a level down.
    levelAdjust = 0;
    // levelAdjust records the change so that RecordResult can weigh the rating change by it.
    if (n % 4 == 2 && comLevel < 25) {
        ++comLevel;
        levelAdjust = 1;
    } else if (n % 4 == 3 && comLevel > 15) {
        --comLevel;
        levelAdjust = -1;
    }
    handicap = std::min(handicap, 9);
}

void CRatingRecord::RecordResult(int result)
{
    if (result < 0 || result > 2)
        return;
    int year = 0, month = 0, day = 0;
    if (!m_system.GetLocalDate(year, month, day))
        month = day = 0;
    history.push_back(FormatHistoryLine(month, day, rating, comLevel, handicap, userColor, result));

    if (result == 2) {
        // A win after losses restarts the streak at 1. For example, rating 1000, streak 2 and
        // levelAdjust 1 become streak 3 and rating 1000 + 3 + 4 + 19 = 1026.
        streak = streak < 0 ? 1 : std::min(streak + 1, kMaxStreak);
        rating = std::min(rating + streak + 4 * levelAdjust + 19, kMaxRating);
    } else if (result == 0) {
        // For example, streak -2 and levelAdjust -1 give streak -3 and rating 1000 - 3 - 4 - 19 =
        // 974, never below kMinRating. A draw changes neither value.
        streak = streak > 0 ? -1 : std::max(streak - 1, -kMaxStreak);
        rating = std::max(rating + streak + 4 * levelAdjust - 19, kMinRating);
    }
}

void CRatingRecord::Reset()
{
    rating = streak = userColor = comLevel = handicap = levelAdjust = 0;
    history.clear();
}

void CRatingRecord::StartAtRank(int rankIndex)
{
    Reset();
    rating = StartingRating(rankIndex);
}

std::string CRatingRecord::FormatHistoryLine(int month, int day, int rating, int comLevel, int handicap,
                                             int userColor, int result)
{
    // Each field keeps its width, so a line is always 16 digits and reads back by position.
    auto fit = [](int v, int hi) { return std::clamp(v, 0, hi); };
    char line[32];
    // For example, 3 March, rating 1026, level 17, handicap 0, Black, win gives
    // "0307102617000202".
    std::snprintf(line, sizeof line, "%02d%02d%04d%02d%02d%02d%02d", fit(month, 99), fit(day, 99),
                  fit(rating, 9999), fit(comLevel, 99), fit(handicap, 99), fit(userColor, 99), fit(result, 99));
    return line;
}

CRatingHistoryEntry CRatingRecord::ParseHistoryLine(const std::string& line)
{
    CRatingHistoryEntry e;
    int month = 0, day = 0, v = 0;
    // Days are checked against 2000's calendar, so 29 February is accepted.
    if (ReadDigits(line, 0, 2, month) && ReadDigits(line, 2, 2, day) && month >= 1 && month <= 12 && day >= 1 &&
        day <= DaysInMonth(month)) {
        e.dateValid = true;
        e.month = month;
        e.day = day;
    }
    if (ReadDigits(line, 4, 4, v)) {
        e.ratingValid = true;
        e.rating = v;
    }
    if (ReadDigits(line, 8, 2, v) && v >= kMinPlayerLevel && v <= kMaxPlayerLevel) {
        e.levelValid = true;
        e.level = v;
    }
    if (ReadDigits(line, 10, 2, v) && v <= 9) {
        e.handicapValid = true;
        e.handicap = v;
    }
    if (ReadDigits(line, 12, 2, v) && (v == 1 || v == 2)) {
        e.colourValid = true;
        e.colour = v;
    }
    if (ReadDigits(line, 14, 2, v) && v <= 2) {
        e.resultValid = true;
        e.result = v;
    }
    return e;
}

std::array<std::string, 5> CRatingRecord::HistoryRowTexts(const std::string& line)
{
    const CRatingHistoryEntry e = ParseHistoryLine(line);
    std::array<std::string, 5> row;
    if (e.dateValid) {
        std::tm tm{};
        tm.tm_year = 100;
        tm.tm_mon = e.month - 1;
        tm.tm_mday = e.day;
        tm.tm_hour = 1;
        tm.tm_min = 1;
        char date[64];
        const std::string format = LoadString(IDS_HISTORY_DATE);
        // An empty format, or a date that strftime cannot fit in 64 bytes, leaves the date blank.
        if (!format.empty() && std::strftime(date, sizeof date, format.c_str(), &tm) > 0)
            row[0] = date;
    }
    if (e.ratingValid)
        row[1] = std::to_string(e.rating);
    if (e.levelValid)
        row[2] = LoadString(IDS_LEVEL_BASE + e.level);
    if (e.handicapValid && e.colourValid)
        row[3] = LoadString(IDS_HANDICAP_BASE + e.handicap) + " (" +
                 LoadString(e.colour == 2 ? IDS_BLACK : IDS_WHITE) + ")";
    if (e.resultValid)
        row[4] = LoadString(e.result == 2 ? IDS_WIN : e.result == 1 ? IDS_DRAW : IDS_LOSS);
    return row;
}
