#pragma once
// Whether the column labels of a board picture read apart, as a reader sees them: measured in the
// ink, where the picture differs from the same board drawn without coordinates.
#include "BoardRenderer.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace column_label_ink {

// The columns of the area where any pixel differs between the two pictures.
inline std::vector<bool> InkColumns(const QImage& shown, const QImage& bare, const QRect& area)
{
    const QRect inside = area.intersected(shown.rect());
    std::vector<bool> ink(area.width(), false);
    for (int x = inside.left(); x <= inside.right(); ++x) {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            if (shown.pixel(x, y) != bare.pixel(x, y)) {
                ink[x - area.left()] = true;
                break;
            }
        }
    }
    return ink;
}

// The widest run of blank columns between the first and the last column of ink.
inline int WidestInnerGap(const std::vector<bool>& ink)
{
    const auto first = std::find(ink.begin(), ink.end(), true);
    const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
    int widest = 0, run = 0;
    for (auto it = first; it < last; ++it) {
        run = *it ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

// The label drawn alone with room around it (two pixels a side), as the renderer draws it:
// centred in its box and clipped to it, in black, then in white one pixel up and left; the rest
// transparent.
inline QImage LabelAlone(const QFont& font, const CoordinateLabel& label)
{
    const QRect box(2, 2, label.box.Width(), label.box.Height());
    QImage image(box.width() + 4, box.height() + 4, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    for (const auto& [copy, colour] : {std::pair{box, Qt::black}, std::pair{box.translated(-1, -1), Qt::white}}) {
        painter.setClipRect(copy);
        painter.setPen(colour);
        painter.drawText(copy, Qt::AlignCenter | Qt::TextSingleLine, label.text);
    }
    painter.end();
    return image;
}

// The widest gap between two characters of the label drawn alone.
inline int GapWithinLabel(const QFont& font, const CoordinateLabel& label)
{
    const QImage image = LabelAlone(font, label);
    QImage empty(image.size(), image.format());
    empty.fill(Qt::transparent);
    return WidestInnerGap(InkColumns(image, empty, image.rect()));
}

// The ink split at every blank run at least apart columns wide: the first and the last column of
// each part, counted from left.
inline std::vector<std::pair<int, int>> InkGroups(const std::vector<bool>& ink, int apart, int left)
{
    std::vector<std::pair<int, int>> groups;
    int run = apart;
    for (int i = 0; i < static_cast<int>(ink.size()); ++i) {
        if (!ink[i]) {
            ++run;
            continue;
        }
        if (run >= apart)
            groups.push_back({left + i, left + i});
        groups.back().second = left + i;
        run = 0;
    }
    return groups;
}

inline std::string Picture(const std::vector<bool>& ink)
{
    std::string text;
    for (bool column : ink)
        text += column ? '#' : '.';
    return text;
}

// The labels of one row above or below the board, from the left.
inline ::testing::AssertionResult RowOfLabelsReadsApart(const QImage& shown, const QImage& bare,
                                                        const QFont& font, std::vector<CoordinateLabel> labels,
                                                        const char* where)
{
    if (labels.empty())
        return ::testing::AssertionSuccess();
    std::sort(labels.begin(), labels.end(),
              [](const CoordinateLabel& a, const CoordinateLabel& b) { return a.box.left < b.box.left; });
    // A label's ink lies in its box or in its light copy's, one pixel up and to the left.
    int top = labels[0].box.top, bottom = labels[0].box.bottom;
    for (const CoordinateLabel& label : labels) {
        top = std::min(top, label.box.top);
        bottom = std::max(bottom, label.box.bottom);
    }
    const QRect area(QPoint(labels.front().box.left - 1, top - 1), QPoint(labels.back().box.right - 1, bottom - 1));
    const std::vector<bool> ink = InkColumns(shown, bare, area);

    // What parts one number from the next: a quarter of the font's size (about a space, as
    // between words), and more than what parts its digits.
    int within = 0;
    for (const CoordinateLabel& label : labels)
        within = std::max(within, GapWithinLabel(font, label));
    const int apart = std::max(within + 1, (QFontInfo(font).pixelSize() + 3) / 4);

    const std::vector<std::pair<int, int>> groups = InkGroups(ink, apart, area.left());
    auto failure = [&] {
        return ::testing::AssertionFailure()
               << "the labels " << where << " do not read apart: numbers must stand " << apart
               << " columns apart (a quarter of the font's size, and the digits of one stand up to " << within
               << "); ink from x = " << area.left()
               << ", one label every " << labels[0].box.Width() << ":\n" << Picture(ink) << "\n";
    };
    if (groups.size() != labels.size())
        return failure() << groups.size() << " groups of ink for " << labels.size() << " labels";
    for (size_t k = 0; k < labels.size(); ++k) {
        const PixelRect& box = labels[k].box;
        if (groups[k].first < box.left - 1 || groups[k].second > box.right - 1)
            return failure() << "label " << labels[k].text.toStdString() << " in x = " << box.left << " to "
                             << box.right - 1 << " has ink from " << groups[k].first << " to " << groups[k].second;
    }
    return ::testing::AssertionSuccess();
}

} // namespace column_label_ink

// The column labels above the board and those below it read apart in the picture shown: the ink
// of each row of labels splits into one group for each label, within its box, at blank runs a
// quarter of the font's size wide and wider than any gap between the characters of one label
// drawn alone. So neighbouring labels never touch, and stand further apart than the digits of
// one number.
// labels: those drawn, when not the renderer's own.
inline ::testing::AssertionResult ColumnLabelsReadApart(const QImage& shown, const QImage& bare,
                                                        const CBoardRenderer& r,
                                                        const std::vector<CoordinateLabel>& labels)
{
    std::vector<CoordinateLabel> above, below;
    for (const CoordinateLabel& label : labels) {
        if (label.box.bottom <= r.boardTop)
            above.push_back(label);
        else if (label.box.top >= r.boardTop + r.boardExtent)
            below.push_back(label);
    }
    const ::testing::AssertionResult upper =
        column_label_ink::RowOfLabelsReadsApart(shown, bare, r.CoordinateFont(), above, "above the board");
    if (!upper)
        return upper;
    return column_label_ink::RowOfLabelsReadsApart(shown, bare, r.CoordinateFont(), below, "below the board");
}

inline ::testing::AssertionResult ColumnLabelsReadApart(const QImage& shown, const QImage& bare,
                                                        const CBoardRenderer& r)
{
    return ColumnLabelsReadApart(shown, bare, r, r.CoordinateLabels());
}
