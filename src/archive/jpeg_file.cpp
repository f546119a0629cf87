/*
 * Encodes a QImage to JPEG in a memory buffer, retrying at lower quality when the writer refuses,
 * then passes the bytes to writeFileAtomic; LoadPicture reads a picture file through QImageReader.
 */
#include "archive/jpeg_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include "platform/atomic_file.h"

namespace alt {

bool SaveJpeg(const QImage& image, const std::filesystem::path& path, std::string* error) {
  if (image.isNull()) {
    if (error) *error = "Kein Bild zum Speichern";
    return false;
  }
  QByteArray bytes;
  bool encoded = false;
  // Lower quality only helps an encoder that refuses the picture; a disk error is reported below.
  for (int t = 0; t < kJpegTries && !encoded; ++t) {
    // Each try starts from an empty buffer, so no bytes of a failed attempt remain.
    bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Quality runs 90, 89, … down to 70 over the 21 tries.
    writer.setQuality(kJpegQuality - t);
    encoded = writer.write(image);
  }
  if (!encoded) {
    if (error) *error = "Bild " + path.string() + " kann nicht als JPG gespeichert werden";
    return false;
  }
  std::string why;
  if (!writeFileAtomic(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &why)) {
    if (error) *error = "Datei " + path.string() + " kann nicht erstellt werden";
    return false;
  }
  return true;
}

QImage LoadPicture(const std::filesystem::path& path) {
  QImageReader reader(QString::fromStdString(path.string()));
  // Orientation metadata is not applied, so the pixels come back as stored.
  reader.setAutoTransform(false);
  return reader.read();
}

}  // namespace alt
