#pragma once
// Shared by the render suites: one application object, artifact folder, pixel helpers.
#include "ArtifactDir.h"
#include "QueltoImage.h"

#include <QString>

#include <array>

void EnsureTestApplication();
bool SaveArtifact(const QImage& image, const QString& name);

using Bgra = std::array<int, 4>;
void FillImage(CQueltoImage& image, int width, int height, Bgra pixel);
Bgra PixelAt(const CQueltoImage& image, int x, int y);
void SetPixel(CQueltoImage& image, int x, int y, Bgra pixel);
// Index of the first differing pixel, or -1 when the images are equal.
long FirstDifference(const CQueltoImage& a, const CQueltoImage& b);
