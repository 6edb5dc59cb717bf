// The system locale name from the environment, as the C library would choose its messages.
#include "platform/os/locale_name.h"

#include <cstdlib>

namespace os {

std::string SystemLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "";
}

}  // namespace os
