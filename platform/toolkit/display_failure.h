// Why the window system did not start, for the routine the program runs without a display.
#pragma once

#include <string>

// What named the display that could not be reached, as the environment or the arguments gave it
// ("DISPLAY=:99", "QT_QPA_PLATFORM=vnx", "-platform vnx"), several joined by ", "; empty when
// nothing named one.
const std::string& ZafDisplayFailure();
void ZafSetDisplayFailure(const std::string& named);
