// Processes and lines: the mark and its travel up the users, lines and percentages, cycles and
// deep chains, deletion (also with a failing write).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/precio_de_su_unidad.h"
#include "platform/objectdb/testhooks.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/support/pila_acotada.h"

namespace {

using ProcesoTest = ConceptosTest;

// The fixture of the stored-cycle test: its body is a named function, so that a leak report of the
// asan suite names it alone (every walk that meets the cycle raises, and gives back all it held).
class CicloAlmacenadoTest : public ConceptosTest {
 protected:
  void RecorrerCicloAlmacenado();
};

// Clears the marks of every stored process.
void Desmarcar(PtBase* base) {
  ProcesoAllSet procesos(base);
  for (int k = 0; k < procesos.GetNum(); ++k) {
    Proceso* proceso = nullptr;
    ASSERT_GE(procesos.Get(proceso, k), 0);
    proceso->DesmarcarRecalculo();
    procesos.Unget(proceso);
  }
}

bool Marcado(ConceptosTest& t, const std::string& unidad, int alternativa = 0) {
  UnidadDeObra* u = t.Buscar<UnidadDeObra, IteradorUnidadDeObra>(unidad);
  Proceso* p = ConceptosTest::Alternativa(*u, alternativa);
  const bool marcado = p->NecesitaRecalculo();
  p->Forget();
  u->Forget();
  return marcado;
}

TEST_F(ProcesoTest, RemovingOneOfTwoLinesKeepsTheProcessAsUserAndDeleteRemovesTheOther) {
  Elemento* elemento = NuevoElemento("E");
  UnidadDeObra* unidad = NuevaUnidad("U");
  Proceso* proceso = Alternativa(*unidad);
  Consumo* primera = AnadirLinea(*proceso, elemento);
  AnadirLinea(*proceso, elemento)->Forget();
  EXPECT_EQ(elemento->ListaProcesos().GetNum(), 1);
  proceso->QuitarConsumo(primera);
  EXPECT_EQ(elemento->ListaProcesos().GetNum(), 1);
  ASSERT_EQ(proceso->Store(0), 0);
  ASSERT_EQ(elemento->Store(0), 0);
  primera->Forget();
  proceso->Forget();
  unidad->Forget();
  elemento->Delete(0);
  elemento->Forget();
  ReabrirBase();
  unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U");
  proceso = Alternativa(*unidad);
  EXPECT_EQ(proceso->Consumos().GetNum(), 0);
  EXPECT_EQ((Buscar<Elemento, IteradorElemento>("E")), nullptr);
  proceso->Forget();
  unidad->Forget();
}

// The effective quantity as stored and read back: a value of its own survives the reopening, a
// NaN reads 1.0 (and is stored so), a value below 0.0001 reads the quantity.
TEST_F(ProcesoTest, EffectiveQuantityIsStoredAndReadBackByItsRules) {
  const struct {
    const char* unidad;
    double asignada;
    double leida;
  } casos[] = {{"U7", 7.0, 7.0}, {"UNAN", std::nan(""), 1.0}, {"UMIN", 5e-5, 2.5}, {"UUNO", 1.0, 1.0}};
  for (const auto& caso : casos) {
    UnidadDeObra* unidad = NuevaUnidad(caso.unidad);
    Proceso* proceso = Alternativa(*unidad);
    proceso->AsignarCantidad(2.5);
    proceso->AsignarCantidadEfectiva(caso.asignada);
    ASSERT_EQ(proceso->Store(0), 0);
    proceso->Forget();
    unidad->Forget();
  }
  ReabrirBase();
  for (const auto& caso : casos) {
    UnidadDeObra* unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>(caso.unidad);
    Proceso* proceso = Alternativa(*unidad);
    EXPECT_DOUBLE_EQ(proceso->CantidadEfectiva(), caso.leida) << caso.unidad;
    EXPECT_DOUBLE_EQ(proceso->CantidadEfectiva(), caso.leida) << caso.unidad;
    proceso->Forget();
    unidad->Forget();
  }
}

TEST_F(ProcesoTest, MarkTravelsUpEveryUserAlsoPastAnOverflowedList) {
  // AUX is used by 250 units (its list overflows); MID uses AUX and TOP uses MID.
  UnidadDeObra* aux = NuevaUnidad("AUX");
  for (int k = 0; k < 250; ++k) {
    UnidadDeObra* u = NuevaUnidad("U" + std::to_string(k));
    Proceso* p = Alternativa(*u);
    AnadirLinea(*p, aux)->Forget();
    p->Forget();
    u->Forget();
  }
  UnidadDeObra* mid = NuevaUnidad("MID");
  Proceso* pmid = Alternativa(*mid);
  AnadirLinea(*pmid, aux)->Forget();
  UnidadDeObra* top = NuevaUnidad("TOP");
  Proceso* ptop = Alternativa(*top);
  AnadirLinea(*ptop, mid)->Forget();
  EXPECT_TRUE(aux->UsuariosDesbordados());
  ASSERT_EQ(aux->Store(0), 0);
  for (Turno* t : std::vector<Turno*>{pmid, ptop, mid, top}) t->Forget();
  Desmarcar(base_);

  Proceso* paux = Alternativa(*aux);
  paux->MarcarRecalculo();  // not stored by the mark
  paux->Forget();
  aux->Forget();
  ReabrirBase();
  EXPECT_FALSE(Marcado(*this, "AUX"));
  EXPECT_TRUE(Marcado(*this, "MID"));
  EXPECT_TRUE(Marcado(*this, "TOP"));
  for (int k = 0; k < 250; ++k) EXPECT_TRUE(Marcado(*this, "U" + std::to_string(k))) << k;
  EXPECT_FALSE(Marcado(*this, "U0", 1));
}

// A mark walks up to the users of a unit until it meets one marked already: that one was marked by
// a walk of its own, which went on to its users, so building a chain link by link marks each link
// once instead of the whole chain above it at every step. A user whose mark was cleared carries
// the walk on.
TEST_F(ProcesoTest, AMarkedUserEndsTheWalkAndAnUnmarkedOneCarriesItOn) {
  Elemento* elemento = NuevoElemento("E");
  UnidadDeObra* bajo = NuevaUnidad("BAJO");
  UnidadDeObra* medio = NuevaUnidad("MEDIO");
  UnidadDeObra* alto = NuevaUnidad("ALTO");
  Proceso* pbajo = Alternativa(*bajo);
  Proceso* pmedio = Alternativa(*medio);
  Proceso* palto = Alternativa(*alto);
  AnadirLinea(*pbajo, elemento)->Forget();
  AnadirLinea(*pmedio, bajo)->Forget();
  AnadirLinea(*palto, medio)->Forget();
  for (Turno* t : std::vector<Turno*>{pbajo, pmedio, palto}) t->Forget();

  Desmarcar(base_);
  pmedio = Alternativa(*medio);
  pmedio->MarcarSinPropagar();  // marked, its users left as they were
  ASSERT_EQ(pmedio->Store(0), 0);
  pmedio->Forget();
  pbajo = Alternativa(*bajo);
  pbajo->MarcarRecalculo();
  EXPECT_TRUE(Marcado(*this, "MEDIO"));
  EXPECT_FALSE(Marcado(*this, "ALTO"));

  Desmarcar(base_);
  pbajo->MarcarRecalculo();
  EXPECT_TRUE(Marcado(*this, "MEDIO"));
  EXPECT_TRUE(Marcado(*this, "ALTO"));
  for (Turno* t : std::vector<Turno*>{pbajo, bajo, medio, alto, elemento}) t->Forget();
}

// Each way a process comes to be unmarked is counted, and so is reading such a process back from
// the database; marking, a kept price given at 12 decimals and reading a marked process back count
// nothing. While the count stays, marking every
// process would change none.
TEST_F(ProcesoTest, EveryWayAProcessLosesItsMarkIsCounted) {
  struct Caso {
    const char* nombre;
    std::function<void(Proceso&)> cambiar;
    bool cuenta;
  };
  // The cases that count come last: a process they leave unmarked is never read by another case.
  const Caso casos[] = {
      {"marked", [](Proceso& p) { p.MarcarSinPropagar(); }, false},
      {"price kept at 12 decimals",
       [](Proceso& p) { p.AsignarPrecioGuardado(Dinero(1.0, Proceso::kDecimalesPrecio)); }, false},
      // Its unit's stored entry is not written: the mark stays for the unit's next read.
      {"priced on its own in the current column",
       [](Proceso& p) { p.CalcularPrecio(ObtenerPrecioActual(p.GetBase()) - 1, false); }, false},
      {"mark cleared", [](Proceso& p) { p.DesmarcarRecalculo(); }, true},
      {"priced for its unit in the current column",
       [](Proceso& p) {
         const PrecioDeSuUnidad suUnidad(p);
         p.CalcularPrecio(ObtenerPrecioActual(p.GetBase()) - 1, false);
       },
       true},
  };
  int numero = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const std::string codigo = "U" + std::to_string(++numero);
    UnidadDeObra* unidad = NuevaUnidad(codigo);
    Proceso* proceso = Alternativa(*unidad);
    proceso->MarcarSinPropagar();
    ASSERT_EQ(proceso->Store(0), 0);
    const uint64_t antes = Proceso::SalidasDeMarca();
    caso.cambiar(*proceso);
    EXPECT_EQ(Proceso::SalidasDeMarca() != antes, caso.cuenta);
    EXPECT_EQ(proceso->Marcado() && proceso->PrecioGuardado().Decimales() == Proceso::kDecimalesPrecio,
              !caso.cuenta);
    ASSERT_EQ(proceso->Store(0), 0);
    proceso->Forget();
    unidad->Forget();

    ReabrirBase();
    const uint64_t alLeer = Proceso::SalidasDeMarca();
    unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo);
    ASSERT_NE(unidad, nullptr);
    proceso = Alternativa(*unidad);
    EXPECT_EQ(Proceso::SalidasDeMarca() != alLeer, caso.cuenta);
    proceso->Forget();
    unidad->Forget();
  }
}

