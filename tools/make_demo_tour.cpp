// Writes the demo tour as a profile file: make_demo_tour OUT.alp
#include <iostream>

#include "demo_tour.h"
#include "model/profile_file.h"
#include "platform/atomic_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_demo_tour OUT.alp\n";
    return 2;
  }
  alt::TProfile profile;
  alt::TOptions options;
  // pointCount stays 0, so the tour ends at its natural length.
  alt::BuildDemoTour(profile, options);
  alt::ProfileChart chart{options.Phoehe, options.Pbreite, 10, 200, 0.1, 0, {}};
  std::string error;
  if (!alt::writeFileAtomic(argv[1], alt::BuildProfileFile(profile, chart, 5), &error)) {
    std::cerr << error << '\n';
    return 1;
  }
  // LastIndex is the last used slot, so the point count is one more.
  std::cout << argv[1] << ": " << profile.LastIndex + 1 << " points\n";
  return 0;
}
