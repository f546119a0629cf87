/*
 * Draws the 45 entries of the picture list into 15 × 15 images when they are first needed.
 * kDesigns pairs each entry with a shape and a colour: 16 pictograms, 26 plain markers, one extra
 * cyan diamond and the two riders. MakeSprite paints a design into a transparent, unantialiased
 * image through Draw. Draw hands pictograms to Letter, Arrow, FlagShape and RiderShape.
 * MarkerSprites::at keeps each image once it is built, so each picture is painted at most once per
 * object.
 */
#include "chart/marker_sprites.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>
#include <numbers>

namespace alt {
namespace {

enum class Shape {
  Star, Info, Peak, Drop, Shop, Cup, Hotel, Parking, Climb, Descent, Flag, Finish, Start, Church,
  Fork, Warning, Circle, Square, Diamond, Triangle, Rider,
};

struct SpriteDesign {
  Shape shape;
  QRgb colour;
};

// Opaque ARGB values: the top byte of each is FF.
constexpr QRgb kRed = 0xFFD01010, kGreen = 0xFF109020, kBlue = 0xFF1040D0, kYellow = 0xFFF0D000,
               kOrange = 0xFFF08000, kPurple = 0xFF8020A0, kCyan = 0xFF00A0B0, kBrown = 0xFF805020,
               kBlack = 0xFF000000, kGold = 0xFFE0B000;

// Pictures 1..16 are pictograms; 17..42 plain markers in shape and colour; then a spare entry
// and the two riders.
constexpr SpriteDesign kDesigns[kSpriteCount] = {
    {Shape::Star, kGold},      {Shape::Info, kBlue},      {Shape::Peak, kBrown},     {Shape::Drop, kBlue},
    {Shape::Shop, kRed},       {Shape::Cup, kBrown},      {Shape::Hotel, kBlue},     {Shape::Parking, kBlue},
    {Shape::Climb, kRed},      {Shape::Descent, kGreen},  {Shape::Flag, kRed},       {Shape::Finish, kBlack},
    {Shape::Start, kGreen},    {Shape::Church, kBrown},   {Shape::Fork, kOrange},    {Shape::Warning, kRed},
    {Shape::Circle, kRed},     {Shape::Circle, kGreen},   {Shape::Circle, kBlue},    {Shape::Circle, kYellow},
    {Shape::Circle, kOrange},  {Shape::Circle, kPurple},  {Shape::Circle, kCyan},    {Shape::Square, kRed},
    {Shape::Square, kGreen},   {Shape::Square, kBlue},    {Shape::Square, kYellow},  {Shape::Square, kOrange},
    {Shape::Square, kPurple},  {Shape::Square, kCyan},    {Shape::Diamond, kRed},    {Shape::Diamond, kGreen},
    {Shape::Diamond, kBlue},   {Shape::Diamond, kYellow}, {Shape::Diamond, kOrange}, {Shape::Diamond, kPurple},
    {Shape::Triangle, kRed},   {Shape::Triangle, kGreen}, {Shape::Triangle, kBlue},  {Shape::Triangle, kYellow},
    {Shape::Triangle, kOrange}, {Shape::Triangle, kPurple}, {Shape::Diamond, kCyan},
    {Shape::Rider, kBlue},     {Shape::Rider, kRed},
};

// A white bold 11 px letter, centred in the full 15 × 15 box and drawn over a shape that is
// already filled.
void Letter(QPainter& p, const QString& text) {
  QFont font;
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, kSpriteSize, kSpriteSize), Qt::AlignCenter, text);
}

// A 2 px white shaft at x 7 runs from y 3 to y 11. The two head strokes run from the tip (y 3 for
// up, y 11 for down) to x 4 and x 10 at y 6 or y 8.
void Arrow(QPainter& p, bool up) {
  p.setPen(QPen(Qt::white, 2));
  p.drawLine(7, 3, 7, 11);
  const int tip = up ? 3 : 11, back = up ? 6 : 8;
  p.drawLine(7, tip, 4, back);
  p.drawLine(7, tip, 10, back);
}

// A black pole at x 2 from y 1 to y 14, and a 10 × 7 cloth at (3, 2) with no outline. The
// chequered flag puts white 2 × 2 squares where row plus column is even. The last column moves 1
// px left (to x 11) and the last row 1 px down (to y 7), so the squares end at the cloth's edges,
// x 12 and y 8.
void FlagShape(QPainter& p, const QColor& colour, bool chequered) {
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(2, 1, 2, 14);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(3, 2, 10, 7);
  if (!chequered) return;
  p.setBrush(Qt::white);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      if ((r + c) % 2 == 0) p.drawRect(3 + c * 3 - (c == 3 ? 1 : 0), 2 + r * 2 + (r == 2 ? 1 : 0), 2, 2);
}

// The wheels are black unfilled circles; the frame, the body and the filled head take the design
// colour.
void RiderShape(QPainter& p, const QColor& colour) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(0, 9, 5, 5);   // wheels
  p.drawEllipse(9, 9, 5, 5);
  p.setPen(QPen(colour, 2));
  p.drawLine(3, 11, 7, 6);     // frame and rider
  p.drawLine(7, 6, 11, 11);
  p.drawLine(7, 6, 9, 2);
  p.setBrush(colour);
  p.setPen(Qt::NoPen);
  p.drawEllipse(9, 0, 4, 4);   // head
}