TEST_F(ProcesoTest, NewLineYieldsAndPercentageLines) {
  UnidadDeObra* unidad = NuevaUnidad("U");
  Proceso* proceso = Alternativa(*unidad);
  auto* linea = new Consumo(proceso);
  EXPECT_EQ(linea->Factor(), 1.0);
  EXPECT_EQ(linea->Rendimiento(), 0.0);
  EXPECT_EQ(linea->Marcas(), 0);
  EXPECT_FALSE(linea->TieneComponente());
  ASSERT_EQ(linea->Assign(base_), 0);
  proceso->DesmarcarRecalculo();
  EXPECT_EQ(proceso->AnadirConsumo(linea), 0);  // no component: appended, not marked
  EXPECT_FALSE(proceso->Marcado());
  linea->AsignarRendimiento(std::nan(""));
  EXPECT_EQ(linea->Rendimiento(), 0.0);
  linea->AsignarRendimiento(1.234567);
  EXPECT_EQ(linea->Rendimiento(), 1.2346);
  EXPECT_EQ(linea->CantidadProceso(), 1.0);
  EXPECT_EQ(proceso->MarcaLibre(), 0x8000);
  proceso->QuitarConsumo(linea);
  linea->Forget();

  Porcentaje* porcentaje = NuevoPorcentaje("%CI");
  std::vector<Consumo*> lineas;
  for (int marcas : {3, 1, 1}) {
    Consumo* c = AnadirLinea(*proceso, porcentaje, 5.0);
    proceso->DesmarcarRecalculo();
    c->AsignarPorcentaje(porcentaje);
    EXPECT_EQ(c->Rendimiento(), 0.0);
    EXPECT_TRUE(proceso->Marcado());
    c->AsignarMarcas(marcas);
    lineas.push_back(c);
  }
  EXPECT_EQ(lineas[0]->MarcasLibres(), 2);
  EXPECT_EQ(lineas[1]->MarcasLibres(), 0);
  EXPECT_EQ(lineas[2]->MarcasLibres(), 1);
  EXPECT_EQ(porcentaje->Procesos().GetNum(), 1);
  lineas[2]->AsignarMarcas(0xFFFF);
  EXPECT_EQ(proceso->MarcaLibre(), 0);
  for (Consumo* c : lineas) c->Forget();
  porcentaje->Forget();
  proceso->Forget();
  unidad->Forget();
}

