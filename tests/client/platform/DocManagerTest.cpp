#include "DocManager.h"
#include "SettingsProfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A document that records what the manager asked of it.
class FakeDocument final : public DocumentHooks
{
public:
    bool NewDocument() override
    {
        calls << QStringLiteral("new");
        path.clear();
        modified = false;
        return true;
    }
    bool OpenDocument(const QString& p) override
    {
        calls << QStringLiteral("open ") + p;
        // Once: what it does may open again.
        if (const std::function<void()> run = std::exchange(whileOpening, nullptr))
            run();
        switch (openResult) {
        case OpenResult::Opened:
            modified = false;
            return true;
        case OpenResult::Emptied:
            modified = true; // a reader that failed half-way leaves an emptied, changed document
            return false;
        case OpenResult::Untouched:
            break; // a file that cannot be opened: the document is left as it was
        }
        return false;
    }
    bool DoSave(const QString& p, bool) override
    {
        const QString target = p.isEmpty() ? promptedSavePath : p;
        calls << QStringLiteral("save ") + target;
        if (target.isEmpty() || !saveOk)
            return false;
        path = target;
        modified = false;
        return true;
    }
    bool SaveModified() override
    {
        calls << QStringLiteral("ask");
        return allowDiscard;
    }
    bool IsModified() const override { return modified; }
    void SetModifiedFlag(bool m) override { modified = m; }
    QString PathName() const override { return path; }
    void SetPathName(const QString& p) override { path = p; }
    QString PromptOpenFileName() override { return promptedOpenPath; }

    QStringList calls;
    QString path;
    bool modified = false;
    enum class OpenResult { Opened, Emptied, Untouched };
    OpenResult openResult = OpenResult::Opened;
    bool saveOk = true;
    bool allowDiscard = true;
    QString promptedOpenPath;
    QString promptedSavePath;
    // What happens while a record is read (the window is drawn while a pipe is waited for).
    std::function<void()> whileOpening;
};

class DocManagerTest : public ::testing::Test
{
protected:
    QString File(const QString& name) { return dir.filePath(name); }

    QTemporaryDir dir;
    SettingsProfile profile{dir.filePath(QStringLiteral("profile.ini"))};
    FakeDocument doc;
    DocManager docs{doc, profile, 4};
};

TEST_F(DocManagerTest, TitleHasNoPathUntilTheRecordIsSaved)
{
    const QString app = QStringLiteral("奎托围棋 5");
    EXPECT_EQ(docs.Title(app), app);
    doc.promptedSavePath = File(QStringLiteral("对局.qgf"));
    doc.saveOk = false;
    EXPECT_FALSE(docs.FileSaveAs());
    EXPECT_EQ(docs.Title(app), app);
    doc.saveOk = true;
    EXPECT_TRUE(docs.FileSaveAs());
    EXPECT_EQ(docs.Title(app), app + QStringLiteral(" - 对局.qgf"));
    EXPECT_TRUE(docs.FileNew());
    EXPECT_EQ(docs.Title(app), app);
}

TEST_F(DocManagerTest, RecentFilesKeepTheNewestFourAndPersist)
{
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(docs.OpenDocumentFile(File(QStringLiteral("g%1.sgf").arg(i))));
    // Opening one again moves it to the top without a duplicate.
    ASSERT_TRUE(docs.OpenDocumentFile(File(QStringLiteral("g3.sgf"))));
    const QStringList expected = {File(QStringLiteral("g3.sgf")), File(QStringLiteral("g5.sgf")),
                                  File(QStringLiteral("g4.sgf")), File(QStringLiteral("g2.sgf"))};
    EXPECT_EQ(docs.Recent().Paths(), expected);

    RecentFileList reloaded(profile, QStringLiteral("Recent File List"), 4);
    reloaded.Load();
    EXPECT_EQ(reloaded.Paths(), expected);
    EXPECT_TRUE(reloaded.MenuText(0).startsWith(QStringLiteral("&1 ")));
}

TEST_F(DocManagerTest, FailedOpenStartsANewRecordAndLeavesTheRecentList)
{
    const QString path = File(QStringLiteral("bad.sgf"));
    ASSERT_TRUE(docs.OpenDocumentFile(path));
    doc.openResult = FakeDocument::OpenResult::Emptied;
    EXPECT_FALSE(docs.OpenRecent(0));
    EXPECT_EQ(doc.calls.back(), QStringLiteral("new"));
    EXPECT_EQ(docs.Recent().Count(), 0);
    EXPECT_TRUE(doc.PathName().isEmpty());
}

