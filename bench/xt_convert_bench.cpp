// Converting an XT tour file of 25,000 records to its text export, against formatting the same
// number of lines of the same nine fields with std::snprintf into one buffer, both in the same
// iteration; the counter `convert_per_snprintf` is the ratio (target ≤ 1.5).
//
// The walk ends at the recorded duration, and a header's duration stays below two days, so of the
// 25,000 records those of the longest possible tour (8,641 data lines) are converted; the
// reference formats exactly as many lines, with the values the conversion wrote.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "xtimport/xt_text_export.h"
#include "xtimport/xt_tour_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRecords = 25000;

std::string longestTour() {
  alt::XTTourFileSpec s;
  s.start = {2007, 6, 5, 0, 0, 0};
  s.end = {2007, 6, 6, 23, 59, 59};
  s.altitudeDigits = 1312;
  s.distance100 = 123456;
  s.count = 4711;
  s.records.reserve(kRecords);
  for (int k = 0; k < kRecords; ++k)
    s.records.push_back({150 + k % 97 * 7, 90 + k % 83, k % 13 - 6, k % 300 == 0, 60 + k % 41, k % 50 - 10});
  return alt::BuildXTTourFile(s);
}

struct Line {
  long long f[9];
};

// The data lines' fields as the conversion wrote them.
std::vector<Line> fieldsOf(const std::string& text) {
  std::vector<Line> lines;
  std::size_t at = 0;
  for (int skip = 0; skip < 5; ++skip) at = text.find("\r\n", at) + 2;
  while (at < text.size()) {
    Line l{};
    const char* p = text.c_str() + at;
    for (long long& v : l.f) {
      char* end = nullptr;
      v = std::strtoll(p, &end, 10);
      p = end + 1;
    }
    lines.push_back(l);
    at = text.find("\r\n", at) + 2;
  }
  return lines;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_ConvertAgainstSnprintf(benchmark::State& state) {
  const std::string file = longestTour();
  const std::vector<Line> lines = fieldsOf(alt::ConvertXTTour(file).text);
  std::string buffer(lines.size() * 64, '\0');
  double convert = 0, format = 0;
  std::size_t textSize = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const alt::XTTextExport x = alt::ConvertXTTour(file);
    benchmark::DoNotOptimize(x.text.data());
    const auto t1 = Clock::now();
    std::size_t used = 0;
    for (const Line& l : lines)
      used += static_cast<std::size_t>(std::snprintf(buffer.data() + used, buffer.size() - used,
                                                     "%lld\t%lld\t%lld\t%lld\t%lld\t%lld\t%lld\t%lld\t%lld\r\n", l.f[0],
                                                     l.f[1], l.f[2], l.f[3], l.f[4], l.f[5], l.f[6], l.f[7], l.f[8]));
    benchmark::DoNotOptimize(buffer.data());
    const auto t2 = Clock::now();
    if (x.result != alt::kXTDone || static_cast<std::size_t>(x.recordCount) + 1 != lines.size())
      state.SkipWithError("the tour did not convert");
    convert += seconds(t1 - t0);
    format += seconds(t2 - t1);
    textSize = x.text.size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["records"] = kRecords;
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["text_kB"] = textSize / 1024.0;
  state.counters["convert_ms"] = convert / n * 1e3;
  state.counters["snprintf_ms"] = format / n * 1e3;
  state.counters["convert_per_snprintf"] = convert / format;
}
BENCHMARK(BM_ConvertAgainstSnprintf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
