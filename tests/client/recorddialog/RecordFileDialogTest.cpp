// The record file dialog over Qt, answered by the test through its hook; offscreen.
#include "ArtifactDir.h"
#include "QtRecordFileDialog.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>

#include <filesystem>
#include <fstream>

namespace {

// One QApplication serves every test; it is made on the first call and never deleted. Its argc and
// argv are static because QApplication keeps references to them for its whole life.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test_recorddialog";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class RecordFileDialog : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        // mkdtemp fills in the trailing XXXXXX in place, so it needs the string's own writable
        // buffer; it returns null on failure, and the assertion then ends SetUp before a folder is
        // recorded.
        std::string pattern = (std::filesystem::temp_directory_path() / "quelto-dialog-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        folder = pattern;
    }
    // Removes the folder together with every file the dialog saved into it.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // What the dialog showed when it came up.
    struct Seen {
        QString title;
        QStringList filters;
        QString selectedFilter;
        QString defaultSuffix;
        QFileDialog::AcceptMode mode;
        QFileDialog::FileMode fileMode;
        QString typedName;
    };

    // Runs the dialog; the answer types name (when not empty), picks filter index pick (1-based,
    // 0 keeps the shown one) and confirms, or cancels.
    bool Run(int& index, std::string& path, int titleId, unsigned flags, bool open, const QString& name, int pick,
             bool confirm, const char* screenshot = nullptr) {
        // The hook runs inside the call at the end of Run, with the dialog already shown, so
        // everything captured by reference is still alive when it runs.
        dialog.onShown = [&](QFileDialog& d) {
            // Recorded before the hook changes anything, so the checks see the dialog as the
            // caller set it up; typedName stays empty if the name edit is not found.
            seen = {d.windowTitle(), d.nameFilters(), d.selectedNameFilter(), d.defaultSuffix(),
                    d.acceptMode(),  d.fileMode(),    QString()};
            if (auto* edit = d.findChild<QLineEdit*>("fileNameEdit"))
                seen.typedName = edit->text();
            // Points the dialog at the test's folder, so a bare typed name such as "game" resolves
            // to folder/game plus its extension.
            d.setDirectory(QString::fromStdString(folder.string()));
            if (pick > 0) {
                // As the user does it: through the type box, which tells the dialog.
                auto* types = d.findChild<QComboBox*>("fileTypeCombo");
                ASSERT_TRUE(types);
                // setCurrentIndex alone does not emit the activated signals that a user's choice
                // emits, so both are emitted by hand for the dialog to switch filters; pick is
                // 1-based, hence pick - 1.
                types->setCurrentIndex(pick - 1);
                emit types->activated(pick - 1);
                emit types->textActivated(types->currentText());
            }
            if (!name.isEmpty())
                d.selectFile(name);
            if (screenshot) {
                d.resize(760, 460);
                d.grab().save(ArtifactDir() + "/" + QString::fromStdString(screenshot));
            }
            // A direct call runs accept or reject now, inside the hook, ending the dialog before
            // PromptRecordFileName returns.
            QMetaObject::invokeMethod(&d, confirm ? "accept" : "reject", Qt::DirectConnection);
        };
        return dialog.PromptRecordFileName(index, path, titleId, flags, open);
    }

    CQtRecordFileDialog dialog;
    Seen seen;
    std::filesystem::path folder;
};

TEST_F(RecordFileDialog, SavingAnUntitledSgfRecordStartsEmptyOnTheSgfType) {
    // Index 2 is the sgf filter, which the dialog shows selected; with no starting path the name
    // box is empty, and the typed "game" takes ".sgf".
    int index = 2;
    std::string path;
    ASSERT_TRUE(Run(index, path, 61441, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, false, "game", 0, true,
                    "record-save-dialog.png"));
    EXPECT_EQ(seen.title, "Save As");
    EXPECT_EQ(seen.mode, QFileDialog::AcceptSave);
    EXPECT_EQ(seen.filters, QStringList({"奎托的格式 (*.qgf)", "智能格式 (*.sgf)", "All Files (*.*)"}));
    EXPECT_EQ(seen.selectedFilter, "智能格式 (*.sgf)");
    EXPECT_EQ(seen.typedName, "");
    EXPECT_EQ(index, 2);
    EXPECT_EQ(path, (folder / "game.sgf").string());
}

