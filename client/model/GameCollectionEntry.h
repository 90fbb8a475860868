// The built-in collection of 82 historical games: each entry holds the two players' names in
// Japanese script and in Latin letters (UTF-8, like every text of the model) and the game as SGF
// text. The table is built from constant data compiled into the program and never changes.
#pragma once

#include <string>
#include <vector>

class CQueltoDoc;

struct CGameCollectionEntry {
    std::string blackNameCjk;
    std::string whiteNameCjk;
    std::string blackNameLatin;
    std::string whiteNameLatin;
    std::string game; // ASCII SGF text, one game tree without variations
};

// Fills the table; further calls do nothing. GameCollection() calls it on first use, so the table
// is there whatever order the program's static objects are built in.
void InitGameCollection();
// Empties the table (at exit); the next GameCollection() fills it again.
void DestroyGameCollection();
const std::vector<CGameCollectionEntry>& GameCollection();

// The index of the game last chosen in this run (0 at start); not kept in the profile.
int GetLastCollectionIndex();
void SetLastCollectionIndex(int index);

// Whether names are shown in Japanese script: string 111 starts with "J".
bool UseCjkCollectionNames();

// What the collection dialog hands back: all empty when nothing was chosen.
struct CGameCollectionChoice {
    std::string blackName;
    std::string whiteName;
    std::string game;
    bool IsEmpty() const { return game.empty(); }
};

// The choice of list line index (names in the given script), remembering it as the last one;
// an index outside the table gives an empty choice and remembers nothing.
CGameCollectionChoice ChooseCollectionGame(int index, bool cjkNames);

// The list line of entry index: "%02d : %s vs %s" with the number from 1, White named first.
std::string CollectionLineText(int index, bool cjkNames);

// Replaces the document's record with the chosen game (not marked as an SGF file) and makes both
// players human under the game's names. False when the text does not load.
bool LoadCollectionGame(CQueltoDoc& doc, const CGameCollectionChoice& choice);
