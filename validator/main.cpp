// kalvio: the FIEBDC-3 validator.
#include "platform/toolkit/qt/backend.h"
#include "validator/programa_principal.h"

int main(int argc, char** argv) { return ZafQtProcessEntry(argc, argv, ProgramaPrincipal); }
