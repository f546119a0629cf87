/*
 * Runs external programs through QProcess, either waiting for each one under a time limit or
 * starting it detached; both paths convert the argument vector with ToQt, and run reports through
 * ProcessOutcome how far the program got.
 */
#include "platform/qt_process_runner.h"

#include <QProcess>
#include <QStringList>

namespace alt {
namespace {

QStringList ToQt(const std::vector<std::string>& arguments) {
  QStringList out;
  for (const std::string& a : arguments) out << QString::fromStdString(a);
  return out;
}

}  // namespace

ProcessOutcome QtProcessRunner::run(const std::string& program, const std::vector<std::string>& arguments) {
  ProcessOutcome out;
  QProcess process;
  process.setProgram(QString::fromStdString(program));
  process.setArguments(ToQt(arguments));
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start();
  // A program that cannot be started returns before started is set.
  if (!process.waitForStarted()) return out;
  out.started = true;
  if (!process.waitForFinished(timeoutMs_)) {
    // Only the hand-over script is ended; the mail program it started runs on by itself.
    process.kill();
    process.waitForFinished(1000);
    return out;
  }
  // A crashed program counts as not finished even though its exit code is still read.
  out.finished = process.exitStatus() == QProcess::NormalExit;
  out.exitCode = process.exitCode();
  return out;
}

bool QtProcessRunner::startDetached(const std::string& program, const std::vector<std::string>& arguments) {
  return QProcess::startDetached(QString::fromStdString(program), ToQt(arguments));
}

}  // namespace alt
