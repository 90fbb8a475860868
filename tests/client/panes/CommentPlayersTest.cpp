#include "ArtifactDir.h"
#include "CommentPane.h"
#include "ElidedLabel.h"
#include "PaneFixture.h"
#include "PlayersPane.h"
#include "ProcessCounters.h"

#include <QAction>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {
// A parent that records the keys that reach it.
class KeyRecorder : public QWidget
{
public:
    QList<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys << event->key(); }
};
} // namespace

TEST(CommentPaneTest, LineEndsComeBackAsLf)
{
    TestApp();
    CCommentPane pane;
    struct Case {
        const char* given;
        const char* shown;
    } cases[] = {
        {"one\r\ntwo", "one\ntwo"},
        {"one\ntwo\n", "one\ntwo\n"},
        {"stray\rcr", "straycr"},
        {"围棋\r\n注释", "围棋\n注释"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        pane.SetComment(c.given);
        EXPECT_EQ(pane.Edit()->toPlainText().toStdString(), c.shown);
        EXPECT_EQ(pane.GetComment(), c.shown);
    }
}

TEST(CommentPaneTest, OnlyTypingReportsAChangeAndEscapeStopsAtTheEdit)
{
    TestApp();
    KeyRecorder parent;
    auto* pane = new CCommentPane(&parent);
    QSignalSpy changes(pane, &CCommentPane::CommentChange);
    pane->SetComment("shown by the program");
    EXPECT_EQ(changes.count(), 0);
    QTest::keyClicks(pane->Edit(), QStringLiteral("ab"));
    EXPECT_EQ(changes.count(), 2);
    QTest::keyClick(pane->Edit(), Qt::Key_Escape);
    EXPECT_FALSE(parent.keys.contains(Qt::Key_Escape));
    // Other keys the edit does not use still go up to the frame.
    QTest::keyClick(pane->Edit(), Qt::Key_F5);
    EXPECT_TRUE(parent.keys.contains(Qt::Key_F5));
}

class CommentRecordTest : public PaneFixture {
protected:
    // What the view does with "Quelto-CommentChange": the typed text goes into the record.
    void Connect()
    {
        QObject::connect(&pane, &CCommentPane::CommentChange, [this] {
            doc.m_pCurrent->m_comment = pane.GetComment();
            doc.SetModifiedFlag(true);
        });
    }
    CCommentPane pane;
};

TEST_F(CommentRecordTest, ShowingCommentsLeavesTheRecordUnmodifiedTypedTextStays)
{
    Connect();
    PlayLine({-1, -1});
    doc.m_pCurrent->m_comment = "second\nmove";
    doc.SetModifiedFlag(false);
    // Moving through the record shows each node's comment without touching the record.
    for (int i = 0; i < 2; ++i) {
        pane.SetComment(doc.GetComment());
        doc.GoBack();
        pane.SetComment(doc.GetComment());
        doc.GoForward();
    }
    pane.SetComment(doc.GetComment());
    EXPECT_FALSE(doc.IsModified());

    QTest::keyClicks(pane.Edit(), QStringLiteral("!"));
    EXPECT_TRUE(doc.IsModified());
    const std::string typed = pane.GetComment();
    doc.GoBack();
    pane.SetComment(doc.GetComment());
    EXPECT_EQ(pane.GetComment(), "");
    doc.GoForward();
    pane.SetComment(doc.GetComment());
    EXPECT_EQ(pane.GetComment(), typed);
    EXPECT_EQ(doc.GetComment(), typed);
}

// The lines the edit lays out for its first paragraph, as a user sees them in the pane.
QStringList FirstParagraphLines(const QPlainTextEdit& edit)
{
    const QTextBlock block = edit.document()->firstBlock();
    QStringList lines;
    for (int i = 0; block.layout() && i < block.layout()->lineCount(); ++i) {
        const QTextLine line = block.layout()->lineAt(i);
        lines << block.text().mid(line.textStart(), line.textLength());
    }
    return lines;
}

// A comment longer than the edit lays out at once shows its start, cut before a character that
// would not fit whole, and an ellipsis, and cannot be edited there: typing would replace the
// whole comment with what is shown. A comment as long as may be shown is shown whole. In the pane
// as a user sees it, every line fits its width: a paragraph wraps between words, and anywhere
// where a run of letters too long to lay out at once leaves no place between words (laid out at
// words, 64 KB of one letter takes the window for seconds, a megabyte for minutes). Showing a
// comment costs what is shown, not the comment.
TEST(CommentPaneTest, AVeryLongCommentShowsItsStartReadOnly)
{
    TestApp();
    CCommentPane pane;
    pane.resize(300, 200);
    pane.show();
    QSignalSpy changes(&pane, &CCommentPane::CommentChange);
    constexpr size_t kMax = CCommentPane::kMaxShownCommentBytes;
    const std::string chinese = "注"; // three bytes
    std::string words;
    while (words.size() + 6 <= kMax)
        words += "words ";
    std::string chineseText;
    while (chineseText.size() + chinese.size() <= kMax)
        chineseText += chinese;
    struct Case {
        const char* what;
        std::string comment;
        std::string shown; // UTF-8
        bool editable;
        bool wholeWords; // every line ends between words (after a blank)
    } cases[] = {
        {"as long as is shown", std::string(kMax, 'a'), std::string(kMax, 'a'), true, false},
        {"one byte more", std::string(kMax + 1, 'b'), std::string(kMax, 'b') + "\n\u2026", false, false},
        {"a character across the cut", std::string(kMax - 1, 'c') + chinese + "d",
         std::string(kMax - 1, 'c') + "\n\u2026", false, false},
        {"short again", "short", "short", true, true},
        {"sixteen megabytes on one line", std::string(16 << 20, 'e'), std::string(kMax, 'e') + "\n\u2026", false,
         false},
        {"a paragraph of words", words, words, true, true},
        {"a word of a thousand letters among words", "some words " + std::string(1000, 'f') + " more words",
         "some words " + std::string(1000, 'f') + " more words", true, false},
        {"a paragraph of Chinese", chineseText, chineseText, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProcessCounters counters;
        pane.SetComment(c.comment);
        pane.Edit()->viewport()->repaint();
        if (counters.MeasuresMemory()) {
            EXPECT_LT(counters.PeakGrowth(), 64LL << 20);
        }
        EXPECT_TRUE(pane.Edit()->toPlainText().toStdString() == c.shown) << pane.Edit()->toPlainText().size();
        EXPECT_EQ(pane.Edit()->isReadOnly(), !c.editable);
        const QStringList lines = FirstParagraphLines(*pane.Edit());
        ASSERT_FALSE(lines.isEmpty());
        const QFontMetrics metrics(pane.Edit()->font());
        for (int i = 0; i < lines.size(); ++i) {
            ASSERT_LE(metrics.horizontalAdvance(lines[i].trimmed()), pane.Edit()->viewport()->width())
                << "line " << i << " of " << lines.size();
            if (c.wholeWords && i + 1 < lines.size() && !lines[i].endsWith(QLatin1Char(' ')))
                ADD_FAILURE() << "line " << i << " breaks a word: " << lines[i].right(20).toStdString();
        }
        QTest::keyClicks(pane.Edit(), QStringLiteral("x"));
        EXPECT_EQ(changes.count(), c.editable ? 1 : 0);
        changes.clear();
    }
}

TEST(PlayersPaneTest, FormatClock)
{
    struct Case {
        const char* name;
        CClockState clock;
        const char* text;
    } cases[] = {
        {"no time limit: time used", {75, false, 600, 0, 0, false}, "01:15"},
        {"main time left", {10, true, 125, 3, 30, false}, "02:05"},
        {"last byo-yomi period", {900, true, 8, 0, 30, true}, "00:08 (1)"},
        {"three periods to go", {900, true, 30, 2, 30, true}, "00:30 (3)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPlayersPane::FormatClock(c.clock), c.text) << c.name;
}

TEST(PlayersPaneTest, WhiteOnTopWithNamesClocksAndCaptures)
{
    TestApp();
    CPlayersPane pane;
    EXPECT_EQ(pane.TaskText(0, 0), QStringLiteral("00:00"));
    EXPECT_EQ(pane.TaskText(1, 1), QStringLiteral("0"));

    pane.SetPlayerNames("Tom & Jerry", "");
    EXPECT_EQ(pane.GroupCaption(0), QStringLiteral(" "));
    EXPECT_EQ(pane.GroupCaption(1), QStringLiteral("Tom & Jerry"));
    EXPECT_EQ(pane.GroupCaption(1).count(QLatin1Char('&')), 1);

    CClockState black{0, true, 8, 0, 30, true};
    CClockState white{0, true, 600, 5, 30, false};
    pane.SetClocks(black, white);
    EXPECT_EQ(pane.TaskText(0, 0), QStringLiteral("10:00"));
    EXPECT_EQ(pane.TaskText(1, 0), QStringLiteral("00:08 (1)"));

    // Black's prisoners are White's lost stones: they show in White's group.
    pane.SetCaptures(3, 5);
    EXPECT_EQ(pane.TaskText(0, 1), QStringLiteral("3"));
    EXPECT_EQ(pane.TaskText(1, 1), QStringLiteral("5"));
}

// At the pane's smallest width a long name ends in "…" instead of being cut inside a letter, and
// its tooltip holds the whole name; a short name is shown as it is, without a tooltip.
TEST(PlayersPaneTest, NamesAtTheSmallestWidth)
{
    TestApp();
    struct Case {
        const char* name;
        const char* black;
        const char* white;
        bool elided;
    } cases[] = {
        {"long-latin", "Maximilian Alexander von Hohenberg", "Bartholomew Fitzgerald-Worthington", true},
        {"long-chinese", "欧阳司马诸葛上官东方皇甫", "公孙尉迟长孙慕容令狐宇文", true},
        {"short", "Tom", "李四", false},
        {"blank", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayersPane pane;
        pane.SetPlayerNames(c.black, c.white);
        pane.show();
        // As narrow as a dock lets the pane be.
        pane.resize(pane.minimumWidth(), pane.sizeHint().height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QList<ElidedLabel*> names = pane.findChildren<ElidedLabel*>(QStringLiteral("PlayerName"));
        ASSERT_EQ(names.size(), 2);
        for (int group = 0; group < 2; ++group) {
            const ElidedLabel* label = names[group];
            const QString full = QString::fromUtf8(group == 0 ? c.white : c.black);
            SCOPED_TRACE(full.toStdString());
            EXPECT_EQ(pane.GroupCaption(group), full.isEmpty() ? QStringLiteral(" ") : full);
            const QString shown = label->text();
            // What is shown fits the label: nothing is cut off at its edge.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
            if (c.elided) {
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
                EXPECT_TRUE(full.startsWith(shown.chopped(1))) << shown.toStdString();
                EXPECT_EQ(label->toolTip(), full);
            } else {
                EXPECT_EQ(shown, pane.GroupCaption(group));
                EXPECT_TRUE(label->toolTip().isEmpty());
            }
        }
        EXPECT_TRUE(pane.grab().save(ArtifactDir() + QStringLiteral("/players-narrow-%1.png").arg(QLatin1String(c.name))));
    }
}

TEST(CommentPaneTest, StepKeysReachTheWindowsShortcutsWhileTheCommentHasFocus)
{
    TestApp();
    QWidget window;
    auto* pane = new CCommentPane(&window);
    pane->resize(200, 100);
    int forward = 0;
    auto* step = new QAction(&window);
    step->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    window.addAction(step);
    QObject::connect(step, &QAction::triggered, [&] { ++forward; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pane->Edit()->setFocus();
    pane->SetComment("one two");
    QTest::keyClick(pane->Edit(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(forward, 1);
    // Without Ctrl the arrow stays with the edit.
    QTest::keyClick(pane->Edit(), Qt::Key_Right);
    EXPECT_EQ(forward, 1);
}
