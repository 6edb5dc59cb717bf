// INI profile lookups and writes over the kept parsed profiles.
#include "platform/os/profile.h"

#include <climits>
#include <cstdio>
#include <optional>

#include "platform/os/files.h"
#include "platform/os/profile_cache.h"
#include "platform/os/profile_text.h"

namespace os {
namespace {

// Each thread has its own message, so ProfileError reports only that thread's last call. Each
// lookup and each write overwrites it, leaving it empty when the file was read or written.
std::string& LastError() {
  thread_local std::string error;
  return error;
}

// Reads through the kept profiles. An absent or refused file gives no value, so callers answer
// their defaults.
std::optional<std::wstring> Lookup(std::wstring_view section, std::wstring_view key, std::string_view path) {
  const LoadedProfile loaded = LoadProfile(path);
  LastError() = loaded.error;
  if (!loaded.text) return std::nullopt;
  return loaded.text->Value(section, key);
}

// Writes the bytes to a new file beside the target and puts it in the target's place.
bool WriteReplacing(const std::string& target, const std::string& contents) {
  // Tries numbered names beside the target, up to 1000. A name already taken moves on to the next
  // number; any other failure to create the file ends the write with the target untouched.
  for (int n = 0; n < 1000; ++n) {
    const std::string temp = target + "." + std::to_string(n) + ".tmp";
    bool exists = false;
    std::FILE* file = CreateNewFile(temp, &exists);
    if (!file) {
      if (exists) continue;
      return false;
    }
    // A short write, a failed SyncFile or a failed close counts as failure. The temporary file is
    // then removed and the target keeps its old bytes.
    const bool written =
        std::fwrite(contents.data(), 1, contents.size(), file) == contents.size() && SyncFile(file);
    const bool closed = std::fclose(file) == 0;
    if (written && closed && ReplaceFile(temp, target)) return true;
    RemoveFile(temp);
    return false;
  }
  return false;
}

}  // namespace

std::wstring ProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view def,
                           std::size_t size, std::string_view path) {
  // size counts room for a terminator: size 5 keeps at most 4 characters, size 1 or 0 keeps none.
  const std::size_t limit = size == 0 ? 0 : size - 1;
  if (auto value = Lookup(section, key, path)) return value->substr(0, limit);
  while (!def.empty() && def.back() == L' ') def.remove_suffix(1);
  // Only the default loses its trailing blanks; a found value comes back as the profile holds it,
  // cut to the same limit.
  return std::wstring(def.substr(0, limit));
}

int ProfileInt(std::wstring_view section, std::wstring_view key, int def, std::string_view path) {
  const auto value = Lookup(section, key, path);
  if (!value) return def;
  std::size_t i = 0;
  // The sign is read before it is skipped, so each digit can be added in the sign's direction.
  const bool negative = i < value->size() && (*value)[i] == L'-';
  if (i < value->size() && ((*value)[i] == L'-' || (*value)[i] == L'+')) ++i;
  // Accumulated towards the sign's end of the range, which holds one more unit below zero.
  long long n = 0;
  // Stops at the first non-digit: "12abc" gives 12, while "abc" or a lone "-" gives 0.
  for (; i < value->size() && (*value)[i] >= L'0' && (*value)[i] <= L'9'; ++i) {
    const int digit = static_cast<int>((*value)[i] - L'0');
    // Subtracting digits for a negative value lets "-2147483648" reach INT_MIN exactly. Checking
    // after each digit keeps n within int range before the next multiply, so n * 10 cannot
    // overflow long long.
    n = n * 10 + (negative ? -digit : digit);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
  }
  return static_cast<int>(n);
}

bool WriteProfileString(std::wstring_view section, std::wstring_view key, std::wstring_view value,
                        std::string_view path) {
  std::string& error = LastError();
  const LoadedProfile loaded = LoadProfile(path);
  error = loaded.error;
  // A profile that exists but cannot be read whole is left alone: rewriting it would lose lines.
  if (!error.empty() || (loaded.exists && !loaded.text)) return false;
  // With no file yet, an empty ProfileText supplies the bytes of a new file holding just the
  // section header and the key line.
  const std::optional<std::string> contents = loaded.text ? loaded.text->WithValue(section, key, value)
                                                          : ProfileText().WithValue(section, key, value);
  if (!contents) {
    error = "the section, key or value cannot be stored in the profile " + std::string(path) +
            " so that it reads back the same";
    return false;
  }
  // The limit is checked on the new bytes, so a write that would grow the file past it fails
  // before anything is written.
  if (static_cast<std::int64_t>(contents->size()) > kProfileSizeLimit) {
    error = "the profile " + std::string(path) + " would hold more than the " +
            std::to_string(kProfileSizeLimit) + " bytes a profile may hold";
    return false;
  }
  const std::optional<std::string> target = SaveTarget(path);
  const bool written = target && WriteReplacing(*target, *contents);
  // Kept profiles are dropped whether or not the write succeeded, so the next lookup reads the
  // file again.
  ForgetProfiles();
  if (!written) error = "the profile " + std::string(path) + " cannot be written";
  return written;
}

const std::string& ProfileError() { return LastError(); }

}  // namespace os
