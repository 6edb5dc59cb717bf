// Collects the message boxes that the code under test runs (title and text), answering each at
// once, and keeps a main error manager alive so that a report never ends the test program.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/gestor_errores.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/message_window.h"

struct Aviso {
  std::wstring titulo;
  std::wstring texto;
};

class AvisosPrueba {
 public:
  AvisosPrueba() : gestor_(CrearGestorErroresPrincipal()) {
    Lista().clear();
    anterior_ = zafModalHook;
    zafModalHook = [](ZafDialogWindow& dialogo) {
      if (auto* caja = dynamic_cast<ZafMessageWindow*>(&dialogo))
        Lista().push_back({caja->Text(), caja->Message()});
      zafEventManager->Put(ZafEventStruct(ZAF_DIALOG_OK, &dialogo), Q_BEGIN);
    };
  }
  ~AvisosPrueba() { zafModalHook = anterior_; }
  AvisosPrueba(const AvisosPrueba&) = delete;
  AvisosPrueba& operator=(const AvisosPrueba&) = delete;

  static std::vector<Aviso>& Lista() {
    static std::vector<Aviso> avisos;
    return avisos;
  }

 private:
  std::unique_ptr<GestorErrores> gestor_;
  ZafModalHook anterior_ = nullptr;
};