TEST_F(ProcesoTest, PercentageValuesAndDecimals) {
  Porcentaje* porcentaje = NuevoPorcentaje("%IVA");
  for (int k = 0; k < 3; ++k) EXPECT_EQ(porcentaje->Valor(k), 0.0);
  EXPECT_EQ(porcentaje->Decimales(), 2);
  EXPECT_TRUE(porcentaje->TipoPorCodigo());
  Porcentaje* otro = NuevoPorcentaje("%IVA2");
  EXPECT_FALSE(otro->TipoPorCodigo());
  otro->AsignarDecimales(4);
  EXPECT_EQ(otro->Valores().Items(), (std::vector<double>{0, 0, 0, 4, 0}));
  for (double v : {21.0, 10.0, 4.0}) porcentaje->AnadirValor(v);
  porcentaje->AsignarDecimales(4);
  EXPECT_EQ(porcentaje->Valores().Items(), (std::vector<double>{21, 10, 4, 4, 0}));
  EXPECT_EQ(porcentaje->ObtenerPrecio().Valor(), 21.0);
  otro->Forget();
  porcentaje->Forget();
}

TEST_F(CicloAlmacenadoTest, AuxiliaryReachAndStoredCycles) { RecorrerCicloAlmacenado(); }

void CicloAlmacenadoTest::RecorrerCicloAlmacenado() {
  // A uses B, B uses C; C's process asks about A.
  UnidadDeObra* a = NuevaUnidad("A");
  UnidadDeObra* b = NuevaUnidad("B");
  UnidadDeObra* c = NuevaUnidad("C");
  UnidadDeObra* otra = NuevaUnidad("OTRA");
  Proceso* pa = Alternativa(*a);
  Proceso* pb = Alternativa(*b);
  Proceso* pc = Alternativa(*c);
  AnadirLinea(*pa, b)->Forget();
  AnadirLinea(*pb, c)->Forget();
  EXPECT_EQ(pc->ComprobarConsumoUnidad(c), 1);
  EXPECT_EQ(pc->ComprobarConsumoUnidad(a), 1);
  EXPECT_EQ(pc->ComprobarConsumoUnidad(otra), 0);
  // The cycle stored anyway: marking ends, the common kind is an error naming a unit.
  AnadirLinea(*pc, a)->Forget();
  pa->MarcarRecalculo();
  try {
    pa->TipoComun();
    ADD_FAILURE() << "no error";
  } catch (const error_datos& e) {
    EXPECT_EQ(e.ObtenerCodigo(), kErrorDescomposicionCiclica);
    EXPECT_NE(std::string(e.what()).find("Descomposici"), std::string::npos);
  }
  EXPECT_THROW(pa->ContarDependientes(0), error_datos);
  // The kind amounts and the figures raise too; a unit's figure names the unit itself.
  EXPECT_THROW(pa->ImporteManoDeObra(), error_datos);
  EXPECT_THROW(pa->EnergiaTotalMJ(), error_datos);
  try {
    a->Indicador1();
    ADD_FAILURE() << "no error";
  } catch (const error_datos& e) {
    EXPECT_EQ(e.ObtenerCodigo(), kErrorDescomposicionCiclica);
    EXPECT_EQ(std::string(e.what()).back(), 'A');
  }
  for (Turno* t : std::vector<Turno*>{pa, pb, pc, a, b, c, otra}) t->Forget();
}

