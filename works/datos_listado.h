// DatosListado: the data of a listing of a work or of a bank, kept in memory only (the class has no
// persistent member and is never stored): a counter, the source, its decimals, two cached amounts
// and six free texts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "persistence/companeros.h"

class Obra;
class DatosListado;
KALVIO_COMPANEROS(DatosListado);

#define PT_MEMBERS_DatosListado(X)

class DatosListado : public PtObject {
  PT_CLASS(DatosListado)
 public:
  // Sources of the data.
  enum Tipo : int32_t { kTipoObra = 0, kTipoBanco = 1 };
  static constexpr int kTextos = 6;
  static constexpr uint8_t kDecimalesFijos = 2;

  DatosListado() = default;
  DatosListado(PtBase*, const PtObjId*, PtPtr2SurrTuple*&) {}
  // Kind 1, no work; the decimals are the DC of the bank's settings.
  DatosListado(Banco* banco, int32_t contador);
  // Kind 0, no bank; the decimals 2, then the DC of the settings of the bank of the work's
  // database when it has one.
  template <class O>
  requires std::is_same_v<O, Obra> DatosListado(O* obra, int32_t contador)
      : contador_(contador), tipo_(kTipoObra), obra_(obra) {
    if (obra == nullptr) return;
    if (Banco* banco = ObtenerBanco(obra->GetBase())) {
      decimales_ = static_cast<uint8_t>(banco->ObtenerDecimales().DecimalesDC());
      banco->Forget();
    }
  }

  virtual PtObject* ConvertirAClase(const PtClassIdentifier& identificador) {
    return ConvertirAClaseDe(this, identificador);
  }

  void PonerContador(int32_t contador) { contador_ = contador; }
  int32_t Contador() const { return contador_; }
  void IncrementarContador() { ++contador_; }
  PtDate Fecha() const { return fecha_; }
  void PonerFecha(const PtDate& fecha) { fecha_ = fecha; }
  int32_t Tipo() const { return tipo_; }
  Obra* ObraListada() const { return obra_; }
  Banco* BancoListado() const { return banco_; }
  uint8_t Decimales() const { return decimales_; }
  static uint8_t DecimalesFijos() { return kDecimalesFijos; }
  // The cached effective amount, and the same in pesetas.
  Dinero ImporteEnCache() const { return cache1_; }
  Dinero ImportePesetasEnCache() const { return cache2_; }

  // Percentage decimals of the first percentage concept of the source's database; 2 without one.
  uint8_t DecimalesPorcentajes() const;
  // The digits after the point that x needs (printed with 12 decimals, trailing zeros dropped).
  static int DecimalesSignificativos(double x);
  static void FechaVacia(PtDate& fecha) { fecha = PtDate(); }

  // --- header data (datos_listado.cpp) ---
  PtString Titulo() const;
  PtString TextoOrigen() const;
  PtString Codigo() const;
  int32_t TipoMoneda() const;
  PtString DatoObra1() const { return CadenaObra(1, 0); }
  PtString DatoObra2() const { return CadenaObra(1, 1); }
  PtString DatoObra3() const { return CadenaObra(1, 2); }
  PtString DatoObraAdicional1() const { return CadenaObra(2, 0); }
  PtString DatoObraAdicional2() const { return CadenaObra(2, 1); }
  PtString DatoObraAdicional3() const { return CadenaObra(2, 2); }
  double ValorListadoObra() const;
  double FactorObra() const;
  int NumeroUnidades() const;
  PtDate FechaEjecucionMaterial() const;
  PtDate FechaContrata() const;
  PtString TextoContrata() const;
  PtDate FechaCertificacion() const;
  PtString TextoCertificacion() const;
  int32_t NumeroCertificacion() const;
  double FactorCertificacion() const;
  int DecimalesFactorCertificacion() const { return DecimalesSignificativos(FactorCertificacion()); }

