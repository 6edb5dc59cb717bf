// Porcentaje: a percentage concept (indirect costs, general expenses, taxes...): one value per price
// column and its decimals in a value set, a kind, and the where-used list of the processes whose
// lines consume it.
#pragma once

#include <cstdint>
#include <string>

#include "bank/companeros_banco.h"
#include "persistence/iterador.h"

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 0 value set or list, 1 8-bit flag, 7 32-bit integer.
#define PT_MEMBERS_Porcentaje(X)                         \
  X(kCodigo, codigo_, 11, .Index("codigoPorcentajeIX_")) \
  X(kResumen, resumen_, 11)                              \
  X(kTexto, texto_, 11)                                  \
  X(kValores, valores_, 0)                               \
  X(kProcesos, procesos_, 0)                             \
  X(kDesbordado, desbordado_, 1)                         \
  X(kTipo, tipo_, 7)

class Porcentaje : public Turno {
  PT_CLASS(Porcentaje)
 public:
  static constexpr int kColumnas = 3;
  static constexpr int kPosicionDecimales = 3;
  static constexpr uint8_t kDecimalesPorDefecto = 2;

  Porcentaje() = default;
  Porcentaje(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // --- code and texts ---
  void AsignarCodigo(const PtString& codigo) override;
  PtString ObtenerCodigo() const override;
  PtString CodigoGuardado() const { return codigo_; }
  void AsignarResumen(const PtString& resumen) override { resumen_ = resumen; }
  PtString ObtenerResumen() const override { return resumen_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  PtString ObtenerTexto() const override { return texto_; }
  PtString Texto() const { return texto_; }
  // True for the standard codes "%BI", "%CC", "%CI", "%GG", "%IVA", "%SPA", "%HN", "%VAR".
  bool TipoPorCodigo() const;
  void AsignarTipo(int tipo) { tipo_ = tipo; }
  int Tipo() const { return tipo_; }

  // --- values (columns 0-based) ---
  // The entry at the column; 0.0 when the set has none.
  double Valor(int columna) const;
  double Valor1() const { return Valor(0); }
  double Valor2() const { return Valor(1); }
  double Valor3() const { return Valor(2); }
  // The bank's current column (column 0 without a bank).
  double ValorActual() const;
  doubleCSet& Valores() { return valores_; }
  // Appends; then the recalculation rule.
  void AnadirValor(double valor);
  // Replaces a differing entry at an existing column; then the recalculation rule.
  void AsignarValor(int columna, double valor);
  // Entry 3 truncated; 2 without it.
  uint8_t Decimales() const;
  // Pads with zeros to five entries when fewer than four (no value changes), then sets entry 3.
  void AsignarDecimales(uint8_t decimales);
  // Removes the last entry; answers the positioning status when there is none.
  int QuitarUltimoValor();
  // The current column's value rounded to the decimals.
  Dinero ObtenerPrecio() const override;

  // --- where-used list ---
  // Appends the process unless held; the 201st distinct one empties the list for good.
  void AnadirProceso(Proceso* proceso);
  void QuitarProceso(PtObject* proceso);
  void QuitarReferencia(PtObject* proceso) override { QuitarProceso(proceso); }
  ProcesoOnDemandLSet& Procesos() { return procesos_; }
  bool Desbordado() const { return desbordado_ != 0; }
  // The list's processes, or ConsultarProcesos once overflowed.
  void BuscarProcesos(PtObjectSet& conjunto);
  // The processes with a line on this percentage, by query.
  void ConsultarProcesos(PtObjectSet& conjunto);
  // --- operations over the users (porcentaje_procesos.cpp) ---
  // Marks and stores every user, then recomputes each user's unit (mode 2) under the progress
  // window "Calculando...".
  void RecalcularProcesos();
  // Deletes every line of every user that consumes this percentage, each user stored, under a
  // progress window the user may cancel (the walk then ends quietly; what was done stays).
  void QuitarDeProcesos();

  // --- percentage items (porcentaje_partidas.cpp) ---
  // Adds the percentage items whose percentage is this one (through the index of that reference).
  void BuscarPartidas(PtObjectSet& resultado);
  // Every such item refers to `otro` instead (stored). Nothing for null or this one.
  void SustituirEnPartidas(Porcentaje* otro);
  // Deletes every such item (depth 1) under the progress window "L_DOMIPROB_1", one step per item,
  // whose cancel is disabled.
  void BorrarPartidas();
  // In one transaction: the items deleted, the lines of the users removed under a window the user
  // may cancel, then the percentage deleted. A cancel undoes the whole deletion (items, lines and
  // percentage stay) and reaches the caller as interrupcion_proceso; so does any error.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;
  // In each user found by query, the first line on this percentage takes the other one; the line
  // and the marked process are stored. Nothing for a null other or this one.
  void SustituirEnProcesos(Porcentaje* otro);
  // In each user, the first line on this percentage gets the associated concept; the line is stored.
  void AsignarConceptoAsociadoEnConsumos(ConceptoAsociado* concepto);

  // --- sorting a set by a listing column (ordenacion_conjuntos.cpp) ---
  // Each percentage of the set gets as its sort key the value of column "VALOR1" to "VALOR3", or
  // of the current column for "VALOR", rounded to 2 decimals and times 10000 (0 for another
  // name), and is stored; other objects are skipped.
  static void PrepararClavesPorValor(PtObjectSet& conjunto, const std::string& columna);
  // "CODIGO", "CODIGO2", "TEXTO", "RESUMEN" and the value columns; mode 2 descending. Any other
  // name leaves the set as it is.
  static void OrdenarConjunto(PtObjectSet& conjunto, const std::string& columna, int modo);

 public:
  // --- copies (copias_porcentaje.cpp) ---
  // The percentage of the base with this stored code, made there when absent with code, second
  // code, texts, values and members 1 and 2; one found is answered unchanged. Held by the caller.
  Porcentaje* CopiarABase(PtBase* base);
  // The other takes summary and text and this one's values appended; stored.
  void CopiarDatosEn(Porcentaje& otro);
  // The journal's copies: code, texts and values; a restore replaces the values by the snapshot's.
  Turno* CopiarEnBaseRegistrando(PtBase* base, int tipo) override;
  Turno* CopiarEnBase(PtBase* base) override;
  void CopiarDesde(const Turno& otro) override;
  Turno* DuplicarEnBase(PtBase* base, const PtString& identificador) override;

 private:
  // After the entry at `posicion` is appended or changed: a column value (not the decimals or a
  // later entry) recalculates the users.
  void ReglaRecalculo(int posicion);
  // QuitarDeProcesos with the user's cancel raised to the caller.
  void QuitarLineasDeProcesos();

  PtString codigo_;
  PtString resumen_;
  PtString texto_;
  doubleCSet valores_;
  ProcesoOnDemandLSet procesos_;
  uint8_t desbordado_ = 0;
  int32_t tipo_ = 0;
};

using IteradorPorcentaje = IteradorDe<Porcentaje, Porcentaje::kCodigo, true, kSeleccionaComoGuardado>;
