#pragma once
// The link of the shipped library: the exports of libantlink.so, started once per process.
#include "xtimport/xt_link.h"

namespace alt {

// The one link of this process.
XTLink& AntlinkCLink();
// `DLL_close` when the link was started.
void CloseAntlinkCLink();

}  // namespace alt