  // --- percentages, narrowed to single precision; 0 when missing or not a work listing
  // (datos_listado_importes.cpp) ---
  float PorcentajeBI() const { return PorcentajeObra("%BI"); }
  float PorcentajeBIBis() const { return PorcentajeBI(); }
  float PorcentajeCC() const { return PorcentajeObra("%CC"); }
  float PorcentajeCI() const { return PorcentajeObra("%CI"); }
  float PorcentajeGG() const { return PorcentajeObra("%GG"); }
  float PorcentajeGGBis() const { return PorcentajeGG(); }
  float PorcentajeHN() const { return PorcentajeObra("%HN"); }
  float PorcentajeVAR() const { return PorcentajeObra("%VAR"); }
  float PorcentajeIVA() const { return PorcentajeObra("%IVA"); }
  // The certification's VAT (the bank's column); 0 without certification.
  float PorcentajeIVACertificacion() const;

  // --- base amounts: the execution budget's (PREEJEMAT), contract budget's (PREEJECON) and the
  // standard contract budgets' amounts; zero for any listing that is not a work listing ---
  Dinero EjecucionMaterial() const;
  Dinero EjecucionMaterialBis() const { return EjecucionMaterial(); }
  Dinero EjecucionMaterialRecalculada(bool recalcular) const;
  Dinero SegundoImporte() const;
  Dinero SegundoImporteRecalculado(bool recalcular) const;
  Dinero TercerImporte() const;
  Dinero TercerImporteRecalculado(bool recalcular) const;
  // Cached in the first cache unless asked to recompute; a cached 0 is recomputed.
  Dinero ImporteEfectivo(bool recalcular = false);
  Dinero ImporteEfectivoRecalculado() { return ImporteEfectivo(true); }
  Dinero ImporteEfectivoPesetas();
  Dinero ImporteEfectivoPesetasBis() { return ImporteEfectivoPesetas(); }
  Dinero ImportePesetas() const;
  Dinero ImportePesetasBis() const { return ImportePesetas(); }
  Dinero ImportePesetasTer() const { return ImportePesetas(); }
  // Each listing computes its own: the execution budget's figure for a work listing, else zero.
  Dinero SegundoImportePesetas() const;
  Dinero SegundoImportePesetasBis() const { return SegundoImportePesetas(); }
  Dinero ImporteAdicionalContrata() const;
  Dinero ImporteAdicionalContrataEuros() const;
  // Recompute (and store) "PRECONPR" and "PRECONCO", and "PREGESDI", created when missing.
  Dinero ImporteContrata() const;
  Dinero ImporteContrataYGestion() const;
  // The execution budget's amounts by cost category of the unit prices.
  Dinero ImporteAuxiliares() const;
  Dinero ImporteManoDeObra() const;
  Dinero ImporteMateriales() const;
  Dinero ImporteMaquinaria() const;
  Dinero ImportePorcentajes() const;
  Dinero ImporteTipo15() const;
  Dinero ImporteTipo4() const;

  // --- percentage lines ---
  Dinero BeneficioIndustrial() const;
  Dinero BeneficioIndustrialBis() const { return BeneficioIndustrial(); }
  Dinero GastosGenerales() const;
  Dinero GastosGeneralesBis() const { return GastosGenerales(); }
  Dinero ControlCalidad() const;
  Dinero ControlCalidadBis() const { return ControlCalidad(); }
  Dinero BeneficioIndustrialSegundo() const;
  Dinero GastosGeneralesSegundo() const;
  Dinero BeneficioIndustrialTercero() const;
  Dinero GastosGeneralesTercero() const;
  Dinero BeneficioIndustrialEfectivo();
  Dinero GastosGeneralesEfectivo();
  Dinero ControlCalidadEfectivo();
  Dinero BeneficioIndustrialEfectivoPesetas();
  Dinero GastosGeneralesEfectivoPesetas();
  Dinero ControlCalidadEfectivoPesetas();
  Dinero BeneficioIndustrialPesetas() const;
  Dinero BeneficioIndustrialPesetasBis() const { return BeneficioIndustrialPesetas(); }
  Dinero GastosGeneralesPesetas() const;
  Dinero GastosGeneralesPesetasBis() const { return GastosGeneralesPesetas(); }
  Dinero ControlCalidadPesetas() const;
  Dinero ControlCalidadPesetasBis() const { return ControlCalidadPesetas(); }
  Dinero BeneficioIndustrialSegundoPesetas() const;
  Dinero GastosGeneralesSegundoPesetas() const;
  Dinero Honorarios() const;
  Dinero IVAHonorarios() const;
  Dinero HonorariosConIVA() const;
  Dinero IVAContrata() const;

