#pragma once
// Draws the Go board of the main window off screen. The view writes the plain fields below and
// then calls the operation that applies them; the window is painted by copying frontImage.
#include "ImageOperations.h"
#include "QueltoImage.h"
#include "ScaledImage.h"

#include <QFont>

#include <vector>

enum ThemeType { kThemeStandard = 0, kThemeWood = 1, kThemeMarble = 2, kThemeCrystal = 3 };

// Scatters the stone picture variants over the board; indexed x + 19 * y.
extern const int kVariantTable[361];

// Colour ramp of the overlay values: dark blue, blue, cyan, yellow, red.
ColorRef ValueToColor(int value);

// A coordinate label: its text is drawn centred in the box and clipped to it, in black, and again
// in white in the box moved one pixel up and to the left.
struct CoordinateLabel {
    QString text;
    PixelRect box;
};

struct BoardPoint {
    int x = -1;
    int y = -1;
    bool operator==(const BoardPoint&) const = default;
};

class CBoardRenderer {
public:
    static constexpr int kMaxLines = 19;
    static constexpr int kPoints = kMaxLines * kMaxLines;

    CBoardRenderer();
    ~CBoardRenderer();
    CBoardRenderer(const CBoardRenderer&) = delete;
    CBoardRenderer& operator=(const CBoardRenderer&) = delete;

    // After the theme changed: loads its pictures and the two marks (Layout follows).
    void LoadTheme();
    void LoadGlowImage();
    // After the client size, board size, theme, reversal, coordinate style or a switch changed.
    void Layout();
    // After a cache value of the board point, the hover or the last move changed.
    void RenderPoint(int x, int y);
    BoardPoint PointFromPixel(int px, int py) const;
    PixelRect GetPointRect(int x, int y) const;
    bool IsStarPoint(int x, int y) const;
    // Label texts of a display column or row in the current coordinate style. Numbered columns
    // show only their last digit where whole numbers would run together.
    QString ColumnLabel(int displayColumn) const;
    QString RowLabel(int displayRow) const;
    // Every label of the current layout and coordinate style (none while they are hidden).
    std::vector<CoordinateLabel> CoordinateLabels() const;
    const QFont& CoordinateFont() const { return m_coordinateFont; }

    static int CacheIndex(int x, int y) { return x + kMaxLines * y; }

    // Written by the view.
    int margin = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int boardSize = 19;
    int theme = kThemeStandard;
    int coordinateStyle = 1;  // -1 none, 0 letters and rows from the bottom, 1 numbers from the top-left
    int showMoveNumbers = 1;
    int showOverlay = 0;
    BoardPoint hoverPoint;     // display point
    BoardPoint lastMovePoint;  // display point
    int colorCache[kPoints] = {};      // 0 empty, 1 White, 2 Black
    int numberCache[kPoints] = {};
    int overlayCache[kPoints] = {};
    int territoryCache[kPoints] = {};  // 0 none, 1 White's, 2 Black's
    int highlightCache[kPoints] = {};  // glow 0 to 255
    int hoverColor = 2;                // 2 Black, 1 White, 0 erase preview
    bool reversed = false;

    // Layout results.
    int cell = 0;
    int border = 0;
    int originX = 0;
    int originY = 0;
    int boardLeft = 0;
    int boardTop = 0;
    int boardExtent = 0;
    int pictureLeft = 0;
    int pictureTop = 0;
    int pictureSide = 0;
    int lineWidth = 0;
    int shadowOffset = 0;
    int blackCount = 1;
    int whiteCount = 8;
    int gridPieceCount = 0;

    CQueltoImage frontImage;
    CQueltoImage scratchImage;
    CQueltoImage boardLayer;

private:
    void ComposeAll();
    void DrawGrid();
    void DrawStarPoints();
    void DrawCoordinates();
    void CreateNumberFonts();
    void DrawPointLayers(CQueltoImage& target, int x, int y);
    void DrawNumber(CQueltoImage& target, int number, int left, int top, ColorRef colour);
    BoardPoint DisplayPoint(int x, int y) const;
    int ThemeRow() const;
    int Lines() const;
    // The smallest cell in which whole column numbers read apart in the coordinate font.
    int CellForWholeColumnNumbers() const;

    QFont m_coordinateFont;
    QFont m_numberFonts[3];
    bool m_wholeColumnNumbers = false;  // decided by the layout
    int m_wholeNumbersLines = 0;        // the board size m_wholeNumbersCell was found for
    int m_wholeNumbersCell = 0;

    CQueltoImage m_backgroundTile;
    CScaledImage m_boardPicture;
    CScaledImage m_blackStones[2];
    CScaledImage m_whiteStones[8];
    CScaledImage m_gridPieces[10];
    CScaledImage m_markOnWhite;
    CScaledImage m_markOnBlack;
    CScaledImage m_glow;
};
