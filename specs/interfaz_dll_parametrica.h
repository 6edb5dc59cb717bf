// InterfazDllParametrica: the binding to one FIEBDC-3 parametric library. It loads the file, looks
// up the 50 entry points of the FIEBDC-3/2002 parametric interface by name, and offers one method
// per entry point that calls the library when it exports the name and answers a fixed default
// when it does not.
//
// The calling interface (both sides C, the platform's C calling convention): integers and handles
// are 32-bit signed (a handle of 0 means failure); a text is a NUL-terminated Windows-1252 string
// owned by the library, copied at once (null reads as the empty text); an option array holds one
// 32-bit option index per parameter; a text out is the address of a text pointer the library
// fills, set to null before every call.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/objectdb/ptvalues.h"
#include "platform/os/shared_library.h"

class InterfazDllParametrica {
 public:
  static constexpr int kNumeroFunciones = 50;
  // The entry points in lookup order; the order also indexes the missing-call counters.
  enum Funcion {
    kBdcCodificacion,
    kBdcTipoPliego,
    kBdcFecha,
    kBdcGloParNumero,
    kBdcGloOpcNumero,
    kBdcGloParRotulo,
    kBdcGloOpcRotulo,
    kBdcGloError,
    kBdcGloCalcula,
    kBdcLee,
    kBdcDecodifica,
    kBdcFamilia,
    kBdcUsos,
    kBdcError,
    kBdcParNumero,
    kBdcOpcNumero,
    kBdcParRotulo,
    kBdcOpcRotulo,
    kBdcComentario,
    kBdcValida,
    kBdcCalcula,
    kBdcValidos,
    kBdcInvalidos,
    kBdcCierra,
    kBdcDesNumero,
    kBdcDesCodigo,
    kBdcFactor,
    kBdcRendimiento,
    kBdcDesCodigoPorcentaje,
    kBdcPrecio,
    kBdcCodigo,
    kBdcUnidad,
    kBdcResumen,
    kBdcTexto,
    kBdcTipoDescripcion,
    kBdcPliego,
    kBdcCodParrafo,
    kBdcTexParrafo,
    kBdcClaves,
    kBdcTipo,
    kBdcComercNumero,
    kBdcComercCodigo,
    kBdcDocNumero,
    kBdcDocCodigo,
    kBdcNumProp,
    kBdcPropValString,
    kBdcNumComponentes,
    kBdcCodigoComponente,
    kBdcNumPropComponente,
    kBdcComponentePropValString,
  };
  static const char* const kNombres[kNumeroFunciones];

  InterfazDllParametrica();
  InterfazDllParametrica(const InterfazDllParametrica&) = delete;
  InterfazDllParametrica& operator=(const InterfazDllParametrica&) = delete;
  ~InterfazDllParametrica() = default;  // a loaded library stays loaded

  // Loads the library at `ruta` (kept even when loading fails) and prepares the table; true when
  // it loaded, also when entry points are absent.
  bool Cargar(const PtString& ruta);
  // Unloads and clears the table, so later calls answer their defaults; false when nothing was
  // loaded or the system refuses.
  bool Liberar();
  PtString Ruta() const { return ruta_; }
  bool Cargada() const { return modulo_ != nullptr; }
  // Why the last Cargar failed, and the width of a file of the other class.
  os::LibraryFailure FalloCarga() const { return fallo_; }
  int AnchoFichero() const { return anchoFichero_; }
  // The notice on absent entry points composed by the last load (empty when none is absent).
  const std::string& AvisoAusentes() const { return avisoAusentes_; }
  int ContadorAusente(Funcion f) const { return contadores_[f]; }
  bool Exporta(Funcion f) const { return funciones_[f] != nullptr; }
  void* Modulo() const { return modulo_; }

  // The choices of the library's global parameters: one per global parameter, filled at the
  // library's first opening and kept with its binding.
  bool GlobalesIniciadas() const { return globalesIniciadas_; }
  std::vector<int32_t>& OpcionesGlobales() { return opcionesGlobales_; }
  void IniciarOpcionesGlobales(int numero) {
    globalesIniciadas_ = true;
    opcionesGlobales_.assign(static_cast<std::size_t>(numero > 0 ? numero : 0), 0);
  }

