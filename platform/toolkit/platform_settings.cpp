// Checks of the numeric options of Qt's VNC and frame-buffer platform settings.
#include "platform/toolkit/platform_settings.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace {

constexpr long kMaxSide = 16384;  // pixels of a screen's side
constexpr long kMaxPort = 65535;

// A whole number written in digits only, from `low` to `high`.
bool WholeIn(std::string_view text, long low, long high) {
  long value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && fault == std::errc() && end == text.data() + text.size() && text[0] != '-' &&
         text[0] != '+' && value >= low && value <= high;
}

// A number of millimetres: digits with at most one decimal point, over 0.
bool Millimetres(std::string_view text) {
  bool point = false;
  bool nonZero = false;
  if (text.empty() || text == ".") return false;
  for (const char c : text) {
    if (c == '.') {
      if (point) return false;
      point = true;
    } else if (c < '0' || c > '9') {
      return false;
    } else if (c != '0') {
      nonZero = true;
    }
  }
  return nonZero;
}

// "AxB" with both sides passing the check.
template <typename Check>
bool Pair(std::string_view text, Check check) {
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && check(text.substr(0, x)) && check(text.substr(x + 1));
}

bool Usable(std::string_view platform, std::string_view name, std::string_view value) {
  const bool vnc = platform == "vnc";
  if (name == "port" && vnc) return WholeIn(value, 0, kMaxPort);
  if (name == "depth" && vnc) return WholeIn(value, 1, 64);
  if (name == "size") return Pair(value, [](std::string_view side) { return WholeIn(side, 1, kMaxSide); });
  if (name == "mmsize") return Pair(value, Millimetres);
  // VNC places nothing by an offset, but one written wrong is refused as the frame buffer's is.
  if (name == "offset") return Pair(value, [](std::string_view side) { return WholeIn(side, 0, kMaxSide); });
  return true;
}

}  // namespace

std::string ZafUnusablePlatformOption(const std::string& setting) {
  const std::string_view text = setting;
  const std::size_t colon = text.find(':');
  const std::string_view platform = text.substr(0, colon);
  if ((platform != "vnc" && platform != "linuxfb") || colon == std::string_view::npos) return {};
  std::string_view rest = text.substr(colon + 1);
  for (;;) {
    const std::size_t end = rest.find(':');
    const std::string_view option = rest.substr(0, end);
    const std::size_t equals = option.find('=');
    if (equals != std::string_view::npos &&
        !Usable(platform, option.substr(0, equals), option.substr(equals + 1)))
      return std::string(option);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return {};
}
