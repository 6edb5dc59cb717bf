// A display with fixed measures that shows nothing, for the layouts the toolkit and the program
// work out in pixels: 7 pixels a character and 13 a line, cells of 8 pixels by the height given,
// on a screen of the size given (none: the display knows no screen).
#pragma once

#include <cwchar>

#include "platform/toolkit/display.h"

class DisplayMedido : public ZafDisplay {
 public:
  explicit DisplayMedido(int altoCelda = 20, ZafTextSize pantalla = {})
      : altoCelda_(altoCelda), pantalla_(pantalla) {}
  void WindowAdded(ZafWindow*) override {}
  void WindowSubtracted(ZafWindow*) override {}
  void ObjectAdded(ZafWindowObject*) override {}
  void ObjectChanged(ZafWindowObject*) override {}
  void ObjectRemoved(ZafWindowObject*) override {}
  void ModalBegin(ZafWindow*) override {}
  void ModalEnd(ZafWindow*) override {}
  void Pump(bool) override {}
  bool CanWait() const override { return false; }
  ZafFileAnswer ChooseFile(const ZafFileRequest&, ZafWindow*) override { return {}; }
  void WaitPointer(bool) override {}
  int CellWidth() const override { return 8; }
  int CellHeight() const override { return altoCelda_; }
  int LineMargin() const override { return 3; }
  ZafTextSize TextSize(const wchar_t* text) const override {
    return {7 * static_cast<int>(std::wcslen(text)), 13};
  }
  ZafTextSize ScreenSize() const override { return pantalla_; }

 private:
  int altoCelda_;
  ZafTextSize pantalla_;
};
