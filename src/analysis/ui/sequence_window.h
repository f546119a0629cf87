#pragma once
// "Sequenzanalyse": plays the visible part of the tour back on three scrolling traces and three
// gauges, with the last comment passed and sounds for comments, the highest point and the restart.
#include <QDialog>
#include <QTimer>
#include <array>
#include <deque>

#include "analysis/sequence_playback.h"

class QLabel;
class QSlider;

namespace alt {

class ConfigStore;
class Prompter;

// Three traces side by side in time, newest on the right.
class SequenceTraceView : public QWidget {
 public:
  explicit SequenceTraceView(QWidget* parent = nullptr);
  void add(double speed, double pulse, double altitude);
  std::size_t samples() const { return values_.size(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::deque<std::array<double, 3>> values_;
};

// A round dial from 0 to its maximum.
class SequenceGauge : public QWidget {
 public:
  SequenceGauge(const QString& title, double maximum, QWidget* parent = nullptr);
  void setValue(double value);
  void setMaximum(double maximum) { maximum_ = maximum; }
  double value() const { return value_; }
  double maximum() const { return maximum_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  double maximum_;
  double value_ = 0;
};

class TFormSequenzanalyse : public QDialog {
 public:
  // `store` keeps the playback speed `SEQ`.
  TFormSequenzanalyse(const TProfile& profile, const ZoomWindow& zoom, ConfigStore* store, Prompter& prompter,
                      QWidget* parent = nullptr);

  // One tick of the traces: the next point.
  void Tick();
  void SpeedChange(int seq);
  int speed() const;
  int interval() const { return timer_.interval(); }
  bool running() const { return timer_.isActive(); }
  QString text(const char* field) const;
  SequenceGauge* gauge(int index) const { return gauges_[index]; }
  SequenceTraceView* traces() const { return traces_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  const TProfile& profile_;
  ConfigStore* store_;
  Prompter& prompter_;
  SequencePlayer player_;
  QTimer timer_;
  SequenceTraceView* traces_ = nullptr;
  std::array<SequenceGauge*, 3> gauges_{};
  QSlider* speed_ = nullptr;
};

}  // namespace alt