// Deeper than a recursive walk could go on the walks' 1 MiB stack (`EnPilaAcotada`): the recursive
// form of the kind walk takes 112 bytes a level at -O2 (9 362 levels), that of the mark 160
// (6 553); under AddressSanitizer their frames are twice as large or more (224 and 368 bytes).
// The chain is built on the usual stack; only the walks run on the short one.
constexpr int kUnidadesCadena = 20000;
constexpr std::size_t kPilaCaminos = std::size_t{1} << 20;

// A chain of `unidades` units coded prefix + level, stored in one transaction: level 0 has a line
// on `fondo`, each level above a line on `nivel` (when given) and one on the level below.
void ConstruirCadenaUnidades(ConceptosTest& t, const std::string& prefijo, int unidades, Elemento* fondo,
                             Elemento* nivel = nullptr) {
  PtTransaction lote(t.base_);
  UnidadDeObra* abajo = t.NuevaUnidad(prefijo + "0");
  Proceso* p = ConceptosTest::Alternativa(*abajo);
  t.AnadirLinea(*p, fondo)->Forget();
  p->Forget();
  for (int k = 1; k < unidades; ++k) {
    UnidadDeObra* arriba = t.NuevaUnidad(prefijo + std::to_string(k));
    p = ConceptosTest::Alternativa(*arriba);
    if (nivel) t.AnadirLinea(*p, nivel)->Forget();
    t.AnadirLinea(*p, abajo)->Forget();
    p->Forget();
    abajo->Forget();
    abajo = arriba;
  }
  abajo->Forget();
  ASSERT_EQ(lote.Commit(), 0);
}

