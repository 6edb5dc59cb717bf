// Chapters and items across certifications over a real store: the chapter of the previous
// certification and of a given one, the partial amounts of quantity 2, quantity 2 in any
// certification, the increments and items of every certification, and member 3 filled on first
// use; the dates and texts a chapter reads from the work's contract budget.
#include <string>
#include <utility>
#include <vector>

#include "bank/unidad_de_obra.h"
#include "tests/works/certificaciones_prueba.h"

namespace {

class PartidaCertificacionesTest : public CertificacionesTest {
 protected:
  // A unit of the code whose stored price of the current column is `precio`, stored.
  UnidadDeObra* Unidad(const std::string& codigo, double precio) {
    auto* unidad = Retener(new UnidadDeObra());
    EXPECT_EQ(unidad->Assign(base_), 0);
    unidad->AsignarCodigo(codigo.c_str());
    unidad->AsignarEstadoCalculo(3);
    unidad->AsignarPrecioGuardado(0, ::Precio(Dinero(precio, 2)));
    EXPECT_EQ(unidad->Store(0), 0);
    return unidad;
  }

  // A first-level chapter of the code in the budget (level known), stored with the budget.
  CapituloPresupuesto* Capitulo(Presupuesto* p, const std::string& codigo) {
    auto* capitulo = Retener(new CapituloPresupuesto(codigo.c_str()));
    EXPECT_EQ(capitulo->Assign(base_), 0);
    capitulo->PonerNivel(1);
    EXPECT_EQ(capitulo->Store(0), 0);
    p->AnadirCapitulo(capitulo);
    EXPECT_EQ(p->Store(0), 0);
    return capitulo;
  }

  // An item of the chapter priced by the unit, with quantity 2; its member 3 is left empty (it is
  // filled on first use).
  PartidaPrecio* Partida_(CapituloPresupuesto* capitulo, UnidadDeObra* unidad, double cantidad2) {
    auto* partida = Retener(new PartidaPrecio());
    EXPECT_EQ(partida->Assign(base_), 0);
    partida->PonerCapituloPadre(capitulo);
    partida->ReferenciaUnidad().SetReference(unidad);
    partida->PonerCantidad1(10.0);
    partida->PonerCantidad2(cantidad2);
    EXPECT_EQ(partida->Store(0), 0);
    capitulo->AnadirPartida(partida);
    EXPECT_EQ(capitulo->Store(0), 0);
    return partida;
  }

  // The item of the unit in the chapter "01" of the archived budget of certification n, held by
  // the test.
  PartidaPrecio* PartidaDe(int n, const std::string& unidad) {
    Presupuesto* p = Retener(Buscar<Presupuesto>(base_, "CERT" + std::to_string(n)));
    CapituloPresupuesto* capitulo = nullptr;
    EXPECT_EQ(p->CapitulosPrimerNivel().Get(capitulo, 0), 0);
    Retener(capitulo);
    for (int i = 0; i < capitulo->Partidas().GetNum(); ++i) {
      Partida* partida = nullptr;
      EXPECT_EQ(capitulo->Partidas().Get(partida, i), 0);
      Retener(partida);
      auto* precio = dynamic_cast<PartidaPrecio*>(partida);
      if (precio && precio->ObtenerCodigo() == unidad.c_str()) return precio;
    }
    return nullptr;
  }
};

TEST_F(PartidaCertificacionesTest, ThePartialAmountIsThePriceTimesWhatTheCertificationAdds) {
  BaseConObra("parcial", kMonedaEuro);
  UnidadDeObra* u1 = Unidad("U1", 10.0);
  UnidadDeObra* u2 = Unidad("U2", 10.0);
  UnidadDeObra* u3 = Unidad("U3", 10.0);
  CapituloPresupuesto* primero = Capitulo(Archivado(1), "01");
  Partida_(primero, u1, 5.0);
  Partida_(primero, u2, 4.0);
  CapituloPresupuesto* segundo = Capitulo(Archivado(2), "01");
  Partida_(segundo, u1, 8.0);
  Partida_(segundo, u2, 4.0);
  Partida_(segundo, u3, 6.0);
  Reabrir_();
  struct Caso {
    const char* unidad;
    double parcial;
    int decimales;
    double cantidadParcial;
  };
  const Caso casos[] = {
      {"U1", 30.0, 2, 3.0},  // 10 x (8 - 5)
      {"U2", 0.0, 2, 0.0},   // equal quantities: 0 with 2 decimals
      {"U3", 60.0, 2, 6.0},  // no counterpart: price x quantity 2
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.unidad);
    PartidaPrecio* partida = PartidaDe(2, c.unidad);
    ASSERT_NE(partida, nullptr);
    const Dinero parcial = partida->ImporteParcial2();
    EXPECT_DOUBLE_EQ(parcial.Valor(), c.parcial);
    EXPECT_EQ(parcial.Decimales(), c.decimales);
    EXPECT_DOUBLE_EQ(partida->Cantidad2Parcial(), c.cantidadParcial);
    EXPECT_DOUBLE_EQ(partida->ImporteParcial2Precio().Valor(), c.parcial);
  }
  // The first certification's items have no earlier one.
  EXPECT_DOUBLE_EQ(PartidaDe(1, "U1")->ImporteParcial2().Valor(), 50.0);
}

