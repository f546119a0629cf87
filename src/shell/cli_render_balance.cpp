/*
 * Parses the balance options of render and draws a year, month or day balance chart from the
 * user's year balance file. ParseBalanceArg fills a BalanceRenderArgs one option at a time, and
 * BalanceArgsComplete checks the combination once every argument has been read.
 * RenderBalancePicture then finds the file in the user's folders and reads it. It picks the chart
 * by whether a month and a day are set, draws it and prints its title, and for a day it also
 * prints that day's values.
 */
#include "shell/cli_render_balance.h"

#include <QCoreApplication>
#include <filesystem>

#include "balance/balance_summary.h"
#include "balance/charts/balance_chart.h"
#include "balance/charts/balance_day_info.h"
#include "diary/year_balance_file.h"
#include "shell/cli_db_commands.h"
#include "model/folder_layout.h"
#include "platform/number_format.h"
#include "platform/prompter.h"

namespace alt {
namespace {

namespace fs = std::filesystem;

// The range is inclusive: --month 12 passes, while 13 or a non-number is refused with the option
// and the text quoted.
std::optional<int> NumberIn(const std::string& option, const std::string& text, int low, int high, std::ostream& err) {
  const auto value = parseInt(text);
  if (!value || *value < low || *value > high) {
    err << option << " erwartet eine ganze Zahl von " << low << " bis " << high << ", nicht \"" << text << "\".\n";
    return std::nullopt;
  }
  return value;
}

}  // namespace

bool ParseBalanceArg(const std::vector<std::string>& args, std::size_t& i, std::optional<BalanceRenderArgs>& balance,
                     std::ostream& err) {
  const std::string& option = args[i];
  // Any balance option, even --month alone, creates the arguments with year 0, which
  // BalanceArgsComplete later refuses.
  if (!balance) balance.emplace();
  if (option == "--hiking") {
    balance->hiking = true;
    return true;
  }
  if (i + 1 >= args.size()) {
    err << option << " erwartet eine Zahl.\n";
    return false;
  }
  const std::string& text = args[++i];
  // --balance takes a year from 1 to 9999; any other option with a value is treated as --month (1
  // to 12) or else as --day (1 to 31).
  if (option == "--balance") {
    const auto year = NumberIn(option, text, 1, 9999, err);
    if (year) balance->year = *year;
    return year.has_value();
  }
  // Day 31 passes here whatever the month; whether the date has a day cell is only asked in
  // RenderBalancePicture through DayCell.
  const auto value = option == "--month" ? NumberIn(option, text, 1, 12, err) : NumberIn(option, text, 1, 31, err);
  if (value) (option == "--month" ? balance->month : balance->day) = value;
  return value.has_value();
}

bool BalanceArgsComplete(const BalanceRenderArgs& b, std::ostream& err) {
  if (b.year == 0) {
    err << "--month, --day und --hiking gehören zu --balance JAHR.\n";
    return false;
  }
  if (b.day && !b.month) {
    err << "--day braucht --month.\n";
    return false;
  }
  return true;
}

QImage RenderBalancePicture(const BalanceRenderArgs& b, const TOptions& options, std::optional<int> width,
                            std::optional<int> height, Prompter& prompter, std::ostream& out, std::ostream& err) {
  // The folders of the command line's user decide where the year file is looked for, and --hiking
  // picks the hiking file of that year instead of the bike file.
  const TFolders folders = OpenCliUser(options, prompter)->options.folders;
  const TourKind kind = b.hiking ? TourKind::Hiking : TourKind::Bike;
  const fs::path path = YearBalancePath(folders, kind, b.year);
  YearBalanceFile file;
  const YearReadStatus status = ReadYearBalance(path, file);
  // A missing file is reported on `err` only; any other read status goes through the prompter as
  // an error message.
  if (status == YearReadStatus::Missing) {
    err << "Die Jahresbilanz " << path.string() << " gibt es nicht.\n";
    return {};
  }
  if (status != YearReadStatus::Ok) {
    prompter.message(MsgKind::Error, YearReadProblem(path, status), BtnOk);
    return {};
  }
  BalanceInput in;
  in.record = &file.record;
  in.fileName = YearBalanceFileName(kind, b.year);
  in.user = options.UserName;
  in.width = width.value_or(options.Pbreite);
  in.height = height.value_or(options.Phoehe);
  in.options = BalanceOptionsFrom(options);
  // For a month chart the range runs from the month to the next one, e.g. --month 3 gives 3 to 4.
  if (b.month) in.range = {*b.month, *b.month + 1};
  BalanceDrawing drawing;
  if (!b.month) drawing = DrawYearBalance(in);
  else if (!b.day) drawing = DrawMonthBalance(in);
  else drawing = DrawDayDetails(in);
  if (drawing.image.isNull()) {
    err << "Die Bilanz konnte nicht gezeichnet werden.\n";
    return {};
  }
  // The same choice as the drawing above: no month gives the year chart, a month without a day
  // gives the month chart, and both give the day chart.
  const BalanceChart chart = !b.month ? BalanceChart::Year : !b.day ? BalanceChart::Month : BalanceChart::Day;
  out << BalanceTitle(chart, BalanceStem(in.fileName), "", in.user) << '\n';
  if (b.day) {
    const auto cell = DayCell(*b.month, *b.day);
    // When DayCell yields no cell, the day's values are skipped but the picture is still returned.
    if (cell) {
      for (const std::string& line : DayInfoLines(DayInfoOf(file.record.Days[*cell], *b.month, *b.day, b.year), 3)) {
        out << line << '\n';
      }
    }
  }
  return drawing.image;
}

}  // namespace alt
