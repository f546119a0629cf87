#pragma once
// TOptions: the settings record of the run. The stored settings with their built-in defaults,
// the personal settings of the current user, the folders and the run state that several windows share.
//
// Stored settings carry the name of their value in the settings store. Lists of on/off switches
// are arrays of 0/1 ints in stored order. Colours are colour numbers in the 0x00BBGGRR form; a
// number with the top byte 0xFF is a reference to a system colour (kWindowTextColor).
#include <array>
#include <cstdint>
#include <string>

#include "model/folders.h"
#include "model/personal_settings.h"

namespace alt {

// "The window text colour of the system" as a colour number.
inline constexpr int kWindowTextColor = static_cast<int>(0xFF000008u);  // -16777208
inline constexpr int kBlack = 0;

// The first-start marker value: below it, the start hint is shown and the file type registered.
inline constexpr int kFirstStartMark = 420;

// The vertical stretch when none is stored (or a stored 0): pixels per metre.
inline constexpr double kDefaultStretch = 0.1;

struct TOptions {
  // ---- stored by "... als Standard sichern" (store order) ----
  std::string AdDir;    // base folder chosen by the user
  std::string AdDirP;   // personal folder chosen by the user
  std::string HRMData;  // folder of raw device data
  std::string DKPData;  // profile folder of the master user
  std::string Pictures;
  std::string BGPic;    // default background picture of the chart
  std::string Appl;     // external picture-editing program
  int DW = 65;          // angle of the point labels, degrees
  double XSkala = 10;   // x-axis step, km
  int YSkala = 200;     // y-axis step, m
  int Phoehe = 550;     // chart picture height, pixels
  int Pbreite = 800;    // chart picture width, pixels
  int PStyle = 2;       // profile line width, pixels
  int WEF = 1;
  int NZel = 1;
  int Z4SP = 1;
  int Z4NE = 1;
  int HMode = 3;        // 0 ZEL5, 1 ZEL4 family, 2 XT8.x, 3 ask each time
  int HBaud = 4800;
  std::string COM = "COM1";
  // MaxHF lives in personal.MaxHF.
  int DAT = 1;
  std::array<int, 2> UVW{0, 0};  // select user at start; show user names and the user command
  int RP = 1;                    // scale graphics
  int IMS = 0;                   // decimal separator of text imports: 1 comma, 0 point
  int PN = 0;
  std::array<int, 2> PA{1, 0};
  int NAV = 1;
  std::array<int, 2> Titel{1, 1};
  bool BEM = false;
  std::array<int, 3> DPAR{1, 1, 0};  // tour-info box, average heart rates, lowest altitude (m)
  double PLS = 0;                    // plot factor of prints
  int PROZ = 1;
  std::array<int, 2> BCAuto{0, 1};
  int HKF = 1;                       // climb dead band, m
  int Belag = 1;
  int CST = 1;                       // 1: gradient fill of the profile off
  int SKS = 0;
  int ZK = 0;
  bool PDiag = true;
  int KMS = 1;
  int KU = 1;
  int Tinfo = 1;
  int OPST = 1;
  std::array<int, 4> PS{1, 1, 1, 0};
  std::array<int, 2> GrayPrint{0, 0};
  std::array<int, 3> KV{1, 1, 0};    // pulse, speed, temperature curves
  std::array<int, 2> KV2{0, 0};      // gradient, wind chill curves
  std::array<int, 4> WE{1, 1, 1, 1};
  std::array<int, 3> LView{1, 0, 0};
  int NetL = 0;
  std::string EMail;
  double SF = kDefaultStretch;       // vertical stretch, pixels per metre (stored × 100)
  std::string AFont = "Arial";       // axis font
  int ASize = 9;
  int ACol = kWindowTextColor;
  int AStyle = 0;                    // 1 bold
  std::array<int, 6> KS{200, 0, 20, 150, 0, 10};  // pulse high, low, grid; speed high, low, grid
  std::string KFont = "Arial";       // comment font
  int KSize = 10;
  int KCol = kWindowTextColor;
  int KStyle = 1;
  std::string TIFont = "Arial";      // tour-info font
  int TISize = 9;
  int TICol = kBlack;
  int TIStyle = 0;
  std::array<int, 2> Suchflag{1, 0};
  bool APA = true;
  // Font smoothing. Linux desktops smooth by default; the program notes the system's own state
  // at start separately and restores it at close.
  bool SMF = true;
  bool HTMLThumb = true;
  int HTMLPic = 0;                   // 1 PNG, else JPEG
  bool HTMLB = true;
  bool HTMLT = true;
  bool HTMLP = true;
  bool ZTyp = false;
  bool ZT = false;
  int HTMLTM = 250;
  // Empty until the folders are known: the personal folder's "HTML" then; a stored value wins.
  std::string HTMLDir;
  std::string HTMLHeader = "header.htm";
  std::string HTMLFooter = "footer.htm";
  std::string HTMLColor = "clwhite";
  std::array<std::string, 3> HTMLColor2{"clred", "clblack", "clsilver"};
  int FRP = 9;                       // 3D fill colour, palette index 0..14
  bool AText = true;
  bool APuls = true;
  std::array<std::string, 5> Zones{"Kompensation", "Grundlagenausdauer", "Anaerobes Training", "Entwicklung",
                                   "Spitzenbereich"};
  std::array<int, 19> Colors{0, 7, 0, 14, 6, 0, 9, 0, 7, 6, 1, 5, 9, 3, 5, 6, 9, 7, 4};
  std::array<double, 4> PrintSettings{3, 4, 9, 13};  // print frame: top, left, height, width, cm
  std::array<int, 4> ERWOpt{1, 0, 0, 0};             // sub-key "Printing"

