/*
 * Runs the folders, db and diary commands. RunDbCommand hands the work to Dispatch. Dispatch
 * handles "folders" on its own; for db and diary it splits the flags after the subcommand, opens
 * the user workspace with OpenCliUser, and calls RunDb or RunDiary. Database work goes through a
 * TourDbStore built on the workspace's folders. The current database is the name held in
 * options.personal.Dataname, and MakeCurrent changes it by saving the user. A refusal is shown
 * through a Prompter and gives 1; any 2 makes RunDbCommand print the usage text.
 */
#include "shell/cli_db_commands.h"

#include <QCoreApplication>
#include <memory>

#include "diary/day_entries.h"
#include "diary/totals_texts.h"
#include "diary/tour_database.h"
#include "diary/tour_db_messages.h"
#include "diary/tour_takeover.h"
#include "model/folder_layout.h"
#include "model/workspace.h"
#include "platform/cli_prompter.h"
#include "platform/cp1252.h"
#include "platform/number_format.h"
#include "shell/cli_profile_commands_json.h"
#include "shell/profile_commands.h"

namespace alt {

// The program folder is read only when a QCoreApplication exists; otherwise an empty path goes to
// StartFolderInputFor. The start folders must be found before InitUsers runs.
std::unique_ptr<Workspace> OpenCliUser(const TOptions& options, Prompter& prompter) {
  auto ws = std::make_unique<Workspace>();
  ws->options = options;
  const std::filesystem::path program = QCoreApplication::instance()
                                            ? std::filesystem::path(QCoreApplication::applicationDirPath().toStdString())
                                            : std::filesystem::path();
  ws->options.folders = FindStartFolders(StartFolderInputFor(program, ws->options), prompter);
  // The user store sets the current user's own folders (statistics among them).
  ws->users.InitUsers();
  return ws;
}

namespace {

namespace fs = std::filesystem;

constexpr int kExitRefused = 1;
constexpr int kExitUsage = 2;

constexpr char kDropQuestion[] =
    "\rAchtung: Wenn Sie eine Datensatzdatei löschen, gehen sämtliche Tourdaten dieses Datensatzes unwideruflich "
    "verloren!";
constexpr char kDeleteTourQuestion[] = "\rSoll diese Tour wirklich gelöscht werden?";
constexpr char kNoDatabaseChosenText[] = "\rKeine Datensatzdatei gewählt.";

// The command-line Prompter, with the day's question answered by --add or --replace when given.
class DayAnswers : public CliPrompter {
 public:
  // The flags are copied once. RunDiary never passes both flags set, so the "(--add)" or
  // "(--replace)" suffix names the flag that was given.
  DayAnswers(std::ostream& err, bool add, bool replace) : CliPrompter(err), err_(err), add_(add), replace_(replace) {}
  // Only the two day questions are caught, compared by exact text. For example, with --add and the
  // already-entered question: overwrite is true, so yes = replace_ = false, and the line printed
  // is "... Antwort: Nein (--add)". Any other question, or a call with neither flag, goes to the
  // normal command-line prompter.
  MsgButton message(MsgKind kind, const std::string& text, unsigned buttons) override {
    const bool overwrite = text == kAlreadyEnteredQuestion, adding = text == kAddValuesQuestion;
    if ((!overwrite && !adding) || (!add_ && !replace_)) return CliPrompter::message(kind, text, buttons);
    const bool yes = overwrite ? replace_ : add_;
    err_ << oneLine(text) << " Antwort: " << (yes ? "Ja" : "Nein") << (add_ ? " (--add)\n" : " (--replace)\n");
    return yes ? BtnYes : BtnNo;
  }

