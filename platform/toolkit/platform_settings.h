// The numbers a platform setting gives Qt's VNC and frame-buffer platforms, checked before Qt
// reads them (Qt cuts a port to 16 bits and skips a value it cannot read).
#pragma once

#include <string>

// The first option of a platform setting ("vnc:port=99999", "linuxfb:size=0x0", as
// QT_QPA_PLATFORM or -platform gives it) whose number is not one the platform can use, as written
// ("port=99999"); empty when every option can be used or the platform is another. Checked: port
// (0 to 65535) and depth (a whole number) of vnc; size (1 to 16384 pixels a side, "WxH"), mmsize
// (millimetres over 0, "WxH") and offset (0 to 16384, "XxY"; vnc reads none) of both.
std::string ZafUnusablePlatformOption(const std::string& setting);
