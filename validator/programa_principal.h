// The program's main routine, called by the toolkit's process entry.
#pragma once

class ZafApplication;

// Opens "ravuzaz.znc", registers the program's classes, starts the object database, shows the
// validator window and runs the event loop until the window is closed. 0 after a normal end; 1,
// after a notice, when the resource file cannot be used (nothing else is started then).
int ProgramaPrincipal(ZafApplication& aplicacion);
