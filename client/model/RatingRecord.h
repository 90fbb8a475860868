// The user's rating for rated games: the rating itself, the current run of wins or losses, the
// next game's set-up derived from them, and one history line per finished rated game. Kept in
// the profile under "RatedGame".
#pragma once

#include <array>
#include <string>
#include <vector>

class IProfile;
class ISystem;

// One history line read back field by field. A field the line does not hold readably (an edited
// profile: too short, not digits, out of range) is marked unreadable and shown blank.
struct CRatingHistoryEntry {
    bool dateValid = false; // month 1..12 with a day that month has
    int month = 0, day = 0;
    bool ratingValid = false;
    int rating = 0;
    bool levelValid = false; // 6..30
    int level = 0;
    bool handicapValid = false; // 0..9
    int handicap = 0;
    bool colourValid = false; // 1 White, 2 Black
    int colour = 0;
    bool resultValid = false; // 0 loss, 1 draw, 2 win
    int result = 0;
};

class CRatingRecord {
public:
    static constexpr int kMinRating = 100;
    static constexpr int kMaxRating = 9999;
    static constexpr int kMinPlayerLevel = 6;
    static constexpr int kMaxPlayerLevel = 30;
    // An edited "GamesPlayed" is read no further than this: far more rated games than anyone plays.
    static constexpr int kMaxHistoryLines = 10000;
    static constexpr int kMaxStreak = 9999;

    // Neither is owned; both must outlive the record.
    CRatingRecord(IProfile& profile, const ISystem& system);
    ~CRatingRecord();

    void Load();
    // Written through to where the profile is kept before it returns.
    void Save() const;
    // Sets userColor, comLevel, handicap and levelAdjust for the next game.
    void PrepareGame();
    // 0 loss, 1 draw, 2 win; anything else is not a result and changes nothing.
    void RecordResult(int result);
    // Back to not rated: the state after the user resets the record.
    void Reset();
    // A fresh record at starting-rank index i (0 = "10 级" .. 16 = "7 段").
    void StartAtRank(int rankIndex);

    // The player's level for a rating: (rating - 50) / 100 + 6, clamped to 6..30.
    static int PlayerLevel(int rating);
    int PlayerLevel() const { return PlayerLevel(rating); }
    // The rating of starting-rank index i (0 = "10 级" .. 16 = "7 段").
    static int StartingRating(int rankIndex);
    // "MMDDRRRRLLHHCCRR": month, day, rating before the game, computer level, handicap, user
    // colour, result.
    static std::string FormatHistoryLine(int month, int day, int rating, int comLevel, int handicap,
                                         int userColor, int result);
    static CRatingHistoryEntry ParseHistoryLine(const std::string& line);
    // The history list's five columns for a line: date (string 1096 of that day in 2000), rating,
    // the computer's level, handicap with the user's colour, result. Unreadable fields are blank.
    static std::array<std::string, 5> HistoryRowTexts(const std::string& line);

    int rating = 0;     // 100..9999 once rated; below 1: not yet rated
    int streak = 0;     // > 0: wins in a row; < 0: losses in a row
    int userColor = 0;  // 2 Black, 1 White
    int comLevel = 0;   // 15..25
    int handicap = 0;   // 0 even with komi, 1 even without, 2..9 stones
    int levelAdjust = 0; // -1, 0, +1
    std::vector<std::string> history;

private:
    IProfile& m_profile;
    const ISystem& m_system;
};
