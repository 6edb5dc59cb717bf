// PartidaPorcentaje: the bases summed over the items before the item in its parent chapter, the
// amounts on them, and the pending figures of another price column.
#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "persistence/retenido.h"
#include "works/columna_precio_obra.h"
#include "works/obras.h"

uint8_t PartidaPorcentaje::DecimalesImporte() const {
  // Only the peseta has no cents: every other currency (the dollar, the pesos...) keeps them.
  const Banco* banco = BancoEnCache(GetBase());
  return banco == nullptr || banco->TipoMonedaGuardado() == kMonedaPeseta ? 0 : 2;
}

Dinero PartidaPorcentaje::Aplicar(const Dinero& base) {
  Dinero importe(0.0, DecimalesImporte());
  importe.Asignar(base);
  double valor = 0.0;
  if (ValorPorcentaje(valor)) importe.Multiplicar(valor / 100.0);
  return importe;
}

template <class Operacion>
Dinero PartidaPorcentaje::SumaAnteriores(FiguraPartida figura, Operacion operacion) {
  Dinero suma;
  if (CapituloPadre().IsInvalid()) return suma;
  Retenido<CapituloPresupuesto> capitulo;
  const int estado = CapituloPadre().Get(capitulo.Recibir());
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) return suma;
  Comprobar(estado);
  // Every item's figure once for the whole computation, however many percentage items sum it.
  const CalculoImportes calculo;
  const int columna = ColumnaActual();
  const int proceso = ProcesoActual();
  PartidaOnDemandLSet& partidas = capitulo->Partidas();
  const int numero = partidas.GetNum();
  for (int i = 0; i < numero; ++i) {
    Retenido<Partida> anterior;
    // An entry that is not a budget item (or whose item is gone) ends the walk.
    if (partidas.Get(anterior.Recibir(), i, 0) < 0 || !anterior || anterior.get() == this) break;
    suma.Sumar(
        CalculoImportes::Figura(*anterior, figura, columna, proceso, [&] { return operacion(*anterior); }));
  }
  return suma;
}

Dinero PartidaPorcentaje::CalcularBase() {
  base1_.PonerValor(0.0);
  const Dinero suma =
      SumaAnteriores(FiguraPartida::kImporte1, [](Partida& p) { return p.RecalcularImporte1Actual(); });
  if (suma.Valor() != 0.0) base1_.Asignar(suma);
  if (Guardada()) Comprobar(Store(0));
  return base1_;
}

Dinero PartidaPorcentaje::CalcularBase2() {
  base2_.PonerValor(0.0);
  const Dinero suma =
      SumaAnteriores(FiguraPartida::kImporte2, [](Partida& p) { return p.RecalcularImporte2Actual(); });
  if (suma.Valor() != 0.0) base2_.Asignar(suma);
  if (Guardada()) Comprobar(Store(0));
  return base2_;
}

Dinero PartidaPorcentaje::SumaImporteParcial2Anteriores() {
  return SumaAnteriores(FiguraPartida::kParcial2, [](Partida& p) { return p.ImporteParcial2(); });
}

Dinero PartidaPorcentaje::SumaImporte3Anteriores() {
  return SumaAnteriores(FiguraPartida::kImporte3, [](Partida& p) { return p.RecalcularImporte3Actual(); });
}

Dinero PartidaPorcentaje::SumaImporteParcial3Anteriores() {
  return SumaAnteriores(FiguraPartida::kParcial3, [](Partida& p) { return p.ImporteParcial3(); });
}

Dinero PartidaPorcentaje::ImportePropio(int /*columna*/, int /*proceso*/) { return Dinero(0, 0); }

Dinero PartidaPorcentaje::ImportePropioActual() {
  if (!Guardada()) return base1_;
  return CalculoImportes::Figura(*this, FiguraPartida::kImporte1, ColumnaActual(), ProcesoActual(), [this] {
    CalcularBase();
    return Aplicar(base1_);
  });
}

Dinero PartidaPorcentaje::ActualizarImporte1ConPrecioActual() {
  if (!Guardada()) return base1_;
  return Aplicar(base1_);
}

Dinero PartidaPorcentaje::RecalcularImporte2Actual() {
  return CalculoImportes::Figura(*this, FiguraPartida::kImporte2, ColumnaActual(), ProcesoActual(), [this] {
    CalcularBase2();
    return Aplicar(base2_);
  });
}

Dinero PartidaPorcentaje::RecalcularImporte2ConPrecioActual() { return Aplicar(base2_); }

Dinero PartidaPorcentaje::RecalcularImporte3Actual() {
  return CalculoImportes::Figura(*this, FiguraPartida::kImporte3, ColumnaActual(), ProcesoActual(),
                                 [this] { return Aplicar(SumaImporte3Anteriores()); });
}

Dinero PartidaPorcentaje::RecalcularImporte3ConPrecioActual() { return ImporteParcial3(); }

Dinero PartidaPorcentaje::ImporteParcial2() {
  return CalculoImportes::Figura(*this, FiguraPartida::kParcial2, ColumnaActual(), ProcesoActual(),
                                 [this] { return Aplicar(SumaImporteParcial2Anteriores()); });
}

Dinero PartidaPorcentaje::ImporteParcial3() {
  return CalculoImportes::Figura(*this, FiguraPartida::kParcial3, ColumnaActual(), ProcesoActual(),
                                 [this] { return Aplicar(SumaImporteParcial3Anteriores()); });
}

Dinero PartidaPorcentaje::PendienteEnColumna(int columna, int importe) {
  Dinero resultado(0.0, static_cast<uint8_t>(MonedaBancoTipoEuro(GetBase()) ? 4 : 2));
  auto diferencia = [&] {
    resultado.Asignar(RecalcularImporte1Actual());
    resultado.Restar(importe == 2 ? RecalcularImporte2Actual() : RecalcularImporte3Actual());
  };
  if (ColumnaPrecioObra(GetBase()) == columna) {
    diferencia();
    return resultado;
  }
  // Another column values the items differently: what the open computation remembers is hidden
  // while the work is valued in this one, and the former column comes back however this ends.
  const ColumnaPrecioTemporal enColumna(GetBase(), columna);
  if (!enColumna.HayObra()) return resultado;
  const CalculoImportes aparte(CalculoImportes::kAparte);
  diferencia();
  return resultado;
}
