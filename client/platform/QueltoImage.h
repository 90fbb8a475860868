#pragma once
// A 32-bit image over QImage (Format_ARGB32): every row holds blue, green, red, alpha bytes,
// rows from the top. The board is composed in these by the pixel operations of ImageOperations.h;
// QPainter is used only for text and for what needs a painter.
#include <QImage>

class QPainter;

class CQueltoImage {
public:
    CQueltoImage() = default;
    virtual ~CQueltoImage();
    CQueltoImage(const CQueltoImage&) = delete;
    CQueltoImage& operator=(const CQueltoImage&) = delete;

    // An empty (all zero) image of w x h; false and empty for a non-positive size.
    bool Create(int width, int height, bool alphaChannel = false);
    void Destroy();
    bool IsNull() const { return m_image.isNull(); }

    int GetWidth() const { return m_image.width(); }
    int GetHeight() const { return m_image.height(); }
    // 32 for images with an alpha channel, 24 for pictures loaded without one, 0 when empty.
    int GetBPP() const { return IsNull() ? 0 : m_bpp; }
    int GetPitch() const { return static_cast<int>(m_image.bytesPerLine()); }
    unsigned char* Row(int y) { return m_image.scanLine(y); }
    const unsigned char* Row(int y) const { return m_image.constScanLine(y); }

    // The program's compiled-in pictures by resource id (PNG, or BMP for bitmap resources).
    bool LoadPng(int resourceId);
    bool LoadBitmap(int resourceId);
    // Takes a copy of any QImage; a picture without alpha channel counts as 24-bit.
    bool Attach(const QImage& image);

    // This image becomes the source's alpha channel as a grey picture (255 where the source has none).
    bool CreateAlphaMask(const CQueltoImage& source);
    // Copies the mask's blue bytes into this image's alpha; only when the sizes match.
    void SetAlphaFromMask(const CQueltoImage& mask);
    // Smoothly stretches the source's colours over this whole image; alpha becomes 255.
    void StretchFrom(const CQueltoImage& source);

    // Direct access for painting text and for saving screenshots.
    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    bool LoadFile(const QString& path);

    QImage m_image;
    int m_bpp = 0;
};
