/*
 * Renders a Go board into off-screen images. Layout sizes the cells from the client area and
 * margin, scales the theme pictures, and paints the static layer into boardLayer: background,
 * board picture, grid, star points and coordinates. ComposeAll then copies that layer into
 * frontImage and draws every point's stones, numbers, marks and overlays over it. RenderPoint
 * repaints one point and its neighbours through scratchImage. The caches are read at board points,
 * while hoverPoint and lastMovePoint are compared with display points. LoadTheme must run before
 * Layout, because Layout scales only as many pictures as the counts LoadTheme sets.
 */
#include "BoardRenderer.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Stone variant of each board point, indexed by CacheIndex. DrawPointLayers takes each entry
// modulo the theme's stone count, so a point keeps the same picture on every redraw.
const int kVariantTable[361] = {
    2, 6, 5, 1, 2, 1, 3, 1, 3, 6, 3, 6, 5, 1, 5, 0, 7, 4, 7,
    6, 1, 3, 4, 6, 0, 6, 2, 4, 1, 0, 4, 1, 5, 4, 1, 2, 3, 5,
    5, 7, 4, 2, 1, 7, 0, 3, 0, 7, 4, 3, 5, 0, 7, 0, 3, 6, 7,
    4, 5, 7, 6, 2, 4, 6, 2, 1, 4, 2, 6, 1, 6, 0, 6, 1, 5, 4,
    6, 1, 2, 5, 3, 0, 3, 6, 2, 0, 7, 5, 2, 3, 6, 0, 4, 1, 7,
    1, 3, 6, 1, 2, 1, 6, 4, 5, 6, 4, 6, 3, 2, 4, 3, 2, 0, 3,
    7, 6, 0, 6, 1, 0, 4, 5, 0, 1, 5, 4, 2, 0, 2, 5, 4, 6, 7,
    3, 7, 3, 1, 4, 3, 2, 6, 2, 7, 0, 6, 5, 4, 1, 3, 1, 4, 5,
    0, 4, 0, 7, 1, 6, 0, 1, 0, 6, 1, 5, 7, 5, 0, 5, 6, 7, 2,
    5, 7, 2, 1, 2, 1, 4, 6, 7, 4, 3, 7, 3, 4, 2, 3, 5, 0, 7,
    3, 2, 0, 7, 3, 7, 6, 3, 1, 0, 7, 6, 0, 3, 5, 0, 1, 7, 3,
    2, 7, 2, 4, 1, 3, 4, 5, 4, 6, 3, 1, 2, 0, 7, 6, 0, 3, 1,
    7, 4, 5, 7, 6, 5, 3, 0, 3, 7, 4, 2, 6, 2, 0, 7, 3, 5, 2,
    2, 3, 0, 5, 7, 0, 7, 3, 2, 4, 6, 3, 1, 4, 7, 2, 1, 6, 5,
    4, 0, 4, 0, 5, 3, 2, 6, 4, 7, 0, 6, 5, 1, 6, 3, 0, 4, 1,
    2, 1, 7, 6, 0, 6, 7, 1, 7, 1, 6, 7, 0, 4, 0, 7, 3, 1, 7,
    1, 3, 5, 3, 2, 7, 1, 5, 0, 4, 0, 4, 5, 7, 1, 3, 7, 2, 6,
    4, 7, 6, 5, 1, 3, 4, 2, 6, 0, 2, 0, 2, 4, 3, 1, 2, 1, 5,
    1, 5, 4, 0, 6, 4, 5, 6, 3, 5, 0, 5, 7, 0, 4, 5, 1, 4, 1,
};

namespace {

// One theme's picture resource ids, the number of white variants, the first of ten grid-piece
// pictures, and whether Layout draws a shadow under the board picture. kThemes is indexed by
// CBoardRenderer::ThemeRow.
struct ThemeRow {
    int tile;
    int board;
    int blackStone;
    int firstWhite;
    int whiteCount;
    int firstGridPiece;  // 0: the grid is drawn as lines
    bool boardShadow;
};

// Rows follow ThemeType order. Only the third row has no board shadow, and only the third and
// fourth draw their grid from pictures.
constexpr ThemeRow kThemes[4] = {
    {401, 402, 403, 405, 8, 0, true},
    {421, 422, 423, 424, 1, 0, true},
    {431, 432, 403, 405, 8, 440, false},
    {451, 452, 453, 454, 1, 460, true},
};

constexpr int kMarkOnWhiteId = 491;
constexpr int kMarkOnBlackId = 492;
constexpr int kGlowId = 505;

constexpr ColorRef kLastMoveNumberColour = MakeColorRef(255, 51, 51);
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);

