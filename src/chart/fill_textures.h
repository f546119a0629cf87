#pragma once
// The two texture fills of the profile, "MarsRocks" (21) and "GlacierWhite" (22): pictures that
// are stretched over the whole chart and show only inside the profile. Made in code from a fixed
// seed, so every drawing shows the same picture.
#include <QImage>
#include <QSize>

namespace alt {

// The texture of fill index 21 or 22 at `size`; an empty image for any other index.
QImage FillTexture(int index, QSize size);

}  // namespace alt
