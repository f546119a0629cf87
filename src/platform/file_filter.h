#pragma once
// File dialog filters are written in the program's own form, pairs of caption and pattern
// joined by "|" ("ALP-Dateien (*.alp)|*.alp|Alle (*.*)|*.*"), because they are shared with the
// stored settings and the command texts. Qt's dialogs want ";;"-separated captions that carry
// their patterns in parentheses.
#include <string>

namespace alt {

// "A (*.alp)|*.alp|B|*.txt;*.csv" → "A (*.alp);;B (*.txt *.csv)". A caption that already names
// its pattern keeps its text; a trailing caption without pattern stays as it is.
std::string DialogFilterForQt(const std::string& filter);

}  // namespace alt
