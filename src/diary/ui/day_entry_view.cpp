/*
 * Shows one tour as a read-only form: the constructors find and parse a profile file through
 * read(), and only when that succeeds does build() lay out the labels, zone rows, preview picture
 * and buttons. The day constructor takes the profile name and net duration from the day's cell in
 * the year balance file. The file constructor builds a cell from the file name and takes the
 * duration from the profile header. When anything fails a message is shown, nothing is built and
 * Shown() stays false. FieldText later reads the labels back by the object names build() gives
 * them.
 */
#include "diary/ui/day_entry_view.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "diary/tour_database.h"
#include "diary/tour_texts.h"
#include "diary/ui/qt_text.h"
#include "platform/number_format.h"
#include "model/profile_file.h"
#include "platform/atomic_file.h"
#include "platform/cp1252.h"
#include "platform/prompter.h"

namespace alt {
namespace {

constexpr char kUnknownFormatText[] = "Error-Code 2101: Unbekanntes Datenformat!";
// Byte limit of 64 MiB passed to readWholeFile; read() reports any failed read the same way as a
// missing file.
constexpr std::size_t kProfileLimit = std::size_t(64) << 20;

// Each label gets an object name so FieldText can find it later; the label is returned so the
// caller can add a tooltip.
QLabel* valueRow(QFormLayout* form, QWidget* parent, const char* caption, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  form->addRow(caption, label);
  return label;
}

QString number(double v, int decimals) { return FromUtf8(formatFixed(v, decimals)); }

}  // namespace

TFormbilanzeintrag::~TFormbilanzeintrag() = default;

TFormbilanzeintrag::TFormbilanzeintrag(const TOptions& options, Prompter& prompter, const DayRef& day,
                                       ProfileAction load, ProfileAction overlay, QWidget* parent)
    : QDialog(parent), options_(options), prompter_(prompter), profile_(std::make_unique<TProfile>()) {
  setObjectName("TFormbilanzeintrag");
  setWindowTitle("Tageseintrag einsehen");
  YearBalanceFile file;
  // A failed read shows the problem and leaves the dialog empty, with Shown() false.
  const YearReadStatus status = ReadYearBalance(YearBalancePath(options.folders, day.kind, day.year), file);
  if (status != YearReadStatus::Ok) {
    prompter_.error(YearReadProblem(YearBalancePath(options.folders, day.kind, day.year), status));
    return;
  }
  const DayEntry& cell = file.record.Days[day.cell];
  // read() fills profile_ and path_, and build() needs both.
  if (!read(cell)) return;
  build(cell, std::move(load), std::move(overlay));
}

TFormbilanzeintrag::TFormbilanzeintrag(const TOptions& options, Prompter& prompter,
                                       const std::filesystem::path& profileFile, ProfileAction load,
                                       ProfileAction overlay, QWidget* parent)
    : QDialog(parent), options_(options), prompter_(prompter), profile_(std::make_unique<TProfile>()) {
  setObjectName("TFormbilanzeintrag");
  setWindowTitle("Tageseintrag einsehen");
  DayEntry cell;
  // Only the file name is kept, in the stored Windows-1252 form, because read() looks it up in the
  // profile folder and any directory part is dropped.
  cell.ProfileFile = utf8ToCp1252(profileFile.filename().string());
  if (!read(cell)) return;
  // The header is available only after read(); this cell had no duration of its own.
  cell.Duration = profile_->header.RidingTime;
  build(cell, std::move(load), std::move(overlay));
}

void TFormbilanzeintrag::build(const DayEntry& cell, ProfileAction load, ProfileAction overlay) {
  // Set only here, so Shown() is true exactly when read() succeeded and the form was built.
  shown_ = true;
  const TOptions& options = options_;
  const THRMGenType& h = profile_->header;
  auto* form = new QFormLayout(this);
  valueRow(form, this, "Datum", "date", FromStored(h.TourDate));
  valueRow(form, this, "Netto-Fahrzeit", "duration", FromStored(cell.Duration) + " h");
  valueRow(form, this, "Schwierigkeit", "difficulty", QString::number(h.Difficulty));
  valueRow(form, this, "Kategorie", "category", QString::number(h.Category));
  valueRow(form, this, "Tourname", "tourName", FromStored(h.TourName));
  valueRow(form, this, "Distanz", "distance", number(h.TotalDistance, 2));
  valueRow(form, this, "Höhe", "maxAltitude", QString::number(h.MaxAltitude));
  valueRow(form, this, "Bergauf", "climb", QString::number(h.Climb));
  valueRow(form, this, "Bergab", "descent", QString::number(h.Descent));
  valueRow(form, this, "Max-Temp.", "maxTemperature", number(h.MaxTemperature, 1));
  // Averages of -39 or lower are shown as "n.a." rather than as a number.
  valueRow(form, this, "Temp. (ø)", "avgTemperature", h.AvgTemperature > -39 ? number(h.AvgTemperature, 1) : "n.a.");
  valueRow(form, this, "Max-Puls", "maxPulse", QString::number(h.MaxPulse));
  valueRow(form, this, "ø-Puls", "avgPulse", QString::number(h.AvgPulse));
  QStringList notes;
  for (const std::string& n : profile_->Notes) notes << FromStored(n);
  valueRow(form, this, "Bemerkungen", "notes", notes.join('\n'));
  // The seconds per zone are shared out against the cell's net duration, converted to seconds.
  const auto shares = ZoneDistribution(profile_->ZoneSeconds, DurationSecondsOrZero(cell.Duration));
  const char* names[5] = {"zone0", "zone1", "zone2", "zone3", "zone4"};
  const std::array<std::int16_t, 6>& z = options.personal.HFZones;
  // The six HFZones bounds become five ranges. For example, z = {100,120,120,140,140,160} gives "<
  // 100", "100 - 120", "120 - 140", "140 - 160" and "> 160".
  const QString limits[5] = {"< " + QString::number(z[0]), QString::number(z[0]) + " - " + QString::number(z[1]),
                             QString::number(z[2]) + " - " + QString::number(z[3]),
                             QString::number(z[4]) + " - " + QString::number(z[5]), "> " + QString::number(z[5])};
  for (int i = 0; i < 5; ++i) {
    // Only the first zone row gets a caption, so the five rows read as one block.
    QLabel* label = valueRow(form, this, i == 0 ? "Pulsverteilung" : "", names[i],
                             FromUtf8(shares[i].time) + "  (" + QString::number(shares[i].percent) + " %)");
    label->setToolTip(FromUtf8(options.Zones[i]) + ": " + limits[i]);
  }
  const std::string profile = cp1252ToUtf8(cell.ProfileFile);
  // The preview is looked up without regard to case under a name derived from the profile file;
  // without a match no picture row is added.
  if (auto preview = FindInFolderIgnoringCase(options.folders.preview, PreviewPictureName(profile))) {
    auto* picture = new QLabel(this);
    // Scaled to fit 200×120 while keeping the aspect ratio.
    picture->setPixmap(QPixmap(QString::fromStdString(preview->string())).scaled(200, 120, Qt::KeepAspectRatio));
    form->addRow(picture);
  }
  auto* buttons = new QHBoxLayout;
  auto* loadButton = new QPushButton("&Load", this);
  auto* overlayButton = new QPushButton("&Überbl.", this);
  buttons->addWidget(loadButton);
  buttons->addWidget(overlayButton);
  form->addRow(buttons);
  // An empty callback simply closes the dialog. path_ is the path read() actually found on disk,
  // with its real letter case.
  connect(loadButton, &QPushButton::clicked, this, [this, load] {
    if (load) load(path_);
    accept();
  });
  connect(overlayButton, &QPushButton::clicked, this, [this, overlay] {
    if (overlay) overlay(path_);
    accept();
  });
}

// Looks the file up in the profile folder, reads it whole and parses it into profile_. A missing
// or unreadable file, an unknown format and a damaged file each get their own message and return
// false.
bool TFormbilanzeintrag::read(const DayEntry& cell) {
  const auto path = FindInFolderIgnoringCase(options_.folders.profile, cp1252ToUtf8(cell.ProfileFile));
  std::string bytes;
  if (!path || !readWholeFile(*path, bytes, kProfileLimit)) {
    prompter_.error("\r" + cp1252ToUtf8(cell.ProfileFile) + " nicht vorhanden!");
    return false;
  }
  path_ = *path;
  const ProfileReadResult r = ReadProfileBytes(bytes, *profile_);
  // An unknown format is reported apart from other parse failures.
  if (r.status == ProfileReadStatus::UnknownFormat) {
    prompter_.error(kUnknownFormatText);
    return false;
  }
  if (!r.ok()) {
    prompter_.error("\rError-Code 2103: Fehlerhafte Datei! Profildaten konnten nicht eingelesen werden.");
    return false;
  }
  return true;
}

// Names are those given in build(), such as "distance". Before build() has run there are no
// labels, so the result is empty.
QString TFormbilanzeintrag::FieldText(const char* name) const {
  const auto* label = findChild<QLabel*>(name);
  return label ? label->text() : QString();
}

}  // namespace alt