// Every case starts with a black 1 px pen and the design colour as brush. Cases that need another
// pen or brush set it themselves, and each painter draws only one design.
void Draw(QPainter& p, const SpriteDesign& design) {
  const QColor colour = QColor::fromRgb(design.colour);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(colour);
  switch (design.shape) {
    case Shape::Star: {
      QPolygon star;
      // Ten points at radius 7 and 3 in turn, 36° apart, starting straight up from the centre (7,
      // 7.5); the first tip rounds to (7, 1).
      for (int k = 0; k < 10; ++k) {
        const double r = k % 2 == 0 ? 7 : 3;
        const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
        star << QPoint(qRound(7 + r * std::cos(a)), qRound(7.5 + r * std::sin(a)));
      }
      p.drawPolygon(star);
      break;
    }
    case Shape::Info: p.drawEllipse(0, 0, 14, 14); Letter(p, "i"); break;
    case Shape::Peak: p.drawPolygon(QPolygon({QPoint(0, 14), QPoint(7, 1), QPoint(14, 14)})); break;
    case Shape::Drop: {
      QPainterPath path;
      path.moveTo(7, 0);
      path.quadTo(14, 9, 7, 14);
      path.quadTo(0, 9, 7, 0);
      p.drawPath(path);
      break;
    }
    // A white body with a roof in the design colour drawn over it.
    case Shape::Shop:
      p.setBrush(Qt::white);
      p.drawRect(2, 6, 10, 8);
      p.setBrush(colour);
      p.drawPolygon(QPolygon({QPoint(0, 7), QPoint(7, 1), QPoint(14, 7)}));
      break;
    // A filled body, an unfilled ring as the handle and a saucer line underneath.
    case Shape::Cup:
      p.drawRect(2, 4, 8, 9);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(9, 6, 4, 4);
      p.drawLine(1, 14, 12, 14);
      break;
    case Shape::Hotel: p.drawRoundedRect(0, 0, 14, 14, 3, 3); Letter(p, "H"); break;
    case Shape::Parking: p.drawRoundedRect(0, 0, 14, 14, 3, 3); Letter(p, "P"); break;
    case Shape::Climb: p.drawRoundedRect(0, 0, 14, 14, 3, 3); Arrow(p, true); break;
    case Shape::Descent: p.drawRoundedRect(0, 0, 14, 14, 3, 3); Arrow(p, false); break;
    case Shape::Flag: FlagShape(p, colour, false); break;
    case Shape::Finish: FlagShape(p, colour, true); break;
    // Start is drawn like Flag; its table entry makes it green, while Flag is red.
    case Shape::Start: FlagShape(p, colour, false); break;
    // A cross in the design colour with no outline.
    case Shape::Church:
      p.setPen(Qt::NoPen);
      p.drawRect(6, 0, 3, 15);
      p.drawRect(2, 4, 11, 3);
      break;
    case Shape::Fork:
      p.setPen(QPen(colour, 3));
      p.drawLine(7, 14, 7, 7);
      p.drawLine(7, 7, 2, 1);
      p.drawLine(7, 7, 12, 1);
      break;
    // The fill is yellow whatever the design colour, which only outlines the triangle; a black
    // stroke and a dot make the exclamation mark.
    case Shape::Warning:
      p.setBrush(QColor(Qt::yellow));
      p.setPen(QPen(colour, 2));
      p.drawPolygon(QPolygon({QPoint(1, 13), QPoint(7, 1), QPoint(13, 13)}));
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(7, 5, 7, 9);
      p.drawPoint(7, 11);
      break;
    case Shape::Circle: p.drawEllipse(1, 1, 12, 12); break;
    case Shape::Square: p.drawRect(2, 2, 10, 10); break;
    case Shape::Diamond: p.drawPolygon(QPolygon({QPoint(7, 0), QPoint(14, 7), QPoint(7, 14), QPoint(0, 7)})); break;
    case Shape::Triangle: p.drawPolygon(QPolygon({QPoint(0, 13), QPoint(7, 1), QPoint(14, 13)})); break;
    case Shape::Rider: RiderShape(p, colour); break;
  }
}

QImage MakeSprite(const SpriteDesign& design) {
  QImage image(kSpriteSize, kSpriteSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Off, so shape edges fall on whole pixels and everything outside the shape stays fully
  // transparent.
  p.setRenderHint(QPainter::Antialiasing, false);
  Draw(p, design);
  return image;
}

}  // namespace

const QImage& MarkerSprites::at(int index) const {
  // An entry outside the list returns the member none_, which is a null image.
  if (index < 0 || index >= kSpriteCount) return none_;
  // The cache is mutable so this const lookup can fill it; the returned reference stays valid as
  // long as this object lives.
  if (images_[index].isNull()) images_[index] = MakeSprite(kDesigns[index]);
  return images_[index];
}

}  // namespace alt
