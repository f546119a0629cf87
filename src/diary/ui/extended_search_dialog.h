#pragma once
// TFormEWSuche ("Erweiterte Suche"): lower and upper bounds of the record fields for the extended
// search of the tour browser. The bounds of the last search and ten named sets ("Profil1" …
// "Profil0") are kept in the program's settings under "Suche" as "EW" and "P1" … "P9", "P0".
#include <QDialog>
#include <array>

#include "diary/tour_search.h"

class QComboBox;
class QLineEdit;

namespace alt {

class ConfigStore;

inline constexpr int kSearchSets = 10;

// The value name of a named set in list order: "P1" … "P9", then "P0".
std::string SearchSetValueName(int set);

class TFormEWSuche : public QDialog {
 public:
  // Opens with the bounds of the last search. `store` may be null (nothing kept).
  explicit TFormEWSuche(ConfigStore* store, QWidget* parent = nullptr);

  ExtendedBounds Bounds() const;
  void SetBounds(const ExtendedBounds& bounds);
  // Choosing a set ("Profil1" is 0) loads its bounds.
  void SetChosen(int set);
  void SpeichernClick();               // "&Speichern": the bounds under the chosen set
  void EingabefelderLoeschenClick();   // "&Eingabefelder löschen"
  void SuchenClick();                  // the bounds kept as the last search, then accept

 private:
  ConfigStore* store_;
  std::array<QLineEdit*, 2 * kSearchFields> bounds_{};
  QComboBox *difficultyFrom_ = nullptr, *difficultyTo_ = nullptr, *categoryFrom_ = nullptr,
            *categoryTo_ = nullptr;
  QComboBox* sets_ = nullptr;
};

}  // namespace alt
