#pragma once
// Values that older versions kept in the settings store and that now belong to the users file:
// they are read once into the personal settings and deleted from the store.
#include <string>
#include <vector>

#include "model/personal_settings.h"
#include "platform/config_store.h"

namespace alt {

// Moves every legacy value present into `personal` and deletes it, with "Level" and "Kategorie".
// A value that cannot be read is deleted too and reported in `warnings`; its field keeps what it
// had, except the body weight, which becomes 80. Returns true when something was deleted.
bool MoveLegacySettings(ConfigStore& store, TPersonalSettings& personal, std::vector<std::string>& warnings);

}  // namespace alt
