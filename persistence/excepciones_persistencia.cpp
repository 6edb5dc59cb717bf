// The status check shared by persistent objects and the journal.
#include "persistence/excepciones_persistencia.h"

#include "platform/objectdb/status.h"

namespace {
// Where the check lives, as the message names it; a fixed relative path so that no build folder
// ever shows in a message.
constexpr const char* kFuenteComprobacion = "persistence/excepciones_persistencia.cpp";
constexpr int kLineaComprobacion = 444;
}  // namespace

const char* TextoEstadoBase(int estado) {
  switch (estado) {
    case pt::kNoFactory:
      return "No se encuentra la f\xE1"
             "brica de una clase";  // á
    case pt::kNoObjectThere:
      return "No hay ning\xFAn objeto en esa posici\xF3n";  // ú, ó
    case pt::kNotOpened:
      return "La base de datos no est\xE1 abierta";  // á
    case pt::kNothingFound:
      return "La b\xFAsqueda no ha encontrado nada";  // ú
    case pt::kNoSuchObject:
      return "El objeto no existe en la base de datos";
    case pt::kEmptyReference:
      return "Una referencia no apunta a ning\xFAn objeto";  // ú
    case pt::kNoDatabase:
      return "No hay base de datos";
    case pt::kCannotOpen:
    case -32:
      return "No se puede abrir la base de datos";
    case pt::kOldVersion:
      return "Versi\xF3n del diccionario erronea";  // ó
    case pt::kDamaged:
      return "La base de datos est\xE1 da\xF1"
             "ada";  // á, ñ
    case pt::kWriteFailed:
      return "El sistema no ha permitido escribir en la base de datos";
    case pt::kNoIndex:
      return "Versi\xF3n de un indice erronea";  // ó
    case pt::kNoTransaction:
      return "No hay ninguna transacci\xF3n abierta";  // ó
    case -2073:
      return "La factoria de clase no corresponde al diccionario";
    case pt::kDictionaryMismatch:
      return "El diccionario no corresponde a la base de datos";
    case pt::kNotHeld:
      return "El objeto no est\xE1 retenido";  // á
    case pt::kRecoveryOff:
      return "La recuperaci\xF3n no est\xE1 activada";  // ó, á
    case pt::kReadOnly:
      return "La base de datos no est\xE1 abierta para escribir";  // á
    case pt::kNoServer:
      return "No se puede conectar con el servidor";
    case pt::kWrongClass:
      return "Una referencia apunta a un objeto de otra clase";
    default:
      return "Error en la base de datos";
  }
}

int ComprobarEstadoBase(int estado) {
  if (estado >= 0) return 99;
  if (estado == pt::kNoObjectThere) return estado;
  throw error_poet(std::string("Error en la base de datos") + kFuenteComprobacion + " " +
                       std::to_string(kLineaComprobacion) + " " + std::to_string(estado),
                   estado);
}
