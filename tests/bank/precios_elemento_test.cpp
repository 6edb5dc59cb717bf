// An element's price family: the dates and stored-price readers, the replacements (what counts as
// a change, who is marked) and the progress window that recomputes the users' units.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "persistence/excepciones_persistencia.h"
#include "tests/bank/conceptos_prueba.h"
#include "tests/core/recursos_prueba.h"
#include "tests/support/observadora_progreso.h"

namespace {

const PtDate kEnero(1, 1, 2020);
const PtDate kFebrero(2, 2, 2020);
const PtDate kMarzo(3, 3, 2021);
const PtDate kAbril(4, 4, 2021);

class PreciosElementoTest : public ConceptosTest {
 protected:
  void TearDown() override {
    zafEventManager->Clear();
    ConceptosTest::TearDown();
  }

 public:
  void CambiarBanco(const std::function<void(Banco&)>& cambiar) {
    Banco* banco = ObtenerBanco(base_);
    cambiar(*banco);
    ASSERT_EQ(banco->Store(0), 0);
    banco->Forget();
  }
  Elemento* ElementoCon(const std::string& codigo, double precio) {
    Elemento* e = NuevoElemento(codigo);
    e->AnadirPrecio(Precio(Dinero(precio, 2)));
    EXPECT_EQ(e->Store(0), 0);
    return e;
  }
  // A unit whose first alternative holds one line (yield 1) on the element; the alternative is
  // answered held.
  Proceso* UsuarioDe(const std::string& codigo, Elemento* elemento) {
    UnidadDeObra* unidad = NuevaUnidad(codigo);
    Proceso* proceso = Alternativa(*unidad);
    AnadirLinea(*proceso, elemento, 1.0)->Forget();
    unidad->Forget();
    return proceso;
  }
  double PrecioGuardadoDe(const std::string& codigo) {
    UnidadDeObra* unidad = Buscar<UnidadDeObra, IteradorUnidadDeObra>(codigo);
    const double valor = unidad->PrecioGuardado(0).Importe().Valor();
    unidad->Forget();
    return valor;
  }
};

TEST_F(PreciosElementoTest, DatesAndStoredPriceReadersPadTheStoredPricesToThree) {
  CambiarBanco([](Banco& b) { b.PonerPrecioActual(2); });
  Elemento* e = NuevoElemento("E");
  e->AnadirPrecio(Precio(Dinero(10.0, 2), kEnero));
  e->AnadirPrecio(Precio(Dinero(20.0, 2), kFebrero));
  e->AnadirPrecioGuardado(Precio(Dinero(5.0, 2), kMarzo));
  e->AnadirPrecioGuardado(Precio(Dinero(7.0, 2), kAbril));
  const struct {
    const char* caso;
    std::function<Dinero()> importe;
    double valor;
  } importes[] = {
      {"stored 1", [&] { return e->PrecioGuardado1(); }, 5.0},
      {"stored 2", [&] { return e->PrecioGuardado2(); }, 7.0},
      {"stored 3 (padding)", [&] { return e->PrecioGuardado3(); }, 0.0},
      {"stored, current column", [&] { return e->PrecioGuardadoColumnaActual(); }, 7.0},
  };
  for (const auto& c : importes) {
    SCOPED_TRACE(c.caso);
    EXPECT_DOUBLE_EQ(c.importe().Valor(), c.valor);
    EXPECT_EQ(c.importe().Decimales(), e->DecimalesPrecio());
  }
  const struct {
    const char* caso;
    std::function<PtDate()> fecha;
    PtDate esperada;
  } fechas[] = {
      {"price 1", [&] { return e->FechaPrecio1(); }, kEnero},
      {"price 2", [&] { return e->FechaPrecio2(); }, kFebrero},
      {"price, current column", [&] { return e->FechaPrecioActual(); }, kFebrero},
      {"stored 1", [&] { return e->FechaPrecioGuardado1(); }, kMarzo},
      {"stored 2", [&] { return e->FechaPrecioGuardado2(); }, kAbril},
      {"stored 3 (padding)", [&] { return e->FechaPrecioGuardado3(); }, PtDate()},
      {"stored, current column", [&] { return e->FechaPrecioGuardadoActual(); }, kAbril},
  };
  for (const auto& c : fechas) EXPECT_EQ(c.fecha(), c.esperada) << c.caso;
  EXPECT_THROW(e->FechaPrecio3(), error_poet);
  EXPECT_EQ(e->PreciosGuardados().GetNum(), 3);
  EXPECT_EQ(e->QuitarUltimoPrecioGuardado(), 0);
  EXPECT_EQ(e->PreciosGuardados().GetNum(), 2);
  e->Forget();

  // Without a bank: the current column's stored price is 0.00 and its date empty, the stored
  // prices untouched; removing from the empty set answers the positioning status.
  PtBase* sinBanco = CrearBase("sin_banco");
  auto* suelto = new Elemento();
  suelto->AsignarCodigo("S");
  ASSERT_EQ(suelto->Assign(sinBanco), 0);
  EXPECT_DOUBLE_EQ(suelto->PrecioGuardadoColumnaActual().Valor(), 0.0);
  EXPECT_EQ(suelto->PrecioGuardadoColumnaActual().Decimales(), 2);
  EXPECT_TRUE(suelto->FechaPrecioGuardadoActual().IsEmpty());
  EXPECT_LT(suelto->QuitarUltimoPrecioGuardado(), 0);
  EXPECT_EQ(suelto->PreciosGuardados().GetNum(), 0);
  EXPECT_TRUE(suelto->FechaPrecioGuardado1().IsEmpty());
  EXPECT_EQ(suelto->PreciosGuardados().GetNum(), 3);
  EXPECT_EQ(suelto->PrecioGuardado2().Decimales(), 2);
  suelto->Forget();
  CerrarBase(sinBanco);
}

// A bank of kind 1 keeps stored prices in pesetas (with the price's decimals): the converting
// operations write and read euros, the raw ones the amounts as kept (whole pesetas of an older
// database read as before), also after reopening.
TEST_F(PreciosElementoTest, AKindOneBankKeepsStoredPricesInPesetas) {
  CambiarBanco([](Banco& b) { b.PonerTipoMoneda(kMonedaEuro); });
  Elemento* e = ElementoCon("E", 10.0);
  e->AnadirPrecioGuardado(Precio(Dinero(10.0, 2)));
  e->AsignarPrecioGuardadoRecalculando(1, Precio(Dinero(20.0, 2)), false);
  e->AsignarPrecioGuardadoSinConvertir(2, Precio(Dinero(166.0, 2)));
  e->AnadirPrecioGuardadoSinConvertir(Precio(Dinero(1664.0, 2)));
  e->AsignarPrecioSinConvertir(0, Precio(Dinero(3328.0, 2)));
  ASSERT_EQ(e->Store(0), 0);
  e->Forget();
  ReabrirBase();
  e = Buscar<Elemento, IteradorElemento>("E");
  const double guardados[][2] = {{1663.86, 10.0}, {3327.72, 20.0}, {166.0, 1.0}, {1664.0, 10.0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(e->PrecioGuardadoSinConvertir(k).Importe().Valor(), guardados[k][0]) << k;
    EXPECT_DOUBLE_EQ(e->PrecioGuardado(k).Importe().Valor(), guardados[k][1]) << k;
  }
  EXPECT_DOUBLE_EQ(e->PrecioSinConvertir(0).Importe().Valor(), 3328.0);
  EXPECT_DOUBLE_EQ(e->ObtenerPrecio(0).Importe().Valor(), 20.0);
  e->Forget();
}

// Each replacement changes the entry, and marks the users, only when the amount, its decimals or
// the date differ from the entry it overwrites.
TEST_F(PreciosElementoTest, AReplacementMarksTheUsersOnlyWhenThePriceChanged) {
  CambiarBanco([](Banco& b) { b.PonerTipoMoneda(kMonedaEuroValidacion); });  // no conversion
  Elemento* e = ElementoCon("E", 10.0);
  Proceso* p = UsuarioDe("U", e);
  e->AsignarPrecioGuardadoSinConvertir(0, Precio(Dinero(10.0, 2)));
  const struct {
    const char* operacion;
    std::function<void(const Precio&)> asignar;
    std::function<Precio()> leer;
  } operaciones[] = {
      {"price, recalculating", [&](const Precio& x) { e->AsignarPrecioRecalculando(0, x, false, false); },
       [&] { return e->ObtenerPrecio(0); }},
      {"price, raw", [&](const Precio& x) { e->AsignarPrecioSinConvertir(0, x); },
       [&] { return e->PrecioSinConvertir(0); }},
      {"stored price, raw", [&](const Precio& x) { e->AsignarPrecioGuardadoSinConvertir(0, x); },
       [&] { return e->PrecioGuardadoSinConvertir(0); }},
  };
  const struct {
    const char* caso;
    Precio precio;
    bool cambia;
  } casos[] = {
      {"the same price", Precio(Dinero(10.0, 2)), false},
      {"other decimals", Precio(Dinero(10.0, 3)), true},
      {"another date", Precio(Dinero(10.0, 3), kEnero), true},
      {"the same again", Precio(Dinero(10.0, 3), kEnero), false},
      {"another amount", Precio(Dinero(12.5, 2)), true},
  };
  for (const auto& o : operaciones) {
    o.asignar(Precio(Dinero(10.0, 2)));
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(o.operacion) + ": " + c.caso);
      p->DesmarcarRecalculo();
      ASSERT_EQ(p->Store(0), 0);
      o.asignar(c.precio);
      EXPECT_EQ(p->NecesitaRecalculo(), c.cambia);
      const Precio leido = o.leer();
      EXPECT_FALSE(leido.Importe().Distinto(c.precio.Importe()));
      EXPECT_EQ(leido.Fecha(), c.precio.Fecha());
    }
  }
  // A position the prices do not hold is an error and changes nothing.
  EXPECT_THROW(e->AsignarPrecioRecalculando(3, Precio(Dinero(1.0, 2)), true, false), error_poet);
  EXPECT_THROW(e->AsignarPrecioSinConvertir(1, Precio(Dinero(1.0, 2))), error_poet);
  EXPECT_EQ(e->Precios().GetNum(), 1);
  p->Forget();
  e->Forget();
}

