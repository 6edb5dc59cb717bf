// The unit collectors of a budget over a real store: the units that price its items in code
// order, numbered into their sort keys, and those without decomposition.
#include <string>
#include <vector>

#include "bank/unidad_de_obra.h"
#include "tests/works/presupuestos_prueba.h"

namespace {

// Adds two helpers that build what the collectors read: bare units, and priced items hung on a
// chapter.
class PresupuestoColectoresTest : public PresupuestosTest {
 protected:
  // A stored unit with only its code set, held by the test.
  UnidadDeObra* Unidad(const char* codigo) {
    auto* u = Retener(new UnidadDeObra());
    EXPECT_EQ(u->Assign(base_), 0);
    u->AsignarCodigo(codigo);
    EXPECT_EQ(u->Store(0), 0);
    return u;
  }
  // Stores the item first, then appends it and stores the chapter again so that the chapter's list
  // holds it.
  void Precio_(CapituloPresupuesto* capitulo, UnidadDeObra* unidad) {
    auto* p = Retener(Guardar(base_, new PartidaPrecio(capitulo)));
    p->PonerUnidad(unidad);
    EXPECT_EQ(p->Store(0), 0);
    capitulo->AnadirPartida(p);
    EXPECT_EQ(capitulo->Store(0), 0);
  }
};

TEST_F(PresupuestoColectoresTest, TheUnitsThatPriceTheItemsComeOnceInCodeOrderAndAreNumbered) {
  Presupuesto* p = NuevoPresupuesto("P");
  Presupuesto* incluido = NuevoPresupuesto("I");
  p->AnadirSubpresupuesto(incluido);
  ASSERT_EQ(p->Store(0), 0);
  UnidadDeObra* u2 = Unidad("U2");
  UnidadDeObra* u1 = Unidad("U1");
  UnidadDeObra* u3 = Unidad("U3");
  CapituloPresupuesto* a = Primero(p, "A");
  Precio_(a, u2);
  Precio_(Sub(a, "A1"), u1);
  // U2 is priced twice in A, U1 in A's subchapter and U3 in the included budget, so the budget's
  // collector has to reach all three, each once, sorted by code.
  Precio_(a, u2);
  Precio_(Primero(incluido, "B"), u3);
  UnidadDeObraOnDemandLSet unidades(base_);
  p->ReunirDePartidas(unidades);
  EXPECT_EQ(Nombres(unidades), (std::vector<std::string>{"U1", "U2", "U3"}));
  UnidadDeObraOnDemandLSet deCapitulo(base_);
  // The chapter's own collector also drops the repeat, but it keeps U2 before U1 instead of
  // sorting.
  a->ReunirUnidades(deCapitulo);
  EXPECT_EQ(Nombres(deCapitulo), (std::vector<std::string>{"U2", "U1"}));
  // The numbering follows that code order, 1 to 3, and is stored, since the keys are read after
  // reopening.
  p->NumerarUnidades();
  Reabrir_();
  for (const auto& [codigo, clave] :
       std::vector<std::pair<std::string, int>>{{"U1", 1}, {"U2", 2}, {"U3", 3}})
    EXPECT_EQ(Retener(Buscar<UnidadDeObra>(base_, codigo))->ObtenerClaveOrden(), clave) << codigo;
  UnidadDeObraOnDemandLSet sinDescomposicion(base_);
  PresupuestoGuardado("P")->ReunirUnidadesSinDescomposicion(sinDescomposicion);
  EXPECT_EQ(Nombres(sinDescomposicion), (std::vector<std::string>{"U1", "U2", "U3"}));
}

}  // namespace
