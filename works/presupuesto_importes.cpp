// Presupuesto: the decimals of its amounts, the amount kept in pesetas, and the recalculations that
// store the first, second and third amounts (from the items, chapters and included budgets, or from
// the chapters' kept amounts).
#include <memory>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/conversion_moneda.h"
#include "persistence/retenido.h"
#include "works/recorrido_importes.h"
#include "works/sumas_presupuesto.h"

uint8_t Presupuesto::DecimalesDC() const {
  const Banco* banco = BancoEnCache(GetBase());
  return banco ? static_cast<uint8_t>(banco->Decimales().DecimalesDC()) : 2;
}

void Presupuesto::PonerImportePesetas(const Dinero& importe) {
  CopiarDinero(importePesetas_,
               MonedaBancoTipoEuro(GetBase()) ? ConvertirAPesetas(importe, GetBase()) : importe);
}

Dinero Presupuesto::ImporteMoneda() const {
  return MonedaBancoTipoEuro(GetBase()) ? ConvertirAEuros(importePesetas_, GetBase()) : importePesetas_;
}

Dinero Presupuesto::ImporteEnEuros() const {
  return Dinero(importePesetas_.Valor() / kCambioPesetaEuro, kDecimalesFigurasPesetas);
}

Dinero Presupuesto::CalcularImporte() {
  const Dinero suma = SumaDePresupuesto(
      *this, DecimalesDC(), [](Partida& p) { return p.ActualizarImporte1ConPrecioActual(); },
      [](CapituloPresupuesto& c) { return c.ActualizarImporte1ConPrecioActual(); },
      [](Presupuesto& b) { return b.CalcularImporte(); });
  CopiarDinero(importe_, suma);
  Comprobar(Store(0));
  return importe_;
}

Dinero Presupuesto::ImporteActual() {
  const Dinero suma = SumaDePresupuesto(
      *this, DecimalesDC(), [](Partida& p) { return p.RecalcularImporte1Actual(); },
      [](CapituloPresupuesto& c) {
        if (c.NivelAlmacenado() == CapituloPresupuesto::kNivelSinCalcular) c.Nivel();
        return c.Importe();
      },
      [](Presupuesto& b) { return b.ImporteActual(); });
  importe_.Asignar(suma);
  Comprobar(Store(0));
  return importe_;
}

Dinero Presupuesto::CalcularImporteColumnaProceso(int columna, int proceso) {
  const Dinero suma = SumaDePresupuesto(
      *this, DecimalesDC(), [&](Partida& p) { return p.RecalcularImporte1(columna, proceso); },
      [&](CapituloPresupuesto& c) { return c.CalcularImporte1(columna, proceso, false); },
      [&](Presupuesto& b) { return b.CalcularImporteColumnaProceso(columna, proceso); });
  CopiarDinero(importe_, suma);
  Comprobar(Store(0));
  return importe_;
}

bool Presupuesto::SinDescomposicion() {
  return partidas_.GetNum() == 0 && capitulos_.GetNum() == 0 && subpresupuestos_.GetNum() == 0;
}

Dinero Presupuesto::RecalcularImporte() {
  return CalcularImporteColumnaProceso(ColumnaActualDe(GetBase()), ProcesoActualDe(GetBase()));
}

Dinero Presupuesto::CalcularSegundoImporte() {
  const Dinero suma = SumaDePresupuesto(
      *this, DecimalesDC(), [](Partida& p) { return p.RecalcularImporte2Actual(); },
      [](CapituloPresupuesto& c) { return c.Importe2(); },
      [](Presupuesto& b) { return b.CalcularSegundoImporte(); });
  CopiarDinero(importe2_, suma);
  Comprobar(Store(0));
  return importe2_;
}

Dinero Presupuesto::ActualizarSegundoImporte() {
  const Dinero suma = SumaDePresupuesto(
      *this, DecimalesDC(), [](Partida& p) { return p.RecalcularImporte2ConPrecioActual(); },
      [](CapituloPresupuesto& c) { return c.CalcularImporte2ConPrecioActual(); },
      [](Presupuesto& b) { return b.SegundoImporte(); });
  importe2_.Asignar(suma);
  Comprobar(Store(0));
  return importe2_;
}

