// The parsed profiles of the files read last, kept while each file is unchanged on disk (same
// device, inode, size, modification and change times), so repeated lookups neither read nor parse.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/os/profile_text.h"

namespace os {

struct LoadedProfile {
  std::shared_ptr<const ProfileText> text;  // null when the file is absent or refused
  bool exists = false;                      // whether something exists under the name
  std::string error;                        // why an existing file was refused; empty otherwise
};

// The profile in a file: the kept one while the file is unchanged, else the file read (at most
// kProfileSizeLimit bytes; a larger file is refused) and parsed.
LoadedProfile LoadProfile(std::string_view path);

// Drops every kept profile; every write of a profile calls it.
void ForgetProfiles();

}  // namespace os
