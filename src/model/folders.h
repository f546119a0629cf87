#pragma once
// The data folders of the current user. Paths, never texts glued with separators.
#include <filesystem>
#include <string>

namespace alt {

struct TFolders {
  std::filesystem::path program;     // folder of the program file
  std::filesystem::path base;        // "Altimara.dat", "User.tmp", "Altimara.sul", "Default.bmp"
  std::filesystem::path personal;    // "Connect", "HTML", "Exporte"
  std::filesystem::path profile;     // the user's profile files
  std::filesystem::path data;        // tour databases
  std::filesystem::path preview;     // data + "datapic"
  std::filesystem::path map;         // data + "mappic"
  std::filesystem::path statistics;  // data + "stats"
  std::filesystem::path html;        // default HTML export folder
  std::string databaseListFile = "Velmodata.idx";

  bool operator==(const TFolders&) const = default;
};

}  // namespace alt