QColor ToQColor(ColorRef c) { return QColor(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c)); }

// Both copies load the same resource, so the picture can be drawn before ScaleTo runs. The alpha
// mask is built from the unscaled source.
void LoadPicture(CScaledImage& picture, int id)
{
    picture.source.LoadPng(id);
    picture.scaled.LoadPng(id);
    picture.alphaMask.CreateAlphaMask(picture.source);
}

// Text centred on one line in the box and clipped to it, as the view's labels and numbers are.
void DrawCentredText(CQueltoImage& target, const QFont& font, const QString& text, const PixelRect& box,
                     ColorRef colour)
{
    // A null target or an empty box, such as one from a zero-sized cell, draws nothing.
    if (target.IsNull() || box.IsEmpty())
        return;
    QPainter painter(&target.Image());
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRect rect(box.left, box.top, box.Width(), box.Height());
    painter.setClipRect(rect);
    painter.setFont(font);
    painter.setPen(ToQColor(colour));
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// A font set in points reports pixelSize() as -1, so the height is then taken from the resolved
// font instead.
int MenuFontPixelHeight(const QFont& font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return QFontInfo(font).pixelSize();
}

}  // namespace

// Five segments of 125 values each: 0 to 124 raises blue from 144 to 254 (124 gives 144 +
// 13764/125 = 254), and 125 to 249 raises green. 250 to 374 trades blue for red, and 375 to 499
// lowers green (499 gives 255 - 252 = 3). Negative values give black, and 500 or more give pure
// red.
ColorRef ValueToColor(int v)
{
    if (v < 0)
        return MakeColorRef(0, 0, 0);
    if (v < 125)
        return MakeColorRef(0, 0, 144 + v * 111 / 125);
    if (v < 250)
        return MakeColorRef(0, (v - 125) * 255 / 125, 255);
    if (v < 375)
        return MakeColorRef((v - 250) * 255 / 125, 255, 255 - (v - 250) * 255 / 125);
    if (v < 500)
        return MakeColorRef(255, 255 + (375 - v) * 255 / 125, 0);
    return MakeColorRef(255, 0, 0);
}

// The theme loads first so Layout has pictures to scale. The margin is the menu font's pixel
// height, e.g. 16 for a 16 px font.
CBoardRenderer::CBoardRenderer()
{
    LoadTheme();
    LoadGlowImage();
    m_coordinateFont = QApplication::font("QMenu");
    margin = std::abs(MenuFontPixelHeight(m_coordinateFont));
}

CBoardRenderer::~CBoardRenderer() = default;

int CBoardRenderer::Lines() const
{
    // The caches hold 19 x 19 points; a larger board cannot be shown.
    return std::clamp(boardSize, 1, kMaxLines);
}

// A theme outside 0 to 3 falls back to the first row, so kThemes is never indexed out of range.
int CBoardRenderer::ThemeRow() const
{
    return theme >= 0 && theme <= 3 ? theme : 0;
}

void CBoardRenderer::LoadTheme()
{
    // The counts set here bound every loop over the stone and grid-piece arrays, in LoadTheme and
    // in Layout. blackCount is always 1, and gridPieceCount is 10 or 0 depending on whether the
    // row has grid pieces.
    const auto& row = kThemes[ThemeRow()];
    blackCount = 1;
    whiteCount = row.whiteCount;
    gridPieceCount = row.firstGridPiece ? 10 : 0;

    m_backgroundTile.LoadPng(row.tile);
    LoadPicture(m_boardPicture, row.board);
    for (int i = 0; i < blackCount; ++i)
        LoadPicture(m_blackStones[i], row.blackStone + i);
    for (int i = 0; i < whiteCount; ++i)
        LoadPicture(m_whiteStones[i], row.firstWhite + i);
    for (int i = 0; i < gridPieceCount; ++i)
        LoadPicture(m_gridPieces[i], row.firstGridPiece + i);
    // Both marks are loaded for every theme.
    LoadPicture(m_markOnWhite, kMarkOnWhiteId);
    LoadPicture(m_markOnBlack, kMarkOnBlackId);
}

