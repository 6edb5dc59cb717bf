// DatosListado: the percentages of the work, the base amounts of its budgets, the percentage lines
// and the contract totals with their VAT.
#include "bank/porcentaje.h"
#include "persistence/retenido.h"
#include "works/datos_listado.h"
#include "works/figuras_presupuesto.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The figure of the work's budget taken into a zero of the decimals; zero without the budget.
template <class Figura>
Dinero DelPresupuesto(Presupuesto* presupuesto, uint8_t decimales, Figura figura) {
  // The budget is held for the call. A null budget leaves the result at zero with the requested
  // decimals.
  Retenido<Presupuesto> retenido(presupuesto);
  Dinero resultado(0, decimales);
  // The figure is assigned into the zero, so the result keeps the caller's decimals, not those of
  // the figure.
  if (retenido) resultado.Asignar(figura(*retenido));
  return resultado;
}

}  // namespace

float DatosListado::PorcentajeObra(const char* codigo) const {
  if (!EsListadoObra()) return 0.0F;
  PorcentajeAllSet extension(obra_->GetBase());
  IteradorPorcentaje cursor(&extension);
  // The code is looked up in the percentage extension of the work's database. A missing code gives
  // 0.
  auto* porcentaje = static_cast<Porcentaje*>(cursor.Buscar(PtString(codigo)));
  if (!porcentaje) return 0.0F;
  // The value is read at index PrecioActual() - 1, so current price 1 reads index 0. It is then
  // narrowed to float.
  return static_cast<float>(porcentaje->Valor(obra_->PrecioActual() - 1));
}

Dinero DatosListado::Aplicar(const Dinero& base, float porcentaje, uint8_t decimales) {
  Dinero resultado(0, decimales);
  // The base is first taken into a zero of the requested decimals, then scaled. For example, base
  // 1000 with porcentaje 13 gives 1000 × 0.13 = 130.
  resultado.Asignar(base);
  resultado.Multiplicar(static_cast<double>(porcentaje) / 100.0);
  return resultado;
}

Dinero DatosListado::Sumar(uint8_t decimales, std::initializer_list<Dinero> componentes) {
  Dinero resultado(0, decimales);
  // Components are added in list order into a zero of the decimals; an empty list returns that
  // zero.
  for (const Dinero& componente : componentes) resultado.Sumar(componente);
  return resultado;
}

// --- base amounts ---

template <class Figura>
Dinero DatosListado::DeEjecucion(uint8_t decimales, Figura figura) const {
  // For a listing that is not a work listing, the zero is returned without touching any budget.
  if (!EsListadoObra()) return Dinero(0, decimales);
  return DelPresupuesto(obra_->PresupuestoEjecucionMaterial(), decimales, figura);
}

Dinero DatosListado::EjecucionMaterial() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.Importe(); });
}

Dinero DatosListado::EjecucionMaterialRecalculada(bool recalcular) const {
  // Without recalcular the budget's stored amount is read. With it, the kImporte1 figure is
  // computed from the budget.
  if (!recalcular) return EjecucionMaterial();
  return DeEjecucion(decimales_,
                     [](Presupuesto& p) { return FiguraDePresupuesto(p, FiguraPresupuesto::kImporte1); });
}

Dinero DatosListado::SegundoImporte() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.SegundoImporte(); });
}

Dinero DatosListado::SegundoImporteRecalculado(bool recalcular) const {
  if (!recalcular) return SegundoImporte();
  return DeEjecucion(decimales_,
                     [](Presupuesto& p) { return FiguraDePresupuesto(p, FiguraPresupuesto::kImporte2); });
}

Dinero DatosListado::TercerImporte() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.TercerImporte(); });
}

Dinero DatosListado::TercerImporteRecalculado(bool recalcular) const {
  if (!recalcular) return TercerImporte();
  return DeEjecucion(decimales_,
                     [](Presupuesto& p) { return FiguraDePresupuesto(p, FiguraPresupuesto::kImporte3); });
}

