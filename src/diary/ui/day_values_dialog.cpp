/*
 * Edits one day of the year balance. The constructor builds the widgets, reads the day's cell and
 * derives values for the mode with DayValuesOf. In AfterTakeover mode it replaces the temperature
 * with the takeover value. It then applies the remembered personal values and shows the result
 * with SetValues. OK collects the widgets with Values(), writes them into the cell through
 * ChangeYearBalance and StoreDayValues, and only on success remembers them in options_.personal. A
 * failed write shows its message and keeps the dialog open.
 */
#include "diary/ui/day_values_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>

#include "diary/balance_sums.h"
#include "diary/ui/qt_text.h"
#include "diary/ui/step_spin_box.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {
namespace {

// An integer spin box limited to lo..hi.
QSpinBox* whole(QWidget* parent, int lo, int hi) {
  auto* box = new QSpinBox(parent);
  box->setRange(lo, hi);
  return box;
}

// The pictures of the six weather and mood choices.
const char* const kWeatherPictures[6] = {"☀", "⛅", "☁", "☂", "❄", "⌂"};
const char* const kMoodPictures[6] = {"☺", "☺", "•", "☹", "☹", "✚"};
const QColor kWeatherColours[6] = {QColor(230, 160, 0), QColor(150, 150, 60), QColor(110, 110, 130),
                                   QColor(40, 90, 200),  QColor(90, 160, 230), QColor(120, 80, 40)};
const QColor kMoodColours[6] = {QColor(0, 160, 0), QColor(120, 190, 0), QColor(120, 120, 120),
                                QColor(230, 150, 0), QColor(220, 60, 0), QColor(200, 0, 0)};

// Draws the glyph centred, in the given colour, on a transparent 16×16 pixmap, and uses that as
// the item icon.
QIcon picture(const char* glyph, const QColor& colour) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(colour);
  p.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(glyph));
  return QIcon(pixmap);
}

// Index 0..5 with its picture, or "keine Angabe" (10).
QComboBox* choices(QWidget* parent, std::string (*text)(int), const char* const* pictures, const QColor* colours) {
  auto* box = new QComboBox(parent);
  // The item data is the index itself, so currentData() returns the value to store; the texts come
  // from the `text` callback.
  for (int i = 0; i <= 5; ++i) box->addItem(picture(pictures[i], colours[i]), FromUtf8(text(i)), i);
  // Added last, so the fallback in choose() lands on it.
  box->addItem("keine Angabe", int(kNotGiven));
  return box;
}

// A value with no matching item (for example 7) selects the last item, "keine Angabe".
void choose(QComboBox* box, int value) {
  const int at = box->findData(value);
  box->setCurrentIndex(at >= 0 ? at : box->count() - 1);
}

// Checking one of a pair unchecks the other.
void exclusive(QCheckBox* a, QCheckBox* b) {
  // Only checking reacts. The toggled(false) that follows the uncheck does nothing, so there is no
  // signal loop; both boxes may also be unchecked.
  QObject::connect(a, &QCheckBox::toggled, b, [b](bool on) { if (on) b->setChecked(false); });
  QObject::connect(b, &QCheckBox::toggled, a, [a](bool on) { if (on) a->setChecked(false); });
}

}  // namespace

// The cell index packs 31 slots per month. Cell 40 gives month 40/31+1 = 2 and day 40%31+1 = 10.
std::string DayDate(const DayRef& day) {
  return formatDate(Date{day.year, day.cell / 31 + 1, day.cell % 31 + 1});
}

TFormWerteanp::TFormWerteanp(TOptions& options, Prompter& prompter, const DayRef& day, DayDialogMode mode,
                             int zonePulse, const std::string& profileFile, std::optional<double> temperature,
                             QWidget* parent)
    : QDialog(parent), options_(options), prompter_(prompter), day_(day), mode_(mode), zonePulse_(zonePulse),
      profileFile_(profileFile) {
  setObjectName("TFormWerteanp");
  build();
  YearBalanceFile file;
  const YearReadStatus status = ReadYearBalance(YearBalancePath(options_.folders, day.kind, day.year), file);
  // An unreadable or missing file is not reported here; the dialog starts from an empty cell.
  const DayEntry cell = status == YearReadStatus::Ok ? file.record.Days[day.cell] : DayEntry{};
  DayValues v = DayValuesOf(cell, mode, zonePulse);
  // Only the takeover passes a temperature, and only when one is known.
  if (mode == DayDialogMode::AfterTakeover && temperature) v.temperature = *temperature;
  // Applied before SetValues, so the widgets show the prefilled values.
  PrefillLastValues(v, options_.personal);
  SetValues(v);
  setWindowTitle(FromUtf8(DayDialogTitle(mode, cell, DayDate(day))));
  for (QWidget* w : {static_cast<QWidget*>(distance_), static_cast<QWidget*>(climb_), static_cast<QWidget*>(speed_),
                     static_cast<QWidget*>(pulse_), static_cast<QWidget*>(duration_)}) {
    // In Details mode the measured fields stay visible but cannot be edited.
    w->setEnabled(mode != DayDialogMode::Details);
  }
}

