// Stones: a flattened lens lit from the upper left, with a specular highlight. White stones carry
// faint shell stripes whose direction, spacing and phase vary with the seed.
#include "ArtCommon.h"

#include <algorithm>
#include <cmath>

namespace {

// Small 3D vector for surface normals and light directions.
struct Vec {
    float x, y, z;
};

// Unit vector in the direction of v; every call here passes a nonzero vector, so n is never zero.
Vec Normalised(Vec v)
{
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Parameters of the concentric stripes on white stones, all drawn from the seed in RenderStone.
struct Shell {
    float cx, cy;     // centre of the growth arcs, outside the stone (unit coordinates)
    float spacing;    // arcs per unit
    float phase;
    float depth;      // how dark a stripe is
};

}  // namespace

// Draws one stone of the given kind pixel by pixel into a size × size image with straight alpha.
// For size 200 the centre is 99.5 and the radius 99, leaving a one-pixel margin for the
// antialiased edge. The stripes and grain come only from the seed, so the same seed always gives
// the same stone.
QImage RenderStone(int size, StoneKind kind, std::uint32_t seed)
{
    QImage image(size, size, QImage::Format_ARGB32);
    const float centre = (size - 1) * 0.5f;
    const float radius = size * 0.5f - 1.0f;
    const Vec light = Normalised({-0.5f, -0.62f, 0.72f});
    // Half vector between the light and a viewer looking along z; how closely the normal lines up
    // with it sets the highlights.
    const Vec half = Normalised({light.x, light.y, light.z + 1.0f});
    // Glass shows the lamp as a sharp spot near its rim, clear of the move number.
    const Vec low = Normalised({-0.62f, -0.72f, 0.32f});
    const Vec glint = Normalised({low.x, low.y, low.z + 1.0f});
    const bool lens = kind == StoneKind::CrystalBlack || kind == StoneKind::CrystalWhite;
    // A larger flatness tilts the normal more steeply toward the rim, so glass stones look rounder
    // than the other kinds.
    const float flatness = lens ? 0.8f : 0.55f;

    SeededRandom random(seed);
    // Braced initialisation runs left to right, so the five Uniform calls happen in written order.
    // Reordering them changes the stripe pattern for every seed.
    const float angle = random.Uniform(0.0f, 6.2831853f);
    // A distance of 1.5–2.6 radii puts the arc centre outside the stone, so the stripes show as
    // gentle curves rather than full rings.
    const float distance = random.Uniform(1.5f, 2.6f);
    const Shell shell{std::cos(angle) * distance, std::sin(angle) * distance,
                      random.Uniform(9.0f, 15.0f), random.Uniform(0.0f, 1.0f),
                      random.Uniform(0.035f, 0.07f)};
    const PeriodicNoise noise(seed * 7u + 3u, 16);

    for (int y = 0; y < size; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x) {
            // Antialiased outline from 4 x 4 samples.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // The sample offsets are −0.375, −0.125, 0.125 and 0.375 around the pixel
                    // centre. Alpha is the share of samples covered, so 12 of 16 gives 191.25.
                    const float dx = x + (sx + 0.5f) / 4.0f - 0.5f - centre;
                    const float dy = y + (sy + 0.5f) / 4.0f - 0.5f - centre;
                    inside += dx * dx + dy * dy <= radius * radius;
                }
            const float alpha = inside * 255.0f / 16.0f;

            // Shading at the nearest point of the stone, so the colours carry on past the edge.
            float ux = (x - centre) / radius;
            float uy = (y - centre) / radius;
            float r = std::sqrt(ux * ux + uy * uy);
            // Clamping r to 0.985 keeps s = sqrt(1 − r²) at about 0.17 or more, so the normal
            // stays finite. This matters for pixels on or beyond the rim, which still need a
            // colour for their partial alpha.
            if (r > 0.985f) {
                ux *= 0.985f / r;
                uy *= 0.985f / r;
                r = 0.985f;
            }
            const float s = std::sqrt(1.0f - r * r);
            const Vec n = Normalised({flatness * ux / s, flatness * uy / s, 1.0f});
            const float diffuse = std::max(0.0f, Dot(n, light));
            const float nh = std::max(0.0f, Dot(n, half));
            const float ng = std::max(0.0f, Dot(n, glint));
            const float rim = SmoothStep(0.75f, 1.0f, r);
            // Light passing through a glass stone gathers on the side away from the lamp.
            const float away = std::max(0.0f, ux * 0.62f + uy * 0.72f) * r;

            float red = 0, green = 0, blue = 0;
            switch (kind) {
            case StoneKind::Black:
            case StoneKind::SlateBlack: {
                const bool slate = kind == StoneKind::SlateBlack;
                // Slate gets a broader, weaker sheen and spot (lower exponents and gains) than the
                // polished black stone.
                const float sheen = (slate ? 34.0f : 48.0f) * std::pow(nh, slate ? 6.0f : 14.0f);
                const float spot = (slate ? 60.0f : 150.0f) * std::pow(nh, slate ? 40.0f : 110.0f);
                const float base = 14.0f + 34.0f * std::pow(diffuse, 1.6f) + sheen + spot;
                const float grain = slate ? (noise.Fractal(ux * 6 + 8, uy * 6 + 8, 3) - 0.5f) * 10.0f : 0.0f;
                // Red is lowered by 1 and blue raised by 4 relative to green, giving the black
                // stones a cool tint.
                red = base + grain - 1.0f;
                green = base + grain;
                blue = base + grain + 4.0f;
                break;
            }
            case StoneKind::White:
            case StoneKind::ShellWhite: {
                const bool shellWhite = kind == StoneKind::ShellWhite;
                const float shade = (0.80f + 0.24f * diffuse) * (1.0f - 0.10f * rim);
                const float px = ux - shell.cx;
                const float py = uy - shell.cy;
                const float warp = (noise.Fractal(ux * 3 + 8, uy * 3 + 8, 3) - 0.5f) * 0.25f;
                // t grows by spacing for each unit of distance from the arc centre, so each whole
                // step of t is one stripe. The noise warp bends the arcs.
                const float t = std::sqrt(px * px + py * py) * shell.spacing + shell.phase + warp;
                const float wave = 0.5f + 0.5f * std::sin(6.2831853f * t);
                // Raising the wave to the 6th power narrows each stripe to a thin dark band around
                // the wave's peak; shell whites get 1.6 times the depth.
                const float stripe = std::pow(wave, 6.0f) * shell.depth * (shellWhite ? 1.6f : 1.0f);
                const float fine = (noise.Fractal(ux * 20 + 8, uy * 20 + 8, 2) - 0.5f) * 0.02f;
                const float k = shade * (1.0f - stripe + fine);
                const float spot = 40.0f * std::pow(nh, 30.0f) + 30.0f * std::pow(nh, 200.0f);
                red = (shellWhite ? 243.0f : 238.0f) * k + spot;
                green = (shellWhite ? 236.0f : 237.0f) * k + spot;
                blue = (shellWhite ? 219.0f : 230.0f) * k + spot;
                break;
            }
            case StoneKind::CrystalBlack: {
                const float spot = 255.0f * std::pow(ng, 260.0f) + 45.0f * std::pow(nh, 12.0f);
                red = 8.0f + 20.0f * diffuse + 30.0f * away + spot;
                green = 14.0f + 26.0f * diffuse + 70.0f * away + spot;
                // Blue grows with the square of away, so the gathered light turns blue mostly
                // toward the far edge.
                blue = 38.0f + 40.0f * diffuse + 140.0f * away * away + 20.0f * rim + spot;
                break;
            }
            case StoneKind::CrystalWhite: {
                const float spot = 255.0f * std::pow(ng, 200.0f) + 30.0f * std::pow(nh, 10.0f);
                const float body = 0.86f + 0.16f * diffuse + 0.10f * away - 0.10f * rim;
                red = 205.0f * body + spot;
                green = 225.0f * body + spot;
                blue = 245.0f * body + spot;
                break;
            }
            }
            row[x] = Straight(red, green, blue, alpha);
        }
    }
    return image;
}

// Writes the stone set at 200 pixels. The eight white variants use seeds 100, 137, …, 359 and are
// saved as 405…412.
void DrawStones(ArtOutput& out)
{
    out.Save(RenderStone(200, StoneKind::Black, 1), "art/403.png");
    for (int i = 0; i < 8; ++i)
        out.Save(RenderStone(200, StoneKind::White, 100 + 37 * i), QStringLiteral("art/%1.png").arg(405 + i));
    out.Save(RenderStone(200, StoneKind::SlateBlack, 2), "art/423.png");
    out.Save(RenderStone(200, StoneKind::ShellWhite, 3), "art/424.png");
    out.Save(RenderStone(200, StoneKind::CrystalBlack, 4), "art/453.png");
    out.Save(RenderStone(200, StoneKind::CrystalWhite, 5), "art/454.png");
}