  // --- contract totals and VAT ---
  Dinero EjecucionContrata() const;
  Dinero EjecucionContrataBis() const { return EjecucionContrata(); }
  Dinero EjecucionContrataPesetas() const;
  Dinero EjecucionContrataPesetasBis() const { return EjecucionContrataPesetas(); }
  Dinero EjecucionContrataEfectiva();
  Dinero EjecucionContrataEfectivaPesetas();
  Dinero IVA() const;
  Dinero IVABis() const { return IVA(); }
  Dinero IVAPesetas() const;
  Dinero IVAPesetasBis() const { return IVAPesetas(); }
  Dinero IVAEfectivo();
  Dinero IVAEfectivoPesetas();
  Dinero Total() const;
  Dinero TotalBis() const { return Total(); }
  Dinero TotalPesetas() const;
  Dinero TotalPesetasBis() const { return TotalPesetas(); }
  Dinero TotalEfectivo();
  Dinero TotalEfectivoPesetas();
  Dinero TotalConHonorarios() const;
  Dinero TotalContrata() const;
  Dinero TotalContrataYGestion() const;

  // --- differences: not rounded, 2 decimals ---
  Dinero DiferenciaEjecucionMaterial() { return EjecucionMaterial().Diferencia(ImporteEfectivo()); }
  Dinero DiferenciaEjecucionMaterialPesetas() {
    return ImportePesetas().Diferencia(ImporteEfectivoPesetas());
  }
  Dinero DiferenciaGastosGenerales() { return GastosGenerales().Diferencia(GastosGeneralesEfectivo()); }
  Dinero DiferenciaGastosGeneralesPesetas() {
    return GastosGeneralesPesetas().Diferencia(GastosGeneralesEfectivoPesetas());
  }
  Dinero DiferenciaBeneficioIndustrial() {
    return BeneficioIndustrial().Diferencia(BeneficioIndustrialEfectivo());
  }
  Dinero DiferenciaBeneficioIndustrialPesetas() {
    return BeneficioIndustrialPesetas().Diferencia(BeneficioIndustrialEfectivoPesetas());
  }
  Dinero DiferenciaControlCalidad() { return ControlCalidad().Diferencia(ControlCalidadEfectivo()); }
  Dinero DiferenciaControlCalidadPesetas() {
    return ControlCalidadPesetas().Diferencia(ControlCalidadEfectivoPesetas());
  }
  Dinero DiferenciaEjecucionContrata() { return EjecucionContrata().Diferencia(EjecucionContrataEfectiva()); }
  Dinero DiferenciaEjecucionContrataPesetas() {
    return EjecucionContrataPesetas().Diferencia(EjecucionContrataEfectivaPesetas());
  }
  Dinero DiferenciaIVA() { return IVA().Diferencia(IVAEfectivo()); }
  Dinero DiferenciaIVAPesetas() { return IVAPesetas().Diferencia(IVAEfectivoPesetas()); }
  Dinero DiferenciaTotal() { return Total().Diferencia(TotalEfectivo()); }
  Dinero DiferenciaTotalPesetas() { return TotalPesetas().Diferencia(TotalEfectivoPesetas()); }