  // ---- stored when the program closes (store order) ----
  // Dataname lives in personal.Dataname.
  int FIndex = 0;
  int CLV = 0;
  std::array<int, 2> UP{850, 600};
  int RawFile = 0;                   // 1: raw dump "Connect.daz", else "Connect.dat"
  bool ToolPos = true;               // toolbar anchored
  int ABM2 = 0;                      // bit 0: first-steps assistant not offered again
  bool ProzMark = true;
  bool TrackMark = true;
  int FRate = 1;
  int PSave = 1;
  std::array<int, 4> TEP{25, 120, 55, 140};
  bool SB = true;                    // system sounds
  bool TAB = true;                   // tab bar shown
  std::array<int, 2> Tool{0, 0};     // toolbar shrinking, fast shrinking
  std::array<int, 2> Kalmode{0, 0};
  std::array<int, 5> YC{1, 1, 0, 0, 0};        // km, altitude metres, time, avg pulse, avg speed
  int ThreeD = 0;                              // stored as "3D"
  std::array<int, 7> YC2{1, 1, 0, 0, 0, 0, 0};  // weight, resting pulse, temperature, mood, weather, speed, markers
  int Ablage = 1;                    // second toolbar shown
  int WL = 1;                        // section box toolbar shown
  std::array<int, 2> GH{0, 0};
  std::array<int, 3> KMH{0, 0, 1};
  std::array<int, 6> Tool2{0, 200, 320, 200, 64, 0};  // docked (0 floating), left, width, top, height, orientation
  std::array<int, 4> Pos{40, 40, 720, 1000};          // main window top, left, height, width
  int STA = 0;                       // 1: main window maximised at close
  int Speed = 1;                     // side of the second toolbar: 1 left, 2 right, 3 top, 4 bottom
  int Speed2 = 2;                    // side of the section box toolbar: 1 left, 2 right

  // ---- stored by other windows ----
  int FStart = 0;                    // first-start marker, kFirstStartMark once the first start is done
  int Tip = 1;                       // tip of the day at start
  int CDev = 2;                      // device family last chosen for a direct import

  // ---- the current user's personal settings (users file) ----
  TPersonalSettings personal;

  // ---- folders of the current user ----
  TFolders folders;

  // ---- run state ----
  std::string FileName;  // current profile file name
  std::string FullPath;  // and its full path
  bool Loaded = false;
  bool Changed = false;
  bool SaveAborted = false;
  bool SaveToDialogFile = false;
  std::string BackgroundPicture;
  std::uint8_t SourceCode = 0;        // where the current profile came from
  std::uint8_t StoredSourceCode = 0;  // the code stored in the loaded profile file
  std::string UserName = "Master";    // the current user

  bool operator==(const TOptions&) const = default;
};

}  // namespace alt
