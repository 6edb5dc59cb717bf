// Helpers of the works tests: storing new objects, reading an object set as names, and finding a
// stored object of a class by its name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/bank/banco_prueba.h"
#include "works/datos_listado.h"
#include "works/obras.h"

// A name that tells the objects of a test apart: an item's code (member 3), "MC<n>" and "C<n>" for
// certified measurements and certifications, otherwise the code.
std::string Nombre(PtObject* objeto);

// The names of the set's entries, in order ("?" for an entry that cannot be loaded).
std::vector<std::string> Nombres(PtObjectSet& conjunto);

// The names of the extent's objects that satisfy the query, in the query's order.
std::vector<std::string> Consultar(PtObjectSet& extension, PtQuery& consulta);

// Assigns the new object to the base and stores it (depth 0); answers it, still held by the
// caller.
template <class T>
T* Guardar(PtBase* base, T* objeto) {
  EXPECT_EQ(objeto->Assign(base), 0);
  EXPECT_EQ(objeto->Store(0), 0);
  return objeto;
}

// The stored object of class T with the name, held by the caller; null when there is none.
template <class T>
T* Buscar(PtBase* base, const std::string& nombre) {
  PtAllSetOf<T> extension(base);
  for (int i = 0; i < extension.GetNum(); ++i) {
    T* objeto = nullptr;
    if (extension.Get(objeto, i) < 0) continue;
    if (Nombre(objeto) == nombre) return objeto;
    objeto->Forget();
  }
  return nullptr;
}
