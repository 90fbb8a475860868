// A Qt application drawing offscreen and a document over the scripted engine, for the panes.
#pragma once

#include "../app/AppFixture.h"
#include "ArtIcons.h"
#include "DocumentHost.h"
#include "FakeEngine.h"
#include "MessageBox.h"
#include "QueltoDoc.h"
#include "RecordFileDialog.h"
#include "System.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

// What a list's view is given to paint: a cell's text, and a row's icon as the index k of the
// panes' row icons (resource 132 + k), -1 for none.
inline QString ShownText(const QAbstractItemView& list, int row, int column)
{
    const QAbstractItemModel& model = *list.model();
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

inline int ShownIcon(const QAbstractItemView& list, int row)
{
    const QAbstractItemModel& model = *list.model();
    const QIcon icon = model.data(model.index(row, 0), Qt::DecorationRole).value<QIcon>();
    if (icon.isNull())
        return -1;
    const QImage shown = icon.pixmap(16, 16).toImage();
    for (int k = 0; k < 9; ++k) {
        if (PaneIcon(132 + k).pixmap(16, 16).toImage() == shown)
            return k;
    }
    return -2; // an icon that is none of them
}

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
