#pragma once
// The background rescaling of preview pictures. One worker thread takes jobs (a picture in
// memory or a picture file) in order, renders each into a QImage of the preview size with
// Lanczos3 and hands it back through the queued signal `rendered`, so the window thread only
// receives finished pictures and never waits for one.
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThread>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>

namespace alt {

// The preview box of the tour database window.
inline constexpr int kPreviewWidth = 273;
inline constexpr int kPreviewHeight = 153;

// A picture file scaled to `size`: decoded at the coarsest scale the JPEG decoder offers that
// still holds the size with room to spare, then resampled with Lanczos3. Null for a damaged file.
QImage ScaledPicture(const QString& file, QSize size);

class PreviewRescaler : public QObject {
  Q_OBJECT
 public:
  explicit PreviewRescaler(QObject* parent = nullptr);
  ~PreviewRescaler() override;

  // Queues a job; `id` comes back with its picture.
  void rescale(int id, const QImage& picture, QSize size);
  void rescaleFile(int id, const QString& file, QSize size);
  // Jobs queued or running.
  int pending() const;

 signals:
  // On the thread of this object; a null image when the picture could not be read.
  void rendered(int id, const QImage& picture);

 private:
  struct Job {
    int id;
    QImage picture;
    QString file;
    QSize size;
  };
  void work();
  void push(Job job);

  class Worker : public QThread {
   public:
    explicit Worker(PreviewRescaler& owner) : owner_(owner) {}
    void run() override { owner_.work(); }

   private:
    PreviewRescaler& owner_;
  };

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  int running_ = 0;
  bool stop_ = false;
  Worker worker_;
};

}  // namespace alt
