// Waste details: their values, the lists of elements and processes after reopening, the element
// detail read back through a process's list, and the copy of a detail into another database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/bank/residuos_prueba.h"

namespace {

using DetalleResiduoTest = ResiduosTest;

// A stored detail of the concept with the quantity (held by the caller).
DetalleResiduo* NuevoDetalle(PtBase* base, Residuo* residuo, double cantidad) {
  auto* detalle = new DetalleResiduo(1, cantidad, residuo);
  // ASSERT_* cannot be used in a function that returns a value, so failures here are recorded with
  // EXPECT_* and the detail is still returned.
  EXPECT_EQ(detalle->Assign(base), 0);
  EXPECT_EQ(detalle->Store(0), 0);
  return detalle;
}

// The quantities of the details of a list, in order.
std::vector<double> Cantidades(PtOnDemandSetOf<DetalleResiduo>& lista) {
  std::vector<double> cantidades;
  for (int k = 0; k < lista.GetNum(); ++k) {
    DetalleResiduo* detalle = nullptr;
    EXPECT_GE(lista.Get(detalle, k), 0);
    // A detail that fails to load is recorded as -1, so the comparison with the expected
    // quantities fails instead of dereferencing null; each loaded detail is released at once, so
    // the vector holds no references.
    cantidades.push_back(detalle ? detalle->Cantidad() : -1.0);
    if (detalle) detalle->Forget();
  }
  return cantidades;
}

TEST_F(DetalleResiduoTest, NewDetailsHaveKindThreeQuantityZeroAndNoConcept) {
  DetalleResiduo detalle;
  EXPECT_EQ(detalle.Tipo(), 3);
  EXPECT_EQ(detalle.Cantidad(), 0.0);
  EXPECT_EQ(detalle.Residuo(), nullptr);
  EXPECT_EQ(detalle.CodigoTipo1(), "");
  EXPECT_EQ(detalle.CodigoTipo2(), "");
  EXPECT_EQ(detalle.TextoAdicionalResiduo(), "");
  DetalleResiduoElemento deElemento(0.25, nullptr);
  EXPECT_EQ(deElemento.Tipo(), 3);
  EXPECT_EQ(deElemento.Cantidad(), 0.0);
  EXPECT_EQ(deElemento.ValorRp(), 0.25);
  EXPECT_EQ(deElemento.Elemento(), nullptr);
}

TEST_F(DetalleResiduoTest, ElementsAndProcessesKeepTheirDetailsInOrder) {
  Residuo* residuo = NuevoResiduo("R");
  residuo->AsignarTextoAdicional("texto");
  Guardar(residuo);
  Elemento* elemento = NuevoElemento("E");
  UnidadDeObra* unidad = NuevaUnidad("U");
  Proceso* proceso = Alternativa(*unidad);
  std::vector<DetalleResiduo*> detalles;
  for (double cantidad : {1.0, 2.0, 3.0}) detalles.push_back(NuevoDetalle(base_, residuo, cantidad));
  auto* deElemento = new DetalleResiduoElemento(0.5, elemento);
  ASSERT_EQ(deElemento->Assign(base_), 0);
  ASSERT_EQ(deElemento->Store(0), 0);

  for (DetalleResiduo* d : detalles) elemento->AnadirDetalleResiduo(d);
  elemento->AnadirDetalleResiduo(detalles[0]);  // listed once
  // The element list is 1, 2, 3 at this point; removing the element detail, which was never added,
  // answers kNoObjectThere, and removing the detail of quantity 2 leaves 1, 3.
  EXPECT_EQ(elemento->QuitarDetalleResiduo(deElemento), pt::kNoObjectThere);
  EXPECT_EQ(elemento->QuitarDetalleResiduo(detalles[1]), 0);

  proceso->AnadirDetalleResiduo(detalles[0]);
  // Neither index 1, equal to the size, nor -1 inserts anything, as the order checked after
  // reopening bears out; only the insertion at 0 lands, making the list 2, 1.
  EXPECT_EQ(proceso->InsertarDetalleResiduo(detalles[1], 1), 1);  // past the end: the size
  EXPECT_EQ(proceso->InsertarDetalleResiduo(detalles[1], -1), 1);
  EXPECT_EQ(proceso->InsertarDetalleResiduo(detalles[1], 0), 0);
  proceso->AnadirDetalleResiduo(deElemento);
  proceso->AnadirDetalleResiduo(detalles[2]);
  // The list is now 2, 1, element detail, 3; removing 3 succeeds once and the second removal finds
  // nothing.
  EXPECT_EQ(proceso->QuitarDetalleResiduo(detalles[2]), 0);
  EXPECT_EQ(proceso->QuitarDetalleResiduo(detalles[2]), pt::kNoObjectThere);
  // Both owners are stored after their lists change and every handle is released before reopening,
  // so the checks below read what was stored.
  Guardar(elemento, proceso);
  for (DetalleResiduo* d : detalles) d->Forget();
  Soltar(deElemento, proceso, unidad, elemento, residuo);
  ReabrirBase();

  elemento = Buscar<Elemento, IteradorElemento>("E");
  EXPECT_EQ(Cantidades(elemento->DetallesResiduo()), (std::vector<double>{1.0, 3.0}));
  unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U");
  proceso = Alternativa(*unidad);
  // The element detail was never given a quantity, so it appears as the default 0 in third place.
  EXPECT_EQ(Cantidades(proceso->DetallesResiduo()), (std::vector<double>{2.0, 1.0, 0.0}));
  DetalleResiduo* leido = nullptr;
  ASSERT_GE(proceso->DetallesResiduo().Get(leido, 2), 0);
  // The third entry loads back as the element subclass, so the list keeps each detail's dynamic
  // type across the reopen.
  auto* comoElemento = dynamic_cast<DetalleResiduoElemento*>(leido);
  ASSERT_NE(comoElemento, nullptr);
  EXPECT_EQ(comoElemento->Tipo(), 3);
  EXPECT_EQ(comoElemento->ValorRp(), 0.5);
  Elemento* suElemento = comoElemento->Elemento();
  EXPECT_EQ(suElemento, elemento);
  ASSERT_GE(proceso->DetallesResiduo().Get(leido, 0), 0);
  // Entry 0 is the detail of quantity 2; its additional text is the one set on the concept before
  // it was stored, since the detail itself never received one.
  EXPECT_EQ(leido->TextoAdicionalResiduo(), "texto");
  Soltar(leido, comoElemento, suElemento, proceso, unidad, elemento);
}

TEST_F(DetalleResiduoTest, ACopiedDetailDesignatesTheTargetsConceptCreatedOnce) {
  CapituloResiduos* capitulo = NuevoCapitulo("ZR19015", CapituloResiduos::kTipo1);
  Residuo* residuo = NuevoResiduo("ZR19015A");
  Residuo* otro = NuevoResiduo("ZR19015B");
  capitulo->AnadirResiduo(residuo);
  capitulo->AnadirResiduo(otro);
  Guardar(capitulo, residuo, otro);
  DetalleResiduo* primero = NuevoDetalle(base_, residuo, 4.0);
  DetalleResiduo* segundo = NuevoDetalle(base_, residuo, 5.0);

  std::vector<DetalleResiduo*> copias;
  for (DetalleResiduo* origen : {primero, segundo}) {
    auto* copia = new DetalleResiduo();
    ASSERT_EQ(copia->Assign(Destino()), 0);
    origen->CopiarEn(*copia, false);
    ASSERT_EQ(copia->Store(0), 0);
    copias.push_back(copia);
  }
  ResiduoAllSet conceptos(destino_);
  // Both details share one concept, so the target holds a single concept after both copies: the
  // second copy reuses the one the first created.
  EXPECT_EQ(conceptos.GetNum(), 1);
  CapituloResiduosAllSet capitulos(destino_);
  EXPECT_EQ(capitulos.GetNum(), 0);  // the chapter only with the flag
  Residuo* enDestino = BuscarResiduo(destino_, "ZR19015A");
  ASSERT_NE(enDestino, nullptr);
  for (DetalleResiduo* copia : copias) {
    EXPECT_EQ(copia->Tipo(), 1);
    Residuo* suyo = copia->Residuo();
    // Both copies point to the same concept object in the target, found under the source concept's
    // code.
    EXPECT_EQ(suyo, enDestino);
    if (suyo) suyo->Forget();
    copia->Forget();
  }

  enDestino->Forget();
  Soltar(primero, segundo, capitulo, residuo, otro);
  Reabrir(destino_);

  // With the flag the concept's chapter comes along and lists the new concept.
  otro = BuscarResiduo(base_, "ZR19015B");
  // The source detail is never assigned or stored; the copy only needs its quantity and its
  // concept from base_.
  DetalleResiduo origen(2, 6.0, otro);
  auto* conCapitulo = new DetalleResiduo();
  ASSERT_EQ(conCapitulo->Assign(destino_), 0);
  origen.CopiarEn(*conCapitulo, true);
  EXPECT_EQ(conCapitulo->Cantidad(), 6.0);
  EXPECT_EQ(conCapitulo->CodigoTipo1(), "ZR19015");  // through the chapter the copy made
  ResiduoAllSet conceptosDespues(destino_);
  // The target now holds the first concept and the one this copy created, 2 in all.
  EXPECT_EQ(conceptosDespues.GetNum(), 2);
  Soltar(conCapitulo, otro);
}

}  // namespace
