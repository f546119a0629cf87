#pragma once
// The one object that owns the current profile, the settings record and the user store for a
// whole run. The main window creates it, the command-line tool and each test create their own;
// every window and operation gets it by reference and works on the records in place.
#include <string>
#include <vector>

#include "model/database_totals.h"
#include "model/options.h"
#include "model/profile_records.h"
#include "model/user_profile.h"

namespace alt {

struct Workspace {
  Workspace() : users(options) {}
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  TOptions options;
  TProfile profile;
  TUserProfile users;
  // The totals of the current user's current tour database.
  TTotType totals;
  // The lines of "Altimara.sul" in the base folder, kept from start to close.
  std::vector<std::string> sulLines;
};

}  // namespace alt
