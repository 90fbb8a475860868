/*
 * Checks the filter text given to the record Open and Save dialogs, and the extension chosen from
 * the dialog's one-based type index.
 */
#include <gtest/gtest.h>

#include "RecordFileTypes.h"

namespace {

TEST(RecordFileTypes, OpenListsAllFormatsFirstAndSaveStartsAtQgf) {
    EXPECT_EQ(RecordFileFilterText(true),
              "所有的棋谱格式 (*.qgf;*.sgf)|*.qgf;*.sgf|奎托的格式 (*.qgf)|*.qgf|智能格式 (*.sgf)|*.sgf|"
              "All Files (*.*)|*.*||");
    // Saving has no combined entry, so each type's index is one lower than when opening.
    EXPECT_EQ(RecordFileFilterText(false),
              "奎托的格式 (*.qgf)|*.qgf|智能格式 (*.sgf)|*.sgf|All Files (*.*)|*.*||");
}

TEST(RecordFileTypes, DefaultExtensionFollowsTheType) {
    // For example, opening at index 3 is sgf; out-of-range indices (0, 9) and All Files fall back
    // to qgf.
    const struct {
        bool open;
        int index;
        const char* extension;
    } cases[] = {{false, 1, "qgf"}, {false, 2, "sgf"}, {false, 3, "qgf"}, {false, 0, "qgf"},
                 {true, 1, "qgf"},  {true, 3, "sgf"},  {true, 9, "qgf"}};
    for (const auto& c : cases)
        EXPECT_EQ(RecordFileDefaultExtension(c.open, c.index), c.extension) << c.open << " " << c.index;
}

}  // namespace
