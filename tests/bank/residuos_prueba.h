// Helpers of the waste tests: a database with a bank and a second, empty one to copy into, stored
// waste chapters and concepts, and the codes of a set.
#pragma once

#include <string>
#include <vector>

#include "bank/companeros_residuos.h"
#include "tests/bank/conceptos_prueba.h"

class ResiduosTest : public ConceptosTest {
 protected:
  void TearDown() override;

 public:
  // The second database, created on first use.
  PtBase* Destino();
  // A stored chapter (held by the caller).
  static CapituloResiduos* NuevoCapitulo(PtBase* base, const std::string& codigo,
                                         int tipo = CapituloResiduos::kSinTipo);
  CapituloResiduos* NuevoCapitulo(const std::string& codigo, int tipo = CapituloResiduos::kSinTipo) {
    return NuevoCapitulo(base_, codigo, tipo);
  }
  // A stored waste concept (held by the caller).
  static Residuo* NuevoResiduo(PtBase* base, const std::string& codigo);
  Residuo* NuevoResiduo(const std::string& codigo) { return NuevoResiduo(base_, codigo); }
  // The chapter or concept of the database with the code (held), null when none.
  static CapituloResiduos* BuscarCapitulo(PtBase* base, const std::string& codigo);
  static Residuo* BuscarResiduo(PtBase* base, const std::string& codigo);
  // The codes of the set's objects, in the set's order.
  static std::vector<std::string> Codigos(PtObjectSet& conjunto);
  // Stores every object given, checking each status.
  template <class... T>
  static void Guardar(T*... objetos) {
    for (PtObject* objeto : {static_cast<PtObject*>(objetos)...}) EXPECT_EQ(objeto->Store(0), 0);
  }
  template <class... T>
  static void Soltar(T*... objetos) {
    (objetos->Forget(), ...);
  }

  PtBase* destino_ = nullptr;
};