Dinero DatosListado::ImporteEfectivo(bool recalcular) {
  if (!EsListadoObra()) return CeroL();
  // A cached 0 cannot be told apart from one not yet filled. An effective amount that really is 0
  // is therefore computed again on every call. The cache is filled at 2 decimals and copied out in
  // the listing's decimals.
  if (recalcular || cache1_.Valor() == 0.0) {
    cache1_.Asignar(DeEjecucion(kDecimalesFijos, [](Presupuesto& p) {
      return FiguraDePresupuesto(p, FiguraPresupuesto::kImporteEfectivo);
    }));
  }
  Dinero resultado = CeroL();
  resultado.Asignar(cache1_);
  return resultado;
}

Dinero DatosListado::ImporteEfectivoPesetas() {
  if (!EsListadoObra()) return Cero2();
  // This cache has no recompute flag: only a zero value refreshes it. ImporteEfectivoRecalculado()
  // refreshes cache1_ alone.
  if (cache2_.Valor() == 0.0) {
    cache2_.Asignar(DeEjecucion(kDecimalesFijos, [](Presupuesto& p) {
      return FiguraDePresupuesto(p, FiguraPresupuesto::kImporteEfectivoPesetasBis);
    }));
  }
  Dinero resultado = Cero2();
  resultado.Asignar(cache2_);
  return resultado;
}

Dinero DatosListado::ImportePesetas() const {
  // Pesetas amounts always use the fixed 2 decimals, whatever the listing's decimals are.
  return DeEjecucion(kDecimalesFijos, [](Presupuesto& p) { return p.ImportePesetas(); });
}

Dinero DatosListado::SegundoImportePesetas() const {
  return DeEjecucion(kDecimalesFijos, [](Presupuesto& p) {
    return FiguraDePresupuesto(p, FiguraPresupuesto::kSegundoImportePesetas);
  });
}

Dinero DatosListado::ImporteAdicionalContrata() const {
  if (!EsListadoObra()) return CeroL();
  // The additional amount comes from the contract execution budget, not the material one. A
  // missing budget counts as zero.
  return DelPresupuesto(obra_->PresupuestoEjecucionContrata(), decimales_,
                        [](Presupuesto& p) { return p.ImporteMoneda(); });
}

Dinero DatosListado::ImporteAdicionalContrataEuros() const {
  if (!EsListadoObra()) return Cero2();
  return DelPresupuesto(obra_->PresupuestoEjecucionContrata(), kDecimalesFijos,
                        [](Presupuesto& p) { return p.ImporteEnEuros(); });
}

Dinero DatosListado::ImporteContrata() const {
  if (!EsListadoObra()) return CeroL();
  // The principal and complementary contract budgets each compute their kImporte1 figure and the
  // two are added. A missing budget adds zero.
  auto calcular = [](Presupuesto& p) { return FiguraDePresupuesto(p, FiguraPresupuesto::kImporte1); };
  return Sumar(decimales_,
               {DelPresupuesto(obra_->PresupuestoContrataPrincipal(), decimales_, calcular),
                DelPresupuesto(obra_->PresupuestoContrataComplementaria(), decimales_, calcular)});
}

Dinero DatosListado::ImporteContrataYGestion() const {
  if (!EsListadoObra()) return CeroL();
  // ImporteContrata recomputes both contract budgets; the direct management budget's kImporte1
  // figure is then added.
  return Sumar(
      decimales_,
      {ImporteContrata(), DelPresupuesto(obra_->PresupuestoGestionDirecta(), decimales_, [](Presupuesto& p) {
         return FiguraDePresupuesto(p, FiguraPresupuesto::kImporte1);
       })});
}

Dinero DatosListado::ImporteAuxiliares() const {
  // The category amounts are read as stored on the execution budget, in the listing's decimals.
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.ImporteAuxiliares(); });
}
Dinero DatosListado::ImporteManoDeObra() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.ImporteManoDeObra(); });
}
Dinero DatosListado::ImporteMateriales() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.ImporteMateriales(); });
}
Dinero DatosListado::ImporteMaquinaria() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.ImporteMaquinaria(); });
}
Dinero DatosListado::ImportePorcentajes() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.ImportePorcentajes(); });
}
Dinero DatosListado::ImporteTipo15() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.ImporteTipo15(); });
}
Dinero DatosListado::ImporteTipo4() const {
  return DeEjecucion(decimales_, [](Presupuesto& p) { return p.ImporteTipo4(); });
}

