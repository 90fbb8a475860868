/*
 * Rebuilds scaled from source and, when there is one, from a stretched alphaMask, so alpha is
 * scaled separately from colour.
 */
#include "ScaledImage.h"

bool CScaledImage::ScaleTo(int width, int height)
{
    // A zero size would leave no scaled copy to rescale later.
    if (source.IsNull() || scaled.IsNull() || width <= 0 || height <= 0)
        return false;
    if (scaled.GetWidth() == width && scaled.GetHeight() == height)
        return false;
    if (!scaled.Create(width, height, true))
        return false;
    scaled.StretchFrom(source);
    if (!alphaMask.IsNull()) {
        CQueltoImage mask;
        // If the mask copy cannot be made, scaled keeps full alpha.
        if (mask.Create(width, height)) {
            mask.StretchFrom(alphaMask);
            scaled.SetAlphaFromMask(mask);
        }
    }
    return true;
}