  // --- one method per entry point; the trailing counts are never passed on ---
  int BdcCodificacion();
  int BdcTipoPliego();
  PtString BdcFecha();
  int BdcGloParNumero();
  int BdcGloOpcNumero(int parametro);
  PtString BdcGloParRotulo(int parametro);
  PtString BdcGloOpcRotulo(int parametro, int opcion);
  int BdcGloError(int valor);
  int BdcGloCalcula(const int32_t* opciones, int numero);
  // Also calls BdcCodigo once with the handle it got (answer dropped), as libraries expect.
  int BdcLee(const PtString& codigo);
  // `opciones` must hold 4096 slots.
  int BdcDecodifica(const PtString& codigo, int32_t* opciones, int numero);
  PtString BdcFamilia(const PtString& codigo);
  PtString BdcUsos(int a, int b, int c);
  int BdcError(int a, int b);
  int BdcParNumero(int h);
  int BdcOpcNumero(int h, int parametro);
  PtString BdcParRotulo(int h, int parametro);
  PtString BdcOpcRotulo(int h, int parametro, int opcion);
  PtString BdcComentario(int valor);
  int BdcValida(int h, const int32_t* opciones, int numero);
  int BdcCalcula(int h, const int32_t* opciones, int numero);
  int BdcValidos(int a, int b, int numero);
  int BdcInvalidos(int h, intptr_t* lista, int numero);
  int BdcCierra(int h);
  int BdcDesNumero(int h);
  PtString BdcDesCodigo(int h, int linea);
  int BdcFactor(int h, int linea, double* valor);
  int BdcRendimiento(int h, int linea, double* valor);
  PtString BdcDesCodigoPorcentaje(int h, int linea);
  int BdcPrecio(int h, double* valor);
  PtString BdcCodigo(int h);
  PtString BdcUnidad(int h);
  PtString BdcResumen(int h);
  PtString BdcTexto(int h);
  void BdcTipoDescripcion(int valor);
  // `faceta` and `quinto` may be null.
  PtString BdcPliego(int h, int tipo, int nivel, const char* faceta, const char* quinto);
  PtString BdcCodParrafo(int h, int nivel, int cero, const char* texto);
  PtString BdcTexParrafo(int tipo, const PtString& codigo);
  PtString BdcClaves(int valor);
  PtString BdcTipo(int h);
  int BdcComercNumero(int a, int b);
  int BdcComercCodigo(int a, int b, int c, int d, int e);
  int BdcDocNumero(int h);
  int BdcDocCodigo(int h, int documento, PtString& t1, PtString& t2, PtString& t3);
  int BdcNumProp(int h, int grupo);
  int BdcPropValString(int h, int grupo, int propiedad, PtString& nombre, PtString& valor, PtString& tercero);
  int BdcNumComponentes(int h, int grupo);
  int BdcCodigoComponente(int h, int grupo, int componente, PtString& codigo);
  int BdcNumPropComponente(int h, int grupo, int componente);
  int BdcComponentePropValString(int h, int grupo, int componente, int propiedad, PtString& nombre,
                                 PtString& valor, PtString& tercero);

 private:
  void ResolverFunciones();
  void ComprobarParcheCierra();
  // The entry's address as its C type; null (after telling the absent-entry notice) when absent.
  template <class F>
  F Entrada(Funcion f, const char* porDefecto);
  // The fallback of an absent factor, yield or price entry.
  int ValorAusente(Funcion f, const char* pregunta, double& ultimo, double* valor);

  void* modulo_ = nullptr;
  PtString ruta_;
  int contadores_[kNumeroFunciones] = {};
  int32_t codificacion_ = 0;
  double ultimoFactor_ = 1.0;
  double ultimoRendimiento_ = 1.0;
  double ultimoPrecio_ = 0.0;
  void* funciones_[kNumeroFunciones] = {};
  os::LibraryFailure fallo_ = os::LibraryFailure::kNone;
  int anchoFichero_ = 0;
  std::string avisoAusentes_;
  bool globalesIniciadas_ = false;
  std::vector<int32_t> opcionesGlobales_;
};