// With a previous certification the new lines of a certified measurement are those after the
// lines its counterpart had there (first and second certified measurements alike).
TEST_F(PartidaCertificacionesTest, NewLinesAreThoseAfterThePreviousCertificationsLines) {
  BaseConObra("lineas_nuevas", kMonedaEuro);
  UnidadDeObra* u1 = Unidad("U1", 10.0);
  PartidaPrecio* anterior = Partida_(Capitulo(Archivado(1), "01"), u1, 0.0);
  PartidaPrecio* actual = Partida_(Capitulo(Archivado(2), "01"), u1, 0.0);
  // The item's first and second certified measurements, each holding one measurement of the lines
  // (value, flags).
  using Lineas = std::vector<std::pair<double, int32_t>>;
  auto certificar = [&](PartidaPrecio* partida, const Lineas& primera, const Lineas& segunda) {
    std::vector<Medicion*> mediciones;
    for (const Lineas* lineas : {&primera, &segunda}) {
      Medicion* m = NuevaMedicion(1, "M");
      for (const auto& [valor, banderas] : *lineas) NuevaLinea(m, {valor}, banderas);
      m->PonerPartida(partida);
      EXPECT_EQ(m->Store(0), 0);
      auto* mc = Retener(Guardar(base_, new MedicionCertificacion()));
      mc->AnadirMedicion(m);
      EXPECT_EQ(mc->Store(0), 0);
      EXPECT_EQ(partida->MedicionesCertificacion()->Append(mc), 0);
      EXPECT_EQ(partida->Store(0), 0);
      mediciones.push_back(m);
    }
    return mediciones;
  };
  const std::vector<Medicion*> primeras = certificar(anterior, {{2, 0}, {3, 0}}, {{1, 0}});
  const std::vector<Medicion*> nuevas = certificar(
      actual,
      {{2, 0}, {3, 0}, {5, 0}, {7, LineaMedicion::kExcluida}, {11, LineaMedicion::kFueraDeSelecciones}},
      {{1, 0}, {4, 0}, {6, 0}});
  EXPECT_DOUBLE_EQ(nuevas[0]->TotalLineasNuevas1(), 5.0);  // 7 is excluded, 11 not selectable
  EXPECT_DOUBLE_EQ(nuevas[1]->TotalLineasNuevas2(), 10.0);
  LineaMedicionIndirectLSet primera(base_);
  nuevas[0]->SeleccionarLineasNuevas1(primera);
  EXPECT_EQ(primera.GetNum(), 2);
  LineaMedicionIndirectLSet segunda(base_);
  nuevas[1]->SeleccionarLineasNuevas2(segunda);
  EXPECT_EQ(segunda.GetNum(), 2);
  // Without a counterpart (the first certification's item) every line is new.
  EXPECT_DOUBLE_EQ(primeras[0]->TotalLineasNuevas1(), 5.0);
}