Dinero Presupuesto::CalcularTercerImporte() {
  const Dinero suma = SumaDePresupuesto(
      *this, DecimalesDC(), [](Partida& p) { return p.RecalcularImporte3Actual(); },
      [](CapituloPresupuesto& c) { return c.Importe3(); },
      [](Presupuesto& b) { return b.CalcularTercerImporte(); });
  CopiarDinero(importe3_, suma);
  Comprobar(Store(0));
  return importe3_;
}

Dinero Presupuesto::ActualizarTercerImporte() {
  const Dinero suma = SumaDePresupuesto(
      *this, DecimalesDC(), [](Partida& p) { return p.RecalcularImporte3ConPrecioActual(); },
      [](CapituloPresupuesto& c) { return c.CalcularImporte3ConPrecioActual(); },
      [](Presupuesto& b) { return b.ActualizarTercerImporte(); });
  CopiarDinero(importe3_, suma);
  Comprobar(Store(0));
  return importe3_;
}

namespace {

// Adds the kept amount of the chapter when it has no sub-chapters, else of those below it that have
// none; each chapter leaves with its level known, as ListarCapitulos leaves it. In depth without
// recursion, so that a chain of chapters deeper than the stack is summed as well: each frame holds
// its chapter and its step on the walks' path.
void SumarHojas(CapituloPresupuesto& capitulo, Dinero (CapituloPresupuesto::*importe)() const, Dinero& suma) {
  struct Marco {
    Retenido<CapituloPresupuesto> retenido;  // empty for the first chapter
    CapituloPresupuesto* capitulo;
    std::unique_ptr<CaminoRecorrido::Paso> paso;
    int siguiente;
  };
  std::vector<Marco> marcos;
  // Enters the chapter: a leaf has its amount added at once, any other gets a frame.
  auto entrar = [&](Retenido<CapituloPresupuesto> retenido, CapituloPresupuesto& c) {
    auto paso = std::make_unique<CaminoRecorrido::Paso>(CaminoDeImportes(), c, kCicloCapitulo);
    if (c.NivelAlmacenado() <= 0) c.Nivel();
    if (!c.TieneSubcapitulos()) {
      suma.Sumar((c.*importe)());
      return;
    }
    marcos.push_back({std::move(retenido), &c, std::move(paso), 0});
  };
  entrar(Retenido<CapituloPresupuesto>(), capitulo);
  while (!marcos.empty()) {
    Marco& marco = marcos.back();
    CapituloPresupuesto& actual = *marco.capitulo;
    CapituloPresupuestoOnDemandLSet& subcapitulos = actual.Subcapitulos();
    if (marco.siguiente >= subcapitulos.GetNum()) {
      marcos.pop_back();
      continue;
    }
    Retenido<CapituloPresupuesto> sub(CargarDe<CapituloPresupuesto>(actual, subcapitulos, marco.siguiente++));
    CapituloPresupuesto& siguiente = *sub;
    entrar(std::move(sub), siguiente);
  }
}

// The sum of the kept amount of every chapter of the budget (all levels, the working range
// followed) that has no sub-chapters. The tree is walked in place of listing it first: the same
// chapters in the same order, without a list that grows with the tree.
Dinero SumaHojas(Presupuesto& presupuesto, Dinero (CapituloPresupuesto::*importe)() const) {
  Dinero suma(0.0, presupuesto.DecimalesDC());
  RecorrerPresupuesto(
      presupuesto, nullptr, [&](CapituloPresupuesto& c) { SumarHojas(c, importe, suma); }, nullptr);
  return suma;
}

}  // namespace

Dinero Presupuesto::SumarImportesCapitulos() {
  CopiarDinero(importe_, SumaHojas(*this, &CapituloPresupuesto::ImporteAlmacenado));
  Comprobar(Store(0));
  return importe_;
}

Dinero Presupuesto::SumarSegundosImportesCapitulos() {
  CopiarDinero(importe2_, SumaHojas(*this, &CapituloPresupuesto::SegundoImporte));
  Comprobar(Store(0));
  return importe2_;
}

Dinero Presupuesto::SumarTercerosImportesCapitulos() {
  CopiarDinero(importe3_, SumaHojas(*this, &CapituloPresupuesto::TercerImporte));
  Comprobar(Store(0));
  return importe3_;
}
