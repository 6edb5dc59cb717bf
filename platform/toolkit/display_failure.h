// Why the window system did not start, for the routine the program runs without a display.
#pragma once

#include <string>

// What named the display that could not be reached, as the environment or the arguments gave it
// ("DISPLAY=:99", "QT_QPA_PLATFORM=vnx", "-platform vnx"), several joined by ", "; empty when
// nothing named one.
const std::string& ZafDisplayFailure();
// The option of a platform setting whose number cannot be used ("port=99999"), as written; empty
// when the display could not be reached for another cause.
const std::string& ZafDisplayFailureOption();
void ZafSetDisplayFailure(const std::string& named, const std::string& option = {});
