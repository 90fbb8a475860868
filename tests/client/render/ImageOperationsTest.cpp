/*
 * Checks the pixel operations on CQueltoImage: blending, fills, shadow and glow, antialiased
 * lines, subsampled discs and rings, clipping, tiling and copying, alpha masks, rescaling and the
 * board shadow. Each test fills small images through FillImage, runs one operation and reads the
 * four bytes of a pixel with PixelAt, whose index order is blue, green, red, alpha. Most tests
 * walk a table of cases, with SCOPED_TRACE naming the case that fails.
 */
#include "ImageOperations.h"
#include "RenderTestSupport.h"
#include "ScaledImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One single-pixel blend: source drawn over target at the given opacity, with the whole expected
// target pixel.
struct BlendCase {
    const char* name;
    Bgra source;
    Bgra target;
    int opacity;
    Bgra expected;
};

TEST(ImageOperations, AlphaBlendImageArithmetic)
{
    // Weights 128 and 127 give (10·128 + 200·127) = 26680, truncated to 104 after scaling back.
    // With alpha 128 and opacity 128 the results 152, 79, 44 match a weight of 64 against 191. The
    // target's alpha is never changed: 77 stays 77.
    const BlendCase cases[] = {
        {"opaque source copies its colours, keeps target alpha", {10, 20, 30, 255}, {200, 100, 50, 77}, 255, {10, 20, 30, 77}},
        {"transparent source leaves the target", {10, 20, 30, 0}, {200, 100, 50, 77}, 255, {200, 100, 50, 77}},
        {"opacity 128 weighs 128 to 127", {10, 20, 30, 255}, {200, 100, 50, 255}, 128, {104, 59, 39, 255}},
        {"source alpha 128 acts like opacity 128", {10, 20, 30, 128}, {200, 100, 50, 255}, 255, {104, 59, 39, 255}},
        {"opacity and alpha multiply, truncating", {10, 20, 30, 128}, {200, 100, 50, 255}, 128, {152, 79, 44, 255}},
        {"opacity 0 leaves the target", {10, 20, 30, 255}, {200, 100, 50, 255}, 0, {200, 100, 50, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQueltoImage source, target;
        FillImage(source, 1, 1, c.source);
        FillImage(target, 1, 1, c.target);
        // The source is drawn at target position 0,0; the source's alpha scales the opacity.
        AlphaBlendImage(source, target, 0, 0, c.opacity);
        EXPECT_EQ(PixelAt(target, 0, 0), c.expected);
    }
}

TEST(ImageOperations, FillsTakeRedFromTheLowByte)
{
    CQueltoImage target;
    FillImage(target, 2, 1, {200, 100, 50, 9});
    // The colour reference keeps red in its low byte, yet it must reach index 2: 255·128 + 50·127
    // = 38990 gives 152 in red, while blue 0 over 200 gives 99.
    BlendFillRect(target, 0, 0, 1, 1, MakeColorRef(255, 51, 0), 128);
    EXPECT_EQ(PixelAt(target, 0, 0), (Bgra{99, 75, 152, 9}));
    BlendFillRect(target, 1, 0, 1, 1, MakeColorRef(255, 0, 0), 255);
    EXPECT_EQ(PixelAt(target, 1, 0), (Bgra{0, 0, 255, 9}));  // pure red lands in the red byte
    // FillBlack zeroes the three colours but keeps alpha 9.
    FillBlack(target, 0, 0, 2, 1);
    EXPECT_EQ(PixelAt(target, 0, 0), (Bgra{0, 0, 0, 9}));
}

TEST(ImageOperations, ShadowAndGlow)
{
    // One case runs either DarkenByAlpha or, when glow is set, AddGlow with the given intensity.
    struct Case {
        const char* name;
        bool glow;
        Bgra source;
        Bgra target;
        int intensity;
        Bgra expected;
    };
    // The shadow subtracts a quarter of the source alpha: 255 gives 63, so 100 − 63 = 37 and 50 −
    // 63 clamps to 0; alpha 100 gives 25. The glow adds colour times intensity times alpha:
    // 200·128/255 ≈ 100 gives 200, and 200·100/255 ≈ 78 gives 178.
    const Case cases[] = {
        {"shadow of full alpha subtracts 63, never below 0", false, {0, 0, 0, 255}, {100, 50, 63, 255}, 0, {37, 0, 0, 255}},
        {"shadow of alpha 100 subtracts 25", false, {9, 9, 9, 100}, {100, 50, 20, 255}, 0, {75, 25, 0, 255}},
        {"glow adds colour weighted by intensity", true, {200, 100, 0, 255}, {100, 100, 250, 255}, 128, {200, 150, 250, 255}},
        {"glow weighted by its alpha", true, {200, 100, 0, 100}, {100, 100, 250, 255}, 255, {178, 139, 250, 255}},
        {"glow saturates at 255", true, {200, 200, 200, 255}, {100, 60, 255, 255}, 255, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQueltoImage source, target;
        FillImage(source, 1, 1, c.source);
        FillImage(target, 1, 1, c.target);
        if (c.glow)
            AddGlow(source, target, 0, 0, c.intensity);
        else
            DarkenByAlpha(source, target, 0, 0);
        EXPECT_EQ(PixelAt(target, 0, 0), c.expected);
    }
}

// Draws a black line on white and compares every pixel with a map:
// '.' untouched, '#' core (0), 'f' fringe of the given value.
struct LineCase {
    // Text shown when a case fails.
    const char* name;
    bool vertical;
    // Start pixel and length of the line in pixels, along x or y depending on vertical.
    int x, y, length;
    // Full line width in pixels; its fractional part sets how dark the fringe is.
    float width;
    // Grey value expected on every 'f' pixel of the map.
    int fringe;
    std::vector<std::string> map;
};

TEST(ImageOperations, AntialiasedLines)
{
    // Fringe 128 is white less black at opacity 127; fringe 192 is white less 63. At width 3.5 the
    // core reaches one pixel past each end, as it does above and below the centre row. In the
    // clipped case the top and left fringe fall off the image.
    const LineCase cases[] = {
        {"width 0.5 is one row at opacity 127", false, 2, 2, 5, 0.5f, 128,
         {".........",
          ".........",
          "..fffff..",
          ".........",
          "........."}},
        {"width 1.5: one-pixel core, fringe 63 on all four sides", false, 2, 2, 5, 1.5f, 192,
         {".........",
          ".fffffff.",
          ".f#####f.",
          ".fffffff.",
          "........."}},
        {"width 3.5: three-pixel core, fringe just outside", false, 3, 3, 3, 3.5f, 192,
         {".........",
          ".fffffff.",
          ".f#####f.",
          ".f#####f.",
          ".f#####f.",
          ".fffffff.",
          "........."}},
        {"vertical width 1.5", true, 2, 2, 3, 1.5f, 192,
         {".....",
          ".fff.",
          ".f#f.",
          ".f#f.",
          ".f#f.",
          ".fff.",
          "....."}},
        {"clipped at the image edges", false, 0, 0, 4, 1.5f, 192,
         {"####f.",
          "fffff.",
          "......"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The map's size gives the image size, so every map row must be as long as the first.
        const int h = static_cast<int>(c.map.size());
        const int w = static_cast<int>(c.map[0].size());
        CQueltoImage image;
        FillImage(image, w, h, {255, 255, 255, 255});
        if (c.vertical)
            DrawVerticalLine(image, c.x, c.y, c.length, c.width);
        else
            DrawHorizontalLine(image, c.x, c.y, c.length, c.width);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const char m = c.map[y][x];
                // Pixels outside the line must stay white, and all three channels take the same
                // value with alpha kept at 255.
                const int v = m == '#' ? 0 : (m == 'f' ? c.fringe : 255);
                EXPECT_EQ(PixelAt(image, x, y), (Bgra{v, v, v, 255})) << "at " << x << "," << y;
            }
    }
}

TEST(ImageOperations, SubsampledDiscsAndRings)
{
    CQueltoImage disc;
    // Alpha starts at 0 so every nonzero alpha comes from SetDiscAlpha.
    FillImage(disc, 13, 13, {1, 2, 3, 0});
    SetDiscAlpha(disc);
    // The centre is fully covered and the four corners lie outside the disc.
    EXPECT_EQ(PixelAt(disc, 6, 6)[3], 255);
    for (auto [x, y] : {std::pair{0, 0}, {12, 0}, {0, 12}, {12, 12}})
        EXPECT_EQ(PixelAt(disc, x, y)[3], 0);
    const int edge = PixelAt(disc, 0, 6)[3];
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255);
    // The disc's alpha must be the same under a left-right mirror and under swapping x and y, and
    // the colour bytes must stay untouched.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(PixelAt(disc, x, y)[3], PixelAt(disc, 12 - x, y)[3]);
            EXPECT_EQ(PixelAt(disc, x, y)[3], PixelAt(disc, y, x)[3]);
            EXPECT_EQ(PixelAt(disc, x, y)[0], 1);  // colours untouched
        }
    // Along the middle row, alpha never falls on the way in to the centre.
    for (int x = 1; x <= 6; ++x)
        EXPECT_GE(PixelAt(disc, x, 6)[3], PixelAt(disc, x - 1, 6)[3]);

    // All 49 samples in give 255, 48 give 249: the sum is 5.2 a sample.
    EXPECT_EQ(DiscCoverage(0, 0, 0, 0, 2.0f), 255);
    // The expected 5 is one sample's share of 255, so exactly one sample falls within radius 0.1
    // of that point.
    EXPECT_EQ(DiscCoverage(0, 0, 3.0f / 7.0f, 3.0f / 7.0f, 0.1f), 5);

    CQueltoImage ring;
    FillImage(ring, 17, 17, {7, 7, 7, 200});
    SetRingAlpha(ring);  // radius 8: ring between 3.84 and 4.8 from the centre
    // The centre and the middle of the edge both lie outside the ring and become fully
    // transparent, overwriting the starting alpha 200.
    EXPECT_EQ(PixelAt(ring, 8, 8)[3], 0);
    EXPECT_EQ(PixelAt(ring, 0, 8)[3], 0);
    // Pixel 4,8 is 4 from the centre, inside the ring, and its mirror 12,8 must match.
    EXPECT_GT(PixelAt(ring, 4, 8)[3], 100);
    EXPECT_EQ(PixelAt(ring, 4, 8)[3], PixelAt(ring, 12, 8)[3]);

    CQueltoImage target;
    FillImage(target, 5, 5, {200, 200, 200, 255});
    DarkenDisc(target, 0, 0, 0.8125f);  // a star point of a small cell: one black pixel, clipped
    EXPECT_EQ(PixelAt(target, 0, 0), (Bgra{0, 0, 0, 255}));
    EXPECT_EQ(PixelAt(target, 1, 0), (Bgra{200, 200, 200, 255}));
    // A radius 2.5 at the corner darkens pixel 2,4, at distance 2, but not pixel 1,1, about 4.2
    // away.
    DarkenDisc(target, 4, 4, 2.5f);
    EXPECT_EQ(PixelAt(target, 4, 4), (Bgra{0, 0, 0, 255}));
    EXPECT_LT(PixelAt(target, 2, 4)[0], 200);
    EXPECT_EQ(PixelAt(target, 1, 1)[0], 200);
}

TEST(ImageOperations, SourcesPartlyOutsideWriteOnlyTheOverlap)
{
    // A placement and the map of target pixels that the operation must change.
    struct Case {
        int x, y;
        std::vector<std::string> changed;
    };
    // The source covers 4×4 at x,y. At −2,−2 only the top-left 2×2 overlaps, and at 3,2 only
    // column 3 of rows 2 and 3. The last two cases overlap nothing, and the huge offsets must
    // still write nothing.
    const Case cases[] = {
        {-2, -2, {"xx..", "xx..", "....", "...."}},
        {3, 2, {"....", "....", "...x", "...x"}},
        {-9, 0, {"....", "....", "....", "...."}},
        {1000000, -1000000, {"....", "....", "....", "...."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        CQueltoImage source, target;
        FillImage(source, 4, 4, {0, 0, 0, 255});
        // Each operation runs against a fresh grey target, so a change can only come from that
        // operation.
        for (int op = 0; op < 4; ++op) {
            FillImage(target, 4, 4, {100, 100, 100, 255});
            switch (op) {
            case 0: AlphaBlendImage(source, target, c.x, c.y, 255); break;
            case 1: DarkenByAlpha(source, target, c.x, c.y); break;
            // Colour 0 at opacity 255 is black, so every covered pixel leaves 100.
            case 2: BlendFillRect(target, c.x, c.y, 4, 4, 0, 255); break;
            case 3: CopyImagePart(source, 0, 0, target, c.x, c.y, 4, 4); break;
            }
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(PixelAt(target, x, y)[0] != 100, c.changed[y][x] == 'x')
                        << "operation " << op << " at " << x << "," << y;
        }
    }
    // An empty image draws nothing and takes nothing.
    CQueltoImage empty, target;
    // The target is never the empty image, so any stray write would show up in its pixels.
    FillImage(target, 2, 2, {5, 5, 5, 5});
    AlphaBlendImage(empty, target, 0, 0, 255);
    AddGlow(empty, target, 0, 0, 255);
    FillBlack(empty, 0, 0, 5, 5);
    SetDiscAlpha(empty);
    EXPECT_EQ(PixelAt(target, 1, 1), (Bgra{5, 5, 5, 5}));
}

// Tiling must repeat the tile from the origin over the width and height asked for, and copying a
// rectangle must move only its pixels.
TEST(ImageOperations, TileAndCopy)
{
    CQueltoImage tile, target;
    tile.Create(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            SetPixel(tile, x, y, {x, y, 9, 255});
    FillImage(target, 8, 5, {200, 200, 200, 200});
    // Asking for 7×5 on an 8×5 target must leave column 7 untouched.
    TileImage(tile, target, 7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(PixelAt(target, x, y), (Bgra{x % 3, y % 2, 9, 255}));
        EXPECT_EQ(PixelAt(target, 7, y), (Bgra{200, 200, 200, 200}));  // beyond the width asked for
    }

    CQueltoImage other;
    FillImage(other, 8, 5, {1, 1, 1, 1});
    // The second image is the one written: its pixels inside the rectangle, x 2 to 3 and y 1 to 2,
    // take the target's values, so the right and bottom edges are exclusive.
    CopyImageRect(PixelRect{2, 1, 4, 3}, other, target);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(PixelAt(other, x, y), inside ? PixelAt(target, x, y) : (Bgra{1, 1, 1, 1}));
        }
}

TEST(ImageOperations, AlphaMasks)
{
    // An opaque picture must give an opaque mask: attached, it reports 24 bits per pixel.
    QImage opaque(2, 2, QImage::Format_RGB32);
    opaque.fill(QColor(10, 20, 30));
    CQueltoImage picture, mask;
    ASSERT_TRUE(picture.Attach(opaque));
    EXPECT_EQ(picture.GetBPP(), 24);
    ASSERT_TRUE(mask.CreateAlphaMask(picture));
    EXPECT_EQ(PixelAt(mask, 1, 1), (Bgra{255, 255, 255, 255}));

    QImage translucent(2, 1, QImage::Format_ARGB32);
    translucent.setPixel(0, 0, qRgba(10, 20, 30, 40));
    translucent.setPixel(1, 0, qRgba(10, 20, 30, 0));
    ASSERT_TRUE(picture.Attach(translucent));
    ASSERT_TRUE(mask.CreateAlphaMask(picture));
    // The mask holds the source alpha in each colour byte, with its own alpha at 255.
    EXPECT_EQ(PixelAt(mask, 0, 0), (Bgra{40, 40, 40, 255}));
    EXPECT_EQ(PixelAt(mask, 1, 0), (Bgra{0, 0, 0, 255}));
    // Colours under full transparency are kept: scaling relies on them.
    EXPECT_EQ(PixelAt(picture, 1, 0), (Bgra{30, 20, 10, 0}));

    CQueltoImage target, wrongSize;
    FillImage(target, 2, 1, {1, 2, 3, 4});
    FillImage(wrongSize, 3, 1, {99, 99, 99, 99});
    // A mask of another size is ignored and leaves the target as it was.
    target.SetAlphaFromMask(wrongSize);
    EXPECT_EQ(PixelAt(target, 0, 0), (Bgra{1, 2, 3, 4}));
    // Each target pixel's alpha takes the mask's value, 40 or 0, and its colours stay.
    target.SetAlphaFromMask(mask);
    EXPECT_EQ(PixelAt(target, 0, 0), (Bgra{1, 2, 3, 40}));
    EXPECT_EQ(PixelAt(target, 1, 0), (Bgra{1, 2, 3, 0}));

    CQueltoImage empty;
    // Making a mask from an empty image fails.
    EXPECT_FALSE(empty.CreateAlphaMask(CQueltoImage{}));
}

TEST(ImageOperations, ScaleToStretchesColoursAndMaskApart)
{
    // Red picture, left half transparent: the scaled colours must stay red at the edge
    // (a premultiplied stretch would darken them).
    QImage picture(8, 8, QImage::Format_ARGB32);
    // Red at alpha 0 in the left four columns and opaque in the right four.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            picture.setPixel(x, y, qRgba(255, 0, 0, x < 4 ? 0 : 255));
    CScaledImage scaled;
    EXPECT_FALSE(scaled.ScaleTo(4, 4));  // nothing loaded
    ASSERT_TRUE(scaled.source.Attach(picture));
    // Attaching the picture as the current scaled image makes 8×8 the present size, so ScaleTo(8,
    // 8) has nothing to do.
    ASSERT_TRUE(scaled.scaled.Attach(picture));
    ASSERT_TRUE(scaled.alphaMask.CreateAlphaMask(scaled.source));
    EXPECT_FALSE(scaled.ScaleTo(8, 8));  // already that size
    // A zero width is refused.
    EXPECT_FALSE(scaled.ScaleTo(0, 4));
    ASSERT_TRUE(scaled.ScaleTo(4, 4));
    EXPECT_EQ(scaled.scaled.GetWidth(), 4);
    // Every scaled pixel keeps red at 255, even those made from transparent source pixels.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(scaled.scaled, x, y)[2], 255) << x << "," << y;
    // The mask is stretched on its own: the left column ends up nearly transparent and the right
    // column nearly opaque.
    EXPECT_LT(PixelAt(scaled.scaled, 0, 1)[3], 40);
    EXPECT_GT(PixelAt(scaled.scaled, 3, 1)[3], 215);

    // Without a mask the stretch leaves the alpha opaque, to be written by the caller.
    scaled.alphaMask.Destroy();
    ASSERT_TRUE(scaled.ScaleTo(6, 6));
    EXPECT_EQ(PixelAt(scaled.scaled, 0, 0)[3], 255);
}

TEST(ImageOperations, BoardShadowDarkensRightAndBottomOnly)
{
    // The shadow falls only on the right and bottom sides of the square, up to the given depth.
    CQueltoImage image;
    FillImage(image, 40, 40, {200, 200, 200, 255});
    DrawBoardShadow(image, 5, 5, 20, 6);
    EXPECT_EQ(PixelAt(image, 15, 15)[0], 200);   // inside the square
    EXPECT_EQ(PixelAt(image, 3, 15)[0], 200);    // left of it
    EXPECT_EQ(PixelAt(image, 15, 3)[0], 200);    // above it
    // The square spans 5 to 24, so 25 is the first shadow column, darkened to 80, that is 40 % of
    // 200.
    EXPECT_EQ(PixelAt(image, 25, 18)[0], 80);    // right next to it: 40 % brightness
    EXPECT_EQ(PixelAt(image, 18, 25)[0], 80);    // below it
    // Depth 6 covers columns 25 to 30, so 31 is untouched.
    EXPECT_GT(PixelAt(image, 30, 18)[0], PixelAt(image, 26, 18)[0]);  // fading outward
    EXPECT_EQ(PixelAt(image, 31, 18)[0], 200);   // beyond the depth
    // This square reaches past the 40×40 image and must be clipped.
    DrawBoardShadow(image, 30, 30, 20, 6);       // clipped, no crash
}

}  // namespace
