// BotonDerivado: the program's button. A button that sends its event when pressed (the cells of
// the comparison table's first columns), its colours taken from the object-colour settings text.
#pragma once

#include <string>

#include "platform/toolkit/controls.h"

class BotonDerivado : public ZafButton {
 public:
  static constexpr ZafClassID classID = 3509;
  static constexpr const char* className = "BotonDerivado";

  BotonDerivado(int left, int top, int width, int height, const ZafIChar* text)
      : ZafButton(left, top, width, height, text) {}
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }

  // An empty text gives the reserved colours 254 (text) and 252 (background). Otherwise the
  // entry named by the button's string identifier, else the entry "OBJETO", gives both colours
  // (each cut to one byte); with neither the colours stay.
  void AplicarColores(const std::string& ajustes);
};
