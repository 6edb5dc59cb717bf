// The built resource file ravuzaz.znc, opened once for the tests, and its persistence made the
// program's for the life of a test.
#pragma once

#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_storage.h"
#include "platform/toolkit/storage/zaf_storage.h"

inline ZafObjectPersistence& Recursos() {
  static ZafStorage almacen(L"" KALVIO_BINARY_DIR "/ravuzaz.znc", ZAF_FILE_READ);
  static ZafStorageResourceFile fichero(almacen);
  static ZafObjectPersistence persistencia(fichero);
  return persistencia;
}

class RecursosDelPrograma {
 public:
  RecursosDelPrograma() : anterior_(zafDefaultPersistence) { zafDefaultPersistence = &Recursos(); }
  ~RecursosDelPrograma() { zafDefaultPersistence = anterior_; }
  RecursosDelPrograma(const RecursosDelPrograma&) = delete;
  RecursosDelPrograma& operator=(const RecursosDelPrograma&) = delete;

 private:
  ZafObjectPersistence* anterior_;
};
