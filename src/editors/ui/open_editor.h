#pragma once
// A cell being typed in when "&OK" or "&Übernehmen" is chosen by key: its text counts, as it
// does when the button is clicked (the click takes the focus, which ends the edit).
class QAbstractItemView;

namespace alt {

void CommitOpenEditor(QAbstractItemView& view);

}  // namespace alt
