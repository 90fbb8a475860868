/*
 * Support code shared by the render tests: a single QApplication kept for the process, saving
 * images into the artifact folder, and pixel access to CQueltoImage rows as four bytes per pixel
 * in blue, green, red, alpha order.
 */
#include "RenderTestSupport.h"

#include <QApplication>
#include <QDir>

#include <cstring>

void EnsureTestApplication()
{
    // Any existing application is reused; a second one is never created.
    if (QApplication::instance())
        return;
    // argc and argv are static because QApplication keeps referring to them for its whole life;
    // the application is never deleted.
    static int argc = 1;
    static char name[] = "test_render";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
}

bool SaveArtifact(const QImage& image, const QString& name)
{
    return image.save(ArtifactDir() + QLatin1Char('/') + name);
}

void FillImage(CQueltoImage& image, int width, int height, Bgra pixel)
{
    image.Create(width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            SetPixel(image, x, y, pixel);
}

Bgra PixelAt(const CQueltoImage& image, int x, int y)
{
    // The pixel is read at 4·x bytes into the row, with no bounds check.
    const unsigned char* p = image.Row(y) + 4 * x;
    return {p[0], p[1], p[2], p[3]};
}

void SetPixel(CQueltoImage& image, int x, int y, Bgra pixel)
{
    unsigned char* p = image.Row(y) + 4 * x;
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(pixel[i]);
}

long FirstDifference(const CQueltoImage& a, const CQueltoImage& b)
{
    // Images of different sizes return 0, the same as a difference at the first pixel.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (std::memcmp(a.Row(y) + 4 * x, b.Row(y) + 4 * x, 4) != 0)
                return static_cast<long>(y) * a.GetWidth() + x;
    return -1;
}
