// Our library in place of the maker's ZEL5 service library. The service protocol of the computer
// is not ours to speak, so the library says so and leaves the computer alone; every call's
// arguments go to the file VELMO_ZEL5SETUP_LOG names.
#include <cstdlib>
#include <fstream>
#include <string>

#include "velmo_zel5_setup.h"

extern "C" __attribute__((visibility("default"))) int SetupZEL5(void*, int32_t baud, int32_t port,
                                                                const char* baseFolder, const int32_t* hostRect,
                                                                int32_t* one) {
  const char* log = std::getenv("VELMO_ZEL5SETUP_LOG");
  if (log && *log) {
    std::ofstream out(log, std::ios::app);
    out << "SetupZEL5 baud=" << baud << " port=" << port << " base=" << (baseFolder ? baseFolder : "") << " rect=";
    if (hostRect) out << hostRect[0] << ',' << hostRect[1] << ',' << hostRect[2] << ',' << hostRect[3];
    else out << "none";
    out << " one=" << (one ? std::to_string(*one) : "none") << '\n';
  }
  return 0;
}
