// Windows that outlive a close keep reaching the screen when they show again.
#pragma once

class QWidget;

namespace zafqt {

// Closing a window (Escape in a menu, a press outside an open menu, a modal window opening over
// one, an item chosen) makes Qt drop its native window and build another at the next show, while
// the widget keeps the drawing buffer made for the first one. A platform that composes the windows
// itself (VNC, Linux frame buffer) composes only the buffer a native window was built with: the
// widget draws, yet nothing of it reaches the screen. Called just before a kept window shows again,
// this drops the rest of its native data when its native window is gone, so that the show builds
// window and buffer together; any other widget is left as it is.
void RenewSurface(QWidget* window);

}  // namespace zafqt
