/*
 * Pixel routines over 4-byte pixels, with blue, green and red in bytes 0 to 2 and alpha in byte 3.
 * Each entry point reduces its rectangle to a Span through Clip and then walks rows from Row().
 * Blends and fills change only the colour bytes, copies move all four, and SetDiscAlpha and
 * SetRingAlpha write only alpha. Antialiased shapes come from a 7 x 7 sub-sample count, and the
 * lines and board shadow are built from the fill and blend helpers.
 */
#include "ImageOperations.h"

#include <algorithm>
#include <cmath>

namespace {

// The part of a w x h area at (x, y) that lies inside the target: [x0, x1) x [y0, y1).
struct Span {
    int x0, y0, x1, y1;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Null targets and non-positive sizes give the empty span; otherwise the start is clamped to 0 and
// the end to the target size, so x = -3, width 10 on a 5-wide target gives [0, 5).
Span Clip(const CQueltoImage& target, int x, int y, int width, int height)
{
    if (target.IsNull() || width <= 0 || height <= 0)
        return {0, 0, 0, 0};
    // 64-bit ends so huge sizes cannot overflow.
    const long long x1 = std::min<long long>(static_cast<long long>(x) + width, target.GetWidth());
    const long long y1 = std::min<long long>(static_cast<long long>(y) + height, target.GetHeight());
    return {std::max(x, 0), std::max(y, 0), static_cast<int>(std::max<long long>(x1, 0)),
            static_cast<int>(std::max<long long>(y1, 0))};
}

// 49 samples at 5.2 sum to 254.8 and 48 give 249.6, so only full coverage passes the 252 test and
// becomes exactly 255.
constexpr float kSampleWeight = 5.2f;

template <typename Inside>
int Coverage(int px, int py, Inside inside)
{
    float sum = 0.0f;
    for (int k = -3; k <= 3; ++k) {
        const float sx = static_cast<float>(px) + static_cast<float>(k) / 7.0f;
        for (int l = -3; l <= 3; ++l) {
            const float sy = static_cast<float>(py) + static_cast<float>(l) / 7.0f;
            if (inside(sx, sy))
                sum += kSampleWeight;
        }
    }
    return sum >= 252.0f ? 255 : static_cast<int>(sum);
}

void BlendRow(CQueltoImage& target, int x, int y, int width, int height, int b, int g, int r,
              int opacity)
{
    const Span s = Clip(target, x, y, width, height);
    if (s.Empty())
        return;
    // Opacity 255 replaces the colour and 0 keeps it; black at 128 over 200 gives 200 * 127 / 255
    // = 99.
    const int keep = 255 - opacity;
    for (int yy = s.y0; yy < s.y1; ++yy) {
        unsigned char* p = target.Row(yy) + 4 * s.x0;
        for (int xx = s.x0; xx < s.x1; ++xx, p += 4) {
            p[0] = static_cast<unsigned char>((opacity * b + p[0] * keep) / 255);
            p[1] = static_cast<unsigned char>((opacity * g + p[1] * keep) / 255);
            p[2] = static_cast<unsigned char>((opacity * r + p[2] * keep) / 255);
        }
    }
}

void BlendBlack(CQueltoImage& target, int x, int y, int width, int height, int opacity)
{
    BlendRow(target, x, y, width, height, 0, 0, 0, opacity);
}

}  // namespace

void TileImage(const CQueltoImage& tile, CQueltoImage& target, int width, int height)
{
    if (tile.IsNull())
        return;
    const int tw = tile.GetWidth();
    const int th = tile.GetHeight();
    // Tiles start at multiples of the tile size; the last row and column are cut to what is left,
    // and CopyImagePart clips to the target.
    for (int y = 0; y < height; y += th)
        for (int x = 0; x < width; x += tw)
            CopyImagePart(tile, 0, 0, target, x, y, std::min(tw, width - x), std::min(th, height - y));
}

void CopyImageRect(const PixelRect& rect, CQueltoImage& target, const CQueltoImage& source)
{
    CopyImagePart(source, rect.left, rect.top, target, rect.left, rect.top, rect.Width(),
                  rect.Height());
}

void CopyImagePart(const CQueltoImage& source, int sx, int sy, CQueltoImage& target, int x, int y,
                   int width, int height)
{
    if (source.IsNull())
        return;
    // Clip against the source first, moving the target position along.
    if (sx < 0) { x -= sx; width += sx; sx = 0; }
    if (sy < 0) { y -= sy; height += sy; sy = 0; }
    // Negative source offsets were moved onto the target (sx = -2, x = 10, width 5 became sx = 0,
    // x = 12, width 3); now the size is cut to the source.
    width = std::min(width, source.GetWidth() - sx);
    height = std::min(height, source.GetHeight() - sy);
    const Span s = Clip(target, x, y, width, height);
    if (s.Empty())
        return;
    const size_t bytes = 4 * static_cast<size_t>(s.x1 - s.x0);
    // Target clipping moved s.x0 and s.y0 past x and y; the same shift is applied to the source
    // position.
    for (int yy = s.y0; yy < s.y1; ++yy)
        std::copy_n(source.Row(sy + yy - y) + 4 * (sx + s.x0 - x), bytes, target.Row(yy) + 4 * s.x0);
}

namespace {

// Calls pixel(p, q) for every target pixel p that source, placed at (x, y), covers inside the
// target, with q the source pixel over it.
template <typename Pixel>
void ForEachCoveredPixel(const CQueltoImage& source, CQueltoImage& target, int x, int y, Pixel pixel)
{
    if (source.IsNull())
        return;
    const Span s = Clip(target, x, y, source.GetWidth(), source.GetHeight());
    if (s.Empty())
        return;
    for (int yy = s.y0; yy < s.y1; ++yy) {
        // q starts as many source columns in as the clip moved s.x0 past x, so it stays under p.
        const unsigned char* q = source.Row(yy - y) + 4 * (s.x0 - x);
        unsigned char* p = target.Row(yy) + 4 * s.x0;
        for (int xx = s.x0; xx < s.x1; ++xx, p += 4, q += 4)
            pixel(p, q);
    }
}

}  // namespace

void AlphaBlendImage(const CQueltoImage& source, CQueltoImage& target, int x, int y, int opacity)
{
    ForEachCoveredPixel(source, target, x, y, [opacity](unsigned char* p, const unsigned char* q) {
        // Source alpha scaled by opacity: alpha 128 at opacity 255 gives 128, and 0 leaves the
        // pixel untouched.
        const int u = opacity * q[3] / 255;
        if (u == 0)
            return;
        const int keep = 255 - u;
        p[0] = static_cast<unsigned char>((q[0] * u + p[0] * keep) / 255);
        p[1] = static_cast<unsigned char>((q[1] * u + p[1] * keep) / 255);
        p[2] = static_cast<unsigned char>((q[2] * u + p[2] * keep) / 255);
    });
}

void BlendFillRect(CQueltoImage& target, int x, int y, int width, int height, ColorRef colour,
                   int opacity)
{
    // ColorRef keeps red lowest while pixels keep blue in byte 0, so the channels are passed
    // reversed.
    BlendRow(target, x, y, width, height, ColorRefBlue(colour), ColorRefGreen(colour),
             ColorRefRed(colour), opacity);
}

void FillBlack(CQueltoImage& target, int x, int y, int width, int height)
{
    const Span s = Clip(target, x, y, width, height);
    if (s.Empty())
        return;
    for (int yy = s.y0; yy < s.y1; ++yy) {
        unsigned char* p = target.Row(yy) + 4 * s.x0;
        for (int xx = s.x0; xx < s.x1; ++xx, p += 4)
            p[0] = p[1] = p[2] = 0;
    }
}

void DarkenByAlpha(const CQueltoImage& source, CQueltoImage& target, int x, int y)
{
    ForEachCoveredPixel(source, target, x, y, [](unsigned char* p, const unsigned char* q) {
        // Full alpha subtracts 63 from each colour, clamped at 0.
        const int g = q[3] / 4;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<unsigned char>(std::max(0, p[c] - g));
    });
}

void AddGlow(const CQueltoImage& glow, CQueltoImage& target, int x, int y, int intensity)
{
    ForEachCoveredPixel(glow, target, x, y, [intensity](unsigned char* p, const unsigned char* q) {
        // Intensity 255 and full alpha add the glow colour unchanged: 100 over 100 gives 200.
        const int f = intensity * q[3] / 255;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<unsigned char>(std::min(255, q[c] * f / 255 + p[c]));
    });
}

int DiscCoverage(float px, float py, float cx, float cy, float radius)
{
    // Same 7 x 7 sampling as Coverage, counting points at most radius from (cx, cy).
    const float r2 = radius * radius;
    float sum = 0.0f;
    for (int k = -3; k <= 3; ++k) {
        const float dx = px + static_cast<float>(k) / 7.0f - cx;
        for (int l = -3; l <= 3; ++l) {
            const float dy = py + static_cast<float>(l) / 7.0f - cy;
            if (r2 >= dx * dx + dy * dy)
                sum += kSampleWeight;
        }
    }
    return sum >= 252.0f ? 255 : static_cast<int>(sum);
}

void DarkenDisc(CQueltoImage& target, int cx, int cy, float radius)
{
    // The negated test also turns away a NaN radius.
    if (target.IsNull() || !(radius >= 0.0f))
        return;
    // Only the square of side 2 * reach + 1 around the centre is visited: radius 2.7 gives a 5 x 5
    // box. Full coverage turns a pixel black.
    const int reach = static_cast<int>(std::floor(radius));
    const Span s = Clip(target, cx - reach, cy - reach, 2 * reach + 1, 2 * reach + 1);
    for (int yy = s.y0; yy < s.y1; ++yy) {
        unsigned char* p = target.Row(yy) + 4 * s.x0;
        for (int xx = s.x0; xx < s.x1; ++xx, p += 4) {
            const int c = DiscCoverage(static_cast<float>(xx), static_cast<float>(yy),
                                       static_cast<float>(cx), static_cast<float>(cy), radius);
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<unsigned char>(p[k] * (255 - c) / 255);
        }
    }
}

void SetDiscAlpha(CQueltoImage& image)
{
    if (image.IsNull())
        return;
    // Centre and radius are both half the smaller side less one: a 21 x 21 image gets radius 10
    // centred on pixel (10, 10).
    const float rho = static_cast<float>(std::min(image.GetWidth(), image.GetHeight()) - 1) * 0.5f;
    for (int j = 0; j < image.GetHeight(); ++j) {
        unsigned char* p = image.Row(j);
        for (int i = 0; i < image.GetWidth(); ++i, p += 4)
            p[3] = static_cast<unsigned char>(
                DiscCoverage(static_cast<float>(i), static_cast<float>(j), rho, rho, rho));
    }
}

void SetRingAlpha(CQueltoImage& image)
{
    if (image.IsNull())
        return;
    const float rho = static_cast<float>(std::min(image.GetWidth(), image.GetHeight()) - 1) * 0.5f;
    // The ring spans 0.48 to 0.6 of that radius, 4.8 to 6 pixels for a 21-pixel image.
    const float inner = 0.48f * rho;
    const float outer = 0.6f * rho;
    const float inner2 = inner * inner;
    const float outer2 = outer * outer;
    for (int j = 0; j < image.GetHeight(); ++j) {
        unsigned char* p = image.Row(j);
        for (int i = 0; i < image.GetWidth(); ++i, p += 4) {
            p[3] = static_cast<unsigned char>(Coverage(i, j, [&](float sx, float sy) {
                const float dx = sx - rho;
                const float dy = sy - rho;
                const float d2 = dx * dx + dy * dy;
                return inner2 <= d2 && d2 <= outer2;
            }));
        }
    }
}

void DrawHorizontalLine(CQueltoImage& target, int x, int y, int length, float width)
{
    // Thinner than a pixel: one row at an opacity from the width, so 0.5 blends black at 127.
    if (width < 1.0f) {
        BlendBlack(target, x, y, length, 1, static_cast<int>(width * 255.0f));
        return;
    }
    // e is the core's reach past the centre row and past both ends. Width 4 gives e = 1, a 3-row
    // core and fringes of 127; width 3 gives f = 0.
    const int e = (static_cast<int>(width) - 1) / 2;
    FillBlack(target, x - e, y - e, length + 2 * e, 2 * e + 1);
    const int f = static_cast<int>((width - static_cast<float>(2 * e + 1)) * 0.5f * 255.0f);
    if (f <= 0)
        return;
    BlendBlack(target, x - e, y - e - 1, length + 2 * e, 1, f);
    BlendBlack(target, x - e, y + e + 1, length + 2 * e, 1, f);
    // End columns are 2 * e + 3 tall to fill the fringe corners, just outside the fringe rows' x
    // range.
    BlendBlack(target, x - e - 1, y - e - 1, 1, 2 * e + 3, f);
    BlendBlack(target, x + length + e, y - e - 1, 1, 2 * e + 3, f);
}

void DrawVerticalLine(CQueltoImage& target, int x, int y, int length, float width)
{
    if (width < 1.0f) {
        BlendBlack(target, x, y, 1, length, static_cast<int>(width * 255.0f));
        return;
    }
    const int e = (static_cast<int>(width) - 1) / 2;
    FillBlack(target, x - e, y - e, 2 * e + 1, length + 2 * e);
    const int f = static_cast<int>((width - static_cast<float>(2 * e + 1)) * 0.5f * 255.0f);
    if (f <= 0)
        return;
    BlendBlack(target, x - e - 1, y - e, 1, length + 2 * e, f);
    BlendBlack(target, x + e + 1, y - e, 1, length + 2 * e, f);
    BlendBlack(target, x - e - 1, y - e - 1, 2 * e + 3, 1, f);
    BlendBlack(target, x - e - 1, y + length + e, 2 * e + 3, 1, f);
}

void DrawBoardShadow(CQueltoImage& target, int left, int top, int side, int depth)
{
    if (target.IsNull() || depth <= 0 || side <= 0)
        return;
    const int right = left + side;
    const int bottom = top + side;
    // Distance outward from the square decides the brightness; the shadow starts one depth in
    // from the top-right and bottom-left corners and fades in there too.
    auto shade = [&](int xx, int yy, int outward, int along) {
        // The strip loops are not clipped, so each pixel is checked here.
        if (xx < 0 || yy < 0 || xx >= target.GetWidth() || yy >= target.GetHeight())
            return;
        // Near a strip's start the fade term wins: with depth 5, along 0 gives d = 4, and along 4
        // or more leaves d = outward.
        const int d = std::max(outward, depth - 1 - std::min(along, depth - 1));
        // d runs 0 to depth - 1, so depth 5 gives 40, 52, 64, 76 and 88 percent.
        const int percent = 40 + 60 * d / depth;
        unsigned char* p = target.Row(yy) + 4 * xx;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<unsigned char>(p[c] * percent / 100);
    };
    // The right strip also covers the corner square below and right of the board, taking the
    // larger outward distance there.
    for (int yy = top + depth; yy < bottom + depth; ++yy)
        for (int xx = right; xx < right + depth; ++xx)
            shade(xx, yy, std::max(xx - right, yy - bottom), yy - top - depth);
    // The bottom strip stops at right so the corner is shaded once.
    for (int yy = bottom; yy < bottom + depth; ++yy)
        for (int xx = left + depth; xx < right; ++xx)
            shade(xx, yy, yy - bottom, xx - left - depth);
}
