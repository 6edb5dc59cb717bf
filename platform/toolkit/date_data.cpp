// The date data's default value: today's local date.
#include "platform/toolkit/date_data.h"

#include <ctime>

#include "platform/toolkit/i18n.h"

ZafDateData::ZafDateData() {
  std::tm local{};
  if (zafLocalTimeSource) {
    local = zafLocalTimeSource();
  } else {
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
  }
  year_ = local.tm_year + 1900;
  month_ = local.tm_mon + 1;
  day_ = local.tm_mday;
}
