// Member offsets and class casts generated from the class declarations.
#include "persistence/companeros.h"

#include <gtest/gtest.h>

#include <vector>

#include "persistence/ambito_geografico.h"
#include "persistence/operacion.h"

namespace {
const PtClassIdentifier kTurno = Turno::PtClass().Identifier();
const PtClassIdentifier kAmbito = AmbitoGeografico::PtClass().Identifier();
const PtClassIdentifier kOperacion = Operacion::PtClass().Identifier();
}  // namespace

TEST(Companeros, MemberOffsetOfTurno) {
  const std::vector<PtClassIdentifier> ruta{kTurno};
  for (int m = 0; m < 15; ++m) EXPECT_EQ(TurnoDesplazamientoMiembro(ruta, 0, m), m);
  EXPECT_EQ(TurnoDesplazamientoMiembro(ruta, 0, 15), -1);
  EXPECT_EQ(TurnoDesplazamientoMiembro(ruta, 0, -1), -1);
  const std::vector<PtClassIdentifier> otra{kAmbito};
  EXPECT_EQ(TurnoDesplazamientoMiembro(otra, 0, 0), -1);
  EXPECT_EQ(TurnoDesplazamientoMiembro(std::vector<PtClassIdentifier>{kOperacion}, 1, 0), -1);
}

TEST(Companeros, MemberOffsetOfADerivedClassReachesItsBase) {
  const std::vector<PtClassIdentifier> propia{kAmbito, kTurno};
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(propia, 1, 0), 15);
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(propia, 1, 1), 16);
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(propia, 1, 2), -1);
  const std::vector<PtClassIdentifier> base{kTurno};
  for (int m = 0; m < 15; ++m) EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(base, 0, m), m);
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(base, 0, 15), -1);
  // Past the class's own identifier, the next one of the path goes to the base.
  const std::vector<PtClassIdentifier> siguiente{kOperacion, kTurno};
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(siguiente, 1, 7), 7);
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(std::vector<PtClassIdentifier>{kOperacion}, 0, 0), -1);
}

TEST(Companeros, ClassCastIgnoresTheVersion) {
  auto* ambito = new AmbitoGeografico();
  EXPECT_EQ(ambito->ConvertirAClase(PtClassIdentifier(0, 101)), ambito);
  EXPECT_EQ(ambito->ConvertirAClase(PtClassIdentifier(9, 101)), ambito);
  EXPECT_EQ(ambito->ConvertirAClase(PtClassIdentifier(3, 188)), ambito);
  EXPECT_EQ(ambito->ConvertirAClase(PtClassIdentifier()), ambito) << "the empty identifier";
  EXPECT_EQ(ambito->ConvertirAClase(kOperacion), nullptr);
  ambito->Forget();

  auto* turno = new Turno();
  EXPECT_EQ(turno->ConvertirAClase(kAmbito), nullptr) << "a base is no derived class";
  turno->Forget();
}

TEST(Companeros, TypedReadOfAnEmptyReferenceLeavesTheObjectNull) {
  AmbitoGeograficoOnDemand referencia;
  AmbitoGeografico* objeto = reinterpret_cast<AmbitoGeografico*>(&referencia);  // any non-null value
  EXPECT_EQ(referencia.Get(objeto), -2023);
  EXPECT_EQ(objeto, nullptr);
}
