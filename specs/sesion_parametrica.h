// SesionParametrica: an open parametric concept of a bank's parametric library. It finds or loads
// the library the bank's "DLLDLL$" record names (only from the folder of parametric libraries),
// opens one concept of it by code, holds the options chosen for its parameters, has the library
// compute the chosen combination, counts the valid combinations, and reads the library's answers
// as texts, numbers and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dinero.h"
#include "core/lista_acotada.h"
#include "platform/objectdb/ptvalues.h"
#include "specs/concepto_parametrico.h"

class ArticuloPliego;
class Banco;
class Elemento;
class Precio;
class InterfazDllParametrica;
class UnidadDeObra;

// One line of a derived unit's decomposition, as LineasDescomposicion reports it.
struct LineaDescomposicionParametrica {
  int tipo = 1;  // 3 percentage, 0 unit of work, 2 element of kind 14, else 1
  PtString codigo;
  double rendimiento = 0.0;  // the yield per unit of the process quantity
  double factor = 0.0;
  PtString unidad;
  PtString resumen;
  Dinero precio{0.0, 2};   // the component's price when the line was built (0 for a unit found)
  Dinero importe{0.0, 2};  // the line's amount for the process quantity
  double valor1 = 0.0;
  double valor2 = 0.0;
};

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
  // The specification texts of the open concept, level by level (the derived concept, the family,
  // its concept chapters): facet headings and texts, or paragraph texts. Each level's handle is
  // closed once read.
  ListaAcotada<PtString> TextosPliego();

  // --- building the derived concept in a bank ---
  // Builds the open concept's derived unit (with its decomposition) or element in `destino`,
  // taking what the library names from `destino`, else from `origen` when they live in different
  // databases. Answers the price of each line's component; the unit or element built or found
  // goes to the out-pointer (held by the caller). `soloCalculo` leaves out waste, documents,
  // properties and articles; `comprobarLineas` counts an existing unit only with as many lines.
  ListaAcotada<Dinero> ConstruirConcepto(Banco* origen, Banco* destino, UnidadDeObra** unidad,
                                         Elemento** elemento, bool soloCalculo, bool comprobarLineas);
  // Builds and commits; the unit (held by the caller) or null for an element. A failure aborts
  // the transaction and raises.
  UnidadDeObra* CrearConcepto(Banco* origen, Banco* destino);
  // The price of the derived concept, built inside a transaction rolled back.
  double PrecioConcepto(Banco* origen, Banco* destino);
  // The lines of the derived unit (the caller owns the records), built inside a transaction
  // rolled back.
  ListaAcotada<LineaDescomposicionParametrica*> LineasDescomposicion(Banco* origen, Banco* destino);
  // Builds the concept of every valid combination; answers 0.
  int CrearConceptosCombinaciones(Banco* origen, Banco* destino);
  // The articles, facets and paragraphs of the open concept's specification texts in `destino`'s
  // specification document; the derived concept's article (held by the caller) or null.
  ArticuloPliego* CrearArticulosPliego(Banco* origen, Banco* destino, bool elemento);

  // The literal configuration key of a global choice: "<path>><label>" with "%", "~", "*" and "?"
  // written as "%" and two hexadecimal digits, so the key is one name of one section. Empty when
  // the key is too long for the storage.
  static std::wstring ClaveGlobal(const PtString& ruta, const PtString& rotulo);
  // The path of the library a "DLLDLL$" record names: its comment's folder followed by its file
  // name (a comment of 2 characters or fewer as it stands); empty when it names none.
  static PtString RutaDeRegistro(ConceptoParametrico& registro);

 private:
  // The article of the bank's specification document whose code is the open concept's text, else
  // the one CrearArticulosPliego builds; held by the caller, null when the bank has no document.
  ArticuloPliego* ArticuloDelConcepto(Banco* origen, Banco* destino, bool elemento);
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
  // Building: the unit and element routes, the waste components.
  ListaAcotada<Dinero> ConstruirUnidad(Banco* origen, Banco* destino, ListaAcotada<PtString>& codigos,
                                       UnidadDeObra** unidad, bool soloCalculo, bool comprobarLineas);
  void ConstruirElemento(Banco* origen, Banco* destino, Elemento** elemento, bool soloCalculo);
  template <class Anadir>
  void ComponentesResiduo(Banco* origen, Banco* destino, bool soloCalculo, Anadir anadir);
  void CopiarDocumentos(Turno& destino);
  // The library's price as the target bank keeps it.
  ::Precio PrecioDll(Banco* destino);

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