TEST_F(PartidaCertificacionesTest, QuantityTwoIsFoundInEveryArchivedCertification) {
  BaseConObra("cantidad2", kMonedaEuro);
  UnidadDeObra* u1 = Unidad("U1", 10.0);
  Partida_(Capitulo(Archivado(1), "01"), u1, 5.0);
  Partida_(Capitulo(Archivado(2), "01"), u1, 8.0);
  Partida_(Capitulo(Archivado(3), "02"), u1, 100.0);  // another chapter code: not the same item
  Reabrir_();
  PartidaPrecio* partida = PartidaDe(2, "U1");
  struct Caso {
    int numero;
    double cantidad;
  };
  const Caso casos[] = {{2, 8.0}, {1, 5.0}, {3, 0.0}, {4, 0.0}, {0, 0.0}, {-1, 0.0}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    EXPECT_DOUBLE_EQ(partida->Cantidad2EnCertificacion(c.numero), c.cantidad);
  }
  std::vector<double> incrementos;
  partida->IncrementosCertificaciones(incrementos);
  EXPECT_EQ(incrementos, (std::vector<double>{5.0, 3.0, -8.0}));
  EXPECT_DOUBLE_EQ(partida->ImporteEntreCertificaciones(2, 2).Valor(), 30.0);
  EXPECT_DOUBLE_EQ(partida->ImporteEntreCertificaciones(1, 2).Valor(), 80.0);
  PartidaOnDemandLSet recogidas(base_);
  partida->RecogerCertificaciones(recogidas);
  ASSERT_EQ(recogidas.GetNum(), 2);
  std::vector<int> numeros;
  for (int i = 0; i < recogidas.GetNum(); ++i) {
    Partida* p = nullptr;
    ASSERT_EQ(recogidas.Get(p, i), 0);
    numeros.push_back(p->NumeroCertificacion());
    EXPECT_DOUBLE_EQ(p->Cantidad2(), i == 0 ? 5.0 : 8.0);
    p->Forget();
  }
  EXPECT_EQ(numeros, (std::vector<int>{1, 2}));
}

TEST_F(PartidaCertificacionesTest, AnEmptyItemCodeIsFilledWithItsCodeAndStoredOnFirstUse) {
  BaseConObra("codigo", kMonedaEuro);
  UnidadDeObra* u1 = Unidad("U1", 10.0);
  PartidaPrecio* partida = Partida_(Capitulo(Archivado(1), "01"), u1, 5.0);
  EXPECT_TRUE(partida->Codigo().IsEmpty());
  EXPECT_EQ(partida->ObtenerCodigo(), "U1");
  EXPECT_EQ(partida->PartidaCertificacionAnterior(), nullptr);
  Reabrir_();
  PartidaPrecio* leida = Retener(Buscar<PartidaPrecio>(base_, "U1"));
  ASSERT_NE(leida, nullptr);
  EXPECT_EQ(leida->Codigo(), "U1");
}

TEST_F(PartidaCertificacionesTest, ThePreviousChaptersSearchStopsAtTwo) {
  struct Caso {
    std::vector<int> certificaciones;
    const char* codigoUltimo;  // the chapter of the last certification
    int anterior;              // certification of the chapter found; 0: none
  };
  const Caso casos[] = {
      {{1, 2, 5}, "01", 2}, {{1, 5}, "01", 0},  // nothing at 2: the search does not go below it
      {{1, 2, 3}, "01", 2}, {{1, 2}, "01", 1}, {{1}, "01", 0},  // certification 1 has no previous one
      {{1, 2, 5}, "0*", 0},                                     // "*" in a code is no pattern
  };
  int k = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(k);
    BaseConObra("anterior" + std::to_string(k++), kMonedaEuro);
    CapituloPresupuesto* ultimo = nullptr;
    for (int n : c.certificaciones) {
      const bool esUltima = n == c.certificaciones.back();
      ultimo = Capitulo(Archivado(n), esUltima ? c.codigoUltimo : "01");
    }
    Reabrir_();
    ultimo = Retener(Buscar<CapituloPresupuesto>(base_, c.codigoUltimo));
    if (std::string(c.codigoUltimo) == "01") {  // the last one stored of that code
      CapituloPresupuesto* deLaUltima = ultimo->CapituloDeCertificacion(c.certificaciones.back());
      ASSERT_NE(deLaUltima, nullptr);
      ultimo = Retener(deLaUltima);
    }
    EXPECT_EQ(ultimo->NumeroCertificacion(), c.certificaciones.back());
    CapituloPresupuesto* anterior = ultimo->CapituloCertificacionAnterior();
    EXPECT_EQ(anterior ? anterior->NumeroCertificacion() : 0, c.anterior);
    EXPECT_EQ(ultimo->CapituloCertificacionAnterior(), anterior);  // the cached one
    EXPECT_EQ(ultimo->CapituloDeCertificacion(4), nullptr);
    Soltar();
    CerrarBase(base_);
  }
}

