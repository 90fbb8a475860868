#pragma once
// Shared pieces of the art generator: seeded periodic noise, colour helpers and the output list.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// Value noise on a lattice that wraps after `period` cells, so tiles made from it repeat seamlessly.
class PeriodicNoise {
public:
    PeriodicNoise(std::uint32_t seed, int period);
    // u, v in lattice cells; result in [0, 1].
    float At(float u, float v) const;
    // Sum of octaves, each twice the frequency and half the weight; still periodic. Result ~[0, 1].
    float Fractal(float u, float v, int octaves) const;
    // Sum of |2 n - 1| octaves: sharp creases for marble veins.
    float Turbulence(float u, float v, int octaves) const;

private:
    float Lattice(int x, int y) const;
    int m_period;
    std::vector<float> m_values;
};

// A small deterministic generator for per-picture choices.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : m_state(seed * 2654435761u + 0x9e3779b9u) {}
    std::uint32_t Next();
    float Uniform(float low, float high);

private:
    std::uint32_t m_state;
};

float Clamp01(float v);
float Mix(float a, float b, float t);
float SmoothStep(float e0, float e1, float x);
QRgb MixColour(QColor a, QColor b, float t);
// Packs straight (not premultiplied) colour and alpha.
QRgb Straight(float r, float g, float b, float a = 255.0f);

// Everything the generator writes: file names relative to the output folder, grouped by prefix.
struct ArtOutput {
    QString folder;
    QStringList files;  // e.g. "art/403.png"
    bool Save(const QImage& image, const QString& relativePath, const char* format = nullptr);
    bool ok = true;
};

void DrawBoardsAndTiles(ArtOutput& out);
void DrawStones(ArtOutput& out);
void DrawGridPiecesMarksAndGlow(ArtOutput& out);
void DrawIcons(ArtOutput& out);

// A shaded stone of the given size: colours everywhere (the edge colour continues outside the
// disc so scaling does not bleed), antialiased disc in alpha.
enum class StoneKind { Black, White, SlateBlack, ShellWhite, CrystalBlack, CrystalWhite };
QImage RenderStone(int size, StoneKind kind, std::uint32_t seed);