TEST_F(ProcesoTest, ChainTooDeepForARecursiveWalkIsWalkedWithoutCrash) {
  constexpr int kUnidades = kUnidadesCadena;
  Elemento* elemento = NuevoElemento("E", 3);
  ConstruirCadenaUnidades(*this, "N", kUnidades, elemento);
  Desmarcar(base_);  // so that the mark walks the whole chain
  EnPilaAcotada(kPilaCaminos, [&] {
    UnidadDeObra* fondo = Buscar<UnidadDeObra, IteradorUnidadDeObra>("N0");
    Proceso* p = Alternativa(*fondo);
    p->MarcarRecalculo();
    p->Forget();
    fondo->Forget();
    UnidadDeObra* cima = Buscar<UnidadDeObra, IteradorUnidadDeObra>("N" + std::to_string(kUnidades - 1));
    EXPECT_EQ(cima->TipoComun(), 3);
    p = Alternativa(*cima);
    EXPECT_EQ(p->ContarDependientes(0), 0);
    UnidadDeObraOnDemandLSet auxiliares(base_);
    p->ReunirUnidadesAuxiliares(auxiliares);
    EXPECT_EQ(auxiliares.GetNum(), kUnidades - 1);
    p->Forget();
    cima->Forget();
  });
  EXPECT_TRUE(Marcado(*this, "N" + std::to_string(kUnidades - 1)));
  elemento->Forget();
}

