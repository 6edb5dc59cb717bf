// The Qt 6 Widgets backend of the toolkit, as the program and the tests call it. This header
// includes no Qt header.
#pragma once

#include "platform/toolkit/application.h"

class ZafWindow;

// Starts the display: creates Qt's application object when there is none, mirrors every window
// the window manager shows, and turns input into toolkit events. Afterwards the numeric and
// character-type locale of the process are "C" again. Starting twice does nothing.
void ZafQtStart(int argc, char** argv);
// Hides every window and stops the display (the headless model goes on alone).
void ZafQtStop();
bool ZafQtStarted();

// The process entry with the Qt display: as ZafProcessEntry, with the display started before the
// program's main routine and stopped after it. With `withoutDisplay` given, that routine runs
// instead on the headless model, its answer the exit code, when nothing names a platform or a
// display (neither the environment nor Qt's arguments "-platform" and "-display") and when the one
// named cannot start, whatever the cause (no server answers, no such platform, no screen, its VNC
// port taken); ZafDisplayFailure then says what named it. Without it Qt is started anyway (and
// aborts the process where it cannot).
int ZafQtProcessEntry(int argc, char** argv, ZafMainRoutine routine, ZafMainRoutine withoutDisplay = nullptr);

// Whether a Qt platform can be asked to start: the environment names one (QT_QPA_PLATFORM) or a
// desktop display (DISPLAY for X11, WAYLAND_DISPLAY for Wayland). False means Qt would abort.
bool ZafQtPlatformAvailable();

// Renders a window (shown or not) to a PNG file, for a person to look at; false when the display
// is not started or the file cannot be written.
bool ZafRenderWindowToPng(ZafWindow& window, const char* path);