// --- percentage lines ---

Dinero DatosListado::BeneficioIndustrial() const {
  // Each line is its base times the percentage over 100. For example, EjecucionMaterial 10000 with
  // %BI 6 gives 600; with %GG 13 it gives 1300.
  return Aplicar(EjecucionMaterial(), PorcentajeBI(), decimales_);
}
Dinero DatosListado::GastosGenerales() const {
  return Aplicar(EjecucionMaterial(), PorcentajeGG(), decimales_);
}
Dinero DatosListado::ControlCalidad() const {
  return Aplicar(EjecucionMaterial(), PorcentajeCC(), decimales_);
}
Dinero DatosListado::BeneficioIndustrialSegundo() const {
  return Aplicar(SegundoImporte(), PorcentajeBI(), decimales_);
}
Dinero DatosListado::GastosGeneralesSegundo() const {
  return Aplicar(SegundoImporte(), PorcentajeGG(), decimales_);
}
Dinero DatosListado::BeneficioIndustrialTercero() const {
  return Aplicar(TercerImporte(), PorcentajeBI(), decimales_);
}
Dinero DatosListado::GastosGeneralesTercero() const {
  return Aplicar(TercerImporte(), PorcentajeGG(), decimales_);
}
Dinero DatosListado::BeneficioIndustrialEfectivo() {
  // The effective lines go through ImporteEfectivo(), which may fill cache1_, so they cannot be
  // const.
  return Aplicar(ImporteEfectivo(), PorcentajeBI(), decimales_);
}
Dinero DatosListado::GastosGeneralesEfectivo() {
  return Aplicar(ImporteEfectivo(), PorcentajeGG(), decimales_);
}
Dinero DatosListado::ControlCalidadEfectivo() {
  return Aplicar(ImporteEfectivo(), PorcentajeCC(), decimales_);
}
Dinero DatosListado::BeneficioIndustrialEfectivoPesetas() {
  // The pesetas lines apply the same percentages at 2 decimals, on the cached effective amount in
  // pesetas.
  return Aplicar(ImporteEfectivoPesetas(), PorcentajeBI(), kDecimalesFijos);
}
Dinero DatosListado::GastosGeneralesEfectivoPesetas() {
  return Aplicar(ImporteEfectivoPesetas(), PorcentajeGG(), kDecimalesFijos);
}
Dinero DatosListado::ControlCalidadEfectivoPesetas() {
  return Aplicar(ImporteEfectivoPesetas(), PorcentajeCC(), kDecimalesFijos);
}
Dinero DatosListado::BeneficioIndustrialPesetas() const {
  return Aplicar(ImportePesetas(), PorcentajeBI(), kDecimalesFijos);
}
Dinero DatosListado::GastosGeneralesPesetas() const {
  return Aplicar(ImportePesetas(), PorcentajeGG(), kDecimalesFijos);
}
Dinero DatosListado::ControlCalidadPesetas() const {
  return Aplicar(ImportePesetas(), PorcentajeCC(), kDecimalesFijos);
}
Dinero DatosListado::BeneficioIndustrialSegundoPesetas() const {
  return Aplicar(SegundoImportePesetas(), PorcentajeBI(), kDecimalesFijos);
}
Dinero DatosListado::GastosGeneralesSegundoPesetas() const {
  return Aplicar(SegundoImportePesetas(), PorcentajeGG(), kDecimalesFijos);
}
// Fees are the %HN percentage of the execution amount. IVAHonorarios applies the work's %IVA to
// them.
Dinero DatosListado::Honorarios() const { return Aplicar(EjecucionMaterial(), PorcentajeHN(), decimales_); }
Dinero DatosListado::IVAHonorarios() const { return Aplicar(Honorarios(), PorcentajeIVA(), decimales_); }
Dinero DatosListado::HonorariosConIVA() const { return Sumar(decimales_, {Honorarios(), IVAHonorarios()}); }
// VAT is applied to the recomputed contract amounts, not to EjecucionContrata.
Dinero DatosListado::IVAContrata() const { return Aplicar(ImporteContrata(), PorcentajeIVA(), decimales_); }

