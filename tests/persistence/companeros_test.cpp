// Member offsets and class casts generated from the class declarations.
#include "persistence/companeros.h"

#include <gtest/gtest.h>

#include <vector>

#include "persistence/ambito_geografico.h"
#include "persistence/operacion.h"

namespace {
// Builds a class identifier with version 0 and the given number; the cast test shows that version
// is ignored when matching, so only the number decides.
PtClassIdentifier Id(int numero) { return PtClassIdentifier(0, numero); }
}  // namespace

// For a one-entry path whose entry Turno accepts, the offset equals the member number for 0 to 14
// and is -1 outside that range, -1 when the entry at the position is another number, and -1 when
// the position lies past the path's end.
TEST(Companeros, MemberOffsetOfTurno) {
  const std::vector<PtClassIdentifier> ruta{Id(101)};
  for (int m = 0; m < 15; ++m) EXPECT_EQ(TurnoDesplazamientoMiembro(ruta, 0, m), m);
  EXPECT_EQ(TurnoDesplazamientoMiembro(ruta, 0, 15), -1);
  EXPECT_EQ(TurnoDesplazamientoMiembro(ruta, 0, -1), -1);
  const std::vector<PtClassIdentifier> otra{Id(188)};
  EXPECT_EQ(TurnoDesplazamientoMiembro(otra, 0, 0), -1);
  EXPECT_EQ(TurnoDesplazamientoMiembro(std::vector<PtClassIdentifier>{Id(317)}, 1, 0), -1);
}

// A derived class's own members come after its base's 15, so member 0 is offset 15, member 1 is 16
// and member 2 is -1; when the entry names the base, base members keep their own numbers.
TEST(Companeros, MemberOffsetOfADerivedClassReachesItsBase) {
  const std::vector<PtClassIdentifier> propia{Id(188), Id(101)};
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(propia, 1, 0), 15);
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(propia, 1, 1), 16);
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(propia, 1, 2), -1);
  const std::vector<PtClassIdentifier> base{Id(101)};
  for (int m = 0; m < 15; ++m) EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(base, 0, m), m);
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(base, 0, 15), -1);
  // Past the class's own identifier, the next one of the path goes to the base.
  const std::vector<PtClassIdentifier> siguiente{Id(317), Id(101)};
  // Position 1 holds the base's identifier, so member 7 resolves in the base to 7 even though
  // position 0 holds a number this class doesn't accept; a lone such identifier gives -1.
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(siguiente, 1, 7), 7);
  EXPECT_EQ(AmbitoGeograficoDesplazamientoMiembro(std::vector<PtClassIdentifier>{Id(317)}, 0, 0), -1);
}

// The cast matches on the number alone, so any version of an accepted number and the default
// identifier give back the object, while another number gives nullptr; each object made with new
// is released through Forget.
TEST(Companeros, ClassCastIgnoresTheVersion) {
  auto* ambito = new AmbitoGeografico();
  EXPECT_EQ(ambito->ConvertirAClase(PtClassIdentifier(0, 101)), ambito);
  EXPECT_EQ(ambito->ConvertirAClase(PtClassIdentifier(9, 101)), ambito);
  EXPECT_EQ(ambito->ConvertirAClase(PtClassIdentifier(3, 188)), ambito);
  EXPECT_EQ(ambito->ConvertirAClase(PtClassIdentifier()), ambito) << "the empty identifier";
  EXPECT_EQ(ambito->ConvertirAClase(Id(317)), nullptr);
  ambito->Forget();

  auto* turno = new Turno();
  EXPECT_EQ(turno->ConvertirAClase(Id(188)), nullptr) << "a base is no derived class";
  turno->Forget();
}

// Get on a reference that points to nothing answers -2023 and writes nullptr into the
// out-parameter; the pointer starts non-null so the test can see it was overwritten.
TEST(Companeros, TypedReadOfAnEmptyReferenceLeavesTheObjectNull) {
  AmbitoGeograficoOnDemand referencia;
  AmbitoGeografico* objeto = reinterpret_cast<AmbitoGeografico*>(&referencia);  // any non-null value
  EXPECT_EQ(referencia.Get(objeto), -2023);
  EXPECT_EQ(objeto, nullptr);
}

// A member number the class lacks, or a negative one, gives type code 0, and the three calls leave
// two conditions in the query.
TEST(Companeros, AConditionOnAMemberTheClassLacksHasNoTypeCode) {
  AmbitoGeograficoQuery consulta;
  EXPECT_EQ(consulta.Filtrar(0, PtString("X")), 0);
  EXPECT_EQ(consulta.Filtrar(99, PtString("X")), 0);
  EXPECT_EQ(consulta.Ordenar(-1), 0);
  ASSERT_EQ(consulta.Conditions().size(), 2u);
}
