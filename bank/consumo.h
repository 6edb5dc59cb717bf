// Consumo: one line of a process's decomposition: the yield of one component (an element, an
// auxiliary unit of work or a percentage) per unit of the process, with its factor, coefficient,
// flag words and values. Every change that affects the price marks the owning process.
#pragma once

#include <array>
#include <cstdint>

#include "bank/companeros_banco.h"
#include "persistence/miembros_apartados.h"

class Transporte;
struct AjustesImporte;

// Persistent members in schema order: X(number's name, field, type code). Type codes: 3 double,
// 12 time, 0 reference or list, 7 32-bit integer, 19 embedded amount, 1 boolean.
#define PT_MEMBERS_Consumo(X)                \
  X(kRendimiento, rendimiento_, 3)           \
  X(kTiempo, tiempo_, 12)                    \
  X(kProceso, proceso_, 0)                   \
  X(kElemento, elemento_, 0)                 \
  X(kUnidad, unidad_, 0)                     \
  X(kPorcentaje, porcentaje_, 0)             \
  X(kAsociado, asociado_, 0)                 \
  X(kMarcas, marcas_, 7)                     \
  X(kImporteCalculado, importeCalculado_, 3) \
  X(kImporte, importe_, 19)                  \
  X(kFactor, factor_, 3)                     \
  X(kCoeficiente, coeficiente_, 3)           \
  X(kValores, valores_, 0)                   \
  X(kMarcasElemento, marcasElemento_, 7)     \
  X(kIndicador, indicador_, 1)               \
  X(kReal15, real15_, 3)                     \
  X(kReal16, real16_, 3)

