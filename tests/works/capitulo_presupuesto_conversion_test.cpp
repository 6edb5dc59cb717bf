// A nested chapter turned into a unit of work or a budget that an item of its parent chapter
// prices or refers to: sub-chapters first, the items kept, the chapter deleted; a code that is
// taken already only deletes the chapter. Checked after reopening.
#include <string>
#include <vector>

#include "tests/works/presupuestos_prueba.h"

namespace {

class ConversionCapituloTest : public PresupuestosTest {
 protected:
  void SetUp() override {
    MedicionesTest::SetUp();
    Abrir("conversion");
  }
  // A database whose bank settings are flagged as modified, so a chapter's own factor and yield
  // count.
  void Abrir(const char* nombre) {
    base_ = CrearBase(nombre);
    const std::string k = RegistroK([](DecimalesFiebdc& d) { d.PonerModificado(true); });
    GuardarBanco(base_, [&](Banco& b) { b.AsignarRegistroK(k); });
  }
  UnidadDeObra* Unidad(const char* codigo) {
    auto* u = Retener(new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base_));
    u->AsignarCodigo(codigo);
    EXPECT_EQ(u->Store(0), 0);
    return u;
  }
  // An item of the chapter priced by the unit, with the quantity (both stored).
  void Partida_(CapituloPresupuesto* capitulo, UnidadDeObra* unidad, double cantidad) {
    auto* p = Retener(Guardar(base_, new PartidaPrecio(capitulo, unidad)));
    p->PonerCantidad1(cantidad);
    EXPECT_EQ(p->Store(0), 0);
    capitulo->AnadirPartida(p);
    EXPECT_EQ(capitulo->Store(0), 0);
  }
  // R in budget P holds C (factor 2, yield 1.5), which holds the sub-chapter S and an item priced
  // by U with quantity 3; S holds an item priced by U with quantity 4.
  CapituloPresupuesto* Arbol() {
    CapituloPresupuesto* r = Primero(NuevoPresupuesto("P"), "R");
    CapituloPresupuesto* c = Sub(r, "C");
    c->PonerFactor(2.0);
    c->PonerRendimiento(1.5);
    EXPECT_EQ(c->Store(0), 0);
    UnidadDeObra* u = Unidad("U");
    Partida_(c, u, 3.0);
    Partida_(Sub(c, "S"), u, 4.0);
    return c;
  }
  // The one item the root chapter R holds after a conversion, which left it no sub-chapter; null
  // when that is not so.
  Partida* UnicaPartidaDeR() {
    CapituloPresupuesto* r = CapituloGuardado("R");
    EXPECT_TRUE(Nombres(r->Subcapitulos()).empty());
    Partida* partida = nullptr;
    if (r->Partidas().GetNum() != 1 || r->Partidas().Get(partida, 0, 0) != 0) return nullptr;
    return Retener(partida);
  }
  // (component code, yield) of each line of the stored unit's current alternative.
  std::vector<std::pair<std::string, double>> Lineas(const std::string& codigo) {
    UnidadDeObra* unidad = Retener(Buscar<UnidadDeObra>(base_, codigo));
    EXPECT_NE(unidad, nullptr);
    std::vector<std::pair<std::string, double>> lineas;
    if (!unidad) return lineas;
    Proceso* proceso = Retener(unidad->ProcesoActual());
    for (int i = 0; proceso && i < proceso->Consumos().GetNum(); ++i) {
      Consumo* linea = nullptr;
      EXPECT_EQ(proceso->Consumos().Get(linea, i, 0), 0);
      Retener(linea);
      lineas.emplace_back(NombreDe(linea->UnidadDeObra()), linea->Rendimiento());
    }
    return lineas;
  }
};

TEST_F(ConversionCapituloTest, AChapterBecomesAUnitPricedByAnItemOfItsParent) {
  Arbol()->ConvertirEnUnidad();
  Reabrir_();
  Partida* partida = UnicaPartidaDeR();
  ASSERT_NE(partida, nullptr);
  EXPECT_DOUBLE_EQ(partida->Cantidad1(), 3.0);  // the chapter's factor times its yield
  auto* precio = dynamic_cast<PartidaPrecio*>(partida);
  ASSERT_NE(precio, nullptr);
  UnidadDeObra* unidad = nullptr;
  ASSERT_EQ(precio->ReferenciaUnidad().Get(unidad), 0);
  EXPECT_EQ(NombreDe(unidad), "C");
  // The sub-chapter was converted first, so its unit is a line of C after the item of C.
  EXPECT_EQ(Lineas("C"), (std::vector<std::pair<std::string, double>>{{"U", 3.0}, {"S", 1.0}}));
  EXPECT_EQ(Lineas("S"), (std::vector<std::pair<std::string, double>>{{"U", 4.0}}));
  EXPECT_EQ(CapituloGuardado("C"), nullptr);
  EXPECT_EQ(CapituloGuardado("S"), nullptr);
}

TEST_F(ConversionCapituloTest, AChapterBecomesABudgetReferredToByAnItemOfItsParent) {
  Arbol()->ConvertirEnPresupuesto();
  Reabrir_();
  Partida* partida = UnicaPartidaDeR();
  ASSERT_NE(partida, nullptr);
  EXPECT_DOUBLE_EQ(partida->Cantidad1(), 3.0);
  auto* referida = dynamic_cast<PartidaPresupuesto*>(partida);
  ASSERT_NE(referida, nullptr);
  EXPECT_EQ(NombreDe(referida->PresupuestoReferido()), "C");
  Presupuesto* c = PresupuestoGuardado("C");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Partidas().GetNum(), 2);  // its own item, then the one referring to budget S
  EXPECT_NE(PresupuestoGuardado("S"), nullptr);
  EXPECT_EQ(CapituloGuardado("C"), nullptr);
}

TEST_F(ConversionCapituloTest, ACodeTakenAlreadyOnlyDeletesTheChapterAndAFirstLevelOneStays) {
  for (const bool enUnidad : {true, false}) {
    SCOPED_TRACE(enUnidad ? "unit" : "budget");
    Soltar();
    CerrarBase(base_);
    Abrir(enUnidad ? "tomado_unidad" : "tomado_presupuesto");
    CapituloPresupuesto* c = Arbol();
    if (enUnidad) {
      Unidad("C");
      c->ConvertirEnUnidad();
      CapituloGuardado("R")->ConvertirEnUnidad();
    } else {
      NuevoPresupuesto("C");
      c->ConvertirEnPresupuesto();
      CapituloGuardado("R")->ConvertirEnPresupuesto();
    }
    Reabrir_();
    CapituloPresupuesto* r = CapituloGuardado("R");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(Nombres(r->Subcapitulos()).empty());
    EXPECT_EQ(r->Partidas().GetNum(), 0);
    EXPECT_NE(CapituloGuardado("S"), nullptr);  // its sub-chapters are left as they were
  }
}

}  // namespace
