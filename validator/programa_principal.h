// The program's main routine, called by the toolkit's process entry.
#pragma once

class ZafApplication;

// Opens "ravuzaz.znc", registers the program's classes, starts the object database, shows the
// validator window and runs the event loop until the window is closed. 0 after a normal end; 1,
// after a notice, when the resource file cannot be used (nothing else is started then) or the
// window cannot work in the current folder: another window of the program holds it (the notice,
// in the user's language and on the error output, names the folder; nothing in it is touched), or
// its files cannot be written there.
int ProgramaPrincipal(ZafApplication& aplicacion);

// The main routine where no desktop display can be reached: tells the user, in the running
// language and on the error output, that none was named or what named the one that could not be
// reached (ZafDisplayFailure), and how to reach the program from a machine without a display, and
// answers 1. Nothing is started.
int ProgramaSinPantalla(ZafApplication& aplicacion);
