/*
 * Builds the game table on demand from the flat text array and serves list lines, choices and
 * loads from it, keeping the last chosen index in a file-level variable. Every reader goes through
 * GameCollection, so it still works after DestroyGameCollection. ChooseCollectionGame is the only
 * function that updates the last index, and LoadCollectionGame takes its result into the document.
 */
#include "GameCollectionEntry.h"

#include "QueltoDoc.h"
#include "StringTable.h"

#include <cstdio>

// The generated data: five texts a game (Black and White in Japanese script, Black and White in
// Latin letters, the SGF text).
extern const int kGameCollectionSize;
extern const char* const kGameCollectionTexts[];

namespace {

std::vector<CGameCollectionEntry> s_gameCollection;
int s_lastCollectionIndex = 0;

constexpr int kIdsResourceVersion = 111;
constexpr int kNewGameLevel = 15;

} // namespace

void InitGameCollection()
{
    if (!s_gameCollection.empty())
        return;
    s_gameCollection.reserve(kGameCollectionSize);
    for (int i = 0; i < kGameCollectionSize; ++i) {
        // Entry i starts at text 5*i: for i = 2 that is texts 10 to 14, passed in the order of the
        // entry's fields.
        const char* const* t = kGameCollectionTexts + 5 * i;
        s_gameCollection.push_back(CGameCollectionEntry{t[0], t[1], t[2], t[3], t[4]});
    }
}

void DestroyGameCollection()
{
    s_gameCollection.clear();
    // shrink_to_fit also gives back the reserved room, not only the entries.
    s_gameCollection.shrink_to_fit();
}

const std::vector<CGameCollectionEntry>& GameCollection()
{
    InitGameCollection();
    return s_gameCollection;
}

int GetLastCollectionIndex()
{
    return s_lastCollectionIndex;
}

void SetLastCollectionIndex(int index)
{
    s_lastCollectionIndex = index;
}

bool UseCjkCollectionNames()
{
    const std::string version = LoadString(kIdsResourceVersion);
    // An empty version string gives Latin names.
    return !version.empty() && version[0] == 'J';
}

CGameCollectionChoice ChooseCollectionGame(int index, bool cjkNames)
{
    const std::vector<CGameCollectionEntry>& games = GameCollection();
    if (index < 0 || index >= static_cast<int>(games.size()))
        return {};
    const CGameCollectionEntry& e = games[index];
    s_lastCollectionIndex = index;
    return CGameCollectionChoice{cjkNames ? e.blackNameCjk : e.blackNameLatin,
                                 cjkNames ? e.whiteNameCjk : e.whiteNameLatin, e.game};
}

std::string CollectionLineText(int index, bool cjkNames)
{
    const std::vector<CGameCollectionEntry>& games = GameCollection();
    if (index < 0 || index >= static_cast<int>(games.size()))
        return {};
    const CGameCollectionEntry& e = games[index];
    char number[16];
    // %02d pads to two digits: index 4 gives "05", while index 99 gives "100" unpadded.
    std::snprintf(number, sizeof number, "%02d", index + 1);
    return std::string(number) + " : " + (cjkNames ? e.whiteNameCjk : e.whiteNameLatin) + " vs " +
           (cjkNames ? e.blackNameCjk : e.blackNameLatin);
}

bool LoadCollectionGame(CQueltoDoc& doc, const CGameCollectionChoice& choice)
{
    if (choice.IsEmpty() || !doc.LoadSgfText(choice.game))
        return false;
    // Reached only after LoadSgfText succeeds; an empty choice returns false before the document
    // is touched.
    doc.SetPlayers(PLAYER_HUMAN, PLAYER_HUMAN, 0, kNewGameLevel, 0, choice.blackName, choice.whiteName);
    return true;
}