 private:
  std::ostream& err_;
  bool add_, replace_;
};

// The current database as the program opens it first after start; its totals become the
// workspace's.
OpenedDatabase OpenCurrent(Workspace& ws) {
  // Every call overwrites ws.totals with the opened database's totals. Because of this, DbAdd
  // calls it right before the takeover that uses ws.totals.
  OpenedDatabase opened = TourDbStore(ws.options.folders).Open(ws.options.personal.Dataname, true);
  ws.totals = opened.totals;
  return opened;
}

// Sets the name, then saves the user, and returns whether the save worked. Only DbSelect turns a
// false into a refusal, using the user store's LastError.
bool MakeCurrent(Workspace& ws, const std::string& name) {
  ws.options.personal.Dataname = name;
  return ws.users.SaveUser(false);
}

std::string PathText(const fs::path& p) { return JsonString(p.string()); }

// Prints the header fields as stored. Integer counts and sums are widened to long long for
// JsonNumber.
std::string HeaderJson(const TourDbHeader& h) {
  return JsonObject()
      .add("Magic", JsonText(h.Magic))
      .add("Count", JsonNumber(static_cast<long long>(h.Count)))
      .add("Distance", JsonNumber(h.Distance))
      .add("Duration", JsonText(h.Duration))
      .add("SpeedSum", JsonNumber(h.SpeedSum))
      .add("MaxSpeed", JsonNumber(h.MaxSpeed))
      .add("PulseSum", JsonNumber(static_cast<long long>(h.PulseSum)))
      .add("MaxPulse", JsonNumber(static_cast<long long>(h.MaxPulse)))
      .add("Climb", JsonNumber(static_cast<long long>(h.Climb)))
      .add("Descent", JsonNumber(static_cast<long long>(h.Descent)))
      .add("MaxAltitude", JsonNumber(static_cast<long long>(h.MaxAltitude)))
      .add("MinAltitude", JsonNumber(static_cast<long long>(h.MinAltitude)))
      .add("MinTemperature", JsonNumber(h.MinTemperature))
      .add("MaxTemperature", JsonNumber(h.MaxTemperature))
      .text();
}

// Every value is a string, because TotalsTexts carries already formatted texts rather than
// numbers.
std::string TotalsJson(const TotalsTexts& t) {
  return JsonObject()
      .add("Count", JsonString(t.Count))
      .add("Distance", JsonString(t.Distance))
      .add("Duration", JsonString(t.Duration))
      .add("MeanSpeed", JsonString(t.MeanSpeed))
      .add("MaxSpeed", JsonString(t.MaxSpeed))
      .add("MeanPulse", JsonString(t.MeanPulse))
      .add("MaxPulse", JsonString(t.MaxPulse))
      .add("Climb", JsonString(t.Climb))
      .add("Descent", JsonString(t.Descent))
      .add("MaxAltitude", JsonString(t.MaxAltitude))
      .add("MinAltitude", JsonString(t.MinAltitude))
      .add("MinTemperature", JsonString(t.MinTemperature))
      .add("MaxTemperature", JsonString(t.MaxTemperature))
      .text();
}

std::string RecordJson(const TourRecord& r) {
  return JsonObject()
      .add("TourName", JsonText(r.TourName))
      .add("ProfileFile", JsonText(r.ProfileFile))
      .add("Distance", JsonNumber(r.Distance))
      .add("TourDate", JsonText(r.TourDate))
      .add("Duration", JsonText(r.Duration))
      .add("Difficulty", JsonNumber(static_cast<long long>(r.Difficulty)))
      .add("Category", JsonNumber(static_cast<long long>(r.Category)))
      .add("AvgSpeed", JsonNumber(r.AvgSpeed))
      .add("MaxSpeed", JsonNumber(r.MaxSpeed))
      .add("AvgPulse", JsonNumber(static_cast<long long>(r.AvgPulse)))
      .add("MaxPulse", JsonNumber(static_cast<long long>(r.MaxPulse)))
      .add("Climb", JsonNumber(static_cast<long long>(r.Climb)))
      .add("Descent", JsonNumber(static_cast<long long>(r.Descent)))
      .add("MaxAltitude", JsonNumber(static_cast<long long>(r.MaxAltitude)))
      .add("MinTemperature", JsonNumber(r.MinTemperature))
      .add("MaxTemperature", JsonNumber(r.MaxTemperature))
      .text();
}

// Treats the day cell as 31 cells per month. For example, cell 40 gives month 40 / 31 + 1 = 2 and
// dayOfMonth 40 % 31 + 1 = 10. The raw cell is also printed as "day".
std::string DayJson(int cell, const DayEntry& d) {
  return JsonObject()
      .add("day", JsonNumber(static_cast<long long>(cell)))
      .add("month", JsonNumber(static_cast<long long>(cell / 31 + 1)))
      .add("dayOfMonth", JsonNumber(static_cast<long long>(cell % 31 + 1)))
      .add("Comment", JsonText(d.Comment))
      .add("Duration", JsonText(d.Duration))
      .add("ProfileFile", JsonText(d.ProfileFile))
      .add("AvgPulse", JsonNumber(static_cast<long long>(d.AvgPulse)))
      .add("Distance", JsonNumber(d.Distance))
      .add("Climb", JsonNumber(static_cast<long long>(d.Climb)))
      .add("AvgSpeed", JsonNumber(d.AvgSpeed))
      .add("ZonePulse", JsonNumber(static_cast<long long>(d.ZonePulse)))
      .add("Weight", JsonNumber(d.Weight))
      .add("Temperature", JsonNumber(d.Temperature))
      .add("RestingPulse", JsonNumber(static_cast<long long>(d.RestingPulse)))
      .add("Mood", JsonNumber(static_cast<long long>(d.Mood)))
      .add("Weather", JsonNumber(static_cast<long long>(d.Weather)))
      .add("OvertrainingMarker", JsonNumber(static_cast<long long>(d.OvertrainingMarker)))
      .add("SupercompensationMarker", JsonNumber(static_cast<long long>(d.SupercompensationMarker)))
      .add("EventMarker", JsonNumber(static_cast<long long>(d.EventMarker)))
      .add("Reserved", JsonNumber(static_cast<long long>(d.Reserved)))
      .add("Energy", JsonNumber(static_cast<long long>(d.Energy)))
      .text();
}

// Opens the user workspace itself, because Dispatch returns before opening one for "folders".
// "currentDatabase" comes from OpenCurrent, which reads the store on the way.
int Folders(const TOptions& options, std::ostream& out, std::ostream& err) {
  CliPrompter prompter(err);
  auto ws = OpenCliUser(options, prompter);
  const TFolders& f = ws->options.folders;
  out << JsonObject()
             .add("base", PathText(f.base))
             .add("personal", PathText(f.personal))
             .add("profile", PathText(f.profile))
             .add("data", PathText(f.data))
             .add("preview", PathText(f.preview))
             .add("map", PathText(f.map))
             .add("statistics", PathText(f.statistics))
             .add("databaseListFile", PathText(TourDbStore(f).ListFile()))
             .add("currentDatabase", JsonString(OpenCurrent(*ws).name))
             .text()
      << '\n';
  return 0;
}

// A database of the list by its name, with or without ".dat".
std::optional<std::string> ListedDatabase(const TourDbStore& store, const std::string& name) {
  // Only names in the store's list count, compared exactly. "touren" is first extended with
  // kDatabaseExtension and then looked up; a file that exists but is not listed does not match.
  const std::string file = name.ends_with(kDatabaseExtension) ? name : name + kDatabaseExtension;
  for (const std::string& listed : store.Databases().names) {
    if (listed == file) return listed;
  }
  return std::nullopt;
}

// Shows the message with only an OK button and always returns 1, so callers can return its result
// directly.
int Refused(Prompter& prompter, const std::string& message, MsgKind kind = MsgKind::Error) {
  prompter.message(kind, message, BtnOk);
  return kExitRefused;
}

// The current database read whole; nullopt after the reason went to the Prompter.
std::optional<TourDbFile> ReadCurrent(Workspace& ws, Prompter& prompter, std::string& name) {
  // `name` is set before any check, so the caller learns the current name even when nullopt is
  // returned. The checks run in order: no name chosen, file missing, then a failed read.
  const OpenedDatabase opened = OpenCurrent(ws);
  name = opened.name;
  TourDbStore store(ws.options.folders);
  if (name.empty()) {
    Refused(prompter, kNoDatabaseChosenText, MsgKind::Information);
    return std::nullopt;
  }
  if (!opened.exists) {
    Refused(prompter, "\rDatensatzdatei '" + (ws.options.folders.data / name).string() + " ' existiert nicht",
            MsgKind::Information);
    return std::nullopt;
  }
  TourDbFile file;
  const TourDbReadStatus status = store.Read(name, file);
  if (status != TourDbReadStatus::Ok) {
    // A TooShort read is reported as a damaged file; every other failed status is reported as
    // unreadable.
    Refused(prompter, status == TourDbReadStatus::TooShort ? kDbDamagedText : kDbUnreadableText);
    return std::nullopt;
  }
  return file;
}

int DbCreate(Workspace& ws, Prompter& prompter, const std::string& name, std::ostream& out) {
  TourDbStore store(ws.options.folders);
  std::string created;
  // Create may report, in `created`, a name different from the one typed. That name becomes
  // current and is printed.
  const DbResult r = store.Create(name, &created);
  if (!r.ok) return Refused(prompter, r.message);
  MakeCurrent(ws, created);
  out << created << '\n';
  return 0;
}

int DbSelect(Workspace& ws, Prompter& prompter, const std::string& name, std::ostream& out) {
  TourDbStore store(ws.options.folders);
  const auto listed = ListedDatabase(store, name);
  // A path exists only for a listed name for which DatabasePath gives a value. If the existence
  // check errors, the file is treated as missing. The refusal shows the name as typed, not the
  // listed one.
  const auto path = listed ? store.DatabasePath(*listed) : std::nullopt;
  std::error_code ec;
  if (!path || !fs::exists(*path, ec)) {
    return Refused(prompter, "\rDatensatzdatei '" + (ws.options.folders.data / name).string() + " ' existiert nicht",
                   MsgKind::Information);
  }
  if (!MakeCurrent(ws, *listed)) return Refused(prompter, ws.users.LastError());
  out << *listed << '\n';
  return 0;
}

int DbDrop(Workspace& ws, Prompter& prompter, const std::string& name, std::ostream& out) {
  TourDbStore store(ws.options.folders);
  const auto listed = ListedDatabase(store, name);
  if (!listed) return Refused(prompter, kNoDatabaseChosenText, MsgKind::Information);
  // The question comes only after the name was found in the list, so an unknown name is refused
  // without asking.
  if (prompter.confirm(kDropQuestion) != BtnYes) return kExitRefused;
  // The current name is read before dropping, because afterwards the file no longer exists. If the
  // dropped database was current, or none was, the store's `next` becomes current.
  const std::string current = OpenCurrent(ws).name;
  std::string next;
  const DbResult r = store.Drop(*listed, &next);
  if (!r.ok) return Refused(prompter, r.message);
  if (current == *listed || current.empty()) MakeCurrent(ws, next);
  out << *listed << '\n';
  return 0;
}

int DbList(Workspace& ws, Prompter& prompter, std::ostream& out) {
  std::string name;
  const auto file = ReadCurrent(ws, prompter, name);
  if (!file) return kExitRefused;
  std::vector<std::string> records;
  for (const TourRecord& r : file->Records()) records.push_back(RecordJson(r));
  // "totals" is worked out from the file header alone, not added up again from the records.
  out << JsonObject()
             .add("database", JsonString(name))
             .add("header", HeaderJson(file->Header()))
             .add("totals", TotalsJson(TextsOfTotals(TotalsFromHeader(file->Header()))))
             .add("records", JsonArray(records))
             .text()
      << '\n';
  return 0;
}

bool LoadFor(Workspace& ws, Prompter& prompter, const std::string& path, std::ostream& err) {
  // The loader's detail is printed even when loading succeeded.
  const LoadProfileResult r = LoadProfile(ws, prompter, true, false, path);
  if (!r.detail.empty()) err << "  (" << r.detail << ")\n";
  return r.loaded;
}

int DbAdd(Workspace& ws, Prompter& prompter, const std::string& path, TourKind kind, std::ostream& out,
          std::ostream& err) {
  if (!LoadFor(ws, prompter, path, err)) return kExitRefused;
  TakeoverServices services;
  // The callback holds `ws` and `prompter` by reference. That works because TakeOverProfile runs
  // and returns inside this call.
  services.saveProfile = [&] { return SaveProfile(ws, prompter); };
  services.dayDialogAfterTakeover = false;
  // This call refreshes ws.totals from the current database right before they are handed to
  // TakeOverProfile.
  const std::string current = OpenCurrent(ws).name;
  const TakeoverResult r = TakeOverProfile(ws, current, kind, prompter, services, ws.totals);
  if (!r.done()) return kExitRefused;
  out << RecordJson(r.record) << '\n';
  // The record is printed even when the year balance entry failed; that failure only turns the
  // exit code into 1.
  return r.year.status == EnterStatus::Failed ? kExitRefused : 0;
}

int DbDelete(Workspace& ws, Prompter& prompter, const std::string& number, std::ostream& out) {
  // A number that is not an integer gives 2, and the database is not read.
  const auto n = parseInteger(number);
  if (!n) return kExitUsage;
  std::string name;
  const auto file = ReadCurrent(ws, prompter, name);
  if (!file) return kExitRefused;
  if (*n < 1 || *n > file->RecordCount()) return Refused(prompter, kNoSuchRecordText);
  // The user counts records from 1, and the file slot is that number plus one: record 1 is slot 2.
  const int slot = static_cast<int>(*n) + 1;
  // The question is asked only when the header counts at least one tour.
  if (file->Header().Count > 0 && prompter.confirm(kDeleteTourQuestion) != BtnYes) return kExitRefused;
  // The record is copied before deletion, so it can still be printed afterwards.
  const TourRecord chosen = file->Record(slot);
  TTotType totals;
  const DbResult r = TourDbStore(ws.options.folders).Delete(name, slot, totals, &chosen);
  if (!r.ok) return Refused(prompter, r.message);
  out << RecordJson(chosen) << '\n';
  return 0;
}

int DbCheck(Workspace& ws, Prompter& prompter, std::ostream& out) {
  std::string name;
  const auto file = ReadCurrent(ws, prompter, name);
  if (!file) return kExitRefused;
  // Consistent means the number of records read from the file equals the header's Count.
  if (file->RecordCount() == file->Header().Count) {
    out << oneLine(kDbConsistentText) << '\n';
    return 0;
  }
  out << "Die Datensatzdatei ist nicht konsistent: " << file->Header().Count << " Tourensätze im Dateikopf, "
      << file->RecordCount() << " in der Datei.\n";
  return kExitRefused;
}

std::string RepairQuestion(const std::string& name) {
  // The name is trimmed and upper-cased one byte at a time. The cast to unsigned char keeps
  // std::toupper defined for bytes above 127.
  std::string upper = std::string(trim(name));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return "ACHTUNG:\r\n\r\nDiese Reparaturfunktion sollten Sie nur bei Problemen mit\r\nTourendatensätzen aufrufen.\r\n\r\n"
         "Wollen Sie die aktuelle Tourendatensatzdatei '" + upper + "' wirklich reparieren?";
}

int DbRepair(Workspace& ws, Prompter& prompter, std::ostream& out) {
  std::string name;
  // The database is read only to check that a current, readable database exists; the repair itself
  // works by name.
  if (!ReadCurrent(ws, prompter, name)) return kExitRefused;
  if (prompter.confirm(RepairQuestion(name)) != BtnYes) return kExitRefused;
  TTotType totals;
  const DbResult r = TourDbStore(ws.options.folders).Repair(name, totals);
  if (!r.ok) return Refused(prompter, r.message);
  out << oneLine(r.message) << '\n';
  return 0;
}

int DiaryShow(Workspace& ws, Prompter& prompter, const std::string& yearText, TourKind kind, std::ostream& out) {
  const auto year = parseInteger(yearText);
  // The year must lie in 1..9999; anything else, including a non-number, is a usage error.
  if (!year || *year < 1 || *year > 9999) return kExitUsage;
  const fs::path path = YearBalancePath(ws.options.folders, kind, static_cast<int>(*year));
  YearBalanceFile file;
  const YearReadStatus status = ReadYearBalance(path, file);
  // A missing year file is not an error: it prints "exists": false with no days. Any other failed
  // status is refused.
  if (status != YearReadStatus::Ok && status != YearReadStatus::Missing) {
    return Refused(prompter, YearReadProblem(path, status));
  }
  std::vector<std::string> days;
  if (status == YearReadStatus::Ok) {
    // Only days that differ from an empty DayEntry are printed.
    for (int c = 0; c < kDayCells; ++c) {
      if (!(file.record.Days[c] == DayEntry{})) days.push_back(DayJson(c, file.record.Days[c]));
    }
  }
  out << JsonObject()
             .add("file", PathText(path))
             .add("exists", status == YearReadStatus::Ok ? "true" : "false")
             .add("days", JsonArray(days))
             .text()
      << '\n';
  return 0;
}

int DiaryEnter(Workspace& ws, std::ostream& err, const std::string& path, TourKind kind, bool add, bool replace,
               std::ostream& out) {
  // All questions asked while loading and entering go through DayAnswers, so --add and --replace
  // also cover questions asked during loading.
  DayAnswers prompter(err, add, replace);
  if (!LoadFor(ws, prompter, path, err)) return kExitRefused;
  std::error_code ec;
  if (!fs::is_directory(ws.options.folders.data, ec)) return Refused(prompter, kNoDatabaseForBalanceText);
  // Only the file name of the loaded profile is kept, converted from UTF-8 to cp1252.
  const std::string profile = utf8ToCp1252(fs::path(ws.options.FileName).filename().string());
  const EnterResult r = EnterTour(ws.options.folders, DayInputFromProfile(ws.profile.header, profile, kind), prompter);
  if (r.status == EnterStatus::Failed) return Refused(prompter, r.message);
  // A declined entry gives 1 without a further message, since the answer was already printed.
  if (r.status == EnterStatus::Declined) return kExitRefused;
  // Prints the year balance file name and the day cell that was written.
  out << YearBalanceFileName(kind, r.day.year) << ' ' << r.day.cell << '\n';
  return 0;
}

struct Flags {
  std::vector<std::string> rest;
  bool hiking = false, add = false, replace = false;
};

// Flags may appear anywhere from `from` on, and repeating a flag does no harm. Any other "--"
// argument is refused with a message.
std::optional<Flags> SplitFlags(const std::vector<std::string>& args, std::size_t from, std::ostream& err) {
  Flags f;
  for (std::size_t i = from; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--hiking") f.hiking = true;
    else if (a == "--add") f.add = true;
    else if (a == "--replace") f.replace = true;
    else if (a.rfind("--", 0) == 0) {
      err << "Unerwartetes Argument: " << a << '\n';
      return std::nullopt;
    } else f.rest.push_back(a);
  }
  return f;
}

int RunDb(const Flags& f, const std::string& sub, Workspace& ws, std::ostream& out, std::ostream& err) {
  CliPrompter prompter(err);
  const std::size_t n = f.rest.size();
  // No db subcommand takes --add or --replace, and --hiking is accepted only by "add". A wrong
  // number of arguments falls through to 2.
  if (f.add || f.replace || (f.hiking && sub != "add")) return kExitUsage;
  if (sub == "create" && n == 1) return DbCreate(ws, prompter, f.rest[0], out);
  if (sub == "select" && n == 1) return DbSelect(ws, prompter, f.rest[0], out);
  if (sub == "drop" && n == 1) return DbDrop(ws, prompter, f.rest[0], out);
  if (sub == "list" && n == 0) return DbList(ws, prompter, out);
  if (sub == "add" && n == 1) return DbAdd(ws, prompter, f.rest[0], f.hiking ? TourKind::Hiking : TourKind::Bike, out, err);
  if (sub == "delete" && n == 1) return DbDelete(ws, prompter, f.rest[0], out);
  if (sub == "check" && n == 0) return DbCheck(ws, prompter, out);
  if (sub == "repair" && n == 0) return DbRepair(ws, prompter, out);
  return kExitUsage;
}

int RunDiary(const Flags& f, const std::string& sub, Workspace& ws, std::ostream& out, std::ostream& err) {
  const TourKind kind = f.hiking ? TourKind::Hiking : TourKind::Bike;
  // Both diary subcommands need exactly one positional argument. "show" refuses --add and
  // --replace; "enter" refuses them only together.
  if (f.rest.size() != 1) return kExitUsage;
  if (sub == "show" && !f.add && !f.replace) {
    CliPrompter prompter(err);
    return DiaryShow(ws, prompter, f.rest[0], kind, out);
  }
  if (sub == "enter" && !(f.add && f.replace)) return DiaryEnter(ws, err, f.rest[0], kind, f.add, f.replace, out);
  return kExitUsage;
}

}  // namespace

bool IsDbCommand(const std::string& command) { return command == "folders" || command == "db" || command == "diary"; }

namespace {

// "folders" takes no more arguments, and the other commands need a subcommand. The user workspace
// is opened before RunDb or RunDiary checks the subcommand, so folder lookup also runs for a
// subcommand that later turns out malformed.
int Dispatch(const std::vector<std::string>& args, const TOptions& options, std::ostream& out, std::ostream& err) {
  const std::string& command = args.front();
  if (command == "folders") return args.size() == 1 ? Folders(options, out, err) : kExitUsage;
  if (args.size() < 2) return kExitUsage;
  const auto flags = SplitFlags(args, 2, err);
  if (!flags) return kExitUsage;
  CliPrompter prompter(err);
  auto ws = OpenCliUser(options, prompter);
  if (command == "db") return RunDb(*flags, args[1], *ws, out, err);
  return RunDiary(*flags, args[1], *ws, out, err);
}

}  // namespace

int RunDbCommand(const std::vector<std::string>& args, const TOptions& options, std::ostream& out, std::ostream& err) {
  const int rc = Dispatch(args, options, out, err);
  // The usage text follows any 2, including the ones from number and year parsing.
  if (rc == kExitUsage) err << "Falscher Aufruf von " << args.front() << ".\n\nBefehle:\n" << kDbCommandsUsage;
  return rc;
}

}  // namespace alt
