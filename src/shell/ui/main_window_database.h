#pragma once
// What the main window's tour-database commands need from outside the window: the preview and
// map-picture services that the picture windows provide, the settings dialog on its folder page,
// and the two small questions of the record commands (tests answer them instead of a person).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace alt {

struct MainDatabaseHooks {
  // Writes the preview picture of the shown chart for the current profile.
  std::function<void()> savePreview;
  // The picture chooser storing a picture as the given map picture; true when one was stored.
  std::function<bool(const std::filesystem::path& mapPicture)> linkMap;
  // Shows a map picture on the page "Karte" of the database window.
  std::function<void(const std::filesystem::path& mapPicture)> showMap;
  // The month chart of a year balance file in the chart area (a click on a planner month).
  std::function<void(const std::filesystem::path& yearFile, int month)> showMonthChart;
  // The settings dialog on its folder page only.
  std::function<void()> openFolderSettings;
  // "Springe zur Position": the text typed, nullopt when cancelled.
  std::function<std::optional<std::string>(const std::string& title, const std::string& prompt,
                                           const std::string& offered)>
      askText;
  // "Datensatzdatei auswählen": the chosen name, nullopt when cancelled.
  std::function<std::optional<std::string>(const std::vector<std::string>& names, const std::string& current)>
      chooseDatabase;
};

}  // namespace alt