// The glow is a bitmap without an alpha mask. Layout gives its scaled copy a disc-shaped alpha
// instead.
void CBoardRenderer::LoadGlowImage()
{
    m_glow.source.LoadBitmap(kGlowId);
    m_glow.scaled.LoadBitmap(kGlowId);
    m_glow.alphaMask.Destroy();
}

// Mirroring both axes is its own inverse, so this maps display to board and board to display
// alike; on 19 lines, (0, 2) and (18, 16) map to each other.
BoardPoint CBoardRenderer::DisplayPoint(int x, int y) const
{
    const int n = Lines();
    return reversed ? BoardPoint{n - 1 - x, n - 1 - y} : BoardPoint{x, y};
}

void CBoardRenderer::Layout()
{
    // A non-positive client size returns at once, keeping the previous layout and images.
    if (clientWidth <= 0 || clientHeight <= 0)
        return;
    const int n = Lines();
    const int m = margin;
    const int w = clientWidth;
    const int h = clientHeight;

    // Every geometry value follows from the cell side: border is an eighth of a cell, and
    // lineWidth is 1/128 of the board's extent. The board is centred in the client.
    auto place = [&](int side) {
        cell = side;
        border = cell / 8;
        boardExtent = n * cell + 2 * border;
        originX = (w - boardExtent) / 2;
        originY = (h - boardExtent) / 2;
        boardLeft = originX - border;
        boardTop = originY - border;
        lineWidth = boardExtent / 128;
    };
    // First guess: the smaller client side less a margin on each side, divided into one cell more
    // than the lines. With 600 x 600, margin 16 and 19 lines, this gives 568 / 20 = 28.
    place(std::max(0, std::min(w - 2 * m, h - 2 * m) / (n + 1)));
    // The labels' boxes, and the light copy one pixel left of and above them, stay inside the
    // client, so that no label is cut: a client narrower or lower than the board and the labels
    // around it need gets smaller cells. Hidden labels keep their room, so showing them moves nothing.
    const int rowLabelRoom = (3 * m) / 2 + 4;
    const int columnLabelRoom = m + 4;
    auto labelsCut = [&] {
        return boardLeft - rowLabelRoom - 1 < 0 || boardLeft + boardExtent + lineWidth + rowLabelRoom > w ||
               boardTop - columnLabelRoom - 1 < 0 || boardTop + boardExtent + lineWidth + columnLabelRoom > h;
    };
    // Shrinks one pixel at a time until every label fits. In the example, cell 28 puts boardLeft
    // at 28, and 28 - 28 - 1 < 0 cuts the row labels. At 27, boardLeft is 37 and the right labels
    // end at 37 + 519 + 4 + 28 = 588 <= 600.
    while (cell > 0 && labelsCut())
        place(cell - 1);
    shadowOffset = cell / 16;
    // The font stays; only the board's size changes what whole numbers need.
    if (m_wholeNumbersLines != n) {
        m_wholeNumbersCell = CellForWholeColumnNumbers();
        m_wholeNumbersLines = n;
    }
    // Boards under 10 lines need 0, so their columns always show whole numbers.
    m_wholeColumnNumbers = cell >= m_wholeNumbersCell;
    pictureLeft = boardLeft;
    pictureTop = boardTop;
    pictureSide = boardExtent;
    // The marble picture reaches half a cell beyond the board on every side, so it is moved and
    // enlarged by that much.
    if (ThemeRow() == kThemeMarble) {
        pictureLeft -= cell / 2;
        pictureTop -= cell / 2;
        pictureSide += cell;
    }

    // Each layout rebuilds all three images at the client size before anything is drawn into them.
    boardLayer.Create(w, h);
    scratchImage.Create(w, h);
    frontImage.Create(w, h);

    m_boardPicture.ScaleTo(pictureSide, pictureSide);
    for (int i = 0; i < blackCount; ++i)
        m_blackStones[i].ScaleTo(cell, cell);
    for (int i = 0; i < whiteCount; ++i)
        m_whiteStones[i].ScaleTo(cell, cell);
    for (int i = 0; i < gridPieceCount; ++i)
        m_gridPieces[i].ScaleTo(cell, cell);
    m_markOnWhite.ScaleTo(cell, cell);
    m_markOnBlack.ScaleTo(cell, cell);
    m_glow.ScaleTo(cell, cell);
    // The mark and glow alpha is set on the scaled copies, the ones that are drawn.
    SetRingAlpha(m_markOnWhite.scaled);
    SetRingAlpha(m_markOnBlack.scaled);
    SetDiscAlpha(m_glow.scaled);

    // Later steps paint over earlier ones: tile, optional shadow, board picture, grid, star
    // points, then labels.
    TileImage(m_backgroundTile, boardLayer, w, h);
    if (kThemes[ThemeRow()].boardShadow)
        DrawBoardShadow(boardLayer, pictureLeft, pictureTop, pictureSide, lineWidth);
    AlphaBlendImage(m_boardPicture.scaled, boardLayer, pictureLeft, pictureTop, 255);
    DrawGrid();
    DrawStarPoints();
    DrawCoordinates();

    // The number fonts depend on the new cell, and DrawNumber uses them during ComposeAll, so they
    // are made first.
    CreateNumberFonts();
    ComposeAll();
}

