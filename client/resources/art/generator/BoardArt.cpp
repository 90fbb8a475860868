// Background tiles (seamless), board pictures, grid pieces, last-move marks and the glow.
#include "ArtCommon.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr float kTwoPi = 6.2831853f;

// Calls pixel for each point, row by row, and writes straight ARGB values into the scan lines.
QImage Fill(int w, int h, const std::function<QRgb(int, int)>& pixel)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = pixel(x, y);
    }
    return image;
}

// Scales the RGB channels by k, clamped by Straight, and sets alpha to the given value.
QRgb Scale(QRgb c, float k, float alpha = 255.0f)
{
    return Straight(qRed(c) * k, qGreen(c) * k, qBlue(c) * k, alpha);
}

// Light upper-left and dark lower-right edges, so a flat picture reads as a raised board.
float BevelFactor(int x, int y, int w, int h, float width)
{
    // Distances from the edges are measured in bevel widths. Within one width of the top or left
    // edge k rises up to 1.16, and near the bottom or right edge it falls to 0.76. Pixels near
    // both kinds of edge get both terms.
    const float l = x / width, t = y / width;
    const float r = (w - 1 - x) / width, b = (h - 1 - y) / width;
    const float nearLight = std::min(l, t);
    const float nearDark = std::min(r, b);
    float k = 1.0f;
    if (nearLight < 1.0f)
        k += 0.16f * (1.0f - nearLight);
    if (nearDark < 1.0f)
        k -= 0.24f * (1.0f - nearDark);
    return k;
}

// Standard background: a muted woven cloth.
QImage ClothTile(int size)
{
    // The noise periods 8 and 32 equal the cells spanned across the tile (u = x·8/size), so the
    // tile's edges meet seamlessly.
    const PeriodicNoise noise(11, 8);
    const PeriodicNoise fine(12, 32);
    return Fill(size, size, [&](int x, int y) {
        const float u = x * 8.0f / size, v = y * 8.0f / size;
        // An integer count of 38 thread cycles per tile keeps the pattern continuous across the
        // wrap.
        const float threadsX = 0.5f + 0.5f * std::sin(kTwoPi * 38.0f * x / size);
        const float threadsY = 0.5f + 0.5f * std::sin(kTwoPi * 38.0f * y / size);
        // A 38 × 38 checkerboard chooses which thread direction lies on top in each cell.
        const bool over = ((x * 38 / size) + (y * 38 / size)) % 2 == 0;
        const float weave = over ? threadsX : threadsY;
        // k stays near 0.8 to 1.1 and scales one fixed base colour, so the cloth varies in
        // brightness only.
        const float k = 0.86f + 0.10f * noise.Fractal(u, v, 3) + 0.06f * weave +
                        0.06f * (fine.At(x * 32.0f / size, y * 32.0f / size) - 0.5f);
        return Straight(78 * k, 96 * k, 96 * k);
    });
}

// Wood: rings of a log cut along its length, gently warped, with fine fibres between them.
QImage WoodBoard(int w, int h, std::uint32_t seed, QColor light, QColor dark, float rings,
                 float contrast)
{
    // Three fields from consecutive seeds, so each board seed yields its own warp, fibres and
    // patches.
    const PeriodicNoise warp(seed, 8);
    const PeriodicNoise fibre(seed + 1, 64);
    const PeriodicNoise blotch(seed + 2, 6);
    return Fill(w, h, [&](int x, int y) {
        const float u = static_cast<float>(x) / w;
        const float v = static_cast<float>(y) / h;
        const float wobble = warp.Fractal(u * 3.0f, v * 0.7f, 4);
        // Distance from the log's heart, off the board's left edge; the rings bend slowly.
        const float d = std::sqrt((u + 0.6f) * (u + 0.6f) + (v - 0.45f) * (v - 0.45f) * 0.08f);
        const float t = d * rings + wobble * 3.5f;
        // floor(t) numbers the ring and ring is the position within it, from 0 to 1.
        const float ring = t - std::floor(t);
        // Late wood: a thin dark line that rises sharply and fades slowly.
        const float band = SmoothStep(0.78f, 0.96f, ring) * (1.0f - SmoothStep(0.96f, 1.0f, ring));
        const float fibres = fibre.Fractal(u * 160.0f, v * 3.0f, 3) - 0.5f;
        const float patches = blotch.Fractal(u * 3.0f, v * 3.0f, 3) - 0.5f;
        // Sampling noise at the ring number gives each ring its own darkness, from 0.6 to 1.4.
        const float strength = 0.6f + 0.8f * blotch.At(std::floor(t) * 0.37f, 2.5f);
        const float k = contrast * strength * band + 0.16f * fibres + 0.18f * patches + 0.10f * ring;
        QColor c = QColor::fromRgb(MixColour(light, dark, Clamp01(0.12f + k)));
        // The bevel width is w/110, about 5.8 px for a 640 px board.
        const float bevel = BevelFactor(x, y, w, h, w / 110.0f);
        return Scale(c.rgb(), bevel);
    });
}

