// Transports: the transported concept by class, prices as the element's, deletion, the copy into
// another database, the journal's copies, and a line that tells a transport component.
#include "bank/transporte.h"

#include <gtest/gtest.h>

#include "bank/unidad_de_obra.h"
#include "persistence/operacion.h"
#include "persistence/retenido.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

// NuevoTransporte stores a transport with one price whose amount is 12.5.
class TransporteTest : public ConceptosTest {
 protected:
  Transporte* NuevoTransporte(const char* codigo) {
    auto* t = new Transporte(codigo, "resumen", "texto");
    EXPECT_EQ(t->Assign(base_), 0);
    t->AnadirPrecio(Precio(Dinero(12.5, 2)));
    EXPECT_EQ(t->Store(0), 0);
    return t;
  }
};

// A new transport has ValorA 1, the type kTipoNuevoPorProceso and nothing transported. Its
// transport price equals its element price, overall and for column 0.
TEST_F(TransporteTest, ANewTransportAndOneThatTransportsAUnit) {
  Transporte* t = NuevoTransporte("T1");
  EXPECT_EQ(t->ValorA(), 1.0);
  EXPECT_EQ(t->Tipo(), Elemento::kTipoNuevoPorProceso);
  EXPECT_EQ(t->ElementoTransportado(), nullptr);
  EXPECT_EQ(t->UnidadTransportada(), nullptr);
  EXPECT_EQ(t->ResiduoTransportado(), nullptr);
  EXPECT_EQ(t->PrecioTransporte().Valor(), t->ObtenerPrecio().Valor());
  EXPECT_EQ(t->PrecioTransporteDeColumna(0).Valor(), t->PrecioDeColumna(0).Valor());

  UnidadDeObra* u = NuevaUnidad("U1");
  t->AsignarUnidadTransportada(u);
  ASSERT_EQ(t->Store(0), 0);
  t->Forget();
  u->Forget();
  ReabrirBase();
  // Loaded back as a transport.
  auto* cargado = dynamic_cast<Transporte*>(Buscar<Elemento, IteradorElemento>("T1"));
  ASSERT_NE(cargado, nullptr);
  EXPECT_EQ(cargado->ElementoTransportado(), nullptr);
  UnidadDeObra* transportada = cargado->UnidadTransportada();
  ASSERT_NE(transportada, nullptr);
  EXPECT_EQ(transportada->ObtenerCodigo().Narrow(), "U1");
  transportada->Forget();
  cargado->Forget();
}

// Each of the two units has a line on the transport in its first alternative. After Delete and
// reopening, both alternatives have no consumptions.
TEST_F(TransporteTest, DeletingATransportDeletesItsLinesInEveryUser) {
  Transporte* t = NuevoTransporte("T1");
  for (const char* codigo : {"U1", "U2"}) {
    UnidadDeObra* u = NuevaUnidad(codigo);
    Proceso* p = Alternativa(*u);
    AnadirLinea(*p, t, 2.0)->Forget();
    p->Forget();
    u->Forget();
  }
  ASSERT_EQ(t->Delete(0), 0);
  t->Forget();
  ReabrirBase();
  for (const char* codigo : {"U1", "U2"}) {
    UnidadDeObra* u = Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo);
    Proceso* p = Alternativa(*u);
    EXPECT_EQ(p->Consumos().GetNum(), 0) << codigo;
    p->Forget();
    u->Forget();
  }
}

// The target gets a bank first. The copy is a Transporte that keeps ValorA 2.5. Its transported
// unit U1 lives in the target database, not in the source.
TEST_F(TransporteTest, CopiedIntoAnotherDatabaseItIsATransportWithItsConcept) {
  PtBase* otra = CrearBase("otra");
  GuardarBanco(otra, [](Banco&) {});
  Transporte* t = NuevoTransporte("T1");
  t->AsignarValorA(2.5);
  UnidadDeObra* u = NuevaUnidad("U1");
  t->AsignarUnidadTransportada(u);
  ASSERT_EQ(t->Store(0), 0);
  u->Forget();
  Elemento* copia = t->CopiarABase(otra, false);
  auto* transporte = dynamic_cast<Transporte*>(copia);
  ASSERT_NE(transporte, nullptr);
  EXPECT_EQ(transporte->ValorA(), 2.5);
  UnidadDeObra* transportada = transporte->UnidadTransportada();
  ASSERT_NE(transportada, nullptr);
  EXPECT_EQ(transportada->GetBase(), otra);
  EXPECT_EQ(transportada->ObtenerCodigo().Narrow(), "U1");
  transportada->Forget();
  copia->Forget();
  t->Forget();
  CerrarBase(otra);
}

