// A Qt application drawing offscreen and a document over the scripted engine, for the panes.
#pragma once

#include "../app/AppFixture.h"
#include "DocumentHost.h"
#include "FakeEngine.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

class PaneFixture : public ::testing::Test {
protected:
    PaneFixture() { TestApp(); }
    void SetUp() override { doc.OnNewDocument(); }

    // Plays moves alternately from Black, each with the computer's evaluation given.
    void PlayLine(const std::vector<int>& evals)
    {
        for (int eval : evals) {
            const int colour = doc.m_pCurrent->m_colour == 2 ? 1 : 2;
            ASSERT_TRUE(doc.PlayMove(3 + m_next % 13, 3 + m_next / 13, colour, eval));
            ++m_next;
        }
    }

    int m_next = 0; // the next free point of PlayLine
    CFakeEngine engine;
    CScriptedMessageBox messages;
    CScriptedRecordFileDialog dialog;
    CFixedSystem system;
    CMemoryDocumentHost host;
    CQueltoDoc doc{CModelServices{&engine, &messages, &dialog, &system, &host}};
};
