// The XT raw-data window is declared whole in its header; this file gives the build a place for
// its meta-object code.
#include "devices/ui/xt_raw_window.h"
