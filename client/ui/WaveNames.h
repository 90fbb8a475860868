#pragma once
// Names of the program's wave files, relative to the wave folder ("…/Wav/"). The speaker and the view
// build every path through these functions, and the wave generator and its test list the same names
// from AllWaveFiles, so a file the program asks for cannot be missing from the generated set.
#include <string>
#include <vector>

namespace wave_names {

// Phrases queued by the view for game events.
inline constexpr const char* kHello = "Hello";
inline constexpr const char* kThank = "Thank";
inline constexpr const char* kResign = "Resign";
inline constexpr const char* kPass = "Pass";

// The two voices: 0 "Mesk/", anything else "Rilo/".
const char* VoiceFolder(int voice);

// "<voice folder><name>.wav"; empty for an empty name.
std::string PhraseFile(int voice, const std::string& name);

// "Black" for colour 2, "White" for colour 1, else empty.
std::string ColourPhrase(int colour);

// Point (x, y), 0-based, y from the top, on an n×n board: style 1 "Japanese/%02d_%02d" with x + 1 and y + 1,
// any other style "International/%c_%02d" with the column letter (no I) and n − y.
std::string CoordinatePhrase(int boardSize, int x, int y, int style);

// "Shape/" + the engine's shape name.
std::string ShapePhrase(const std::string& shapeName);

// The 31 names the engine's shape namer returns.
const std::vector<std::string>& ShapeNames();

// The byo-yomi count of the side to move (left: seconds left of the period, period: its length,
// periodsLeft: periods left after the one in use, periods: the game's number of periods), without the
// "Byoyomi/" folder: "Over", "Start", "Left%d", "Count%d", "%ds", or empty when nothing is said.
std::string ByoyomiPhrase(int left, int period, int periodsLeft, int periods);
// "Byoyomi/" + phrase, empty when the phrase is empty.
std::string ByoyomiPhraseName(const std::string& phrase);

// "Stone1.wav" to "Stone6.wav" for stone sound 0 to 5, else empty.
std::string StoneSoundFile(int sound);

// Every file below the wave folder that the program can ask for: the six stone sounds, and in both voices
// the event phrases, the colours, every point of every board size in both styles, every shape name, and
// the byo-yomi count of every clock the game settings can set up.
std::vector<std::string> AllWaveFiles();

} // namespace wave_names
