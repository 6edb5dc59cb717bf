// The parametric tests' fixture: the bank tests' fixture (fresh working directory, models
// registered, object database started) plus the calculator's process-wide settings put back, and
// the small readable description the tests fill a concept with.
#pragma once

#include <string>
#include <vector>

#include "specs/concepto_parametrico.h"
#include "tests/bank/banco_prueba.h"

class ParametricoTest : public BancoTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Six parameters (A TIPO, B ACABADO, C CEMENTO, D ARIDO, F CONTROL, G ACERO with "!x"/"!y"
// letters); TIPO's second option holds a double quote. A "Losa" (A = 3) with B500 steel (G = 2)
// is invalid with a message.
void LlenarDescripcion(ConceptoParametrico& concepto);

// A concept held by the caller, assigned to the base (when given) and filled by `llenar`.
template <class Llenar>
ConceptoParametrico* NuevoConcepto(PtBase* base, const char* codigo, Llenar llenar) {
  auto* concepto = new ConceptoParametrico(codigo);
  if (base) {
    EXPECT_EQ(concepto->Assign(base), 0);
  }
  llenar(*concepto);
  return concepto;
}

// The texts of a string list.
std::vector<std::string> Textos(PtStringLSet& lista);
