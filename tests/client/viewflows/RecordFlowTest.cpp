// Records through the commands: open and save in both formats in the whole program, the view's
// own open, and the replay quiz started from the manual-replay dialog.
#include "EngineBoard.h"
#include "FlowSupport.h"

#include "CommentPane.h"
#include "DocManager.h"
#include "HistoryListCtrl.h"
#include "HistoryPane.h"
#include "MainFrame.h"
#include "PlayersPane.h"
#include "QueltoApp.h"
#include "StringTable.h"

#include <QFile>
#include <QAbstractItemModel>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char* const kRecord = "(;GM[1]FF[4]SZ[9]KM[6.5];B[ee]C[first move];W[cc];B[gg];W[gc])";

struct Move {
    int x, y;
    bool operator==(const Move& o) const { return x == o.x && y == o.y; }
};

// The moves of the record's selected line from the root.
std::vector<Move> MainLine(const CQueltoDoc& doc)
{
    std::vector<Move> moves;
    for (const CQueltoNode* n = doc.m_pRoot ? doc.m_pRoot->GetSelectedChild() : nullptr; n; n = n->GetSelectedChild())
        moves.push_back({n->m_moveX, n->m_moveY});
    return moves;
}

const std::vector<Move> kRecordMoves = {{4, 4}, {2, 2}, {6, 6}, {6, 2}};

bool WriteFile(const QString& path, const std::string& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(text.data(), qint64(text.size())) == qint64(text.size());
}

// The whole program over the real engine, its file dialog and message boxes scripted.
class AppRecordFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureViewTestApplication();
        StartRealEngineOnce();
        ASSERT_TRUE(dir.isValid());
        // Changes are never saved on the way out.
        messages.answer = [](const std::string&) { return IDNO; };
        CQueltoAppOptions options;
        options.profileFile = dir.filePath(QStringLiteral("profile.ini"));
        options.initializeEngine = [] {};
        options.memoryProbeBytes = 64;
        options.programPath = QStringLiteral("/opt/quelto/bin/quelto");
        options.goPath = QString();
        options.messages = &messages;
        options.fileDialog = &files;
        options.engine = &engine;
        options.workArea = QRect(0, 0, 1280, 900);
        options.aboutBox = [](QWidget*) {};
        options.audioOutput = [] { return std::make_unique<SilentAudioOutput>(); };
        app = std::make_unique<CQueltoApp>(std::move(options));
        ASSERT_TRUE(app->InitInstance({}));
    }
    void TearDown() override
    {
        if (app) {
            if (app->MainFrame() && app->MainFrame()->isVisible())
                app->MainFrame()->close();
            app->ExitInstance();
            app.reset();
        }
        engine.StopThinking();
    }
    bool Dispatch(int id) { return app->MainFrame()->Router().Dispatch(id); }
    CQueltoDoc& Doc() { return *app->Document(); }
    bool Open(const QString& path)
    {
        files.answers.push_back({true, path.toStdString(), 1});
        return Dispatch(ID_FILE_OPEN);
    }

    QTemporaryDir dir;
    FlowMessages messages;
    CScriptedRecordFileDialog files;
    KomiTapEngine engine;
    std::unique_ptr<CQueltoApp> app;
};

