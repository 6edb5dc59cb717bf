// A persistent class declared as every class is, and the broken declarations that must not build.
// Compiled alone, never linked, by the DeclaracionClase tests, each with one of these defined:
//   CORRECTA        the pattern every class follows: builds without a warning
//   SIN_REGISTRO    the class is in no registration list
//   NUMEROS_A_MANO  member numbers written by hand beside the member table, disagreeing with it
//   SIN_TABLA       the class has no member table
#include "persistence/registro_clases.h"
#include "persistence/turno.h"

#ifndef SIN_TABLA
#define PT_MEMBERS_Pliego(X)      \
  X(kCodigo, codigo_, 11, .Key()) \
  X(kTexto, texto_, 11)
#endif

#ifndef SIN_REGISTRO
#define CLASES_PRUEBA(X) X(Pliego)
KALVIO_LISTA_REGISTRO(CLASES_PRUEBA);
#endif

class Pliego : public Turno {
  PT_CLASS(Pliego)
#ifdef NUMEROS_A_MANO
 public:
  enum Numeros { kCodigo = 1, kTexto = 0 };
#endif

 private:
  PtString codigo_;
  PtString texto_;
};

KALVIO_CLASE(Pliego, Turno);

static_assert(Pliego::kCodigo == 0 && Pliego::kTexto == 1, "a member's number is its row in the table");
