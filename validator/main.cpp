// kalvio: the FIEBDC-3 validator.
#include "platform/toolkit/qt/backend.h"
#include "validator/programa_principal.h"

// Without a desktop display the program says what it needs instead of letting Qt abort.
int main(int argc, char** argv) {
  return ZafQtProcessEntry(argc, argv, ProgramaPrincipal, ProgramaSinPantalla);
}
