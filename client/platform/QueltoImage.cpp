/*
 * Keeps one ARGB32 QImage and a bit depth beside it. Create makes a blank 32-bit image, and Attach
 * and the resource loaders convert any picture to ARGB32, recording 24 or 32 from its alpha. The
 * mask methods work byte by byte on rows of four bytes, and ScaledImage uses CreateAlphaMask,
 * StretchFrom and SetAlphaFromMask so that colour and alpha are scaled separately. Every method
 * that fills the image calls Destroy first, so a failure leaves it empty with depth 0.
 */
#include "QueltoImage.h"

#include "QueltoArt.h"

#include <QFile>
#include <QImageReader>

CQueltoImage::~CQueltoImage() = default;

bool CQueltoImage::Create(int width, int height, bool alphaChannel)
{
    (void)alphaChannel;  // pixels always carry an alpha byte; the flag only matters to the platform
    Destroy();
    if (width <= 0 || height <= 0)
        return false;
    m_image = QImage(width, height, QImage::Format_ARGB32);
    if (m_image.isNull())
        return false;
    // Zero in every byte is black with alpha 0, which is fully transparent.
    m_image.fill(0);
    m_bpp = 32;
    return true;
}

void CQueltoImage::Destroy()
{
    m_image = QImage();
    m_bpp = 0;
}

bool CQueltoImage::Attach(const QImage& image)
{
    Destroy();
    if (image.isNull())
        return false;
    // The depth is read before the conversion, because after it every image reports an alpha
    // channel.
    m_bpp = image.hasAlphaChannel() ? 32 : 24;
    m_image = image.convertToFormat(QImage::Format_ARGB32);
    // Keep our own pixels so writes never touch a shared copy.
    m_image.detach();
    if (m_image.isNull()) {
        m_bpp = 0;
        return false;
    }
    return true;
}

bool CQueltoImage::LoadFile(const QString& path)
{
    Destroy();
    QImageReader reader(path);
    QImage image;
    if (!reader.read(&image))
        return false;
    return Attach(image);
}

bool CQueltoImage::LoadPng(int resourceId)
{
    QueltoInitArt();
    return LoadFile(QueltoArtPath(resourceId, "png"));
}

bool CQueltoImage::LoadBitmap(int resourceId)
{
    QueltoInitArt();
    return LoadFile(QueltoArtPath(resourceId, "bmp"));
}

bool CQueltoImage::CreateAlphaMask(const CQueltoImage& source)
{
    if (source.IsNull() || !Create(source.GetWidth(), source.GetHeight()))
        return false;
    // Pictures attached without alpha (depth 24) count as fully opaque, while images made by
    // Create report 32.
    const bool hasAlpha = source.GetBPP() == 32;
    for (int y = 0; y < GetHeight(); ++y) {
        const unsigned char* s = source.Row(y);
        unsigned char* t = Row(y);
        for (int x = 0; x < GetWidth(); ++x, s += 4, t += 4) {
            const unsigned char a = hasAlpha ? s[3] : 255;
            // Byte 3 is alpha in this layout, so a source alpha of 128 gives the grey pixel
            // 128,128,128 with full alpha.
            t[0] = t[1] = t[2] = a;
            t[3] = 255;
        }
    }
    return true;
}

void CQueltoImage::SetAlphaFromMask(const CQueltoImage& mask)
{
    if (IsNull() || mask.GetWidth() != GetWidth() || mask.GetHeight() != GetHeight())
        return;
    for (int y = 0; y < GetHeight(); ++y) {
        const unsigned char* s = mask.Row(y);
        unsigned char* t = Row(y);
        // All three colour bytes of a grey mask hold the same value, and the blue byte is the one
        // read.
        for (int x = 0; x < GetWidth(); ++x, s += 4, t += 4)
            t[3] = s[0];
    }
}

void CQueltoImage::StretchFrom(const CQueltoImage& source)
{
    if (IsNull() || source.IsNull())
        return;
    // Colours only: scaling the alpha along would premultiply and darken the edges.
    QImage colours = source.m_image.convertToFormat(QImage::Format_RGB32);
    if (colours.size() != m_image.size())
        colours = colours.scaled(m_image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < GetHeight(); ++y) {
        const quint32* s = reinterpret_cast<const quint32*>(colours.constScanLine(y));
        quint32* t = reinterpret_cast<quint32*>(m_image.scanLine(y));
        // Or-ing in 0xff000000 sets each pixel's alpha to 255, whatever alpha this image held
        // before.
        for (int x = 0; x < GetWidth(); ++x)
            t[x] = s[x] | 0xff000000u;
    }
}
