// Checked references to the named objects of a window loaded from the resource file: the object
// must exist and be exactly of the toolkit class expected.
#pragma once

#include <cstring>
#include <string>

#include "core/excepciones.h"
#include "platform/toolkit/codeset.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/window.h"

// T is a toolkit class; the expected class name is T's own.
template <class T>
class RecursoVentana {
 public:
  static constexpr const char* NombreClase = T::className;
  static constexpr const char* NombreClaseBoton = ZafButton::className;
  static constexpr const char* NombreClaseBarra = ZafProgressBar::className;

  // Finds the object of that string identifier below the window. Raises zinc_recurso_ventana_nula
  // for a null window or one without identifier, zinc_recurso_inexistente when no object has the
  // name, and zinc_cast_imposible when its class name is not exactly T's (a derived class too).
  void Buscar(ZafWindow* ventana, const std::string& nombre) {
    if (!ventana || *ventana->StringID() == L'\0') throw zinc_recurso_ventana_nula(nombre);
    ZafWindowObject* objeto = ventana->GetObject(zafCodeSet.ToWide(nombre).c_str());
    if (!objeto) throw zinc_recurso_inexistente(nombre, zafCodeSet.ToNarrow(ventana->StringID()));
    Envolver(objeto);
  }

  // Wraps an object the caller already has; null stays null; another class raises
  // zinc_cast_imposible.
  void Envolver(ZafWindowObject* objeto) {
    objeto_ = nullptr;
    if (!objeto) return;
    T* tipado = std::strcmp(objeto->ClassName(), NombreClase) == 0 ? dynamic_cast<T*>(objeto) : nullptr;
    if (!tipado) {
      throw zinc_cast_imposible(zafCodeSet.ToNarrow(objeto->StringID()), objeto->ClassName(), NombreClase);
    }
    objeto_ = tipado;
  }

  T* Objeto() const { return objeto_; }
  // The object found; raises zinc_recurso_ventana_nula (naming the expected class) when none was.
  T* operator->() const {
    if (!objeto_) throw zinc_recurso_ventana_nula(NombreClase);
    return objeto_;
  }
  explicit operator bool() const { return objeto_ != nullptr; }

 private:
  T* objeto_ = nullptr;
};