void CBoardRenderer::ComposeAll()
{
    // A full repaint: the static layer is copied over the whole front image, then every display
    // point's layers are drawn on top.
    CopyImageRect(PixelRect{0, 0, clientWidth, clientHeight}, frontImage, boardLayer);
    for (int y = 0; y < Lines(); ++y)
        for (int x = 0; x < Lines(); ++x)
            DrawPointLayers(frontImage, x, y);
}

void CBoardRenderer::DrawGrid()
{
    const int n = Lines();
    // Line mode draws lines through the cell centres. A length of (n - 1) * cell + 1 includes the
    // last line's pixel, and the line width is 1/32 of a cell.
    if (gridPieceCount == 0) {
        const int x0 = originX + cell / 2;
        const int y0 = originY + cell / 2;
        const int length = (n - 1) * cell + 1;
        const float width = static_cast<float>(cell) * 0.03125f;
        for (int i = 0; i < n; ++i) {
            DrawHorizontalLine(boardLayer, x0, y0 + i * cell, length, width);
            DrawVerticalLine(boardLayer, x0 + i * cell, y0, length, width);
        }
        return;
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Keypad order: 7 8 9 along the top, 4 5 6 inside, 1 2 3 along the bottom.
            const int column = x == 0 ? 0 : (x == n - 1 ? 2 : 1);
            // The row index counts from the bottom because keypad 7 8 9 is the top row: the
            // top-left corner gets 1 + 0 + 6 = 7 and the bottom-right gets 1 + 2 + 0 = 3.
            const int row = y == 0 ? 2 : (y == n - 1 ? 0 : 1);
            int piece = 1 + column + 3 * row;
            // An inner star point uses piece 0 in place of the plain crossing, piece 5.
            if (piece == 5 && IsStarPoint(x, y))
                piece = 0;
            AlphaBlendImage(m_gridPieces[piece].scaled, boardLayer, originX + x * cell, originY + y * cell, 255);
        }
    }
}

bool CBoardRenderer::IsStarPoint(int x, int y) const
{
    const int n = Lines();
    // Boards of 6 or fewer lines have no star points.
    if (n <= 6)
        return false;
    const int e = n > 11 ? 3 : 2;
    // Star lines sit 3 in from the edge above 11 lines, otherwise 2, and the centre line counts
    // only on odd boards above 11. For example, 19 gives 3, 9, 15; 13 gives 3, 6, 9; 9 gives 2, 6.
    auto onLine = [&](int v) { return v == e || v == n - 1 - e || (n % 2 == 1 && n > 11 && v == n / 2); };
    return onLine(x) && onLine(y);
}

