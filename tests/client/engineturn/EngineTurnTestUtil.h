// A document over the scripted engine, for the rules of the computer's turn, hints, analysis,
// the quiz, territory and score.
#pragma once

#include "DocumentHost.h"
#include "FakeEngine.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "System.h"

#include <gtest/gtest.h>

#include <string>

class FakeDocTest : public ::testing::Test {
protected:
    CFakeEngine engine;
    CFixedSystem system;
    CScriptedMessageBox messages;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, nullptr, &system, &host}};

    // Both sides human unless a test says otherwise; level mode at the given level.
    void NewGame(int size, int blackKind = PLAYER_HUMAN, int whiteKind = PLAYER_HUMAN, int level = 15)
    {
        doc.NewGame(size, 6.5f, 0);
        doc.SetPlayers(blackKind, whiteKind, 0, level, 0, "你", "你");
        engine.ClearCalls();
    }

    // Index of the first logged call starting with prefix, or -1.
    int IndexOf(const std::string& prefix, int from = 0) const
    {
        for (int i = from; i < static_cast<int>(engine.calls.size()); ++i)
            if (engine.calls[i].compare(0, prefix.size(), prefix) == 0)
                return i;
        return -1;
    }
};
