#include "../app/AppFixture.h"
#include "CommandIds.h"
#include "PlayersPane.h"
#include "StringTable.h"

#include <QAbstractAnimation>
#include <QDockWidget>
#include <QFrame>
#include <QTest>
#include <functional>
#include <vector>

namespace {

// A layout the program saved before the players pane kept its cards' height: the pane stacked
// under the history pane in the right-hand dock, 50 pixels high.
const char kOldLayoutWithPlayers50High[] =
    "UUxBWQAAAAEAAAADAAABQgAAAA0AAADJAADhAQAA4QMAAAAAAADhBwAAAAAAAADTAAAA1AAAANUAAADWAAAA1wAAAAAAAADdAAAA"
    "AwAAANMAAADUAAAA1QAAAUMAAAALAAAA8QAAAAAAAAD7AAAA/AAAAP0AAAD+AAAA/wAAAQAAAAAAAAABBQAAAQYAAAAAAAABRAAA"
    "AAgAAAEZAAAAAAAAARoAAAEbAAABHAAAAR0AAAAAAAABLQAAAAEAAAEZAAABagAAAP8AAAAB/QAAAAEAAAABAAAA+gAAAOL8AgAA"
    "AAL8AAAAMwAAAOIAAABoAQAAFfoAAAAAAgAAAAP7AAAADgBQAGEAbgBlADMANAAzAQAAAAD/////AAAAUgD////7AAAADgBQAGEA"
    "bgBlADMANAA0AQAAAAD/////AAAAUgD////7AAAADgBQAGEAbgBlADMANAA1AQAAAAD/////AAAAUgD////7AAAADgBQAGEAbgBl"
    "ADMANAAyAQAAARUAAAAyAAAAUgD///8AAAM6AAABvAAAAAQAAAAEAAAACAAAAAj8AAAAAQAAAAIAAAADAAAAFABUAG8AbwBsAEIA"
    "YQByADMAMgAyAQAAAAD/////AAAAAAAAAAAAAAAUAFQAbwBvAGwAQgBhAHIAMwAyADMBAAABtv////8AAAAAAAAAAAAAABQAVABv"
    "AG8AbABCAGEAcgAzADIANAEAAAK8/////wAAAAAAAAAAAQ==";

// The program's window with the players pane moved about as the user moves it.
class PlayersPlacesTest : public AppFixture
{
protected:
    void StartShown()
    {
        Start();
        ASSERT_TRUE(started);
        Frame().resize(1080, 720);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame()));
        Settle();
    }

    // Until the layouts are done: no layout request left, no pane sliding into its place, and the
    // window, the panes and the cards where the round before left them.
    void Settle()
    {
        std::vector<QRect> last;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const std::vector<QRect> now = Geometries();
            const bool still = now == last && !Sliding();
            last = now;
            return still;
        }));
    }

    std::vector<QRect> Geometries()
    {
        std::vector<QRect> rects{Frame().geometry()};
        for (QWidget* widget : Frame().findChildren<QWidget*>()) {
            if (qobject_cast<QDockWidget*>(widget) || widget->objectName() == QLatin1String("PlayerCard"))
                rects.push_back(widget->isVisible() ? widget->geometry() : QRect());
        }
        return rects;
    }

    // A docked pane moves into its place as an animation of its geometry.
    bool Sliding()
    {
        for (QAbstractAnimation* animation : Frame().findChildren<QAbstractAnimation*>()) {
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        }
        return false;
    }

    QDockWidget* Players() { return Frame().PlayersPane(); }
    QDockWidget* History() { return Frame().HistoryPane(); }

    // Dragged by its title bar and dropped on the lower edge of the history pane.
    void DragUnderHistory()
    {
        QDockWidget* players = Players();
        const QPoint grip(20, 8);
        const QPoint from = players->mapToGlobal(grip);
        const QPoint to = History()->mapToGlobal(QPoint(History()->width() / 2, History()->height() - 8));
        QTest::mousePress(players, Qt::LeftButton, {}, grip);
        for (int step = 1; step <= 20; ++step) {
            QTest::mouseMove(players, players->mapFromGlobal(from + (to - from) * step / 20));
            QCoreApplication::processEvents();
        }
        QTest::mouseRelease(players, Qt::LeftButton, {}, players->mapFromGlobal(to));
        // The drop ends when the pane has slid into its place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !players->isFloating(); }));
        Settle();
    }

    // Stacked under the history pane and given 50 pixels, as a drop into a narrow gap gives it.
    void SqueezeUnderHistory()
    {
        Frame().removeDockWidget(Players());
        Frame().addDockWidget(Qt::RightDockWidgetArea, Players());
        Players()->show();
        Frame().resizeDocks({Players()}, {50}, Qt::Vertical);
        Settle();
    }

    void SqueezeInto(Qt::DockWidgetArea area)
    {
        Frame().addDockWidget(area, Players());
        // Left and right, it shares its side with the analysis pane.
        if (area == Qt::LeftDockWidgetArea)
            Frame().splitDockWidget(Players(), Frame().AnalysisPane(), Qt::Vertical);
        Frame().resizeDocks({Players()}, {50}, Qt::Vertical);
        Settle();
    }

    void Restart()
    {
        Stop();
        StartShown();
    }

    void StoreLayout(const char* key, const QByteArray& layout)
    {
        Stop();
        QSettings settings = Stored();
        settings.setValue(QString::fromLatin1(key), layout);
    }

    void ResetLayout()
    {
        messages.answers = {IDYES};
        ASSERT_TRUE(Frame().Router().Dispatch(ID_VIEW_RESET_LAYOUT));
        Settle();
    }
};

