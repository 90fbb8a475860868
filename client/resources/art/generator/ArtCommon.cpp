/*
 * Shared helpers for the art generator: tileable value noise over a seeded random grid, a small
 * xorshift generator, scalar and colour blending, and ArtOutput. ArtOutput saves each image under
 * the output folder and records its relative path. The same seeds always yield the same values, so
 * every run draws the same pictures.
 */
#include "ArtCommon.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>

PeriodicNoise::PeriodicNoise(std::uint32_t seed, int period)
    : m_period(std::max(1, period)), m_values(static_cast<size_t>(m_period) * m_period)
{
    SeededRandom random(seed);
    for (float& v : m_values)
        v = random.Uniform(0.0f, 1.0f);
}

float PeriodicNoise::Lattice(int x, int y) const
{
    // Wraps both coordinates into [0, period), negatives included. With period 8, x = -1 gives -1
    // % 8 = -1, then 7.
    x %= m_period;
    y %= m_period;
    if (x < 0)
        x += m_period;
    if (y < 0)
        y += m_period;
    return m_values[static_cast<size_t>(y) * m_period + x];
}

float PeriodicNoise::At(float u, float v) const
{
    const float fu = std::floor(u);
    const float fv = std::floor(v);
    const int x = static_cast<int>(fu);
    const int y = static_cast<int>(fv);
    float tx = u - fu;
    float ty = v - fv;
    // Smoothstep on the fractional part gives zero slope at cell borders, so no creases show along
    // lattice lines.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = Mix(Lattice(x, y), Lattice(x + 1, y), tx);
    const float b = Mix(Lattice(x, y + 1), Lattice(x + 1, y + 1), tx);
    return Mix(a, b, ty);
}

float PeriodicNoise::Fractal(float u, float v, int octaves) const
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // Doubling the frequency keeps the period an integer number of lattice cells.
        sum += weight * At(u * scale + 17.0f * i * m_period, v * scale + 31.0f * i * m_period);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / total;
}

float PeriodicNoise::Turbulence(float u, float v, int octaves) const
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    float scale = 1.0f;
    for (int i = 0; i < octaves; ++i) {
        // |2n - 1| folds the noise around 0.5, so values near 0.5 turn into sharp valleys at 0.
        sum += weight * std::fabs(2.0f * At(u * scale + 7.0f * i * m_period, v * scale) - 1.0f);
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / total;
}

std::uint32_t SeededRandom::Next()
{
    // xorshift32
    std::uint32_t x = m_state ? m_state : 0x6d2b79f5u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_state = x;
    return x;
}

float SeededRandom::Uniform(float low, float high)
{
    // The top 24 bits over 2^24 give a fraction in [0, 1) that a float holds exactly, so the
    // result lies in [low, high).
    return low + (high - low) * static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Mix(float a, float b, float t) { return a + (b - a) * t; }

float SmoothStep(float e0, float e1, float x)
{
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

QRgb MixColour(QColor a, QColor b, float t)
{
    return Straight(Mix(a.red(), b.red(), t), Mix(a.green(), b.green(), t), Mix(a.blue(), b.blue(), t));
}

QRgb Straight(float r, float g, float b, float a)
{
    // Each channel is clamped to 0..255, then rounded half away from zero: 256.7 gives 255 and
    // 12.5 gives 13.
    auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    return qRgba(c(r), c(g), c(b), c(a));
}

bool ArtOutput::Save(const QImage& image, const QString& relativePath, const char* format)
{
    const QString path = folder + QLatin1Char('/') + relativePath;
    // Creates missing folders for paths such as "art/403.png". A failed save clears ok, but later
    // saves still run, so the caller checks ok once at the end.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ok = false;
        return false;
    }
    files << relativePath;
    return true;
}
