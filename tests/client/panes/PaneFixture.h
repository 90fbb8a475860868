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

#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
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

// Lets the list do what its updates asked of it, as the program's event loop would: the events
// posted and the timers due (the view lays its rows out on one) are delivered until none are left,
// and then every region waiting to be painted is painted, with nothing more: painting one pixel of
// the window at once paints them all.
inline void LetThePaintsHappen(QWidget& list)
{
    QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
    for (int round = 0; round < 100 && events->processEvents(QEventLoop::AllEvents); ++round) {
    }
    list.window()->repaint(QRect(0, 0, 1, 1));
}

// What a shown list shows against its model, after LetThePaintsHappen: the view lays out as many
// rows as the model has, and what the window holds where the rows are (as last painted) is what
// painting them afresh from the model gives, so no row keeps an old text or icon, and none is
// left blank or missing.
inline ::testing::AssertionResult ViewShowsModel(QTableView& list)
{
    const int modelRows = list.model()->rowCount();
    const int viewRows = list.verticalHeader()->count();
    if (viewRows != modelRows)
        return ::testing::AssertionFailure() << "the view lays out " << viewRows << " rows, the model has " << modelRows;
    QWidget& rows = *list.viewport();
    const QRect inWindow(rows.mapTo(rows.window(), QPoint(0, 0)), rows.size());
    const QImage onScreen = rows.screen()
                                ->grabWindow(rows.window()->winId(), inWindow.x(), inWindow.y(), inWindow.width(),
                                             inWindow.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
    const QImage afresh = rows.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (onScreen.size() != afresh.size())
        return ::testing::AssertionFailure() << "the window holds " << onScreen.width() << "x" << onScreen.height()
                                             << " where the rows are " << afresh.width() << "x" << afresh.height();
    for (int y = 0; y < afresh.height(); ++y) {
        for (int x = 0; x < afresh.width(); ++x) {
            if (onScreen.pixel(x, y) != afresh.pixel(x, y)) {
                const QModelIndex at = list.indexAt(QPoint(x, y));
                return ::testing::AssertionFailure()
                       << "the window shows row " << at.row() << ", column " << at.column() << " (" << x << ", " << y
                       << " in the list) otherwise than the model says it is";
            }
        }
    }
    return ::testing::AssertionSuccess();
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