void TFormWerteanp::build() {
  auto* form = new QFormLayout(this);
  comment_ = new QLineEdit(this);
  comment_->setMaxLength(static_cast<int>(kCommentCapacity));
  distance_ = new StepSpinBox(StepField::Distance, 0, 9999, 2, this);
  distance_->setObjectName("distance");
  climb_ = new StepSpinBox(StepField::Climb, 0, 99999, 0, this);
  climb_->setObjectName("climb");
  speed_ = new StepSpinBox(StepField::Speed, 0, 999, 2, this);
  speed_->setObjectName("speed");
  pulse_ = whole(this, 0, 65535);
  duration_ = new QLineEdit(this);
  // The mask fixes the duration text to hh:mm:ss digits.
  duration_->setInputMask("99:99:99");
  auto* hours = new QMenu(duration_);
  // A right-click menu offers 0.5 h to 6 h in half hours. For example, half = 3 gives 90 minutes,
  // the text "01:30:00" and the label "1.5 h".
  for (int half = 1; half <= 12; ++half) {
    const int minutes = half * 30;
    const QString text = QString("%1:%2:00").arg(minutes / 60, 2, 10, QChar('0')).arg(minutes % 60, 2, 10, QChar('0'));
    hours->addAction(QString::number(half * 0.5, 'f', 1) + " h", duration_, [this, text] { duration_->setText(text); });
  }
  duration_->setContextMenuPolicy(Qt::CustomContextMenu);
  // The click point is in widget coordinates, so it is mapped to the screen before the menu is
  // shown.
  connect(duration_, &QWidget::customContextMenuRequested, hours, [this, hours](const QPoint& at) {
    hours->exec(duration_->mapToGlobal(at));
  });
  // StepSpinBox takes its step size from the field rule and the modifier keys held.
  temperature_ = new StepSpinBox(StepField::Temperature, -40, 60, 1, this);
  temperature_->setObjectName("temperature");
  weather_ = choices(this, DayWeatherText, kWeatherPictures, kWeatherColours);
  weather_->setObjectName("weather");
  weight_ = new StepSpinBox(StepField::Weight, 0, 300, 1, this);
  weight_->setObjectName("weight");
  resting_ = whole(this, 0, 255);
  mood_ = choices(this, DayMoodText, kMoodPictures, kMoodColours);
  mood_->setObjectName("mood");
  overtraining_ = new QCheckBox("Übertrainingsmarker", this);
  supercompensation_ = new QCheckBox("Superkompensationsmarker", this);
  event1_ = new QCheckBox("Ereignismarker1", this);
  event1_->setToolTip("Rennen, Marathon oder sonstiges Ereignis");
  event2_ = new QCheckBox("Ereignismarker2", this);
  exclusive(overtraining_, supercompensation_);
  exclusive(event1_, event2_);
  form->addRow("Kommentar", comment_);
  form->addRow("Kilometer", distance_);
  form->addRow("Aufstieg", climb_);
  form->addRow("AV-Tempo", speed_);
  form->addRow("AV-Puls", pulse_);
  form->addRow("Dauer", duration_);
  form->addRow("Temperatur", temperature_);
  form->addRow("Wetter", weather_);
  form->addRow("Gewicht", weight_);
  form->addRow("Ruhepuls", resting_);
  form->addRow("Stimmung", mood_);
  form->addRow(overtraining_);
  form->addRow(supercompensation_);
  form->addRow(event1_);
  form->addRow(event2_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    // The dialog closes only when the write succeeded; otherwise it stays open with the message
    // shown.
    if (OkClick()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TFormWerteanp::SetValues(const DayValues& v) {
  comment_->setText(FromStored(v.comment));
  // climb_ has no decimals, and the cast drops any fraction.
  distance_->setValue(v.distance);
  climb_->setValue(static_cast<int>(v.climb));
  speed_->setValue(v.avgSpeed);
  pulse_->setValue(static_cast<int>(v.avgPulse));
  duration_->setText(FromStored(v.duration));
  temperature_->setValue(v.temperature);
  choose(weather_, v.weather);
  weight_->setValue(v.weight);
  resting_->setValue(static_cast<int>(v.restingPulse));
  choose(mood_, v.mood);
  overtraining_->setChecked(v.overtraining);
  supercompensation_->setChecked(v.supercompensation);
  // Only markers 1 and 2 check a box; any other value leaves both unchecked.
  event1_->setChecked(v.eventMarker == 1);
  event2_->setChecked(v.eventMarker == 2);
}

DayValues TFormWerteanp::Values() const {
  DayValues v;
  v.comment = ToStored(comment_->text());
  v.distance = distance_->value();
  v.climb = climb_->value();
  v.avgSpeed = speed_->value();
  v.avgPulse = pulse_->value();
  v.duration = ToStored(duration_->text());
  v.temperature = temperature_->value();
  // currentData() gives the stored index, or kNotGiven for "keine Angabe".
  v.weather = weather_->currentData().toInt();
  v.weight = weight_->value();
  v.restingPulse = resting_->value();
  v.mood = mood_->currentData().toInt();
  v.overtraining = overtraining_->isChecked();
  v.supercompensation = supercompensation_->isChecked();
  // Marker 1 wins if both were checked, though exclusive() keeps at most one checked.
  v.eventMarker = event1_->isChecked() ? 1 : (event2_->isChecked() ? 2 : 0);
  return v;
}

bool TFormWerteanp::OkClick() {
  const DayValues v = Values();
  // The whole year file is changed in one call; StoreDayValues writes the values into the day's
  // cell according to the mode, zone pulse and profile file.
  const DbResult r = ChangeYearBalance(YearBalancePath(options_.folders, day_.kind, day_.year), [&](YearBalanceRecord& rec) {
    StoreDayValues(rec.Days[day_.cell], mode_, v, zonePulse_, profileFile_);
    return true;
  });
  if (!r.ok) {
    prompter_.error(r.message);
    return false;
  }
  // The values are remembered only after a successful write, which is why options_ is held without
  // const.
  RememberLastValues(options_.personal, v);
  return true;
}

}  // namespace alt
