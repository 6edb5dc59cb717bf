// Quantities of priced items and the measurements of their three columns, over a real store and
// after reopening it: rounding on read, the budget rule, measured quantities, column deletions and
// the five rebuilds.
#include <string>

#include "platform/objectdb/testhooks.h"
#include "tests/works/mediciones_prueba.h"

namespace {

class PartidaCantidadesTest : public MedicionesTest {
 protected:
  // A unit of the decimals and a priced item of it under a chapter, stored and held.
  PartidaPrecio* NuevaPartida(uint8_t decimales, const char* codigo = "U") {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo(codigo);
    unidad->AsignarEstadoCalculo(decimales);
    EXPECT_EQ(unidad->Store(0), 0);
    auto* partida = Retener(Guardar(base_, new PartidaPrecio()));
    partida->PonerUnidad(unidad);
    EXPECT_EQ(partida->Store(0), 0);
    return partida;
  }
  // A measurement of the item with one line of the value.
  Medicion* MedicionDe(PartidaPrecio* partida, double valor, const char* codigo) {
    Medicion* m = NuevaMedicion(1, codigo);
    NuevaLinea(m, {valor});
    m->PonerPartida(partida);
    EXPECT_EQ(m->Store(0), 0);
    return m;
  }
  PartidaPrecio* Reabierta(const char* codigo = "U") {
    Reabrir_();
    return Retener(Buscar<PartidaPrecio>(base_, codigo));
  }
};

TEST_F(PartidaCantidadesTest, QuantitiesAreStoredUnroundedAndRoundedOnRead) {
  Base("cantidades", true);
  PartidaPrecio* p = NuevaPartida(3);
  p->PonerCantidad1(2.0004);
  p->PonerCantidad2(1.23456);
  ASSERT_EQ(p->Store(0), 0);
  p = Reabierta();
  EXPECT_EQ(p->Cantidad1(), 2.0);
  EXPECT_EQ(p->CantidadGuardada1(), 2.0004);
  EXPECT_EQ(p->Cantidad2(), 1.235);
  EXPECT_EQ(p->ObtenerDecimales(), 3);

  // Under a budget quantity 1 goes to all three and 2 and 3 read quantity 1.
  auto* presupuesto = Retener(Guardar(base_, new Presupuesto()));
  auto* bajo = Retener(new PartidaPrecio(presupuesto));
  ASSERT_EQ(bajo->Assign(base_), 0);
  bajo->PonerCantidad1(5);
  EXPECT_EQ(bajo->Cantidad2(), 5);
  EXPECT_EQ(bajo->Cantidad3(), 5);
  bajo->PonerCantidad2(7);
  EXPECT_EQ(bajo->Cantidad2(), 5);
  EXPECT_EQ(bajo->CantidadGuardada2(), 7);
  // Without a unit the item has 3 decimals.
  PartidaPrecio sinUnidad;
  sinUnidad.PonerCantidad1(1.23456);
  EXPECT_EQ(sinUnidad.Cantidad1(), 1.235);
}

TEST_F(PartidaCantidadesTest, MeasuredQuantitiesSumTheColumnsMeasurements) {
  Base("medidas", true);
  PartidaPrecio* p = NuevaPartida(2);
  p->PonerCantidad1(9);
  EXPECT_EQ(p->CantidadMedida(0), 9);  // no measurements: quantity 1 kept
  Medicion* a = MedicionDe(p, 1.25, "A");
  Medicion* b = MedicionDe(p, 2.5, "B");
  Medicion* c = MedicionDe(p, 4, "C");
  p->AnadirMedicion(a);
  p->AnadirMedicion(b);
  EXPECT_EQ(p->CantidadMedida(0), 0);  // stored totals still 0
  EXPECT_EQ(p->CantidadMedida(3), 3.75);
  p->AnadirMedicionACertificacion1(c);
  p->AnadirMedicionACertificacion2(a);
  EXPECT_EQ(p->CantidadMedida2(3), 4);
  EXPECT_EQ(p->CantidadMedida3(0), 1.25);
  ASSERT_EQ(p->Store(0), 0);
  // A measurement deleted behind the item's back drops out of the set and the sum.
  ASSERT_EQ(b->PtObject::Delete(0), 0);
  p = Reabierta();
  EXPECT_EQ(p->Mediciones()->GetNum(), 2);
  EXPECT_EQ(p->CantidadMedida(3), 1.25);
  EXPECT_EQ(p->Mediciones()->GetNum(), 1);
  EXPECT_EQ(p->Cantidad2(), 4);
  EXPECT_EQ(p->Cantidad3(), 1.25);
}

TEST_F(PartidaCantidadesTest, ColumnRebuildsCopyMeasurementsBetweenColumns) {
  struct Caso {
    const char* nombre;
    void (Partida::*operacion)();
    double esperadas[3];  // quantities 1, 2, 3 after the rebuild
    int medidas[3];       // measurements in the own set, first and second certified measurement
  };
  // Own set: 2 measurements (1 + 2); first certified: one of 10; no second. Quantities 3, 10, 0.
  const Caso casos[] = {
      {"1a2", &Partida::CopiarMedicionesACertificacion1, {3, 13, 0}, {2, 3, 0}},
      {"1a3", &Partida::CopiarMedicionesACertificacion2, {3, 10, 3}, {2, 1, 2}},
      {"2a3", &Partida::CopiarCertificacion1ACertificacion2, {3, 10, 10}, {2, 1, 1}},
      {"2a1", &Partida::CopiarCertificacion1AMediciones, {13, 10, 0}, {3, 1, 0}},
      {"3a2", &Partida::CopiarCertificacion2ACertificacion1, {3, 0, 0}, {2, 1, 0}},  // source missing
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Base("columnas" + std::to_string(n++), true);
    PartidaPrecio* p = NuevaPartida(2);
    p->AnadirMedicion(MedicionDe(p, 1, "A"));
    p->AnadirMedicion(MedicionDe(p, 2, "B"));
    p->AnadirMedicionACertificacion1(MedicionDe(p, 10, "C"));
    p->CantidadMedida(3);
    p->CantidadMedida2(3);
    (p->*c.operacion)();
    p = Reabierta();
    EXPECT_EQ(p->Cantidad1(), c.esperadas[0]);
    EXPECT_EQ(p->Cantidad2(), c.esperadas[1]);
    EXPECT_EQ(p->Cantidad3(), c.esperadas[2]);
    EXPECT_EQ(p->Mediciones()->GetNum(), c.medidas[0]);
    MedicionCertificacion* mc1 = Retener(p->MedicionCertificacion1());
    MedicionCertificacion* mc2 = p->MedicionCertificacion2();
    EXPECT_EQ(mc1->Mediciones().GetNum(), c.medidas[1]);
    EXPECT_EQ(mc2 ? Retener(mc2)->Mediciones().GetNum() : 0, c.medidas[2]);
    Soltar();
    CerrarBase(base_);
  }
  // Source empty: the quantity is copied.
  Base("columnasvacia", true);
  PartidaPrecio* p = NuevaPartida(2);
  p->PonerCantidad1(7.5);
  p->CopiarMedicionesACertificacion1();
  EXPECT_EQ(p->Cantidad2(), 7.5);
  p->AnadirMedicionACertificacion1(nullptr);  // an empty first certified measurement
  p->PonerCantidad2(4);
  p->CopiarCertificacion1AMediciones();
  EXPECT_EQ(p->Cantidad1(), 4);
}

TEST_F(PartidaCantidadesTest, DeletingAColumnsMeasurementsIsOneTransaction) {
  Base("borrar", true);
  PartidaPrecio* p = NuevaPartida(2);
  p->AnadirMedicion(MedicionDe(p, 1, "A"));
  p->AnadirMedicion(MedicionDe(p, 2, "B"));
  p->AnadirMedicionACertificacion1(MedicionDe(p, 10, "C"));
  p->CantidadMedida(3);
  p->CantidadMedida2(3);
  ASSERT_EQ(p->Store(0), 0);
  const int medidas = MedicionAllSet(base_).GetNum();

  pt::testing::InjectWriteFailuresAfter(2, 1);
  EXPECT_THROW(p->BorrarMediciones(0), error_poet);
  pt::testing::InjectWriteFailures(0);
  p = Reabierta();
  EXPECT_EQ(MedicionAllSet(base_).GetNum(), medidas);
  EXPECT_EQ(p->Mediciones()->GetNum(), 2);
  EXPECT_EQ(p->Cantidad1(), 3);

  p->BorrarMediciones(1);  // kept quantity
  p->BorrarMedicionesCertificacion1(0);
  p = Reabierta();
  EXPECT_EQ(p->Mediciones()->GetNum(), 0);
  EXPECT_EQ(p->Cantidad1(), 3);
  EXPECT_EQ(p->Cantidad2(), 0);
  EXPECT_EQ(Retener(p->MedicionCertificacion1())->Mediciones().GetNum(), 0);
  EXPECT_EQ(MedicionAllSet(base_).GetNum(), medidas - 3);
}

}  // namespace
