#pragma once
// altimara-cli render --balance: the year, month or day balance chart of the current user's year
// balance file as the main window's tabs draw it on screen.
#include <QImage>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/options.h"

namespace alt {

class Prompter;

struct BalanceRenderArgs {
  int year = 0;
  std::optional<int> month;  // the month chart of this month
  std::optional<int> day;    // with a month: the day chart, and that day's values printed
  bool hiking = false;       // "W" + year instead of "B" + year
};

// Takes "--balance YEAR", "--month M", "--day D" or "--hiking" at args[i] (advancing i past a
// value); false after the reason went to `err`.
bool ParseBalanceArg(const std::vector<std::string>& args, std::size_t& i, std::optional<BalanceRenderArgs>& balance,
                     std::ostream& err);
// A day needs its month.
bool BalanceArgsComplete(const BalanceRenderArgs& balance, std::ostream& err);

// The picture at the given size or the chart size of the settings; null after the reason went
// to the prompter or `err`. Prints the chart's title (and the day's values) to `out`.
QImage RenderBalancePicture(const BalanceRenderArgs& balance, const TOptions& options, std::optional<int> width,
                            std::optional<int> height, Prompter& prompter, std::ostream& out, std::ostream& err);

}  // namespace alt