// The plain board: an even yellow with a faint, quiet grain.
QImage PlainBoard(int size)
{
    const PeriodicNoise cloud(21, 5);
    const PeriodicNoise grain(22, 48);
    return Fill(size, size, [&](int x, int y) {
        const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
        // The grain spans 48 cells across but 3 down, giving long horizontal streaks.
        const float k = 1.0f + 0.05f * (cloud.Fractal(u * 5, v * 5, 3) - 0.5f) +
                        0.035f * (grain.Fractal(u * 48 * 1.0f, v * 3.0f, 2) - 0.5f);
        const float bevel = BevelFactor(x, y, size, size, size / 110.0f);
        return Straight(226 * k * bevel, 184 * k * bevel, 112 * k * bevel);
    });
}

// Marble: a sine folded through noise gives veins.
QImage MarbleTile(int size)
{
    const PeriodicNoise noise(31, 4);
    const PeriodicNoise cloud(32, 8);
    return Fill(size, size, [&](int x, int y) {
        const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
        // Integer frequencies and periodic noise keep the tile seamless.
        const float t = std::sin(kTwoPi * (2.0f * u + 1.0f * v) + 5.0f * noise.Fractal(u * 4, v * 4, 5));
        // 1 - |t| approaches 1 where the sine crosses zero. Power 12 narrows this to thin veins,
        // and power 3 adds a wider soft halo.
        const float vein = 0.6f * std::pow(1.0f - std::fabs(t), 12.0f) + 0.3f * std::pow(1.0f - std::fabs(t), 3.0f);
        const float c = cloud.Fractal(u * 8, v * 8, 4);
        const QColor base = QColor::fromRgb(MixColour(QColor(18, 40, 34), QColor(40, 70, 58), c));
        return MixColour(base, QColor(120, 150, 134), Clamp01(vein) * 0.6f);
    });
}

QImage MarbleBoard(int w, int h)
{
    const PeriodicNoise noise(41, 4);
    const PeriodicNoise noise2(42, 4);
    const PeriodicNoise cloud(43, 6);
    // The corner radius is 1.8% of the width, about 11.4 px at 633 px.
    const float corner = w * 0.018f;
    return Fill(w, h, [&](int x, int y) {
        const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
        const float main = std::sin(kTwoPi * (0.8f * u + 1.3f * v) + 6.0f * noise.Fractal(u * 3, v * 3, 6));
        const float side = std::sin(kTwoPi * (2.5f * u - 0.7f * v) + 9.0f * noise2.Fractal(u * 4, v * 4, 6));
        const float vein = std::pow(1.0f - std::fabs(main), 18.0f);
        const float thin = std::pow(1.0f - std::fabs(side), 40.0f) * 0.55f;
        const float haze = std::pow(1.0f - std::fabs(main), 4.0f) * 0.18f;
        const float c = cloud.Fractal(u * 6, v * 6, 5);
        QColor base = QColor::fromRgb(MixColour(QColor(244, 242, 236), QColor(212, 211, 208), c));
        const QRgb coloured = MixColour(base, QColor(118, 120, 128), Clamp01(vein * 0.7f + thin + haze));
        const float bevel = BevelFactor(x, y, w, h, w / 90.0f);
        // Rounded corners through alpha.
        float alpha = 255.0f;
        // cx and cy measure how far a pixel lies inside a corner square. Alpha fades to 0 over one
        // pixel at the radius. Example: with corner 11.4, pixel (0, 0) has cx = cy = 11.4, at a
        // distance of 16.1, so alpha is 0.
        const float cx = x < corner ? corner - x : (x > w - 1 - corner ? x - (w - 1 - corner) : 0.0f);
        const float cy = y < corner ? corner - y : (y > h - 1 - corner ? y - (h - 1 - corner) : 0.0f);
        if (cx > 0 && cy > 0)
            alpha = 255.0f * Clamp01(corner + 0.5f - std::sqrt(cx * cx + cy * cy));
        return Scale(coloured, bevel, alpha);
    });
}

