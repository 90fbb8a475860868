/*
 * Holds the game's names and time settings as plain fields, the names with getters and setters.
 * Reset assigns a fresh default value, so every field returns to its initializer: byoYomiTime to
 * 1, the names to empty and the rest to 0 or false.
 */
#pragma once

#include <string>

// Game and player names and the time settings of the engine's game.
struct TuqGameInfo {
    std::string gameName;
    std::string blackName;
    std::string whiteName;
    int mainTime = 0;          // seconds
    int byoYomiTime = 1;       // seconds
    int byoYomiStones = 0;
    int blackTimeLeft = 0;
    int blackStonesLeft = 0;
    int whiteTimeLeft = 0;
    int whiteStonesLeft = 0;
    bool timeControl = false;

    void Reset() { *this = TuqGameInfo(); }

    std::string GetGameName() const { return gameName; }
    std::string GetBlackName() const { return blackName; }
    std::string GetWhiteName() const { return whiteName; }
    void SetGameName(const std::string& name) { gameName = name; }
    void SetBlackName(const std::string& name) { blackName = name; }
    void SetWhiteName(const std::string& name) { whiteName = name; }
};
