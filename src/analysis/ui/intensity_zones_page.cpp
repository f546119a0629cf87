/*
 * Builds the intensity-zones page as a grid with a duration label and, per zone, three labels and
 * a gauge, plus a bar picture and a button. FillIntensityZones asks IntensityZonesOf for the
 * figures of the shared profile and options and writes them into the widgets made by buildWidgets,
 * so it needs the constructor to have run first. The rendered bar is kept in barImage_. The button
 * runs the settings opener, recomputes the zone seconds and refills the page.
 */
#include "analysis/ui/intensity_zones_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/ui/zone_bar_image.h"

namespace alt {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Every value widget gets an object name, so each one can be told apart by name.
QLabel* namedLabel(const QString& objectName) {
  auto* label = new QLabel;
  label->setObjectName(objectName);
  return label;
}

}  // namespace

TIntensityZonesPage::TIntensityZonesPage(TProfile& profile, TOptions& options, ZoneSettingsOpener openZoneSettings,
                                         QWidget* parent)
    : QWidget(parent), profile_(profile), options_(options), openZoneSettings_(std::move(openZoneSettings)) {
  setWindowTitle("Intensitätszonen");  // the caption of the analysis window's tab
  buildWidgets();
}

void TIntensityZonesPage::buildWidgets() {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Dauer:"), 0, 0);
  duration_ = namedLabel("duration");
  // The duration sits in column 2, the column of the zone times below it.
  grid->addWidget(duration_, 0, 2);
  for (int z = 0; z < kZoneCount; ++z) {
    // Object names count zones from 1, so zone z = 0 gets zoneLabel1 and sits on grid row 1 below
    // the duration.
    const QString n = QString::number(z + 1);
    ZoneRowWidgets& row = rows_[z];
    row.label = namedLabel("zoneLabel" + n);
    row.name = namedLabel("zoneName" + n);
    row.time = namedLabel("zoneTime" + n);
    row.gauge = new QProgressBar;
    row.gauge->setObjectName("zoneGauge" + n);
    row.gauge->setRange(0, 100);
    grid->addWidget(row.label, z + 1, 0);
    grid->addWidget(row.name, z + 1, 1);
    grid->addWidget(row.time, z + 1, 2);
    grid->addWidget(row.gauge, z + 1, 3);
  }

  bar_ = namedLabel("zoneBar");
  bar_->setFixedSize(kZoneBarWidth, kZoneBarHeight);
  changeZones_ = new QToolButton;
  changeZones_->setObjectName("changeZones");
  changeZones_->setText("HF-Zonen ändern");
  changeZones_->setToolTip("HF-Zonen ändern");
  connect(changeZones_, &QToolButton::clicked, this, [this] { ZonenAendernClick(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(bar_);
  layout->addWidget(changeZones_, 0, Qt::AlignRight);
  layout->addStretch();
}

void TIntensityZonesPage::FillIntensityZones() {
  const IntensityZones z = IntensityZonesOf(profile_, options_);
  duration_->setText(fromUtf8(z.duration));
  for (int i = 0; i < kZoneCount; ++i) {
    const IntensityZoneRow& row = z.rows[i];
    rows_[i].label->setText(fromUtf8(row.label));
    rows_[i].name->setText(fromUtf8(row.name));
    rows_[i].time->setText(fromUtf8(row.time));
    // The gauge stops at its ends; its text tells the real share.
    rows_[i].gauge->setValue(std::clamp(row.percent, 0, 100));
    // A share of 130 fills the gauge but is labelled 130%, and a share of −5 shows an empty gauge
    // labelled −5%.
    rows_[i].gauge->setFormat(QString::number(row.percent) + "%");
  }
  // The bar is drawn on the widget's window colour and kept in barImage_, so BarImage returns
  // exactly the picture on show.
  barImage_ = RenderZoneBar(z.percents, fromUtf8(z.percentSumText), palette().color(QPalette::Window));
  bar_->setPixmap(QPixmap::fromImage(barImage_));
}

void TIntensityZonesPage::ZonenAendernClick() {
  if (openZoneSettings_) openZoneSettings_();
  // This runs after the opener returns, so zone limits changed in the dialog are used; it also
  // runs when no opener was given.
  RecomputeZoneSecondsIfSet(profile_, options_);
  FillIntensityZones();
}

}  // namespace alt
