// The busy pointer of a long model operation: shown while the guard lives and given back however
// the operation ends (the toolkit counts nested requests).
#pragma once

#include "platform/toolkit/file_chooser.h"

class PunteroOcupado {
 public:
  PunteroOcupado() { ZafShowWaitPointer(true); }
  ~PunteroOcupado() { ZafShowWaitPointer(false); }
  PunteroOcupado(const PunteroOcupado&) = delete;
  PunteroOcupado& operator=(const PunteroOcupado&) = delete;
};