TEST_F(AppRecordFlowTest, OpenAndSaveBothFormats)
{
    const QString source = dir.filePath(QStringLiteral("source.sgf"));
    ASSERT_TRUE(WriteFile(source, kRecord));
    ASSERT_TRUE(Open(source));
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].titleId, 61440);
    EXPECT_EQ(files.asked[0].flags, OFN_FILEMUSTEXIST);
    EXPECT_TRUE(files.asked[0].open);
    EXPECT_EQ(files.asked[0].filterIndex, 0) << "all record formats";
    EXPECT_EQ(files.asked[0].path, "");
    EXPECT_EQ(QString::fromStdString(Doc().GetPathName()), QFileInfo(source).absoluteFilePath());
    EXPECT_EQ(Doc().m_header.m_boardSize, 9);
    EXPECT_EQ(MainLine(Doc()), kRecordMoves);
    EXPECT_EQ(app->Docs().Recent().Paths().value(0), QFileInfo(source).absoluteFilePath());

    struct Format {
        const char* file;
        int filterIndex;
        char firstChar;
    };
    for (const Format& f : {Format{"saved.qgf", 1, '<'}, Format{"saved.sgf", 2, '('}}) {
        SCOPED_TRACE(f.file);
        const QString path = dir.filePath(QString::fromLatin1(f.file));
        files.answers.push_back({true, path.toStdString(), f.filterIndex});
        ASSERT_TRUE(Dispatch(ID_FILE_SAVE_AS));
        EXPECT_EQ(files.asked.back().open, false);
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.read(1).at(0), f.firstChar);
        saved.close();
        EXPECT_EQ(QString::fromStdString(Doc().GetPathName()), path);

        // A changed comment goes to the same file by the plain save, without asking for a name.
        Doc().m_pRoot->GetSelectedChild()->m_comment = std::string("saved as ") + f.file;
        Doc().SetModifiedFlag(true);
        const size_t asked = files.asked.size();
        ASSERT_TRUE(Dispatch(ID_FILE_SAVE));
        EXPECT_EQ(files.asked.size(), asked);
        EXPECT_FALSE(Doc().IsModified());

        // Read back through the open command: the same moves and the new comment.
        ASSERT_TRUE(Open(source));
        ASSERT_TRUE(Open(path));
        EXPECT_EQ(MainLine(Doc()), kRecordMoves);
        EXPECT_EQ(Doc().m_pRoot->GetSelectedChild()->m_comment, std::string("saved as ") + f.file);
        EXPECT_EQ(Doc().m_header.m_sgfFormat, f.filterIndex == 2);
    }
}

// Files that exist and do not read as records, whichever reader got how far. Those that are no
// record from their first character leave the record on the board; those that start as one have
// emptied the document before they were refused.
struct UnreadableFile {
    const char* what;
    const char* name;
    std::string bytes;
    bool kept;
};

std::vector<UnreadableFile> UnreadableFiles()
{
    return {
        {"garbage bytes named .sgf", "junk.sgf", std::string("\x00\xff\x13 no \x80record", 15), true},
        {"garbage bytes named .qgf", "junk.qgf", std::string("\x89PNG\r\n\x1a\n\x00\x00", 10), true},
        {"an SGF record cut short as a variation opens", "cut.sgf", "(;GM[1]SZ[13]PB[Other];B[dd];W[pp](;B[cc])(",
         false},
        {"a qgf record cut short", "cut.qgf", "<Game><Header><BoardSize value=\"13\"/></Header><Tree><Black move=",
         false},
        {"a qgf header without its tree", "notree.qgf",
         "<Game><Header><BoardSize value=\"13\"/><BlackPlayer name=\"Other\"/><Komi value=\"3.5\"/></Header></Game>",
         false},
        {"an SGF record of another board size", "big.sgf", "(;GM[1]SZ[25]PB[Other]C[note];B[aa];W[bb])", false},
    };
}

struct FileThatCannotBeOpened {
    std::string what;
    QString path;
    bool kept; // the record on the board stays
};

// The unreadable files written into the folder, after a file that is missing there.
std::vector<FileThatCannotBeOpened> FilesThatCannotBeOpened(const QTemporaryDir& dir)
{
    std::vector<FileThatCannotBeOpened> files{{"a missing file", dir.filePath(QStringLiteral("missing.sgf")), true}};
    for (const UnreadableFile& f : UnreadableFiles()) {
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        if (!WriteFile(path, f.bytes))
            ADD_FAILURE() << "cannot write " << f.name;
        files.push_back({f.what, path, f.kept});
    }
    return files;
}

