// The status check shared by persistent objects and the journal.
#include "persistence/excepciones_persistencia.h"

#include "platform/objectdb/status.h"

namespace {
// Where the check lives, as the message names it; a fixed relative path so that no build folder
// ever shows in a message.
constexpr const char* kFuenteComprobacion = "persistence/excepciones_persistencia.cpp";
constexpr int kLineaComprobacion = 444;
}  // namespace

int ComprobarEstadoBase(int estado) {
  if (estado >= 0) return 99;
  if (estado == pt::kNoObjectThere) return estado;
  throw error_poet(std::string("Error en la base de datos") + kFuenteComprobacion + " " +
                       std::to_string(kLineaComprobacion) + " " + std::to_string(estado),
                   estado);
}