void CBoardRenderer::DrawStarPoints()
{
    // Grid pieces carry their own star points in piece 0, so discs are drawn only in line mode.
    if (gridPieceCount != 0)
        return;
    const float radius = static_cast<float>(cell) * 0.0625f;
    for (int y = 0; y < Lines(); ++y)
        for (int x = 0; x < Lines(); ++x)
            if (IsStarPoint(x, y))
                DarkenDisc(boardLayer, originX + x * cell + cell / 2, originY + y * cell + cell / 2, radius);
}

void CBoardRenderer::DrawCoordinates()
{
    // Each label is drawn in black, then again in white one pixel up and to the left; Layout keeps
    // room for both.
    for (CoordinateLabel& label : CoordinateLabels()) {
        DrawCentredText(boardLayer, m_coordinateFont, label.text, label.box, kBlack);
        label.box.left -= 1;
        label.box.right -= 1;
        label.box.top -= 1;
        label.box.bottom -= 1;
        DrawCentredText(boardLayer, m_coordinateFont, label.text, label.box, kWhite);
    }
}

std::vector<CoordinateLabel> CBoardRenderer::CoordinateLabels() const
{
    std::vector<CoordinateLabel> labels;
    // Any style other than 0 or 1 hides the labels and returns none.
    if (coordinateStyle != 0 && coordinateStyle != 1)
        return labels;
    const int n = Lines();
    const int m = margin;
    for (int i = 0; i < n; ++i) {
        const QString text = ColumnLabel(i);
        const int left = originX + i * cell;
        // Column labels sit 4 px above and 4 px below the board (past lineWidth), each one margin
        // high and one cell wide.
        labels.push_back({text, PixelRect{left, boardTop - m - 4, left + cell, boardTop - 4}});
        const int lowerTop = boardTop + boardExtent + lineWidth + 4;
        labels.push_back({text, PixelRect{left, lowerTop, left + cell, lowerTop + m}});
    }
    for (int j = 0; j < n; ++j) {
        const QString text = RowLabel(j);
        const int top = originY + j * cell;
        // Row labels are one and a half margins wide and sit 4 px left and right of the board.
        // These widths match rowLabelRoom in Layout.
        labels.push_back({text, PixelRect{boardLeft - (3 * m) / 2 - 4, top, boardLeft - 4, top + cell}});
        const int rightLeft = boardLeft + boardExtent + lineWidth + 4;
        labels.push_back({text, PixelRect{rightLeft, top, rightLeft + (3 * m) / 2, top + cell}});
    }
    return labels;
}

QString CBoardRenderer::ColumnLabel(int i) const
{
    const int n = Lines();
    // When reversed, display column 0 shows the last board column's label.
    const int c = reversed ? n - 1 - i : i;
    if (coordinateStyle == 0)
        return QString(QChar('A' + c + (c >= 8 ? 1 : 0)));  // no "I"
    // Narrow cells show only the last digit.
    return QString::number(m_wholeColumnNumbers ? c + 1 : (c + 1) % 10);
}

int CBoardRenderer::CellForWholeColumnNumbers() const
{
    // Numbers read apart when neighbours stand a quarter of the font's size apart (about a space,
    // as words in a line do) and further apart than the digits of one number: a cell holds the
    // widest number's ink, the pixel its light copy adds on the left, and that gap. Each width
    // is rounded up.
    const QFontMetricsF metrics(m_coordinateFont);
    qreal ink = 0;
    qreal digitGap = 0;
    // Only two-digit numbers are measured, so boards under 10 lines leave ink at 0.
    for (int number = 10; number <= Lines(); ++number) {
        const QString text = QString::number(number);
        ink = std::max(ink, metrics.tightBoundingRect(text).width());
        const QString first = text.left(1);
        const QRectF firstInk = metrics.tightBoundingRect(first);
        const QRectF secondInk = metrics.tightBoundingRect(text.mid(1));
        // The gap between a number's two digits: the first digit's advance past its ink, plus the
        // second digit's ink offset. The widest such gap over all numbers is kept.
        digitGap = std::max(digitGap, metrics.horizontalAdvance(first) - firstInk.right() + secondInk.left());
    }
    if (ink <= 0)
        return 0;  // no number of two digits
    // The space between labels is at least one pixel more than the digit gap, and at least a
    // quarter of the font height rounded up, e.g. (16 + 3) / 4 = 4.
    const int apart = std::max(static_cast<int>(std::ceil(digitGap)) + 1,
                               (MenuFontPixelHeight(m_coordinateFont) + 3) / 4);
    return static_cast<int>(std::ceil(ink)) + 1 + apart;
}

