#pragma once
// Menu captions carry their keyboard accelerator as "&" ("Inter&face Einlesen", "Import &&
// Datenbankübernahme" for a real ampersand). A message that names a menu command shows the
// caption as the menu does: without the accelerator mark.
#include <string>
#include <string_view>

namespace alt {

std::string PlainCaption(std::string_view caption);

}  // namespace alt