// Every level a mixed unit (a labour line priced 1 with energy 1, and the unit below) over an
// element of machinery with energy 2: the top's labour is one per level above the bottom, its
// energy that plus 2, for a short chain as for one too deep for a recursive walk.
TEST_F(ProcesoTest, KindAmountsAndFiguresOfAChainOfMixedUnits) {
  Elemento* mano = NuevoElemento("MO", 1);
  Elemento* maquina = NuevoElemento("MQ", 3);
  for (Elemento* e : {mano, maquina}) {
    for (int k = 0; k < 3; ++k) e->AnadirPrecio(::Precio(Dinero(1.0, 2)));
    ASSERT_EQ(e->Store(0), 0);
  }
  mano->AsignarEnergia(1.0);
  maquina->AsignarEnergia(2.0);
  ASSERT_EQ(mano->Store(0), 0);
  ASSERT_EQ(maquina->Store(0), 0);
  for (const auto& [prefijo, unidades] : {std::pair<std::string, int>{"C", 3}, {"M", kUnidadesCadena}}) {
    SCOPED_TRACE(unidades);
    ConstruirCadenaUnidades(*this, prefijo, unidades, maquina, mano);
    EnPilaAcotada(kPilaCaminos, [&, prefijo = prefijo, unidades = unidades] {
      UnidadDeObra* cima = Buscar<UnidadDeObra, IteradorUnidadDeObra>(prefijo + std::to_string(unidades - 1));
      Proceso* p = Alternativa(*cima);
      EXPECT_EQ(cima->TipoComun(), 0);
      EXPECT_DOUBLE_EQ(cima->ImporteManoDeObra().Valor(), unidades - 1.0);
      EXPECT_DOUBLE_EQ(p->EnergiaTotalMJ(), unidades + 1.0);
      EXPECT_DOUBLE_EQ(cima->Indicador1(), unidades + 1.0);
      p->Forget();
      cima->Forget();
    });
  }
  mano->Forget();
  maquina->Forget();
}

TEST_F(ProcesoTest, DeletionsLeaveNoLineAndAFailedWriteLeavesEverything) {
  Elemento* elemento = NuevoElemento("E");
  Elemento* otro = NuevoElemento("F");
  UnidadDeObra* aux = NuevaUnidad("AUX");
  for (int k = 0; k < 300; ++k) {
    UnidadDeObra* u = NuevaUnidad("U" + std::to_string(k));
    Proceso* p = Alternativa(*u);
    AnadirLinea(*p, elemento)->Forget();
    AnadirLinea(*p, otro)->Forget();
    if (k < 3) AnadirLinea(*p, aux)->Forget();
    p->Forget();
    u->Forget();
  }
  ASSERT_EQ(elemento->Store(0), 0);
  ASSERT_EQ(aux->Store(0), 0);
  EXPECT_TRUE(elemento->ProcesosDesbordados());
  ConsumoAllSet lineas(base_);
  EXPECT_EQ(lineas.GetNum(), 603);

  pt::testing::InjectWriteFailures(1);
  EXPECT_THROW(elemento->Delete(0), error_poet);
  elemento->Forget();
  aux->Forget();
  otro->Forget();
  ReabrirBase();
  ConsumoAllSet antes(base_);
  EXPECT_EQ(antes.GetNum(), 603);
  elemento = Buscar<Elemento, IteradorElemento>("E");
  ASSERT_NE(elemento, nullptr);

  elemento->Delete(0);
  elemento->Forget();
  aux = Buscar<UnidadDeObra, IteradorUnidadDeObra>("AUX");
  aux->Delete(0);
  aux->Forget();
  UnidadDeObra* u0 = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U0");
  Proceso* p0 = Alternativa(*u0);
  p0->Delete(0);
  p0->Forget();
  u0->Forget();
  ReabrirBase();
  ConsumoAllSet despues(base_);
  EXPECT_EQ(despues.GetNum(), 300);  // the lines on F
  UnidadDeObra* u1 = Buscar<UnidadDeObra, IteradorUnidadDeObra>("U1");
  Proceso* p1 = Alternativa(*u1);
  EXPECT_EQ(p1->Consumos().GetNum(), 1);
  p1->Forget();
  u1->Forget();
  otro = Buscar<Elemento, IteradorElemento>("F");
  ProcesoOnDemandLSet usuarios(base_);
  otro->ReunirProcesos(usuarios);
  EXPECT_EQ(usuarios.GetNum(), 299);  // U0's process is gone
  otro->Forget();
}

}  // namespace
