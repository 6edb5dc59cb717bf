// PartidaPorcentaje: the bases summed over the items before the item in its parent chapter, the
// amounts on them, and the pending figures of another price column.
#include <algorithm>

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
  // The list the item hangs in: its parent chapter's items, or without a parent chapter its parent
  // budget's own items (a chapter turned into a budget keeps its percentage items there).
  Retenido<CapituloPresupuesto> capitulo;
  Retenido<Presupuesto> presupuesto;
  const bool enCapitulo = !CapituloPadre().IsInvalid();
  if (!enCapitulo && PresupuestoPadre().IsInvalid()) return Dinero();
  const int estado =
      enCapitulo ? CapituloPadre().Get(capitulo.Recibir()) : PresupuestoPadre().Get(presupuesto.Recibir());
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) return Dinero();
  Comprobar(estado);
  if (!capitulo && !presupuesto) return Dinero();
  const PtObject& padre = capitulo ? static_cast<const PtObject&>(*capitulo) : *presupuesto;
  // Every item's figure once for the whole computation, however many percentage items sum it; and
  // the running sums of the list kept, so that each percentage item goes on from the one before.
  const CalculoImportes calculo;
  const int columna = ColumnaActual();
  const int proceso = ProcesoActual();
  PartidaOnDemandLSet& partidas = capitulo ? capitulo->Partidas() : presupuesto->Partidas();
  // The walk stops at the item itself (its first entry) or at the end of the list.
  const int posicion = partidas.Find(this) == 0 ? partidas.GetCurrentPosition() : partidas.GetNum();
  CalculoImportes::Sumas propias;
  CalculoImportes::Sumas* sumas = CalculoImportes::SumasDeCapitulo(padre, figura, columna, proceso);
  if (sumas == nullptr) sumas = &propias;
  if (sumas->parciales.empty()) sumas->parciales.emplace_back();
  while (static_cast<int>(sumas->parciales.size()) <= posicion && !sumas->cortada) {
    const int i = static_cast<int>(sumas->parciales.size()) - 1;
    Retenido<Partida> anterior;
    // An entry that is not a budget item (or whose item is gone) ends the walk; any other failure
    // to read it raises (a base cut short there would be a wrong amount).
    const int lectura = partidas.Get(anterior.Recibir(), i, 0);
    if (lectura != pt::kNoSuchObject && lectura != pt::kEmptyReference) Comprobar(lectura);
    if (lectura < 0 || !anterior) {
      sumas->cortada = true;
      break;
    }
    const Dinero importe =
        CalculoImportes::Figura(*anterior, figura, columna, proceso, [&] { return operacion(*anterior); });
    Dinero suma(sumas->parciales.back());
    suma.Sumar(importe);
    sumas->parciales.push_back(suma);
  }
  return sumas
      ->parciales[static_cast<size_t>(std::min(posicion, static_cast<int>(sumas->parciales.size()) - 1))];
}

Dinero PartidaPorcentaje::CalcularBase() {
  base1_.PonerValor(0.0);
  const Dinero suma =
      SumaAnteriores(FiguraPartida::kImporte1, [](Partida& p) { return p.RecalcularImporte1Actual(); });
  if (suma.Valor() != 0.0) base1_.Asignar(suma);
  if (Guardada()) Comprobar(Store(0));
  return base1_;
}

Dinero PartidaPorcentaje::BaseActual() {
  Dinero base(base1_);
  base.PonerValor(0.0);
  const Dinero suma =
      SumaAnteriores(FiguraPartida::kImporte1, [](Partida& p) { return p.Importe1ConPrecioActual(); });
  if (suma.Valor() != 0.0) base.Asignar(suma);
  return base;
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

Dinero PartidaPorcentaje::Importe1ConPrecioActual() {
  if (!Guardada()) return base1_;
  return CalculoImportes::Figura(*this, FiguraPartida::kImporte1, ColumnaActual(), ProcesoActual(),
                                 [this] { return Aplicar(BaseActual()); });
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
