// The system locale name as the environment gives it (language, "_", country, ".", code set).
#pragma once

#include <string>

namespace os {

// The first non-empty of LC_ALL, LC_MESSAGES and LANG, as in "es_MX.UTF-8"; "" when none is set.
std::string SystemLocaleName();

}  // namespace os