// What the window shows of the record: its title, the move list's rows as the list's view is
// given them, the comment, the players' names and the position the engine holds.
struct Shown {
    QString title;
    QStringList rows;
    QString comment;
    QString white, black;
    std::string board;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.title.toStdString() << " | " << s.rows.join(QLatin1Char(';')).toStdString() << " | "
               << s.comment.toStdString() << " | " << s.white.toStdString() << " / " << s.black.toStdString()
               << "\n" << s.board;
}

Shown ShownBy(CQueltoApp& app, IEngine& engine)
{
    QCoreApplication::processEvents();
    CMainFrame& frame = *app.MainFrame();
    Shown shown{frame.windowTitle(), {}, frame.Comment()->Edit()->toPlainText(), frame.Players()->GroupCaption(0),
                frame.Players()->GroupCaption(1), EngineBoardText(engine, 19)};
    const QAbstractItemModel& rows = *frame.History()->List()->model();
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < rows.columnCount(); ++column)
            cells << rows.index(row, column).data().toString();
        shown.rows << cells.join(QLatin1Char(','));
    }
    return shown;
}

// A file that cannot be opened, missing or no record, leaves a changed record the user chose not
// to save as it was: its moves, the position shown and held by the engine, its title, still
// changed. A file refused once it was found to be a record has taken the record's place: the
// window then shows a new record, as the program shows one when it starts without a file.
TEST_F(AppRecordFlowTest, AFailedOpenKeepsTheChangedRecordOrShowsANewOne)
{
    const Shown fresh = ShownBy(*app, engine);
    ASSERT_EQ(fresh.rows.size(), 1) << fresh;
    const QString source = dir.filePath(QStringLiteral("source.sgf"));
    ASSERT_TRUE(WriteFile(source, kRecord));
    for (const FileThatCannotBeOpened& f : FilesThatCannotBeOpened(dir)) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(Open(source));
        ASSERT_TRUE(Doc().GoToMove(2));
        Doc().m_pCurrent->m_comment = "changed";
        Doc().SetModifiedFlag(true);
        Dispatch(ID_NAV_BACK1);
        Dispatch(ID_NAV_FORWARD1);
        const CQueltoNode* current = Doc().m_pCurrent;
        const Shown before = ShownBy(*app, engine);
        ASSERT_EQ(before.comment, QStringLiteral("changed"));
        messages.shown.clear();

        EXPECT_TRUE(Open(f.path));
        EXPECT_EQ(messages.shown.size(), 2u) << "the question to save, then the failure";
        EXPECT_TRUE(messages.Saw(LoadString(1133)));
        EXPECT_EQ(app->Docs().Recent().Paths(), QStringList{QFileInfo(source).absoluteFilePath()});
        if (!f.kept) {
            EXPECT_FALSE(Doc().IsModified());
            EXPECT_EQ(Doc().GetPathName(), "");
            EXPECT_EQ(Doc().GetTitle(), LoadString(61443));
            EXPECT_TRUE(MainLine(Doc()).empty());
            EXPECT_EQ(Doc().m_header.m_boardSize, 19);
            EXPECT_EQ(ShownBy(*app, engine), fresh);
            continue;
        }
        EXPECT_TRUE(Doc().IsModified());
        EXPECT_EQ(QString::fromStdString(Doc().GetPathName()), QFileInfo(source).absoluteFilePath());
        EXPECT_EQ(Doc().GetTitle(), "source.sgf");
        EXPECT_EQ(MainLine(Doc()), kRecordMoves);
        EXPECT_EQ(Doc().m_pCurrent, current);
        EXPECT_EQ(Doc().m_moveNumber, 2);
        EXPECT_EQ(Doc().m_pCurrent->m_comment, "changed");
        EXPECT_EQ(Doc().m_header.m_boardSize, 9);
        EXPECT_EQ(ShownBy(*app, engine), before);
    }
}