class Consumo : public Turno {
  PT_CLASS(Consumo)
 public:
  // Factor 1.0, yield 0, marks 0, no component; with a process, that process as owner.
  Consumo() = default;
  explicit Consumo(::Proceso* proceso);
  Consumo(::Proceso* proceso, ::Elemento* elemento);
  Consumo(::Proceso* proceso, ::Porcentaje* porcentaje);
  Consumo(::Proceso* proceso, ::UnidadDeObra* unidad);
  Consumo(::Proceso* proceso, const ElementoOnDemand& elemento);
  Consumo(::Proceso* proceso, const PorcentajeOnDemand& porcentaje);
  Consumo(::Proceso* proceso, const UnidadDeObraOnDemand& unidad);
  Consumo(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // --- component access (each answer held by the caller; null when unset) ---
  // A reference whose object no longer exists answers null (-2017 kept as the status, unchecked).
  ::Elemento* Elemento();
  ::UnidadDeObra* UnidadDeObra();
  ::Porcentaje* Porcentaje();
  // Element first, then unit, then percentage.
  Turno* Componente();
  // The Consumo member that holds the component (kElemento, kUnidad, kPorcentaje), -1 without one.
  int MiembroComponente() const;
  ::Proceso* Proceso();
  double CantidadProceso();
  ::ConceptoAsociado* ConceptoAsociado();
  void AsignarConceptoAsociado(::ConceptoAsociado* concepto);
  bool TieneElemento() const { return !elemento_.IsInvalid(); }
  bool TieneUnidadDeObra() const { return !unidad_.IsInvalid(); }
  bool TienePorcentaje() const { return !porcentaje_.IsInvalid(); }
  bool TieneComponente() const { return TieneElemento() || TieneUnidadDeObra() || TienePorcentaje(); }
  const ElementoOnDemand& ReferenciaElemento() const { return elemento_; }
  const UnidadDeObraOnDemand& ReferenciaUnidad() const { return unidad_; }
  const PorcentajeOnDemand& ReferenciaPorcentaje() const { return porcentaje_; }
  const ProcesoOnDemand& ReferenciaProceso() const { return proceso_; }
  bool EsElementoDeTipo(int tipo);
  bool EsElementoTipo16() { return EsElementoDeTipo(16); }
  // Whether the element component is a transport, and that transport (held; null otherwise).
  bool EsTransporte();
  ::Transporte* ComponenteTransporte();
  // The element's kind, the percentage's kind or the unit's common kind; 0 without component.
  int TipoComponente();
  // From seven integers: element kinds 1..4 the first four, a unit the fifth, kind 15 the sixth,
  // kind 17 the seventh; anything else 0.
  int SeleccionarPorTipo(const std::array<int, 7>& valores);
  bool EsPorcentajeCI();
  // The component's code, unit, summary and text; empty without component.
  PtString ObtenerCodigo() const override;
  PtString ObtenerUnidad() const override;
  PtString ObtenerResumen() const override;
  PtString TextoComponente() const;
  // The component's generic first string (Turno::ObtenerCadena1Generica); empty without one.
  PtString CodigoGenericoComponente() const;
  PtString CodigoConceptoAsociado();

  // --- changing the component ---
  // Clear the current component, set the new one, register the process with it (stored) and mark
  // the process. A percentage also sets the yield to 0.
  void AsignarElemento(::Elemento* elemento);
  void AsignarUnidadDeObra(::UnidadDeObra* unidad);
  void AsignarPorcentaje(::Porcentaje* porcentaje);
  // The same without clearing the current component first.
  void PonerElemento(::Elemento* elemento);
  void PonerUnidadDeObra(::UnidadDeObra* unidad);
  void PonerPorcentaje(::Porcentaje* porcentaje);
  // Empties the component reference; the process leaves the component's where-used list unless
  // another of its lines uses it.
  void QuitarComponente();
  void QuitarElemento();
  void QuitarUnidadDeObra();
  void QuitarPorcentaje();

  // --- values ---
  // NaN becomes 0; rounded to DRS (4 without a bank); the process marked.
  void AsignarRendimiento(double x);
  // The same without marking the process (its caller marks it).
  void PonerRendimiento(double x);
  // The same rounded to `decimales`, the DRS its caller read once for the lines of its database.
  void PonerRendimiento(double x, int decimales);
  double Rendimiento() const { return rendimiento_; }
  void AsignarCoeficiente(double x);
  double Coeficiente() const { return coeficiente_; }
  void AsignarCoeficienteComplementario(double x);
  double CoeficienteComplementario() const { return 1.0 - coeficiente_; }
  double CoeficienteTipo3();
  double CoeficienteComplementarioTipo3();
  void AsignarFactor(double x) { factor_ = x; }
  double Factor() const { return factor_; }
  void AsignarTiempo(const PtTime& tiempo) { ocasionales_.Poner(&Ocasionales::tiempo_, tiempo); }
  PtTime Tiempo() const { return ocasionales_.Leer().tiempo_; }
  void AsignarIndicador(bool indicador) { ocasionales_.Poner(&Ocasionales::indicador_, indicador); }
  bool Indicador() const { return ocasionales_.Leer().indicador_; }
  void AsignarImporteCalculado(const Dinero& importe) { importeCalculado_ = importe.Valor(); }
  double ImporteCalculado() const { return importeCalculado_; }
  // The computed amount with DI decimals (2 without a bank).
  Dinero Importe() const;
  // The amount kept by the running totals (AcumularImportes and the consumption walks).
  void AsignarImporte(const Dinero& importe) { ocasionales_.Poner(&Ocasionales::importe_, importe); }
  const Dinero& ImporteAcumulado() const { return ocasionales_.Leer().importe_; }
  // Appends the value rounded to its decimals.
  void AnadirValor(const Dinero& valor);
  double Valor(int posicion) const;
  // Rounds the value; an empty list first gets four zeros; a position inside the list is replaced.
  void PonerValor(const Dinero& valor, int posicion);
  void VaciarValores() {
    if (ocasionales_.Puntero()) ocasionales_.Puntero()->valores_.Clear();
  }
  doubleLSet& ValoresMiembro() { return ocasionales_.Escribir().valores_; }

  // --- flag words ---
  void AsignarMarcas(int marcas);
  // The same without marking the process (its caller marks it).
  void PonerMarcas(int marcas) { marcas_ = marcas; }
  int Marcas() const { return marcas_; }
  void ActivarMarcas(int bits);
  void DesactivarMarcas(int bits);
  bool TieneMarcas(int bits) const { return (marcas_ & bits) == bits; }
  bool TieneAlgunaMarca(int bits) const { return (marcas_ & bits) != 0; }
  // The marks of a percentage line that no later percentage line of the process takes (0 for any
  // other line). Computed in one backward pass over the process's lines.
  int MarcasLibres();
  void AsignarMarcasElemento(int marcas);
  int MarcasElemento() const { return ocasionales_.Leer().marcasElemento_; }
  void ActivarMarcasElemento(int bits);
  void DesactivarMarcasElemento(int bits);
  bool TieneAlgunaMarcaElemento(int bits) const { return (MarcasElemento() & bits) != 0; }
  // The same for an element line of kind 16, over the later element lines of kind 16.
  int MarcasLibresElemento();

  // --- amounts (importes_consumo.cpp) ---
  // The line's amount for the column given the process quantity (DI); also kept as the computed
  // amount. An element line takes the element's column price, a unit line the unit's stored price
  // of the current process, a percentage line its base in the process.
  Dinero ImporteLinea(int columna, double cantidad);
  // The same for a line already known to belong to `proceso`.
  Dinero ImporteLineaEn(::Proceso& proceso, int columna, double cantidad);
  // The same with the bank's figures of the line's database read by the caller (LeerAjustesImporte),
  // as a sum over many lines reads them once.
  Dinero ImporteLineaEn(::Proceso& proceso, int columna, double cantidad, const AjustesImporte& ajustes);
  // ImporteLinea for the bank's current column.
  Dinero PrecioElemento(double cantidad);
  // The component's own price with its price decimals (DecimalesPrecioComponente): DES for an
  // element, DEC for a unit, the percentage's decimals for a percentage, 2 without component.
  Dinero PrecioComponente();
  uint8_t DecimalesPrecioComponente();
  // ImporteLinea for the current column and the process's own quantity.
  Dinero ImporteLineaProceso();
  // The amount of the line for one unit of the process, without its quantity (DI): an element line
  // as the unit-yields amount, a unit line on the stored price of the first process, a percentage
  // line on its base in the process (importe_componente_consumo.cpp).
  Dinero ImporteComponente(int columna);
  Dinero ImporteComponenteActual();
  // The unit line's amounts on the unit's stored price at `indice`, the yield first rounded to
  // `decimalesRendimiento` (ImporteLinea's and ImporteComponente's rules).
  Dinero ImporteLineaUnidad(int indice, double cantidad, uint8_t decimalesRendimiento);
  Dinero ImporteComponenteUnidad(int indice, uint8_t decimalesRendimiento);
  // The amount a percentage line applies to at the bank's current column, with the last decimals.
  Dinero BasePorcentaje();
  // A percentage line's share on the earlier element lines of the kind: its value for the column
  // / 100 times Proceso::BasePorcentajeLineaTipo (times the process quantity when it differs from
  // `cantidad`), DI; the computed amount becomes 0. 0 for any other line.
  Dinero ImportePorcentajeProceso(int columna, double cantidad, int tipo);
  // An element of kind 3: its stored price of the current column; a transport: its transport
  // price; 0 otherwise (DecimalesPrecioComponente; precios_componente_consumo.cpp).
  Dinero PrecioGuardadoTipo3();
  Dinero PrecioTransporte();
  // A transport's values B and C; 0.0 for any other component.
  double ValorTransporte1();
  double ValorTransporte2();
  // The computed amount and the kept amount as a percentage of the shared amount
  // (ImporteConsumoVacio), 2 decimals; 0.0 when that amount is 0.
  double PorcentajeImporteAcumulado();
  double PorcentajeImporteCalculado();
  // Every line of the set, sorted by sort key once each line's first string holds its code, keeps
  // the running total of the computed amounts (DI) as its amount; the set keeps its order
  // (acumulacion_importes_consumo.cpp).
  static void AcumularImportes(PtObjectSet& lineas);

  // --- figures of the owning process (importes_unidad_consumo.cpp); per unit: divided by the
  // process quantity unless it is 0 or 1 ---
  // The process's price for the current column (DI), the same with DUO decimals (without a process
  // the shared amount), and their difference (DI).
  Dinero ImporteProceso();
  Dinero ImporteProcesoDUO();
  Dinero DiferenciaRedondeoProceso();
  // The "%CI" lines per unit, and ImporteProcesoDUO less them (DI).
  Dinero CostesIndirectosPorUnidad();
  Dinero ImporteSinCostesIndirectos();
  // The first percentage line of percentage kind 1; every percentage line per unit; the auxiliary
  // unit lines per unit (DI).
  Dinero ImportePorcentajesTipo1();
  Dinero ImportePorcentajesPorUnidad();
  Dinero ImporteUnidadesPorUnidad();
  // The lines of element kind 1, 2, 3, 4, 15 or 17 (Proceso::ImportePorTipo): per unit for kinds 1
  // and 3, for 2, 4 and 15 unless the unit-yields option is on, never for 17; 0 for other kinds.
  Dinero ImporteTipoPorUnidad(int tipo);
  // The value of the process's first "%CI" line, of its first percentage of kind 1.
  double ValorPorcentajeCI();
  double ValorPorcentajesTipo1();
  // The yield per unit; the yield as it is without a process.
  double RendimientoPorUnidad();
  // The owner unit's current stored price in euros (6 decimals); 0 without a process.
  Dinero PrecioUnidadEnEuros();
  // ImporteLinea for the current column and quantity 1.0 on a percentage of kind 1; else 0 (DI).
  Dinero ImporteSiPorcentajeTipo1();

  // --- energy and emissions (cifras_ambientales.cpp) ---
  // An element's figure and a unit's.
  using CifraElemento = double (::Elemento::*)() const;
  using CifraUnidad = double (::UnidadDeObra::*)();
  // The component's figure (an element's own, an auxiliary unit's over its current alternative, 0
  // for a percentage) times the yield, rounded to 2 decimals.
  double CifraAmbiental(CifraElemento cifraElemento, CifraUnidad cifraUnidad);
  // Total energy in MJ and in kWh, part A in MJ and kWh, part B in MJ and kWh, CO2 emission.
  double Indicador1();
  double Indicador2();
  double Indicador3();
  double Indicador4();
  double Indicador5();
  double Indicador6();
  double Indicador7();
  // The exclusion flag (member 14).
  bool Excluido() const { return Indicador(); }
  // The amount shared by the decomposition lines (the consumption walks leave their running total
  // there); 0 with 2 decimals at first.
  static Dinero ImporteConsumoVacio();
  static void AsignarImporteConsumoVacio(const Dinero& importe);

  // --- decimals (the bank's settings; the value in brackets without a bank) ---
  uint8_t DecimalesRendimiento() const;  // DRS (4)
  uint8_t DecimalesFactor() const;       // DFS (4)
  uint8_t DecimalesImporte() const;      // DI (2)
  uint8_t DecimalesUltimo() const;       // último (2)
  uint8_t DecimalesDUO() const;          // DUO (2)
  uint8_t DecimalesMoneda() const;       // 6 for a euro-kind bank, else 2
  // The decimals of the database's first percentage; 2 without one.
  uint8_t DecimalesPrimerPorcentaje() const;
  static uint8_t DecimalesPorcentaje() { return 6; }

  // --- copies (copias_consumo.cpp) ---
  // The target takes yield, time, flag word, factor, coefficient, the component (its process
  // registered with it) and the associated concept; stored.
  void CopiarEn(Consumo& destino);
  // The same into a line of another database: the component and the concept are the ones of that
  // database with the same code, made there when absent (`conCapitulo` passed on).
  void CopiarABase(Consumo& destino, bool conCapitulo);
  // The journal's copies carry every member but the process; the component and the concept are
  // referred to by identity when the snapshot lives in another database.
  Turno* CopiarEnBaseRegistrando(PtBase* base, int tipo) override;
  Turno* CopiarEnBase(PtBase* base) override;
  void CopiarDesde(const Turno& otro) override;
  Turno* DuplicarEnBase(PtBase* base, const PtString& identificador) override;
  void AsignarProceso(::Proceso* proceso);
  // Points the line at the component (a different one replaces it, registered); null clears it.
  void PonerComponente(Turno* componente);

  // Inside a group of changes: takes the line out of its process (the process leaves the
  // component's list unless another line uses it; process stored), then deletes the line.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

 private:
  template <class T>
  T* Cargar(PtOnDemandOf<T>& referencia) const;
  // Loads the owning process and marks it (a missing or deleted process is skipped).
  void MarcarProceso();
  // Every member but the process and the references, as they are.
  void CopiarValoresEn(Consumo& destino) const;
  void Registrar(Turno* componente);
  // The amount of an element line (kind 1 or 3 with applied decimals and unit yields: the
  // unit-yields amount per unit of the process quantity), and that unit-yields amount.
  Dinero ImporteElemento(::Elemento& elemento, ::Proceso& proceso, int columna, double cantidad,
                         const AjustesImporte& ajustes);
  Dinero ImporteElementoUnitario(::Elemento& elemento, int columna, const AjustesImporte& ajustes);
  // Computes the free marks of this line given the lines of the process in order.
  int MarcasLibresEn(bool deElementos);

  // The members almost every line leaves as made all its life (its time, associated concept, kept
  // amount, values, element flag word, indicator and members 15 and 16): kept apart and made on
  // the first write that changes one.
  struct Ocasionales {
    PtTime tiempo_;
    ConceptoAsociadoOnDemand asociado_;
    Dinero importe_{0.0, 2};
    doubleLSet valores_;
    int32_t marcasElemento_ = 0;
    bool indicador_ = false;
    double real15_ = 0.0;
    double real16_ = 0.0;
  };
  void CambiarMarcasElemento(int marcas) { ocasionales_.Poner(&Ocasionales::marcasElemento_, marcas); }

  double rendimiento_ = 0.0;
  ProcesoOnDemand proceso_;
  ElementoOnDemand elemento_;
  UnidadDeObraOnDemand unidad_;
  PorcentajeOnDemand porcentaje_;
  int32_t marcas_ = 0;
  double importeCalculado_ = 0.0;
  double factor_ = 1.0;
  double coeficiente_ = 0.0;
  Apartado<Ocasionales> ocasionales_;
};
