/*
 * Renders preview pictures away from the window thread. Callers queue jobs with rescale or
 * rescaleFile, and the single worker thread started in the constructor takes them oldest first,
 * renders each one, and emits rendered with the job's id. One mutex guards the queue, the running
 * count and the stop flag. The condition variable wakes the worker for each new job and for
 * shutdown.
 */
#include "archive/preview_rescaler.h"

#include <QImageReader>

#include "archive/lanczos.h"

namespace alt {

QImage ScaledPicture(const QString& file, QSize size) {
  QImageReader reader(file);
  reader.setAutoTransform(false);
  const QSize full = reader.size();
  if (full.isValid() && size.isValid()) {
    // The JPEG decoder scales by 1/2, 1/4 and 1/8 almost for free; keep a quarter more than
    // the target so that the resampling still has pixels to filter.
    int denominator = 1;
    // The loop keeps halving while half of the current decoded size is still at least five
    // quarters of the target. Example: 4000x3000 down to 273x153 doubles the denominator up to 8
    // (2000 ≥ 1365, 1500 ≥ 765), so decoding happens at 500x375.
    while (denominator < 8 && full.width() / (denominator * 2) * 4 >= size.width() * 5 &&
           full.height() / (denominator * 2) * 4 >= size.height() * 5) {
      denominator *= 2;
    }
    if (denominator > 1) reader.setScaledSize(QSize(full.width() / denominator, full.height() / denominator));
  }
  const QImage decoded = reader.read();
  if (decoded.isNull()) return {};
  return Lanczos3(decoded, size.width(), size.height());
}

// worker_ is declared last, so the mutex, the queue and the flags already exist when start() runs
// work().
PreviewRescaler::PreviewRescaler(QObject* parent) : QObject(parent), worker_(*this) { worker_.start(); }

PreviewRescaler::~PreviewRescaler() {
  {
    std::lock_guard lock(mutex_);
    // Queued jobs are dropped. The worker returns at its next check of stop_ without taking
    // another job, so wait() only waits for a job that is already running.
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  worker_.wait();
}

void PreviewRescaler::push(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void PreviewRescaler::rescale(int id, const QImage& picture, QSize size) { push({id, picture, {}, size}); }

void PreviewRescaler::rescaleFile(int id, const QString& file, QSize size) { push({id, {}, file, size}); }

int PreviewRescaler::pending() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(jobs_.size()) + running_;
}

void PreviewRescaler::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
      ++running_;
    }
    const QImage picture = job.file.isEmpty() ? Lanczos3(job.picture, job.size.width(), job.size.height())
                                              : ScaledPicture(job.file, job.size);
    {
      std::lock_guard lock(mutex_);
      --running_;
    }
    // Emitted from the worker: receivers on the window thread get it queued.
    emit rendered(job.id, picture);
  }
}

}  // namespace alt