TEST_F(RecordFileDialog, ANameWithoutExtensionTakesTheChosenTypesAndTheIndexComesBack) {
    // Traced for the fourth case: start 1, pick 3 ("All Files") returns index 3, yet "game" still
    // gets ".qgf". In the last case the typed extension is kept and the index stays at the given
    // 2.
    struct Case {
        int start, pick;
        const char* typed;
        int index;
        const char* file;
    } cases[] = {
        {1, 0, "game", 1, "game.qgf"},
        {2, 1, "game", 1, "game.qgf"},
        {1, 2, "game", 2, "game.sgf"},
        {1, 3, "game", 3, "game.qgf"},
        {2, 0, "game.qgf", 2, "game.qgf"},
    };
    for (const Case& c : cases) {
        int index = c.start;
        std::string path;
        ASSERT_TRUE(Run(index, path, 61441, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, false, c.typed, c.pick, true));
        EXPECT_EQ(index, c.index) << c.start << " " << c.pick;
        EXPECT_EQ(path, (folder / c.file).string()) << c.start << " " << c.pick;
    }
}

TEST_F(RecordFileDialog, TheSaveDialogStartsWithTheGivenName) {
    int index = 1;
    // A starting path puts only its file name in the box; with index 1 the dialog adds ".qgf".
    std::string path = (folder / "old").string();
    ASSERT_TRUE(Run(index, path, 61441, 0, false, "", 0, true));
    EXPECT_EQ(seen.typedName, "old");
    EXPECT_EQ(path, (folder / "old.qgf").string());
}

TEST_F(RecordFileDialog, OpeningStartsOnAllRecordFormatsAndNeedsAnExistingFile) {
    // The file has to exist because the flags ask for an existing file; index 0 comes back as 1,
    // the all-record-formats filter shown first.
    std::ofstream(folder / "a.sgf") << "(;)";
    int index = 0;
    std::string path;
    ASSERT_TRUE(Run(index, path, 61440, OFN_FILEMUSTEXIST, true, "a.sgf", 0, true, "record-open-dialog.png"));
    EXPECT_EQ(seen.title, "Open");
    EXPECT_EQ(seen.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(seen.fileMode, QFileDialog::ExistingFile);
    ASSERT_EQ(seen.filters.size(), 4);
    EXPECT_EQ(seen.filters[0], "所有的棋谱格式 (*.qgf *.sgf)");
    EXPECT_EQ(seen.selectedFilter, seen.filters[0]);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(path, (folder / "a.sgf").string());
}

// The save dialog refuses a name in a folder that does not exist, with a warning, and stays open
// for another name; the caller never gets a path it cannot save to.
TEST_F(RecordFileDialog, ANameInAFolderThatDoesNotExistIsRefusedInTheDialog) {
    std::ofstream(folder / "a.sgf") << "(;)";
    // One name is in a folder that does not exist, the other is under a name that is a plain file,
    // not a folder.
    for (const char* typed : {"nosuchdir/game.qgf", "a.sgf/game.qgf"}) {
        SCOPED_TRACE(typed);
        QString warning;
        bool stayedOpen = false;
        // Set by hand rather than through Run, because this dialog is accepted twice: once with
        // the refused name, then with a good one.
        dialog.onShown = [&](QFileDialog& d) {
            d.setDirectory(QString::fromStdString(folder.string()));
            auto* edit = d.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(edit);
            edit->setText(QString::fromUtf8(typed));
            // The warning is answered as it comes up; parented to the dialog, the timer goes with it.
            QTimer::singleShot(0, &d, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_TRUE(box);
                warning = box->text();
                box->grab().save(ArtifactDir() + "/record-save-missing-folder.png");
                box->accept();
            });
            QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
            // Checked between the two accepts: after the warning the dialog must still be showing
            // and must not have been accepted.
            stayedOpen = d.isVisible() && d.result() != QDialog::Accepted;
            // A name in the folder itself is then accepted, and the caller gets folder/game.qgf.
            edit->setText("game");
            QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
        };
        int index = 1;
        std::string path;
        ASSERT_TRUE(dialog.PromptRecordFileName(index, path, 61441, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, false));
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(warning.contains(QStringLiteral("路径不存在"))) << warning.toStdString();
        EXPECT_EQ(path, (folder / "game.qgf").string());
    }
}

TEST_F(RecordFileDialog, CancelAnswersFalse) {
    int index = 1;
    std::string path = "kept";
    // A cancelled dialog leaves the caller's path untouched.
    EXPECT_FALSE(Run(index, path, 61441, 0, false, "other", 0, false));
    EXPECT_EQ(path, "kept");
}

} // namespace
