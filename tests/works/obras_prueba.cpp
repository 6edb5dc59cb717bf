// Helpers of the works tests.
#include "tests/works/obras_prueba.h"

std::string Nombre(PtObject* objeto) {
  // The casts are tried in this order and the first match names the object. Anything none of them
  // matches is named "?".
  if (auto* partida = dynamic_cast<Partida*>(objeto)) return partida->Codigo().Narrow();
  if (auto* mc = dynamic_cast<MedicionCertificacion*>(objeto)) return "MC" + std::to_string(mc->Numero());
  if (auto* c = dynamic_cast<Certificacion*>(objeto)) return "C" + std::to_string(c->Numero());
  if (auto* turno = dynamic_cast<Turno*>(objeto)) return turno->ObtenerCodigo().Narrow();
  return "?";
}

std::vector<std::string> Nombres(PtObjectSet& conjunto) {
  std::vector<std::string> nombres;
  for (int i = 0; i < conjunto.GetNum(); ++i) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, i) < 0) {
      nombres.emplace_back("?");
      continue;
    }
    nombres.push_back(Nombre(objeto));
    // Each loaded entry is released once named, so reading the names leaves nothing held.
    objeto->Forget();
  }
  return nombres;
}

std::vector<std::string> Consultar(PtObjectSet& extension, PtQuery& consulta) {
  PtOnDemandSet hallados(extension.GetBase());
  const int estado = extension.Query(&consulta, &hallados);
  // A query that matches nothing reports kNothingFound, which is returned as an empty list rather
  // than checked as a failure.
  if (estado == pt::kNothingFound) return {};
  EXPECT_EQ(estado, 0);
  return Nombres(hallados);
}