// --- contract totals and VAT ---

Dinero DatosListado::EjecucionContrata() const {
  // EM, GG, BI, CC and the additional amount are summed. For example, 10000 + 1300 + 600 + 100 (CC
  // 1%) + 0 = 12000; IVA at 21% then adds 2520, for a Total of 14520.
  return Sumar(decimales_, {EjecucionMaterial(), GastosGenerales(), BeneficioIndustrial(), ControlCalidad(),
                            ImporteAdicionalContrata()});
}

Dinero DatosListado::EjecucionContrataPesetas() const {
  // The pesetas sum ends with the additional amount read in euros from the contract budget.
  return Sumar(kDecimalesFijos, {ImportePesetas(), GastosGeneralesPesetas(), BeneficioIndustrialPesetas(),
                                 ControlCalidadPesetas(), ImporteAdicionalContrataEuros()});
}

Dinero DatosListado::EjecucionContrataEfectiva() {
  // Each effective percentage line calls ImporteEfectivo() again. After the first fill the cache
  // is reused unless it holds 0.
  return Sumar(decimales_, {ImporteEfectivo(), GastosGeneralesEfectivo(), BeneficioIndustrialEfectivo(),
                            ControlCalidadEfectivo(), ImporteAdicionalContrata()});
}

Dinero DatosListado::EjecucionContrataEfectivaPesetas() {
  return Sumar(kDecimalesFijos, {ImporteEfectivoPesetas(), GastosGeneralesEfectivoPesetas(),
                                 BeneficioIndustrialEfectivoPesetas(), ControlCalidadEfectivoPesetas(),
                                 ImporteAdicionalContrataEuros()});
}

Dinero DatosListado::IVA() const { return Aplicar(EjecucionContrata(), PorcentajeIVA(), decimales_); }
Dinero DatosListado::IVAPesetas() const {
  return Aplicar(EjecucionContrataPesetas(), PorcentajeIVA(), kDecimalesFijos);
}

Dinero DatosListado::IVAEfectivo() {
  Dinero resultado = CeroL();
  // The product is formed first and then assigned into a zero of the listing's decimals.
  resultado.Asignar(EjecucionContrataEfectiva().Producto(static_cast<double>(PorcentajeIVA()) / 100.0));
  return resultado;
}

Dinero DatosListado::IVAEfectivoPesetas() {
  Dinero resultado = Cero2();
  resultado.Asignar(
      EjecucionContrataEfectivaPesetas().Producto(static_cast<double>(PorcentajeIVA()) / 100.0));
  return resultado;
}

Dinero DatosListado::Total() const { return Sumar(decimales_, {EjecucionContrata(), IVA()}); }
Dinero DatosListado::TotalPesetas() const {
  return Sumar(kDecimalesFijos, {EjecucionContrataPesetas(), IVAPesetas()});
}
Dinero DatosListado::TotalEfectivo() {
  return Sumar(decimales_, {EjecucionContrataEfectiva(), IVAEfectivo()});
}
Dinero DatosListado::TotalEfectivoPesetas() {
  return Sumar(kDecimalesFijos, {EjecucionContrataEfectivaPesetas(), IVAEfectivoPesetas()});
}
// The grand total adds the fees and their VAT to Total().
Dinero DatosListado::TotalConHonorarios() const { return Sumar(decimales_, {Total(), HonorariosConIVA()}); }

Dinero DatosListado::TotalContrata() const {
  // The contract amount is computed once and used both as the VAT base and as the addend.
  const Dinero contrata = ImporteContrata();
  Dinero resultado = CeroL();
  resultado.Asignar(Aplicar(contrata, PorcentajeIVA(), decimales_).Suma(contrata));
  return resultado;
}

Dinero DatosListado::TotalContrataYGestion() const {
  // The direct management budget's kImporte1 figure is added to the contract total with VAT. That
  // figure itself carries no VAT.
  if (!EsListadoObra()) return CeroL();
  return Sumar(
      decimales_,
      {TotalContrata(), DelPresupuesto(obra_->PresupuestoGestionDirecta(), decimales_, [](Presupuesto& p) {
         return FiguraDePresupuesto(p, FiguraPresupuesto::kImporte1);
       })});
}