QString CBoardRenderer::RowLabel(int j) const
{
    const int n = Lines();
    const int r = reversed ? n - 1 - j : j;
    // Style 0 counts rows from the bottom (display row 0 on 19 lines shows 19), and style 1 counts
    // from the top. A reversed board flips either.
    return QString::number(coordinateStyle == 0 ? n - r : r + 1);
}

void CBoardRenderer::CreateNumberFonts()
{
    // A heavy sans face whose cell height and average character width match the wanted sizes.
    const int height = std::max(1, 6 * cell / 8);
    // One width each for one, two, and three or more digits. With cell 27, height is 20 and the
    // widths are 7, 6 and 5.
    const int widths[3] = {(2 * cell) / 7, (2 * cell) / 8, (2 * cell) / 10};
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setWeight(QFont::Black);
    base.setStyleStrategy(QFont::PreferAntialias);
    // The face is measured at 100 px, and the pixel size is scaled linearly to the wanted height.
    base.setPixelSize(100);
    const QFontMetricsF probe(base);
    const qreal lineHeight = probe.ascent() + probe.descent();
    const int pixelSize = std::max(1, static_cast<int>(height * 100.0 / (lineHeight > 0 ? lineHeight : 100.0)));
    const qreal digitWidth = probe.horizontalAdvance(QStringLiteral("0")) * pixelSize / 100.0;
    for (int i = 0; i < 3; ++i) {
        QFont font = base;
        font.setPixelSize(pixelSize);
        if (digitWidth > 0 && widths[i] > 0)
            font.setStretch(std::clamp(static_cast<int>(100.0 * widths[i] / digitWidth), 50, 200));
        m_numberFonts[i] = font;
    }
}

void CBoardRenderer::DrawNumber(CQueltoImage& target, int number, int left, int top, ColorRef colour)
{
    // Font index by digit count: 7 uses 0, 42 uses 1, 123 and above use 2.
    const int digits = number < 10 ? 0 : (number < 100 ? 1 : 2);
    DrawCentredText(target, m_numberFonts[digits], QString::number(number),
                    PixelRect{left, top, left + cell, top + cell}, colour);
}

