// BotonDerivado: the program's button; here a button that sends its event when pressed (the cells
// of the comparison table's first columns).
#pragma once

#include "platform/toolkit/controls.h"

class BotonDerivado : public ZafButton {
 public:
  static constexpr ZafClassID classID = 3509;
  static constexpr const char* className = "BotonDerivado";

  BotonDerivado(int left, int top, int width, int height, const ZafIChar* text)
      : ZafButton(left, top, width, height, text) {}
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
};