QImage CrystalTile(int size)
{
    const PeriodicNoise noise(51, 6);
    const PeriodicNoise sparkle(52, 28);
    return Fill(size, size, [&](int x, int y) {
        const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
        const float c = noise.Fractal(u * 6, v * 6, 4);
        const float streak = 0.5f + 0.5f * std::sin(kTwoPi * (u + v) * 2.0f + 4.0f * c);
        const float s = sparkle.At(u * 28, v * 28);
        // Only noise above 0.8 counts; it is stretched to [0, 1] and raised to the fourth power,
        // leaving sparse bright points. For example, s = 0.9 gives 0.5^4 = 0.0625.
        const float star = std::pow(Clamp01((s - 0.80f) * 5.0f), 4.0f);
        QColor base = QColor::fromRgb(MixColour(QColor(6, 16, 52), QColor(20, 58, 118), c * 0.7f + streak * 0.3f));
        return MixColour(base, QColor(170, 220, 255), star * 0.7f);
    });
}

QImage CrystalBoard(int size)
{
    const PeriodicNoise caustic(61, 6);
    return Fill(size, size, [&](int x, int y) {
        const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
        const float diagonal = (u + v) * 0.5f;
        const float c = caustic.Turbulence(u * 6, v * 6, 4);
        QColor base = QColor::fromRgb(MixColour(QColor(168, 222, 246), QColor(58, 128, 200), diagonal));
        // Turbulence is near 0 along its creases, where pow(1 - c, 6) peaks and draws bright
        // caustic lines.
        QRgb col = MixColour(base, QColor(235, 250, 255), std::pow(1.0f - c, 6.0f) * 0.35f);
        // A broad reflection across the upper left.
        const float band = std::exp(-std::pow((u + v - 0.55f) / 0.12f, 2.0f)) * 0.25f;
        col = MixColour(QColor::fromRgb(col), QColor(255, 255, 255), band);
        const float edge = std::min(std::min(u, v), std::min(1.0f - u, 1.0f - v)) * size;
        const float bevelWidth = size / 60.0f;
        // The inside is left partly transparent (212); the bevel border is opaque.
        float alpha = 212.0f;
        float k = 1.0f;
        if (edge < bevelWidth) {
            alpha = 255.0f;
            // Top and left strips are lit. The u < 1 - v + 0.02 test splits the top-right and
            // bottom-left corners along the anti-diagonal between lit and dark.
            const bool lit = std::min(u, v) * size < bevelWidth && (u < 1.0f - v + 0.02f);
            k = lit ? 1.18f : 0.78f;
        }
        return Scale(col, k, alpha);
    });
}

