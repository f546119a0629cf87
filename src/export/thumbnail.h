#pragma once
// Thumbnails of the exported pictures: the size shrinks by √2 (whole pixels, truncated) until
// neither side exceeds the largest thumbnail side; a picture below that size in both directions is
// its own thumbnail. Resampled with a Lanczos-3 filter, or plainly stretched.
#include <QImage>
#include <QSize>

namespace alt {

// The size of the thumbnail; the picture's own size when it needs none.
QSize ThumbnailSize(QSize picture, int largestSide);
bool NeedsThumbnail(QSize picture, int largestSide);

// `image` at `size` through a separable Lanczos-3 filter (RGB32 result).
QImage ResampleLanczos3(const QImage& image, QSize size);

}  // namespace alt
