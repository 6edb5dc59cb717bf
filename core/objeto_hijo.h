// A handle on a named object of a window, without any report when it is missing: the handle then
// holds null. The typed forms answer null also for an object of another kind.
#pragma once

#include <string>

#include "platform/toolkit/codeset.h"
#include "platform/toolkit/combo_box.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/number_fields.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window.h"

template <class T = ZafWindowObject>
class ObjetoHijo {
 public:
  // The object of that string identifier below the window; null for a null window.
  ObjetoHijo(const ZafWindow* ventana, const std::string& nombre) {
    if (!ventana) return;
    objeto_ = dynamic_cast<T*>(ventana->GetObject(zafCodeSet.ToWide(nombre).c_str()));
  }
  explicit ObjetoHijo(ZafWindowObject* objeto) : objeto_(dynamic_cast<T*>(objeto)) {}

  T* Objeto() const { return objeto_; }
  T* operator->() const { return objeto_; }
  explicit operator bool() const { return objeto_ != nullptr; }

 private:
  T* objeto_ = nullptr;
};

// The kinds reached: any object, a window, a text field, a list (combo box), an integer field, a
// real-number field and a table record.
using ObjetoHijoVentana = ObjetoHijo<ZafWindow>;
using ObjetoHijoTexto = ObjetoHijo<ZafString>;
using ObjetoHijoLista = ObjetoHijo<ZafComboBox>;
using ObjetoHijoEntero = ObjetoHijo<ZafInteger>;
using ObjetoHijoReal = ObjetoHijo<ZafReal>;
using ObjetoHijoRegistro = ObjetoHijo<ZafTableRecord>;
