#pragma once
// A theme picture: as loaded, its alpha as a grey mask, and its copy at the current drawing size.
#include "QueltoImage.h"

class CScaledImage {
public:
    CScaledImage() = default;
    ~CScaledImage() = default;
    CScaledImage(const CScaledImage&) = delete;
    CScaledImage& operator=(const CScaledImage&) = delete;

    // Stretches source and mask separately to w x h and puts the stretched mask back as alpha.
    // False, doing nothing, when the source or the scaled copy is empty or already w x h.
    bool ScaleTo(int width, int height);

    CQueltoImage source;
    CQueltoImage alphaMask;
    CQueltoImage scaled;
};
