// SesionParametrica: an open parametric concept of a bank's parametric library. It finds or loads
// the library the bank's "DLLDLL$" record names (only from the folder of parametric libraries),
// opens one concept of it by code, holds the options chosen for its parameters, has the library
// compute the chosen combination, counts the valid combinations, and reads the library's answers
// as texts, numbers and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/lista_acotada.h"
#include "platform/objectdb/ptvalues.h"
#include "specs/concepto_parametrico.h"

class Banco;
class InterfazDllParametrica;

// Asks the user for a parametric library, starting at `inicial`; true with the chosen path in
// `elegida`, false when the user cancels. The program installs the file selector here.
using SelectorDllParametrica = bool (*)(const std::string& inicial, std::string& elegida);
void PonerSelectorDllParametrica(SelectorDllParametrica selector);

// The bindings loaded in this process, in loading order; never unloaded.
ListaAcotada<InterfazDllParametrica*>& RegistroDllParametricas();

class SesionParametrica {
 public:
  explicit SesionParametrica(Banco* propietario);
  ~SesionParametrica();
  SesionParametrica(const SesionParametrica&) = delete;
  SesionParametrica& operator=(const SesionParametrica&) = delete;

  // --- opening ---
  // Opens a family code as the library knows it.
  bool Abrir(const PtString& codigo);
  // Opens a derived code and selects the options it encodes.
  bool AbrirConcepto(const PtString& codigo);
  // A binding exists, its library is loaded and a concept is open.
  bool Abierto() const;
  InterfazDllParametrica* Interfaz() const { return interfaz_; }
  int Handle() const { return handle_; }

  // --- computing and choosing ---
  void Calcular();
  void CalcularGlobales();
  bool CombinacionValida();
  int NumeroParametros();
  int NumeroOpciones(int parametro);
  int NumeroParametrosGlobales();
  int NumeroOpcionesGlobales(int parametro);
  int OpcionElegida(int parametro);
  bool ElegirOpcion(int parametro, int opcion);
  int OpcionGlobalElegida(int parametro);
  bool ElegirOpcionGlobal(int parametro, int opcion);
  // Reads the library's stored global choices at its first opening in the process.
  void IniciarGlobales();
  void GuardarGlobales();

  // --- counting ---
  // The product of the option counts (1 without parameters), computed in 64 bits; a product past
  // the largest int answers the largest int.
  int TotalCombinaciones();
  int CombinacionesValidas(bool soloDll);
  void EnumerarCombinaciones();
  bool OpcionPosible(int parametro, int opcion);

  // --- typed calls ---
  PtString Codigo() const;
  PtString CodigoDerivado();
  PtString Resumen();
  PtString Texto();
  PtString Tipo();
  PtString Unidad();
  double Precio();
  double Factor(int linea);
  double Rendimiento(int linea);
  int NumeroDescompuestos();
  PtString CodigoPorcentaje(int linea);
  PtString RotuloParametro(int parametro);
  PtString RotuloOpcion(int parametro, int opcion);
  PtString RotuloParametroGlobal(int parametro);
  PtString RotuloOpcionGlobal(int parametro, int opcion);
  int NumeroComponentes(int grupo);
  PtString CodigoComponente(int grupo, int indice);
  int NumeroPropiedadesComponente(int grupo, int indice);
  PtString NombrePropiedadComponente(int grupo, int indice, int k);
  PtString ValorPropiedadComponente(int grupo, int indice, int k);
  PtString TerceraPropiedadComponente(int grupo, int indice, int k);
  int NumeroPropiedades(int grupo);
  PtString NombrePropiedad(int grupo, int k);
  PtString ValorPropiedad(int grupo, int k);
  PtString TerceraPropiedad(int grupo, int k);
  int NumeroDocumentos();
  PtString NombreDocumento(int documento);
  int CodigosDescomposicion(ListaAcotada<PtString>& codigos);
  bool AbrirSinDescomposicion(const PtString& codigo);
  bool AbrirConDescomposicion(const PtString& codigo);
  PtString TextoConcepto();
  static PtString SiguienteCodigo(const PtString& codigo);

  // The literal configuration key of a global choice: "<path>><label>" with "%", "~", "*" and "?"
  // written as "%" and two hexadecimal digits, so the key is one name of one section. Empty when
  // the key is too long for the storage.
  static std::wstring ClaveGlobal(const PtString& ruta, const PtString& rotulo);

 private:
  PtString RutaDll();
  void CargarDll(const PtString& ruta);
  void GuardarRutaDll(const PtString& ruta);
  bool OpcionEnLista(int parametro, int opcion);
  bool OpcionPosibleDll(int parametro, int opcion);
  bool Cargada() const;
  // The product of the option counts, capped just past the largest int.
  int64_t Total();
  void TomarBinding(InterfazDllParametrica* interfaz, bool propio);
  void NuevasOpciones(std::size_t numero);

  int handle_ = 0;
  InterfazDllParametrica* interfaz_ = nullptr;
  bool interfazPropia_ = false;  // a binding that never loaded belongs to the session
  int tipoCodificacion_ = 0;
  std::vector<int32_t> opciones_;
  bool listaPresente_ = false;
  int validos_ = -1;
  std::vector<int32_t> lista_;  // enumerated valid combinations, options kept whole
  intptr_t listaInvalidas_ = 0;
  PtString codigo_;
  Banco* propietario_;
  IteradorConceptoParametrico iterador_;
};