// Without the program's document opening the view opens the record itself.
TEST(ViewOpenTest, OpensThroughTheDocument)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.sgf"));
    const QString broken = dir.filePath(QStringLiteral("broken.qgf"));
    const QString missing = dir.filePath(QStringLiteral("missing.qgf"));
    ASSERT_TRUE(WriteFile(good, kRecord));
    ASSERT_TRUE(WriteFile(broken, "this is no record"));
    struct Case {
        const char* name;
        bool modified; // the record was changed and the user chose not to save it
        bool ok;
        QString path;
        std::string pathAfter;
        std::vector<Move> movesAfter;
        bool modifiedAfter;
    };
    const Case cases[] = {
        {"cancelled", false, false, QString(), "", {{1, 1}}, false},
        {"a record", false, true, good, good.toStdString(), kRecordMoves, false},
        {"not a record", false, true, broken, "", {{1, 1}}, false},
        {"a missing file", true, true, missing, "", {{1, 1}}, true},
        {"not a record, changed", true, true, broken, "", {{1, 1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlowRig rig;
        rig.messages.answer = [](const std::string&) { return IDNO; };
        ASSERT_TRUE(rig.doc->LoadSgfText("(;GM[1]SZ[9];B[bb])"));
        rig.doc->SetModifiedFlag(c.modified);
        rig.files.answers.push_back({c.ok, c.path.toStdString(), 1});
        ASSERT_TRUE(rig.Command(ID_FILE_OPEN));
        EXPECT_EQ(rig.doc->GetPathName(), c.pathAfter);
        EXPECT_EQ(MainLine(*rig.doc), c.movesAfter);
        EXPECT_EQ(rig.doc->IsModified(), c.modifiedAfter);
    }
}

// The view's own open keeps a changed record through a failed open as the program does, or
// leaves a new record where the file was refused once found to be a record.
TEST(ViewOpenTest, AFailedOpenKeepsTheChangedRecordOrLeavesANewOne)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.sgf"));
    ASSERT_TRUE(WriteFile(source, kRecord));
    for (const FileThatCannotBeOpened& f : FilesThatCannotBeOpened(dir)) {
        SCOPED_TRACE(f.what);
        FlowRig rig;
        rig.messages.answer = [](const std::string&) { return IDNO; };
        rig.files.answers.push_back({true, source.toStdString(), 1});
        ASSERT_TRUE(rig.Command(ID_FILE_OPEN));
        ASSERT_EQ(rig.doc->GetPathName(), source.toStdString());
        ASSERT_TRUE(rig.doc->GoToMove(2));
        rig.doc->m_pCurrent->m_comment = "changed";
        rig.doc->SetModifiedFlag(true);
        const CQueltoNode* current = rig.doc->m_pCurrent;
        const std::string board = EngineBoardText(rig.engine, 19);
        rig.messages.shown.clear();

        rig.files.answers.push_back({true, f.path.toStdString(), 1});
        ASSERT_TRUE(rig.Command(ID_FILE_OPEN));
        EXPECT_EQ(rig.messages.shown.size(), 2u) << "the question to save, then the failure";
        EXPECT_TRUE(rig.messages.Saw(LoadString(1133)));
        if (!f.kept) {
            EXPECT_FALSE(rig.doc->IsModified());
            EXPECT_EQ(rig.doc->GetPathName(), "");
            EXPECT_EQ(rig.doc->GetTitle(), LoadString(61443));
            EXPECT_EQ(rig.host.title, LoadString(61443));
            EXPECT_TRUE(MainLine(*rig.doc).empty());
            EXPECT_EQ(rig.doc->m_header.m_boardSize, 19);
            EXPECT_EQ(EngineBoardText(rig.engine, 19), BoardColoursText(19, [](int, int) { return 0; }));
            continue;
        }
        EXPECT_TRUE(rig.doc->IsModified());
        EXPECT_EQ(rig.doc->GetPathName(), source.toStdString());
        EXPECT_EQ(rig.doc->GetTitle(), "source.sgf");
        EXPECT_EQ(rig.host.title, "source.sgf");
        EXPECT_EQ(MainLine(*rig.doc), kRecordMoves);
        EXPECT_EQ(rig.doc->m_pCurrent, current);
        EXPECT_EQ(rig.doc->m_moveNumber, 2);
        EXPECT_EQ(rig.doc->m_pCurrent->m_comment, "changed");
        EXPECT_EQ(EngineBoardText(rig.engine, 19), board);
    }
}

// The quiz: the person answers Black's moves, the record answers White's, and the end message
// counts the moves found and those found at the first try.
TEST(QuizFlowTest, ManualReplayToTheEnd)
{
    FlowRig rig;
    ASSERT_TRUE(rig.doc->LoadSgfText(kRecord));
    while (rig.doc->GoForward()) {
    }
    rig.view->SetEditMode(2);
    rig.view->m_quizAnswered = 7;
    rig.view->m_quizFirstTry = 5;
    rig.view->m_quizMissed = true;

    auto choose = [](QDialog* d) {
        FindControl<QRadioButton>(d, 2042)->click(); // Black
        FindControl<QRadioButton>(d, 2045)->click(); // two moves a hint
    };
    rig.CommandWithDialogs(ID_MANUAL_REPLAY, {Then(choose, Press(IDOK))});
    EXPECT_TRUE(rig.doc->m_quizMode);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RUNNING);
    EXPECT_EQ(rig.doc->m_pCurrent, rig.doc->m_pRoot) << "from the start";
    EXPECT_EQ(rig.view->m_editMode, 0);
    EXPECT_EQ(rig.view->m_quizAnswered, 0);
    EXPECT_EQ(rig.view->m_quizFirstTry, 0);
    EXPECT_FALSE(rig.view->m_quizMissed);
    EXPECT_TRUE(rig.doc->m_quizUserBlack);
    EXPECT_FALSE(rig.doc->m_quizUserWhite);
    EXPECT_EQ(rig.doc->m_quizHintCount, 2);
    EXPECT_FALSE(rig.doc->m_computerToMove);
    EXPECT_EQ(rig.doc->m_candidates[0].x, 4) << "the record's move is among the hints";
    EXPECT_EQ(rig.doc->m_candidates[0].y, 4);
    rig.Tick();
    rig.view->grab().save(ArtifactDir() + "/viewflows_quiz.png");

    EXPECT_TRUE(rig.view->PlayAt(4, 4, -1));
    EXPECT_TRUE(rig.doc->m_computerToMove) << "White's move comes from the record";
    rig.Tick(CQueltoView::kCollectAfterMs);
    EXPECT_EQ(rig.engine.GetBoardColor(2, 2), 1);
    EXPECT_FALSE(rig.view->PlayAt(0, 0, -1)) << "not the record's move";
    EXPECT_TRUE(rig.view->m_quizMissed);
    EXPECT_TRUE(rig.view->PlayAt(6, 6, -1));
    EXPECT_TRUE(rig.doc->m_quizMode);
    rig.Tick(CQueltoView::kCollectAfterMs);

    char expected[256];
    std::snprintf(expected, sizeof expected, LoadString(1216).c_str(), 1, 2);
    ASSERT_FALSE(rig.messages.shown.empty());
    EXPECT_EQ(rig.messages.shown.back().text, expected);
    EXPECT_FALSE(rig.doc->m_quizMode);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    EXPECT_EQ(rig.StonesOnBoard(), 4);
}

TEST(QuizFlowTest, CancelledDialogStartsNothing)
{
    FlowRig rig;
    ASSERT_TRUE(rig.doc->LoadSgfText(kRecord));
    rig.CommandWithDialogs(ID_MANUAL_REPLAY, {Press(IDCANCEL)});
    EXPECT_FALSE(rig.doc->m_quizMode);
    EXPECT_EQ(rig.doc->m_gameState, GAME_STATE_RECORD);
    EXPECT_EQ(rig.Section("ManualReplay").size(), 0u) << "nothing remembered";
}

} // namespace
