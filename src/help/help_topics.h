#pragma once
// The help: numbered topics as the windows' "&Hilfe" buttons name them, the pages that hold them,
// a plain-text search over the pages, and the tips of the day.
#include <string>
#include <vector>

namespace alt {

struct HelpTopic {
  int number;         // as the windows ask for it; 0 for pages reached only from the contents
  std::string page;   // resource page, e.g. "seitensetup.html"
  std::string title;  // as the contents list shows it
};

// Every page of the help in the order of the contents.
const std::vector<HelpTopic>& HelpContents();

inline constexpr const char* kHelpContentsPage = "inhalt.html";
inline constexpr const char* kHelpUsagePage = "hilfe_benutzen.html";
inline constexpr const char* kHelpKeysPage = "tastatur.html";
inline constexpr const char* kHelpFaqPage = "faq.html";

// The page of a topic number; the settings dialog asks for 800 + its page index. Unknown topics
// open the contents rather than nothing.
std::string HelpPageForTopic(int topic);

struct HelpDocument {
  std::string page;
  std::string title;
  std::string text;  // plain text of the page
};

struct HelpHit {
  std::string page;
  std::string title;
  int matches = 0;
};

// Pages holding every word of the query (case-insensitive), most matches first; an empty query
// finds nothing.
std::vector<HelpHit> SearchHelp(const std::vector<HelpDocument>& documents, const std::string& query);

// The tips of the day and the one to show first on a given day of the year, so that successive
// days start with different tips.
const std::vector<std::string>& TipsOfTheDay();
int FirstTipForDay(int dayOfYear);

}  // namespace alt