TEST_F(PartidaCertificacionesTest, TheOriginChapterIsThePreviousOneWhenSet) {
  BaseConObra("origen", kMonedaEuro);
  CapituloPresupuesto* uno = Capitulo(Archivado(1), "01");
  CapituloPresupuesto* tres = Capitulo(Archivado(3), "01");
  Capitulo(Archivado(2), "01");
  tres->PonerOrigen(uno);
  ASSERT_EQ(tres->Store(0), 0);
  EXPECT_EQ(tres->CapituloCertificacionAnterior(), uno);
  // Without budget the chapter has no certification number.
  auto* suelto = Retener(Guardar(base_, new CapituloPresupuesto("01")));
  EXPECT_EQ(suelto->NumeroCertificacion(), -1);
  EXPECT_EQ(suelto->CapituloCertificacionAnterior(), nullptr);
  EXPECT_TRUE(suelto->TextoCertificacion().IsEmpty());
}

TEST_F(PartidaCertificacionesTest, DatesAndTextsComeFromTheContractBudgetAndTheChaptersOwn) {
  BaseConObra("textos", kMonedaEuro);
  Presupuesto* contrata = NuevoPresupuesto("PREEJECON");
  contrata->PonerFecha(PtDate(1, 6, 2026));
  contrata->PonerTextoContrata("Contrata");
  Certificacion* c = Certificar(contrata, 4);
  c->PonerFecha(PtDate(30, 6, 2026));
  ASSERT_EQ(c->Store(0), 0);
  obra_->PonerPresupuestoEjecucionContrata(contrata);
  obra_->PonerValorListado(2.5);
  ASSERT_EQ(obra_->Store(0), 0);
  Presupuesto* propio = Archivado(2);
  Retener(propio->CertificacionActual())->PonerTexto("Segunda");
  Certificacion* actual = Retener(propio->CertificacionActual());
  ASSERT_EQ(actual->Store(0), 0);
  Capitulo(propio, "01");
  Reabrir_();
  CapituloPresupuesto* capitulo = Retener(Buscar<CapituloPresupuesto>(base_, "01"));
  EXPECT_EQ(capitulo->FechaCertificacion(), PtDate(30, 6, 2026));
  EXPECT_EQ(capitulo->FechaPresupuesto(), PtDate(1, 6, 2026));
  EXPECT_EQ(capitulo->TextoPresupuestoContrata(), "Contrata");
  EXPECT_EQ(capitulo->TextoCertificacion(), "Segunda");
  EXPECT_DOUBLE_EQ(capitulo->ValorListadoObra(), 2.5);
}

TEST_F(PartidaCertificacionesTest, WithoutAWorkTheContractFiguresAreEmpty) {
  base_ = CrearBase("sinobra");
  auto* capitulo = Retener(Guardar(base_, new CapituloPresupuesto("01")));
  EXPECT_TRUE(capitulo->FechaCertificacion().IsEmpty());
  EXPECT_TRUE(capitulo->FechaPresupuesto().IsEmpty());
  EXPECT_TRUE(capitulo->TextoPresupuestoContrata().IsEmpty());
  EXPECT_DOUBLE_EQ(capitulo->ValorListadoObra(), 0.0);
}

}  // namespace
