// A window of the program that, at each ordinary event a progress step dispatches, notes the front
// window's title and its two texts (those of the step before) and, while `repetir`, puts the event
// back so that every step's poll sees one. Repeated notes are kept once.
#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/event.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"
#include "tests/support/eventos_progreso.h"

class ObservadoraProgreso : public ZafWindow {
 public:
  ObservadoraProgreso() : ZafWindow(0, 0, 20, 5) { SetDestroyable(false); }
  ZafEventType Event(const ZafEventStruct& evento) override {
    if (evento.type == kOrdinario) {
      ZafWindowObject* frente = zafWindowManager->First();
      std::wstring nota = frente->Text();
      if (auto* ventana = dynamic_cast<ZafWindow*>(frente))
        for (const wchar_t* nombre : {L"TEXTO", L"FICHERO"})
          if (ZafWindowObject* texto = ventana->GetObject(nombre)) nota += L"|" + std::wstring(texto->Text());
      if (notas.empty() || notas.back() != nota) notas.push_back(nota);
      if (repetir) zafEventManager->Put(ZafEventStruct(kOrdinario, this));
    }
    return ZafWindow::Event(evento);
  }
  std::vector<std::wstring> notas;
  bool repetir = true;
};
