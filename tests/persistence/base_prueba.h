// A fresh working directory with two open databases (the objects' and the snapshots') per test,
// and a concept-like test class that stores a code's leading "_" run as "!".
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "persistence/iterador.h"
#include "persistence/turno.h"
#include "tests/support/directorio_temporal.h"

class ConceptoPrueba;
KALVIO_COMPANEROS_TURNO(ConceptoPrueba);

#define PT_MEMBERS_ConceptoPrueba(X) X(kCodigo, codigo_, 11, .Key())

class ConceptoPrueba : public Turno {
  PT_CLASS(ConceptoPrueba)
 public:
  ConceptoPrueba() = default;
  explicit ConceptoPrueba(const char* codigo) { ConceptoPrueba::AsignarCodigo(codigo); }
  void AsignarCodigo(const PtString& codigo) override;
  PtString ObtenerCodigo() const override;
  PtString CodigoGuardado() const { return codigo_; }

 private:
  PtString codigo_;
};

using IteradorConceptoPrueba =
    IteradorDe<ConceptoPrueba, ConceptoPrueba::kCodigo, true, kSeleccionaComoGuardado>;

class BasePrueba : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Closes both databases and opens them again: nothing stays in memory.
  void Reabrir();
  // A new object assigned to `base` and stored; the caller holds it.
  template <class T>
  T* Guardar(T* objeto, PtBase* base = nullptr) {
    EXPECT_EQ(objeto->Assign(base ? base : base_), 0);
    EXPECT_EQ(objeto->Store(0), 0);
    return objeto;
  }

  DirectorioTemporal directorio_;
  PtBase* base_ = nullptr;
  PtBase* copias_ = nullptr;
};
