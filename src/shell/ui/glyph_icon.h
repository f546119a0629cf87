#pragma once
// Tool bar icons drawn from a short text or symbol, so the bars need no picture files and look the
// same on every desktop theme.
#include <QIcon>
#include <QString>

namespace alt {

QIcon GlyphIcon(const QString& glyph);

}  // namespace alt