// A file that cannot be opened leaves the record as it was, changed or not: the user said not to
// save it, not to lose it. Only a document the failed reader emptied starts again.
TEST_F(DocManagerTest, FailedOpenKeepsAnUntouchedRecordAndItsModifiedFlag)
{
    using Result = FakeDocument::OpenResult;
    struct Case {
        bool modified;
        Result result;
        bool startsNew;
        bool modifiedAfter;
    };
    const Case cases[] = {
        {true, Result::Untouched, false, true},
        {false, Result::Untouched, false, false},
        {true, Result::Emptied, true, false},
        {false, Result::Emptied, true, false},
    };
    const QString kept = File(QStringLiteral("kept.qgf"));
    const QString missing = File(QStringLiteral("missing.qgf"));
    for (const Case& c : cases) {
        doc.calls.clear();
        doc.path = kept;
        doc.modified = c.modified;
        doc.openResult = c.result;
        EXPECT_FALSE(docs.OpenDocumentFile(missing));
        const QString trace = doc.calls.join(QLatin1Char(',')) + QStringLiteral(" modified %1").arg(c.modified);
        EXPECT_EQ(doc.calls.contains(QStringLiteral("new")), c.startsNew) << trace.toStdString();
        EXPECT_EQ(doc.modified, c.modifiedAfter) << trace.toStdString();
        EXPECT_EQ(doc.path, c.startsNew ? QString() : kept) << trace.toStdString();
    }
    EXPECT_EQ(docs.Recent().Count(), 0);
}

TEST_F(DocManagerTest, CancelledQuestionKeepsTheRecord)
{
    doc.path = File(QStringLiteral("kept.qgf"));
    doc.allowDiscard = false;
    EXPECT_FALSE(docs.FileNew());
    EXPECT_FALSE(docs.OpenDocumentFile(File(QStringLiteral("other.qgf"))));
    EXPECT_FALSE(docs.OpenDropped({File(QStringLiteral("other.qgf"))}));
    EXPECT_EQ(doc.path, File(QStringLiteral("kept.qgf")));
    EXPECT_EQ(doc.calls, QStringList({"ask", "ask", "ask"}));
}

TEST_F(DocManagerTest, CommandLineOpensItsFileElseStartsANewRecord)
{
    struct Case
    {
        QStringList arguments;
        QString firstCall;
    };
    const QString record = File(QStringLiteral("game.qgf"));
    const Case cases[] = {
        {{}, QStringLiteral("new")},
        {{record}, QStringLiteral("open ") + record},
        {{QStringLiteral("-platform"), record}, QStringLiteral("open ") + record},
    };
    for (const Case& c : cases) {
        doc.calls.clear();
        EXPECT_TRUE(docs.ProcessCommandLine(c.arguments));
        ASSERT_GE(doc.calls.size(), 2);
        EXPECT_EQ(doc.calls[1], c.firstCall) << c.arguments.join(' ').toStdString();
    }
}

// A file dropped on the window, or a recent file chosen, while a record is read (the window is
// drawn while a pipe is waited for, and a drop reaches it) is not opened over the record being
// read, and the recent file stays in the list.
TEST_F(DocManagerTest, NothingIsOpenedWhileARecordIsRead)
{
    const QString recent = File(QStringLiteral("recent.sgf"));
    const QString read = File(QStringLiteral("read.sgf"));
    ASSERT_TRUE(docs.OpenDocumentFile(recent));
    bool droppedOpened = true, recentOpened = true;
    doc.whileOpening = [&] {
        droppedOpened = docs.OpenDropped({File(QStringLiteral("dropped.sgf"))});
        recentOpened = docs.OpenRecent(0);
    };
    doc.calls.clear();
    EXPECT_TRUE(docs.OpenDocumentFile(read));
    EXPECT_FALSE(droppedOpened);
    EXPECT_FALSE(recentOpened);
    EXPECT_EQ(doc.calls, QStringList({"ask", QStringLiteral("open ") + read}));
    EXPECT_EQ(doc.path, read);
    EXPECT_EQ(docs.Recent().Paths(), QStringList({read, recent}));
}

TEST_F(DocManagerTest, DroppedFilesOpenTheFirst)
{
    const QString a = File(QStringLiteral("a.sgf"));
    const QString b = File(QStringLiteral("b.sgf"));
    EXPECT_TRUE(docs.OpenDropped({a, b}));
    EXPECT_EQ(doc.path, a);
    EXPECT_FALSE(docs.OpenDropped({}));
}

} // namespace
