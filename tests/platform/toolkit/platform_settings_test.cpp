#include "platform/toolkit/platform_settings.h"

#include <gtest/gtest.h>

namespace {

struct Setting {
  const char* setting;
  const char* refused;  // the option named, empty when every option can be used
};

TEST(PlatformSettingsTest, NamesTheFirstOptionWhoseNumberCannotBeUsed) {
  const Setting cases[] = {
      {"vnc:port=99999", "port=99999"},  // Qt would listen on 99999 - 65536
      {"vnc:port=65536", "port=65536"},
      {"vnc:port=65535", ""},
      {"vnc:port=0", ""},  // a free port of the system's choice
      {"vnc:port=-1", "port=-1"},
      {"vnc:port=+5", "port=+5"},
      {"vnc:port=59o0", "port=59o0"},
      {"vnc:port=", "port="},
      {"vnc:port=99999999999999999999", "port=99999999999999999999"},
      {"vnc:size=1280x800:port=5901", ""},
      {"vnc:size=1280x800:port=70000", "port=70000"},
      {"vnc:size=0x0", "size=0x0"},
      {"vnc:size=1280", "size=1280"},
      {"vnc:size=1280x", "size=1280x"},
      {"vnc:size=20000x800", "size=20000x800"},
      {"vnc:mmsize=300.5x200", ""},
      {"vnc:mmsize=0x0", "mmsize=0x0"},
      {"vnc:mmsize=1.2.3x4", "mmsize=1.2.3x4"},
      {"vnc:depth=32", ""},
      {"vnc:depth=x", "depth=x"},
      {"vnc:offset=10x20", ""},  // vnc places nothing by it, but takes it
      {"vnc:offset=ax0", "offset=ax0"},
      {"vnc:size=1280x800:offset=1280", "offset=1280"},
      {"linuxfb:fb=/dev/fb1:size=800x600:offset=0x0", ""},
      {"linuxfb:offset=-1x0", "offset=-1x0"},
      {"linuxfb:size=800x-600", "size=800x-600"},
      {"linuxfb:tty=/dev/tty2:nographicsmodeswitch", ""},
      {"linuxfb:port=99999", ""},  // not an option of the frame buffer
      {"vnc", ""},
      {"xcb:port=99999", ""},
      {"offscreen:configfile=/tmp/pantalla.json", ""},
      {"", ""},
  };
  for (const Setting& c : cases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(ZafUnusablePlatformOption(c.setting), c.refused);
  }
}

}  // namespace
