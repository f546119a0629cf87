#pragma once
// Lanczos3 resampling (filter support 3, separable: rows first, then columns) of a picture to
// another size, for preview pictures that keep thin chart lines visible.
#include <QImage>

namespace alt {

// The picture at `width` × `height`, as 32-bit RGB. A null or empty input gives a null image.
QImage Lanczos3(const QImage& source, int width, int height);

}  // namespace alt