// Wherever the players pane is docked, floated or restored to, both player cards keep the height
// they need, fully inside the part of the pane the user sees.
TEST_F(PlayersPlacesTest, BothCardsStayWholeInEveryPlace)
{
    const QByteArray oldLayout = QByteArray::fromBase64(kOldLayoutWithPlayers50High);
    struct Case
    {
        const char* name;
        std::function<void()> place;
    };
    const Case cases[] = {
        {"first-window", [] {}},
        {"dragged-under-history-short-window",
         [this] {
             Frame().resize(1080, 420);
             Settle();
             DragUnderHistory();
         }},
        {"under-history-squeezed", [this] { SqueezeUnderHistory(); }},
        {"left-over-analysis", [this] { SqueezeInto(Qt::LeftDockWidgetArea); }},
        {"right-alone",
         [this] {
             Frame().addDockWidget(Qt::LeftDockWidgetArea, History());
             Frame().addDockWidget(Qt::LeftDockWidgetArea, Frame().CommentPane());
             Frame().addDockWidget(Qt::LeftDockWidgetArea, Frame().AnalysisPane());
             SqueezeInto(Qt::RightDockWidgetArea);
         }},
        {"top", [this] { SqueezeInto(Qt::TopDockWidgetArea); }},
        {"bottom", [this] { SqueezeInto(Qt::BottomDockWidgetArea); }},
        {"floating",
         [this] {
             Players()->setFloating(true);
             Players()->resize(250, 50);
             Settle();
         }},
        {"tabbed-with-history",
         [this] {
             Frame().tabifyDockWidget(History(), Players());
             Frame().resizeDocks({History()}, {50}, Qt::Vertical);
             Frame().ShowPane(Players(), true);
             Settle();
         }},
        {"under-history-short-window",
         [this] {
             SqueezeUnderHistory();
             Frame().resize(1080, 300);
             Settle();
             // As short as the panes let it be.
             EXPECT_LT(Frame().height(), 400);
         }},
        {"reset-after-squeeze",
         [this] {
             SqueezeUnderHistory();
             ResetLayout();
         }},
        {"restored-after-restart",
         [this] {
             SqueezeUnderHistory();
             Restart();
         }},
        {"restored-old-layout",
         [this, &oldLayout] {
             StoreLayout("Settings/Workspace/Layout", oldLayout);
             StartShown();
             EXPECT_GT(Players()->y(), History()->y()) << "the stored layout is used";
         }},
        {"reset-to-old-default",
         [this, &oldLayout] {
             StoreLayout("Settings/Default/Layout", oldLayout);
             StartShown();
             EXPECT_LT(Players()->y(), History()->y());
             ResetLayout();
             EXPECT_GT(Players()->y(), History()->y()) << "the stored default is used";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ProfilePath());
        StartShown();
        c.place();
        if (HasFatalFailure())
            return;

        QDockWidget* dock = Players();
        ASSERT_FALSE(dock->isHidden());
        QWidget* pane = Frame().Players();
        ASSERT_TRUE(pane->isVisible());
        const QList<QFrame*> cards = pane->findChildren<QFrame*>(QStringLiteral("PlayerCard"));
        ASSERT_EQ(cards.size(), 2);
        for (QFrame* card : cards) {
            const int needed = std::max(card->sizeHint().height(), card->minimumSizeHint().height());
            EXPECT_GE(card->height(), needed) << "pane " << pane->height() << ", dock " << dock->height();
            // Not cut off by the pane, the dock or the window around them.
            EXPECT_EQ(card->visibleRegion().boundingRect(), card->rect());
        }
        QWidget* window = dock->isFloating() ? static_cast<QWidget*>(dock) : &Frame();
        EXPECT_TRUE(window->rect().contains(QRect(pane->mapTo(window, QPoint(0, 0)), pane->size())));
        // What the cards need still lets the window fit the work area of a 768-pixel-high screen.
        EXPECT_LE(Frame().minimumSizeHint().height(), 600);
        const QImage shot = window->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(ArtifactDir() + QStringLiteral("/players-%1.png").arg(QLatin1String(c.name))));
        Stop();
    }
}

} // namespace