  // --- certification summary (datos_listado_certificacion.cpp) ---
  Dinero ImportePrimeroCertificacion() const;
  Dinero ImportePrimeroCertificacionEuros() const;
  Dinero ImporteSegundoCertificacion() const;
  Dinero ImporteSegundoCertificacionEuros() const;
  Dinero ImporteTerceroCertificacion() const;
  Dinero ImporteTerceroCertificacionEuros() const;
  Dinero ImporteCuartoCertificacion() const;
  Dinero ImporteCuartoCertificacionEuros() const;
  Dinero CertificadoAnterior() const;
  Dinero CertificadoPeriodo() const;
  Dinero CertificadoOrigen() const;
  Dinero CertificadoOrigenEuros() const;
  Dinero CertificadoOrigenTercero() const;
  Dinero CertificadoDeducido() const;
  Dinero CertificadoDeducidoEuros() const;
  Dinero CertificadoLiquido() const;
  Dinero CertificadoLiquidoEuros() const;
  Dinero CertificadoConFactor() const;
  Dinero CertificadoConFactorBis() const { return CertificadoConFactor(); }
  Dinero CertificadoConFactorEuros() const;
  Dinero CertificadoConFactorEurosBis() const { return CertificadoConFactorEuros(); }
  Dinero CertificadoTerceroConFactor() const;
  Dinero CertificadoTerceroConFactorBis() const { return CertificadoTerceroConFactor(); }
  Dinero IVACertificado() const;
  Dinero IVACertificadoEuros() const;
  Dinero CertificadoConIVA() const;
  Dinero CertificadoConIVAEuros() const;
  Dinero IVACertificadoTercero() const;
  Dinero CertificadoTerceroConIVA() const;

  // Texts 1 to 6 (a position outside reads empty and sets nothing).
  PtString Texto(int numero) const;
  void PonerTexto(int numero, const PtString& texto);
  PtString Texto1() const { return Texto(1); }
  PtString Texto2() const { return Texto(2); }
  PtString Texto3() const { return Texto(3); }
  PtString Texto4() const { return Texto(4); }
  PtString Texto5() const { return Texto(5); }
  PtString Texto6() const { return Texto(6); }
  void PonerTexto1(const PtString& t) { PonerTexto(1, t); }
  void PonerTexto2(const PtString& t) { PonerTexto(2, t); }
  void PonerTexto3(const PtString& t) { PonerTexto(3, t); }
  void PonerTexto4(const PtString& t) { PonerTexto(4, t); }
  void PonerTexto5(const PtString& t) { PonerTexto(5, t); }
  void PonerTexto6(const PtString& t) { PonerTexto(6, t); }

 private:
  // Kind 0 with a work.
  bool EsListadoObra() const { return tipo_ == kTipoObra && obra_ != nullptr; }
  // Zero with the listing's decimals L or with 2.
  Dinero CeroL() const { return Dinero(0, decimales_); }
  static Dinero Cero2() { return Dinero(0, kDecimalesFijos); }
  // The position of the work's first (lista 1) or second three-string list; empty otherwise.
  PtString CadenaObra(int lista, int posicion) const;
  float PorcentajeObra(const char* codigo) const;
  // The figure of the execution budget taken into a zero of the decimals; zero when it is not a
  // work listing or the work has no execution budget.
  template <class Figura>
  Dinero DeEjecucion(uint8_t decimales, Figura figura) const;
  // The base taken into a zero of the decimals, times the percentage / 100.
  static Dinero Aplicar(const Dinero& base, float porcentaje, uint8_t decimales);
  // The components added into a zero of the decimals, in order.
  static Dinero Sumar(uint8_t decimales, std::initializer_list<Dinero> componentes);

  int32_t contador_ = 0;
  PtDate fecha_;
  int32_t tipo_ = kTipoObra;
  Obra* obra_ = nullptr;
  Banco* banco_ = nullptr;
  uint8_t decimales_ = kDecimalesFijos;
  Dinero cache1_;
  Dinero cache2_;
  PtString textos_[kTextos];
};