TEST_F(TransporteTest, ADeletedTransportComesBackAsATransportWithItsPricesAndValueAOne) {
  PtBase* diario = CrearBase("diario");
  Transporte* t = NuevoTransporte("T1");
  t->AsignarValorA(2.5);
  Elemento* e = NuevoElemento("E1");
  t->AsignarElementoTransportado(e);
  ASSERT_EQ(t->Store(0), 0);
  e->Forget();
  (new OperacionBase(t, diario, kOperacionBorrado))->Forget();
  ASSERT_EQ(t->Delete(0), 0);
  t->Forget();
  // The undo may return an object; it is released if so.
  if (PtObject* o = DeshacerUltimaOperacion(base_, diario)) o->Forget();
  ReabrirBase();
  // The restored object keeps its one price of 12.5. ValorA reads 1.0 and nothing is transported,
  // though 2.5 and E1 were set before the deletion.
  auto* vuelto = dynamic_cast<Transporte*>(Buscar<Elemento, IteradorElemento>("T1"));
  ASSERT_NE(vuelto, nullptr);
  ASSERT_EQ(vuelto->Precios().GetNum(), 1);
  EXPECT_EQ(vuelto->ObtenerPrecio(0).Importe().Valor(), 12.5);
  EXPECT_EQ(vuelto->ValorA(), 1.0);
  EXPECT_EQ(vuelto->Transportado(), nullptr);
  vuelto->Forget();
  CerrarBase(diario);
}

}  // namespace

namespace {

// A line tells a transport component from another element and from a unit, and gives its
// component's generic first string ('\' read as '/').
TEST_F(TransporteTest, ALineTellsATransportAndGivesItsComponentsGenericString) {
  Retenido<Transporte> t(NuevoTransporte("T1"));
  t->AsignarCadena1("A\\B");
  ASSERT_EQ(t->Store(0), 0);
  Retenido<Elemento> e(NuevoElemento("E1"));
  Retenido<UnidadDeObra> aux(NuevaUnidad("AUX"));
  Retenido<UnidadDeObra> u(NuevaUnidad("U1"));
  Retenido<Proceso> p(Alternativa(*u));
  // One process holds three lines, on a transport, a plain element and a unit. Only the first
  // counts as a transport component.
  const Retenido<Consumo> transporte(AnadirLinea(*p, t.get()));
  const Retenido<Consumo> elemento(AnadirLinea(*p, e.get()));
  const Retenido<Consumo> unidad(AnadirLinea(*p, aux.get()));
  EXPECT_TRUE(transporte->EsTransporte());
  const Retenido<Transporte> componente(transporte->ComponenteTransporte());
  EXPECT_EQ(componente.get(), t.get());
  // The transport's first string "A\B" reads as "A/B" through the line.
  EXPECT_EQ(transporte->CodigoGenericoComponente().Narrow(), "A/B");
  for (Consumo* otra : {elemento.get(), unidad.get()}) {
    EXPECT_FALSE(otra->EsTransporte());
    EXPECT_EQ(otra->ComponenteTransporte(), nullptr);
    EXPECT_EQ(otra->CodigoGenericoComponente().Narrow(), "");
  }
  // A line with no component is no transport and gives an empty code.
  const Retenido<Consumo> vacia(AnadirLinea(*p, nullptr));
  EXPECT_FALSE(vacia->EsTransporte());
  EXPECT_EQ(vacia->CodigoGenericoComponente().Narrow(), "");
}

}  // namespace
