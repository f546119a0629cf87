#pragma once
// Texts in records and files are single-byte Windows-1252; the rest of the program speaks UTF-8.
// Our own table, so that the conversion does not depend on which codecs Qt was built with.
#include <string>
#include <string_view>

namespace alt {

std::string cp1252ToUtf8(std::string_view bytes);
// Characters that Windows-1252 cannot hold become '?'; malformed UTF-8 bytes too.
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace alt