// With the progress flag, a change recomputes each user's unit under "Calculando ..." (cancel
// disabled: a queued cancel has no effect), one step per user with the unit's code; a user whose
// process was deleted behind the element's back is skipped. Without the flag, without a change or
// without users no window is shown.
TEST_F(PreciosElementoTest, TheReplacementWindowStepsThroughTheUsersUnits) {
  Elemento* e = ElementoCon("E", 10.0);
  std::vector<Proceso*> procesos;
  for (const char* codigo : {"U1", "U2", "U3", "U4"}) procesos.push_back(UsuarioDe(codigo, e));
  ASSERT_EQ(procesos[1]->PtObject::Delete(0), 0);
  for (Proceso* p : procesos) p->Forget();
  RecursosDelPrograma recursos;
  ObservadoraProgreso observadora;
  zafWindowManager->Add(&observadora);
  const int ventanas = zafWindowManager->Count();
  const auto asignar = [&](Elemento* elemento, double precio, bool progreso) {
    observadora.notas.clear();
    zafEventManager->Clear();
    zafEventManager->Put(ZafEventStruct(kOrdinario, &observadora));
    zafEventManager->Put(ZafEventStruct(kCancelar));
    elemento->AsignarPrecioRecalculando(0, Precio(Dinero(precio, 2)), true, progreso);
  };

  asignar(e, 20.0, true);
  EXPECT_EQ(observadora.notas, (std::vector<std::wstring>{
                                   L"Calculando ...||",
                                   L"Calculando ...|Calculando unidades: |U1",
                                   L"Calculando ...|Calculando unidades: |U3",
                               }));
  EXPECT_EQ(zafWindowManager->Count(), ventanas);
  for (const char* codigo : {"U1", "U3", "U4"}) EXPECT_DOUBLE_EQ(PrecioGuardadoDe(codigo), 20.0) << codigo;

  asignar(e, 20.0, true);
  EXPECT_TRUE(observadora.notas.empty()) << "the same price";
  asignar(e, 30.0, false);
  EXPECT_TRUE(observadora.notas.empty()) << "without the flag";
  EXPECT_DOUBLE_EQ(PrecioGuardadoDe("U1"), 20.0);
  Elemento* solo = ElementoCon("SOLO", 1.0);
  asignar(solo, 2.0, true);
  EXPECT_TRUE(observadora.notas.empty()) << "without users";
  observadora.repetir = false;
  zafWindowManager->Subtract(&observadora);
  solo->Forget();
  e->Forget();
}

}  // namespace
