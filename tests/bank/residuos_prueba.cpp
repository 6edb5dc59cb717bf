// Helpers of the waste tests.
#include "tests/bank/residuos_prueba.h"

// The second database is closed before the base class's teardown runs.
void ResiduosTest::TearDown() {
  if (destino_) CerrarBase(destino_);
  ConceptosTest::TearDown();
}

PtBase* ResiduosTest::Destino() {
  // Made once and reused by later calls until TearDown closes it.
  if (!destino_) destino_ = CrearBase("destino");
  return destino_;
}

CapituloResiduos* ResiduosTest::NuevoCapitulo(PtBase* base, const std::string& codigo, int tipo) {
  // The chapter's summary is "Capitulo " followed by its code.
  auto* capitulo = new CapituloResiduos(codigo.c_str(), ("Capitulo " + codigo).c_str(), tipo);
  EXPECT_EQ(capitulo->Assign(base), 0);
  EXPECT_EQ(capitulo->Store(0), 0);
  return capitulo;
}

Residuo* ResiduosTest::NuevoResiduo(PtBase* base, const std::string& codigo) {
  auto* residuo = new Residuo(codigo.c_str(), ("Residuo " + codigo).c_str());
  EXPECT_EQ(residuo->Assign(base), 0);
  EXPECT_EQ(residuo->Store(0), 0);
  return residuo;
}

CapituloResiduos* ResiduosTest::BuscarCapitulo(PtBase* base, const std::string& codigo) {
  CapituloResiduosAllSet todos(base);
  IteradorCapituloResiduos cursor(&todos);
  // Remember gives the caller a hold of its own on the found chapter, which the header promises; a
  // miss stays null.
  auto* capitulo = dynamic_cast<CapituloResiduos*>(cursor.Buscar(codigo.c_str()));
  if (capitulo) capitulo->Remember();
  return capitulo;
}

Residuo* ResiduosTest::BuscarResiduo(PtBase* base, const std::string& codigo) {
  ResiduoAllSet todos(base);
  IteradorResiduo cursor(&todos);
  auto* residuo = dynamic_cast<Residuo*>(cursor.Buscar(codigo.c_str()));
  if (residuo) residuo->Remember();
  return residuo;
}

std::vector<std::string> ResiduosTest::Codigos(PtObjectSet& conjunto) {
  std::vector<std::string> codigos;
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    // An object that fails to load is listed as "<no carga>", so the list keeps one entry per
    // member of the set.
    if (conjunto.Get(objeto, k) < 0) {
      codigos.emplace_back("<no carga>");
      continue;
    }
    codigos.push_back(dynamic_cast<Turno*>(objeto)->ObtenerCodigo().Narrow());
    // The set's loan is returned once the code has been read.
    conjunto.Unget(objeto);
  }
  return codigos;
}
