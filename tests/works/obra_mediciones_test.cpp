// The work's measurement passes over its PREEJEMAT budget, over a real store and after reopening:
// the measurements deleted or copied in every chapter and the chapters' amounts stored again.
#include <string>

#include "tests/works/capitulo_importes_prueba.h"
#include "works/obra.h"

namespace {

class ObraMedicionesTest : public CapituloImportesPrueba {
 protected:
  // A measurement of the item with one line of the value.
  Medicion* MedicionDe(PartidaPrecio* partida, double valor, const char* codigo) {
    Medicion* m = NuevaMedicion(1, codigo);
    NuevaLinea(m, {valor});
    m->PonerPartida(partida);
    EXPECT_EQ(m->Store(0), 0);
    return m;
  }
  // The work with PREEJEMAT holding chapter A, and A1 below it with an item of U (10.00) measured 3
  // whose first certified measurement is 5; amounts 30.00 and 50.00 stored.
  Obra* Preparar(const std::string& nombre) {
    BaseBanco(nombre, 2);
    CapituloPresupuesto* a = Capitulo("A");
    PartidaPrecio* p = Item(Sub(a, "A1"), Unidad("U", 10, 10), 0, "p");
    p->AnadirMedicion(MedicionDe(p, 3, "M1"));
    p->AnadirMedicionACertificacion1(MedicionDe(p, 5, "M2"));
    p->CantidadMedida(3);
    p->CantidadMedida2(3);
    EXPECT_EQ(p->Store(0), 0);
    a->Importe();
    a->Importe2();
    auto* presupuesto = Retener(Guardar(base_, new Presupuesto()));
    presupuesto->PonerCodigo("PREEJEMAT");
    presupuesto->AnadirCapitulo(a);
    EXPECT_EQ(presupuesto->Store(0), 0);
    auto* obra = Retener(Guardar(base_, new Obra()));
    obra->PonerPresupuestoEjecucionMaterial(presupuesto);
    EXPECT_EQ(obra->Store(0), 0);
    return obra;
  }
};

TEST_F(ObraMedicionesTest, ThePassesChangeTheMeasurementsOfEveryChapterAndItsAmounts) {
  struct Caso {
    const char* caso;
    void (*pasada)(Obra&);
    double cantidades[2];
    double importes[2];  // chapter A's stored amounts 1 and 2
  };
  const Caso casos[] = {
      {"delete, keeping the quantity", [](Obra& o) { o.BorrarMediciones(1); }, {3, 5}, {30, 50}},
      {"delete", [](Obra& o) { o.BorrarMediciones(0); }, {0, 5}, {0, 50}},
      {"delete the certified, keeping",
       [](Obra& o) { o.BorrarMedicionesCertificacion(1); },
       {3, 5},
       {30, 50}},
      {"delete the certified", [](Obra& o) { o.BorrarMedicionesCertificacion(0); }, {3, 0}, {30, 0}},
      {"copy into the certified", [](Obra& o) { o.CopiarMedicionesACertificacion(); }, {3, 8}, {30, 80}},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    c.pasada(*Preparar("pasadas" + std::to_string(n++)));
    Reabrir_();
    PartidaPrecio* p = PartidaGuardada("p");
    EXPECT_EQ(p->Cantidad1(), c.cantidades[0]);
    EXPECT_EQ(p->Cantidad2(), c.cantidades[1]);
    CapituloPresupuesto* a = CapituloGuardado("A");
    EXPECT_EQ(a->Importe1Guardado().Valor(), c.importes[0]);
    EXPECT_EQ(a->Importe2Guardado().Valor(), c.importes[1]);
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(ObraMedicionesTest, AWorkWithoutPreejematHasNothingToPass) {
  BaseBanco("sinpreejemat", 2);
  auto* obra = Retener(Guardar(base_, new Obra()));
  obra->BorrarMediciones(0);
  obra->BorrarMedicionesCertificacion(0);
  obra->CopiarMedicionesACertificacion();
  EXPECT_EQ(obra->PresupuestoEjecucionMaterial(), nullptr);
}

}  // namespace