void CBoardRenderer::DrawPointLayers(CQueltoImage& target, int x, int y)
{
    const int n = Lines();
    // Out-of-range points return, which lets RenderPoint pass neighbours beyond the board edge.
    if (x < 0 || y < 0 || x >= n || y >= n)
        return;
    // x and y are display coordinates; the caches are read at the mirrored board point.
    const BoardPoint board = DisplayPoint(x, y);
    const int index = CacheIndex(board.x, board.y);
    const int c = colorCache[index];
    const int k = numberCache[index];
    const int v = overlayCache[index];
    const int t = territoryCache[index];
    const int g = highlightCache[index];
    const int r = kVariantTable[index];
    const int left = originX + x * cell;
    const int top = originY + y * cell;
    const int centreX = left + cell / 2;
    const int centreY = top + cell / 2;
    const bool hovered = hoverPoint == BoardPoint{x, y};
    const bool lastMove = lastMovePoint == BoardPoint{x, y};
    // Hovering an occupied point with hover colour 0 previews its removal.
    const bool erasePreview = hovered && hoverColor == 0;

    // Layers in drawing order: overlay tint, glow, stone with shadow and last-move mark, move
    // number, territory square, hover stone.
    if (showOverlay)
        BlendFillRect(target, left, top, cell, cell, ValueToColor(v), 128);
    if (g > 0)
        AddGlow(m_glow.scaled, target, left, top, g);
    // Colour 2 is Black and 1 is White, and the variant entry picks among the theme's pictures.
    if (c == 2 || c == 1) {
        const CQueltoImage& stone = c == 2 ? m_blackStones[r % blackCount].scaled : m_whiteStones[r % whiteCount].scaled;
        int a = 255;
        // An erase preview draws the stone at half strength and without its shadow.
        if (erasePreview)
            a = 128;
        else
            DarkenByAlpha(stone, target, left + shadowOffset, top + shadowOffset);
        AlphaBlendImage(stone, target, left, top, a);
        // The last-move mark is drawn only while move numbers are hidden.
        if (lastMove && !showMoveNumbers)
            AlphaBlendImage(c == 2 ? m_markOnBlack.scaled : m_markOnWhite.scaled, target, left, top, a);
    }
    // Numbers appear only on stones: white on Black, black on White, and red on the last move.
    if (k > 0 && c != 0 && showMoveNumbers && !erasePreview) {
        const ColorRef colour = lastMove ? kLastMoveNumberColour : (c == 2 ? kWhite : kBlack);
        DrawNumber(target, k, left, top, colour);
    }
    // A square appears where the territory owner differs from the point's colour, empty points
    // included. Its side 2 * (cell / 4) + 1 is odd so it centres on the point; cell 27 gives 13
    // px.
    if (t != c && t != 0) {
        const int half = cell / 4;
        BlendFillRect(target, centreX - half, centreY - half, 2 * half + 1, 2 * half + 1, t == 2 ? kBlack : kWhite, 128);
    }
    // An empty hovered point shows a half-strength stone of the hover colour. Hover colour 0 shows
    // nothing here.
    if (c == 0 && hovered) {
        if (hoverColor == 2)
            AlphaBlendImage(m_blackStones[r % blackCount].scaled, target, left, top, 128);
        else if (hoverColor == 1)
            AlphaBlendImage(m_whiteStones[r % whiteCount].scaled, target, left, top, 128);
    }
}

void CBoardRenderer::RenderPoint(int x, int y)
{
    // Takes a board point, because GetPointRect maps it to its display cell.
    const PixelRect cellRect = GetPointRect(x, y);
    if (cellRect.IsEmpty() || frontImage.IsNull())
        return;
    // The rectangle grows half a cell on every side so that overlapping parts of neighbours, such
    // as shadows, are repainted.
    const int grow = cell / 2;
    const PixelRect rect{cellRect.left - grow, cellRect.top - grow, cellRect.right + grow, cellRect.bottom + grow};
    // The static layer is restored first, then all 3 x 3 neighbours are redrawn over it, and only
    // the rectangle goes back to the front image. Drawing out of order would leave stale layers.
    CopyImageRect(rect, scratchImage, boardLayer);
    const BoardPoint d = DisplayPoint(x, y);
    for (int j = d.y - 1; j <= d.y + 1; ++j)
        for (int i = d.x - 1; i <= d.x + 1; ++i)
            DrawPointLayers(scratchImage, i, j);
    CopyImageRect(rect, frontImage, scratchImage);
}

BoardPoint CBoardRenderer::PointFromPixel(int px, int py) const
{
    const int n = Lines();
    // Pixels outside the grid, or any pixel before a layout, give the default point (-1, -1).
    if (cell <= 0 || px < originX || px >= originX + n * cell || py < originY || py >= originY + n * cell)
        return {};
    // The offsets are non-negative here, so the division picks the cell containing the pixel,
    // which is then mirrored to a board point.
    return DisplayPoint((px - originX) / cell, (py - originY) / cell);
}

PixelRect CBoardRenderer::GetPointRect(int x, int y) const
{
    const int n = Lines();
    // Points off the board give an empty rectangle, which RenderPoint treats as nothing to draw.
    if (x < 0 || y < 0 || x >= n || y >= n)
        return {};
    const BoardPoint d = DisplayPoint(x, y);
    const int left = originX + d.x * cell;
    const int top = originY + d.y * cell;
    return {left, top, left + cell, top + cell};
}
