// The frames of the walks over decomposition lines that keep their own stack: each frame is a
// process and the next line to read, held unless it is the walk's own.
#pragma once

#include <vector>

#include "bank/proceso.h"

struct MarcoLineas {
  Proceso* proceso;
  bool propio;
  int siguiente = 0;
};

// A walk's stack of frames (MarcoLineas or a frame that extends it); the processes still on it are
// released when it ends, also when an error leaves the walk.
template <class Marco>
class PilaMarcos {
 public:
  PilaMarcos() = default;
  PilaMarcos(const PilaMarcos&) = delete;
  PilaMarcos& operator=(const PilaMarcos&) = delete;
  ~PilaMarcos() {
    for (MarcoLineas& marco : marcos) Soltar(marco);
  }
  void Sacar() {
    Soltar(marcos.back());
    marcos.pop_back();
  }
  std::vector<Marco> marcos;

 private:
  static void Soltar(MarcoLineas& marco) {
    if (!marco.propio) marco.proceso->Forget();
  }
};