// Ten pieces indexed like a numeric keypad; a piece is drawn over one whole cell.
void GridPieces(ArtOutput& out, int first, QColor line, float thickness, float glow)
{
    const int size = 100;
    const float c = size * 0.5f;
    for (int piece = 0; piece < 10; ++piece) {
        // Keypad layout: piece 7 is top left, 9 top right, 1 bottom left, 3 bottom right, and 5
        // and 0 are centre. Example: piece 7 gives column 6 % 3 = 0 and row 2 - 2 = 0.
        const int column = piece == 0 ? 1 : (piece - 1) % 3;       // 0 left, 1 middle, 2 right
        const int row = piece == 0 ? 1 : 2 - (piece - 1) / 3;      // 0 top, 1 middle, 2 bottom
        // An outer column or row stops that arm at the centre. Example: piece 4 (column 0, row 1)
        // runs the horizontal bar from the centre to the right edge and the vertical bar full
        // height, a T shape.
        const float left = column == 0 ? c - thickness / 2 : 0.0f;
        const float right = column == 2 ? c + thickness / 2 : size;
        const float top = row == 0 ? c - thickness / 2 : 0.0f;
        const float bottom = row == 2 ? c + thickness / 2 : size;
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.addRect(QRectF(left, c - thickness / 2, right - left, thickness));
        path.addRect(QRectF(c - thickness / 2, top, thickness, bottom - top));
        if (piece == 0)
            path.addEllipse(QPointF(c, c), thickness * 2.8f, thickness * 2.8f);

        // Coverage only; the colour is the same everywhere so scaling cannot darken the edges.
        QImage cover(size, size, QImage::Format_ARGB32_Premultiplied);
        cover.fill(Qt::transparent);
        {
            QPainter p(&cover);
            p.setRenderHint(QPainter::Antialiasing);
            if (glow > 0) {
                // Six translucent strokes widen up to 2 × glow. They overlap more near the line,
                // so the glow grows denser toward it.
                for (int i = 6; i >= 1; --i) {
                    QPainterPathStroker stroker;
                    stroker.setWidth(glow * i / 6.0f * 2.0f);
                    p.fillPath(stroker.createStroke(path).united(path), QColor(255, 255, 255, 22));
                }
            }
            p.fillPath(path, Qt::white);
        }
        // Copies only the alpha of the coverage and pairs it with the fixed line colour, stored as
        // straight ARGB.
        QImage image(size, size, QImage::Format_ARGB32);
        for (int y = 0; y < size; ++y) {
            const QRgb* s = reinterpret_cast<const QRgb*>(cover.constScanLine(y));
            QRgb* t = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size; ++x)
                t[x] = qRgba(line.red(), line.green(), line.blue(), qAlpha(s[x]));
        }
        // Each call writes ten files, first to first + 9; for example, 440 to 449.
        out.Save(image, QStringLiteral("art/%1.png").arg(first + piece));
    }
}

QImage Glow(int size)
{
    QImage image(size, size, QImage::Format_RGB888);
    const float centre = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // d is 1 at the edge midpoints and above 1 in the corners, where k is 0.
            const float d = std::sqrt((x - centre) * (x - centre) + (y - centre) * (y - centre)) / (size * 0.5f);
            // Example: d = 0.5 gives 0.5^1.8 ≈ 0.287, a grey of about 73.
            const float k = std::pow(Clamp01(1.0f - d), 1.8f);
            image.setPixel(x, y, Straight(255 * k, 255 * k, 255 * k));
        }
    return image;
}

QImage Flat(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

}  // namespace

void DrawBoardsAndTiles(ArtOutput& out)
{
    // One cloth tile is saved under two ids.
    const QImage cloth = ClothTile(113);
    out.Save(cloth, "art/401.png");
    out.Save(cloth, "art/421.png");
    out.Save(PlainBoard(640), "art/402.png");
    out.Save(WoodBoard(640, 640, 71, QColor(238, 192, 122), QColor(170, 108, 52), 26.0f, 0.55f), "art/422.png");
    out.Save(MarbleTile(256), "art/431.png");
    out.Save(MarbleBoard(633, 632), "art/432.png");
    out.Save(CrystalTile(226), "art/451.png");
    out.Save(CrystalBoard(600), "art/452.png");
}

void DrawGridPiecesMarksAndGlow(ArtOutput& out)
{
    GridPieces(out, 440, QColor(44, 44, 50), 3.2f, 0.0f);
    // The second set is a paler line, 3.0 thick, with a 7 px glow; the first has no glow.
    GridPieces(out, 460, QColor(220, 246, 255), 3.0f, 7.0f);
    out.Save(Flat(16, Qt::black), "art/491.png");
    out.Save(Flat(16, Qt::white), "art/492.png");
    // The glow is RGB888 with no alpha, written in BMP format.
    out.Save(Glow(200), "art/505.bmp", "BMP");
}
