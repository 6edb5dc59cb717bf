// Helpers of the specification document tests: databases with a bank and a specification document, and
// the objects that articles are associated with, made through the models' own operations.
#pragma once

#include <string>
#include <vector>

#include "bank/capitulo_elementos.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/unidad_de_obra.h"
#include "specs/articulo_pliego.h"
#include "specs/capitulo_pliego.h"
#include "specs/pliego.h"
#include "tests/bank/banco_prueba.h"
#include "works/obras.h"

class PliegosTest : public BancoTest {
 public:
  // A new database with a bank and a stored, empty specification document.
  static PtBase* BaseConPliego(const std::string& nombre);
  // The database's document, held by the caller.
  static Pliego* Documento(PtBase* base);
  // A stored article of the document (listed by it), held by the caller.
  static ArticuloPliego* NuevoArticulo(PtBase* base, const std::string& titulo, int orden = 0);
  // The document's article with the title, held by the caller; null when none.
  static ArticuloPliego* Articulo(PtBase* base, const std::string& titulo);
  static ParrafoPliego* NuevoParrafo(PtBase* base, const std::string& codigo, const std::string& texto = "");
  // Stored objects of each associated class with the code, held by the caller.
  static UnidadDeObra* NuevaUnidad(PtBase* base, const std::string& codigo);
  static Elemento* NuevoElemento(PtBase* base, const std::string& codigo);
  template <class C>
  static C* NuevoCapitulo(PtBase* base, const std::string& codigo) {
    auto* capitulo = new C();
    capitulo->AsignarCodigo(codigo.c_str());
    Guardar(base, capitulo);
    return capitulo;
  }
  static Presupuesto* NuevoPresupuesto(PtBase* base, const std::string& codigo);
  // The stored object of class T with the code (exact), held by the caller; null when none.
  template <class T>
  static T* PorCodigo(PtBase* base, const std::string& codigo) {
    PtAllSetOf<T> todos(base);
    for (int k = 0; k < todos.GetNum(); ++k) {
      T* objeto = nullptr;
      if (todos.Get(objeto, k, 0) < 0 || !objeto) continue;
      if (Texto(objeto->ObtenerCodigo()) == codigo) return objeto;
      objeto->Forget();
    }
    return nullptr;
  }
  // The codes (titles for articles) of the set's entries, in order; "?" for one not loadable.
  static std::vector<std::string> Nombres(PtObjectSet& conjunto);
  static std::string Texto(const PtString& texto);
  static void Guardar(PtBase* base, Turno* objeto);
};
