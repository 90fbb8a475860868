#pragma once
// Pixel operations on CQueltoImage rows. Positions and sizes are target pixels; every operation
// writes only pixels inside the target, and an empty image draws nothing. Divisions by 255 truncate.
// Colours are passed as ColorRef values: red in the low byte, then green, then blue.
#include "QueltoImage.h"

#include <cstdint>

using ColorRef = std::uint32_t;

constexpr ColorRef MakeColorRef(int red, int green, int blue)
{
    return static_cast<ColorRef>((red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16));
}
constexpr int ColorRefRed(ColorRef c) { return static_cast<int>(c & 0xff); }
constexpr int ColorRefGreen(ColorRef c) { return static_cast<int>((c >> 8) & 0xff); }
constexpr int ColorRefBlue(ColorRef c) { return static_cast<int>((c >> 16) & 0xff); }

// A rectangle with exclusive right and bottom edges.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelRect&) const = default;
};

// Repeats the tile from (0, 0) over w x h of the target.
void TileImage(const CQueltoImage& tile, CQueltoImage& target, int width, int height);
// Copies the rectangle of the source to the same place in the target.
void CopyImageRect(const PixelRect& rect, CQueltoImage& target, const CQueltoImage& source);
// Copies w x h from (sx, sy) of the source to (x, y) of the target, clipped to both.
void CopyImagePart(const CQueltoImage& source, int sx, int sy, CQueltoImage& target, int x, int y,
                   int width, int height);

// Blends the source (colours not premultiplied) at (x, y) with its alpha scaled by the opacity.
void AlphaBlendImage(const CQueltoImage& source, CQueltoImage& target, int x, int y, int opacity);
void BlendFillRect(CQueltoImage& target, int x, int y, int width, int height, ColorRef colour,
                   int opacity);
void FillBlack(CQueltoImage& target, int x, int y, int width, int height);
// The stone shadow: subtracts a quarter of the source's alpha from every colour.
void DarkenByAlpha(const CQueltoImage& source, CQueltoImage& target, int x, int y);
// Adds the glow's colours weighted by its alpha and the intensity, saturating at 255.
void AddGlow(const CQueltoImage& glow, CQueltoImage& target, int x, int y, int intensity);
void DarkenDisc(CQueltoImage& target, int cx, int cy, float radius);
void SetDiscAlpha(CQueltoImage& image);
void SetRingAlpha(CQueltoImage& image);

// Black antialiased lines starting at (x, y): a solid core and a partly opaque fringe.
void DrawHorizontalLine(CQueltoImage& target, int x, int y, int length, float width);
void DrawVerticalLine(CQueltoImage& target, int x, int y, int length, float width);

// A soft drop shadow along the right and bottom of the square (left, top, side): darkest next to
// the square (40 % brightness), fading to unchanged at the given depth.
void DrawBoardShadow(CQueltoImage& target, int left, int top, int side, int depth);

// Coverage of one pixel by a shape, from 7 x 7 sub-samples: 0 to 255.
int DiscCoverage(float px, float py, float cx, float cy, float radius);
