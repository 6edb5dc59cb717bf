// Partida: the abstract base of every budget item: its parent chapter or budget (never both), the
// frozen quantity and the item's code; the figures are virtual operations of the concrete kinds.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "works/companeros_obras.h"

class AcumulacionPartidas;

// Persistent members in schema order: X(number's name, field, type code). Type codes: 0 reference,
// 3 double, 11 text.
#define PT_MEMBERS_Partida(X)                  \
  X(kCapituloPadre, capituloPadre_, 0)         \
  X(kPresupuestoPadre, presupuestoPadre_, 0)   \
  X(kCantidadCongelada, cantidadCongelada_, 3) \
  X(kCodigoPartida, codigoPartida_, 11)

class Partida : public Turno {
  PT_CLASS(Partida)
 public:
  Partida() = default;
  // Hangs from the chapter / the budget (not stored).
  explicit Partida(CapituloPresupuesto* capitulo);
  explicit Partida(Presupuesto* presupuesto);
  Partida(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}
  Partida(const Partida&) = delete;
  Partida& operator=(const Partida&) = delete;
  // Gives up the cached counterpart of the previous certification.
  ~Partida() override;

  // Forgets the cached counterpart of the previous certification.
  void Activate() override;

  // --- parents: at most one is set; the setters change the item in memory ---
  // Member 0 = the chapter; member 1 cleared.
  void PonerCapituloPadre(CapituloPresupuesto* capitulo);
  // Member 1 = the budget; member 0 cleared.
  void PonerPresupuestoPadre(Presupuesto* presupuesto);
  void LimpiarPresupuestoPadre() { presupuestoPadre_.Clear(); }
  // In one transaction of the item's database: appended to the budget's own items, the budget its
  // parent (the parent chapter cleared) and stored. A failure leaves the store as it was. As with
  // every list operation, the budget (its list) is stored by the caller.
  void PasarAPresupuesto(Presupuesto* presupuesto);
  CapituloPresupuestoOnDemand& CapituloPadre() { return capituloPadre_; }
  PresupuestoOnDemand& PresupuestoPadre() { return presupuestoPadre_; }

  // --- members 2 and 3 ---
  void PonerCodigo(const PtString& codigo) { codigoPartida_ = codigo; }
  PtString Codigo() const { return codigoPartida_; }
  void PonerCantidadCongelada(double cantidad) { cantidadCongelada_ = cantidad; }
  double CantidadCongeladaGuardada() const { return cantidadCongelada_; }

  // --- the measurement sets of the concrete kinds; null in an item without them ---
  virtual MedicionOnDemandLSet* Mediciones() { return nullptr; }
  virtual MedicionCertificacionOnDemandLSet* MedicionesCertificacion() { return nullptr; }
  // The first / second certified measurement of the set, held by the caller; null when none.
  MedicionCertificacion* MedicionCertificacion1() { return MedicionCertificacionEn(0); }
  MedicionCertificacion* MedicionCertificacion2() { return MedicionCertificacionEn(1); }
  // Removes every entry of the measurement from the own set / from the first or second certified
  // measurement (which is stored); the item itself is not stored.
  void QuitarMedicion(Medicion* medicion);
  void QuitarMedicionCertificacion1(Medicion* medicion) { QuitarDeCertificacion(0, medicion); }
  void QuitarMedicionCertificacion2(Medicion* medicion) { QuitarDeCertificacion(1, medicion); }
  // The measurement's position in the first / second certified measurement; -1 when absent.
  int PosicionEnCertificacion1(Medicion* medicion) { return PosicionEnCertificacion(0, medicion); }
  int PosicionEnCertificacion2(Medicion* medicion) { return PosicionEnCertificacion(1, medicion); }
  // The line count of the measurement at the position of the first / second certified
  // measurement; -1 when there is none.
  int NumeroLineasCertificacion1(int posicion) { return NumeroLineasCertificacion(0, posicion); }
  int NumeroLineasCertificacion2(int posicion) { return NumeroLineasCertificacion(1, posicion); }
  // The measurement count of the first certified measurement; 0 without it.
  int NumeroMedicionesCertificacion1();
  // The measurements, anywhere in the database, whose source is one of the own measurements.
  int NumeroMedicionesDerivadas();

  // --- quantities: a kind that keeps them answers them rounded to its decimals; 0 here ---
  virtual double Cantidad1() { return 0.0; }
  virtual double Cantidad2() { return 0.0; }
  virtual double Cantidad3() { return 0.0; }
  // Store the value unrounded; nothing here.
  virtual void PonerCantidad1(double) {}
  virtual void PonerCantidad2(double) {}
  virtual void PonerCantidad3(double) {}

  // --- prices and amounts ---
  // DC of the bank root's settings; 2 without a bank root.
  uint8_t DecimalesDC() const;
  // The unit price of a price column (0 to 2) and process (0-based); 0 with 2 decimals here.
  virtual Dinero PrecioUnitario(int /*columna*/, int /*proceso*/) { return Dinero(0.0, 2); }
  // The price of the bank's current column and process / of column 1, 2, 3 and the current process.
  virtual Dinero PrecioActual();
  virtual Dinero Precio1() { return PrecioUnitario(0, ProcesoActual()); }
  virtual Dinero Precio2() { return PrecioUnitario(1, ProcesoActual()); }
  virtual Dinero Precio3() { return PrecioUnitario(2, ProcesoActual()); }
  // The kept amounts; 0 with 2 decimals and nothing kept here.
  virtual Dinero Importe1() { return Dinero(0.0, 2); }
  virtual Dinero Importe2() { return Dinero(0.0, 2); }
  virtual Dinero Importe3() { return Dinero(0.0, 2); }
  virtual void PonerImporte1(Dinero) {}
  virtual void PonerImporte2(Dinero) {}
  virtual void PonerImporte3(Dinero) {}
  // Price (rounded to DC) x quantity (rounded to DC) x factor (rounded to DC), kept as the
  // column's amount; the item is stored.
  virtual Dinero RecalcularImporte1(int columna, int proceso);
  virtual Dinero RecalcularImporte2(int columna, int proceso);
  virtual Dinero RecalcularImporte3(int columna, int proceso);
  // The same for the bank's current column and process.
  virtual Dinero RecalcularImporte1Actual();
  virtual Dinero RecalcularImporte2Actual();
  virtual Dinero RecalcularImporte3Actual();
  // Amount 1 recomputed; kept (and the item stored) only when it differs from the kept one.
  virtual Dinero ActualizarImporte1(int columna, int proceso);
  virtual Dinero ActualizarImporte1ConPrecioActual();
  // Amount 1 at the current column and process as RecalcularImporte1Actual works it out, but
  // nothing is kept in the item and nothing is stored: a view shows it while it only reads.
  virtual Dinero Importe1ConPrecioActual();
  // Amounts 2 / 3 with the current price, always kept.
  virtual Dinero RecalcularImporte2ConPrecioActual();
  virtual Dinero RecalcularImporte3ConPrecioActual();
  // The same three from a unit price the caller already has (amount 1 kept only when it differs,
  // amounts 2 and 3 always): what the operations above do once they have read the price.
  Dinero ActualizarImporte1ConPrecio(const Dinero& precio);
  Dinero RecalcularImporte2ConPrecio(const Dinero& precio);
  Dinero RecalcularImporte3ConPrecio(const Dinero& precio);
  // Amount 2 as kept (a kind that keeps none answers it computed).
  virtual Dinero Importe2Guardado() { return Importe2(); }
  // --- the grid of price column by quantity column (nothing stored, no factor) ---
  // The column's price times the quantity, rounded to the price's decimals, then to DC.
  virtual Dinero ImportePrecio1Cantidad2() { return ImporteRejilla(Precio1(), Cantidad2()); }
  virtual Dinero ImportePrecio2Cantidad2() { return ImporteRejilla(Precio2(), Cantidad2()); }
  virtual Dinero ImportePrecio3Cantidad2() { return ImporteRejilla(Precio3(), Cantidad2()); }
  virtual Dinero ImportePrecio1Cantidad1() { return ImporteRejilla(Precio1(), Cantidad1()); }
  virtual Dinero ImportePrecio2Cantidad1() { return ImporteRejilla(Precio2(), Cantidad1()); }
  virtual Dinero ImportePrecio3Cantidad1() { return ImporteRejilla(Precio3(), Cantidad1()); }
  virtual Dinero ImportePrecio1Cantidad3() { return ImporteRejilla(Precio1(), Cantidad3()); }
  virtual Dinero ImportePrecio2Cantidad3() { return ImporteRejilla(Precio2(), Cantidad3()); }
  virtual Dinero ImportePrecio3Cantidad3() { return ImporteRejilla(Precio3(), Cantidad3()); }
  // --- snapshot and pending figures ---
  // Member 2 without a work root or while the work's PREEJEMAT budget is frozen; otherwise
  // quantity 1 (also when the work has no PREEJEMAT budget: nothing is frozen then).
  double CantidadCongelada();
  virtual double CantidadActual() { return Cantidad1(); }
  virtual double DiferenciaCantidadCongelada() { return Cantidad1() - CantidadCongelada(); }
  double CantidadPendiente2() { return Cantidad1() - Cantidad2(); }
  double CantidadPendiente3() { return Cantidad1() - Cantidad3(); }
  // Amount 1 less amount 2 / 3 (both recalculated and kept), in DC decimals.
  Dinero ImportePendiente2();
  Dinero ImportePendiente3();
  // The price of column 1 (2, 3) times the quantity left to certify in quantity 2 / 3: the product
  // rounded to the price's decimals, then to DC; the factor does not enter and nothing is kept.
  virtual Dinero ImportePrecio1Pendiente2() { return ImporteRejilla(Precio1(), CantidadPendiente2()); }
  virtual Dinero ImportePrecio2Pendiente2() { return ImporteRejilla(Precio2(), CantidadPendiente2()); }
  virtual Dinero ImportePrecio3Pendiente2() { return ImporteRejilla(Precio3(), CantidadPendiente2()); }
  virtual Dinero ImportePrecio1Pendiente3() { return ImporteRejilla(Precio1(), CantidadPendiente3()); }
  virtual Dinero ImportePrecio2Pendiente3() { return ImporteRejilla(Precio2(), CantidadPendiente3()); }
  virtual Dinero ImportePrecio3Pendiente3() { return ImporteRejilla(Precio3(), CantidadPendiente3()); }
  // Amount 2 / 3 as a percentage of amount 1 (amounts recalculated); 0 / 100 when amount 1 is 0.
  virtual double Porcentaje2();
  virtual double Porcentaje3();
  // The current price times the snapshot quantity, in DC decimals.
  virtual Dinero ImporteCongelado();
  virtual Dinero ImporteActual() { return RecalcularImporte1Actual(); }
  virtual Dinero ImporteDiferenciaCongelada();
  virtual Dinero ImporteEurosCongelado();
  // The snapshot quantity, as the comparison and the fixed-column figures take it.
  virtual double CantidadReferencia() { return CantidadCongelada(); }
  virtual double CantidadReferenciaColumnas() { return CantidadCongelada(); }
  // --- snapshot figures priced with fixed columns (column 1 of the first process for the
  // snapshot quantity, column 2 of the second process for quantity 1), in DC decimals ---
  virtual double CantidadActualColumnas() { return Cantidad1(); }
  virtual double DiferenciaCantidadColumnas() { return Cantidad1() - CantidadCongelada(); }
  // 0 when the snapshot quantity is 0.
  virtual Dinero ImporteCongeladoColumna1();
  // 0 when quantity 1 is 0.
  virtual Dinero ImporteColumna2();
  // ImporteColumna2 less ImporteCongeladoColumna1.
  virtual Dinero DiferenciaColumnas();

  // --- euro figures ---
  // Decimals of the euro figures; 6 here.
  virtual uint8_t DecimalesEuros() { return 6; }
  // The current price in euros: in a bank of any euro kind first made whole pesetas, then divided
  // by 166.386 (in a peseta bank the price divided at once).
  Dinero PrecioEuros();
  // PrecioEuros times quantity 1 / quantity 2, in the euro decimals.
  virtual Dinero ImporteEuros();
  Dinero ImporteEuros2();
  // ImporteEuros less ImporteEurosCongelado, in the euro decimals.
  Dinero ImporteEurosDiferencia();
  Dinero Importe3Guardado() { return Importe3(); }

  // --- the measurements of the three columns ---
  // Appends to the own set; status checked.
  void AnadirMedicion(Medicion* medicion);
  // Appends to the first certified measurement, creating it (stored) when there is none; null
  // only creates it.
  void AnadirMedicionACertificacion1(Medicion* medicion);
  // Appends to the second, creating an empty first one and then the second as needed.
  void AnadirMedicionACertificacion2(Medicion* medicion);
  // The same, inserting at the position (0 to the measurement count; any other position of an
  // existing certified measurement changes nothing). A first certified measurement made for the
  // second takes a copy of the measurement.
  void InsertarMedicionCertificacion1(Medicion* medicion, int posicion);
  void InsertarMedicionCertificacion2(Medicion* medicion, int posicion);
  // Quantity 1 (2, 3) as the sum of the totals of the own measurements (of the first, second
  // certified measurement): mode 3 recomputes each total first; entries whose measurement was
  // deleted are removed. Without measurements the quantity is answered unchanged. The sum is exact
  // (rounded totals add without the error of a running double); the item is stored.
  double CantidadMedida(int modo);
  // The same with the item's decimals (ObtenerDecimales) already read.
  double CantidadMedida(int modo, uint8_t decimales);
  double CantidadMedida2(int modo) { return CantidadMedidaCertificacion(0, modo); }
  double CantidadMedida3(int modo) { return CantidadMedidaCertificacion(1, modo); }
  // Deletes every measurement of the column in one transaction and empties its set; unless
  // `conservar` the column's quantity becomes 0. The item is stored.
  void BorrarMediciones(uint8_t conservar);
  void BorrarMedicionesCertificacion1(uint8_t conservar) { BorrarColumnaCertificacion(0, conservar); }
  void BorrarMedicionesCertificacion2(uint8_t conservar) { BorrarColumnaCertificacion(1, conservar); }
  // Copies of one column's measurements appended to another, each pointing at this item; the
  // target quantity recomputed from its measurements (mode 3) after each; one transaction.
  void CopiarMedicionesACertificacion1();
  void CopiarMedicionesACertificacion2();
  void CopiarCertificacion1ACertificacion2();
  void CopiarCertificacion1AMediciones();
  void CopiarCertificacion2ACertificacion1();

  // --- item figures the measurements ask; the kinds that have them answer them ---
  // The counterpart of this item in the previous certification (held by the item); null when none.
  virtual Partida* PartidaCertificacionAnterior();
  // Whether the item is the last item of its parent chapter; false without one.
  virtual bool EsUltimaDelCapitulo();
  // Code and title of the parent chapter; empty without one.
  PtString CodigoCapituloPadre();
  PtString TituloCapituloPadre();
  // The item's position in the parent chapter's item list; -1 without a parent chapter.
  int PosicionEnCapitulo();
  // The parent chapter's level in its tree; -1 without a parent chapter.
  int NivelCapitulo();

  // Takes the item out of every budget's and chapter's item list, deletes its own measurements
  // (not those of its certified measurements) and then the item, in one transaction. Answers the
  // item's deletion status (-2017 unchecked).
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;
  // The divisor of the measured total; 1.0 in an item without process.
  virtual double CantidadProceso() { return 1.0; }
  // The parent chapter's amounts for the current price column and process (the chapter recomputes
  // and stores them); 0 in DC decimals without chapter.
  virtual Dinero ImporteCapitulo1();
  virtual Dinero ImporteCapitulo2();
  virtual Dinero ImporteCapitulo3();
  // The extra text of the concept that prices the item; empty without one.
  virtual PtString TextoExtraConcepto() { return PtString(); }
  // The concept that prices the item, held by the caller; null without one.
  virtual Turno* ConceptoPrecio() { return nullptr; }
  // The text of that concept; empty without one.
  virtual PtString TextoConcepto();
  // Sort keys: of the concept that prices the item (0 without one), of the budget the item stands
  // for (the parent budget's unless the item refers to a budget) and of the parent budget; 0
  // without that budget.
  virtual int OrdenConcepto() { return 0; }
  virtual int ClavePresupuesto() { return ClavePresupuestoPadre(); }
  int ClavePresupuestoPadre();
  // Does nothing, in every item class.
  virtual void SinOperacion() {}

  // --- more figures of what prices the item (partida_concepto.cpp); neutral without it ---
  // The second code of the unit that prices the item, else of the referred budget; empty.
  PtString Codigo2Concepto();
  // The quantity of the current process of what prices it; 0.0 here.
  virtual double CantidadProcesoConcepto() { return 0.0; }
  // Quantity 1 divided by that quantity, cut toward zero (0 when it is 0); 0 here.
  virtual int UnidadesProceso() { return 0; }
  // The parent chapter's code of the first item priced by the same unit; empty here.
  virtual PtString CodigoCapituloConcepto() { return PtString(); }
  // The unit's real value (its member 15); 0.0 here.
  virtual double ValorConcepto() { return 0.0; }
  // The titles of the specification articles of what prices it, joined by "|"; empty here.
  virtual PtString ArticulosConcepto() { return PtString(); }
  // The unit price of the first column and the first process.
  Dinero PrecioUnitarioPrimero() { return PrecioUnitario(0, 0); }
  // The amount 1 and quantity 1 of every item priced by the same unit; 0 without a unit (the
  // amount in the decimals of Importe1).
  Dinero ImporteUnidadEnPresupuestos();
  double CantidadUnidadEnPresupuestos();
  // The kept amount of the work's PREEJEMAT budget in DC decimals; 0 without a work or without
  // that budget.
  Dinero ImportePresupuestoEjecucionMaterial();
  // Amount 2 over amount 1 x 100 as kept; 0 when amount 1 is 0 (and here).
  virtual double PorcentajeImporte2() { return 0.0; }
  // Amount 3 over the third amount of the work's PREEJEMAT budget x 100; 0 when that is 0 (and
  // here).
  virtual double PorcentajeImporte3() { return 0.0; }

  // --- records of a fixed-width listing of a chapter tree, returned in order ---
  // Characters of concept text in each "P07" record.
  static constexpr size_t kAnchoTextoListado = 77;
  // The text with "P04" over its first three characters, then "P05" with the item's figures.
  std::vector<std::string> RegistrosListado(const std::string& texto, int posicion);
  // "P06" with the text, then the concept's text in "P07" records of 77 characters.
  std::vector<std::string> RegistrosTextoListado(const std::string& texto, int posicion);
  // "P10" with the text, then a "P11" record for every line of every own measurement.
  std::vector<std::string> RegistrosMedicionListado(const std::string& texto, int posicion);

  // --- what the item adds to the collectors of its chapter or budget (nothing here) ---
  // Itself when it is priced by a unit / the unit that prices it / that unit's auxiliary units /
  // its elements / the budget it refers to; each once. A referring item forwards to its budget.
  virtual void ReunirPartidas(PtObjectSet&) {}
  virtual void ReunirConcepto(PtObjectSet&) {}
  virtual void ReunirUnidades(PtObjectSet&) {}
  virtual void ReunirElementos(PtObjectSet&) {}
  virtual void ReunirPresupuestos(PtObjectSet&) {}
  // Adds quantities 1, 2 and 3 times the factor and k1, k2, k3 into the accumulation's item of
  // what prices this item, made there when absent (see AcumulacionPartidas); nothing here.
  virtual void AcumularEnLista(AcumulacionPartidas& /*acumulacion*/, double /*k1*/, double /*k2*/,
                               double /*k3*/) {}

  // --- the parent chapter's figures (partida_capitulo.cpp): 0 without a parent chapter, else the
  // chapter's figure, in DC decimals (the euro figures in DecimalesEuros) ---
  Dinero ImporteActualCapitulo() { return ImporteCapitulo1(); }
  // Amount 1 (2, 3) of the column index N - 1 and the current process.
  Dinero ImporteCapitulo1Precio1() { return ImporteCapituloEnColumna(1, 0); }
  Dinero ImporteCapitulo1Precio2() { return ImporteCapituloEnColumna(1, 1); }
  Dinero ImporteCapitulo1Precio3() { return ImporteCapituloEnColumna(1, 2); }
  Dinero ImporteCapitulo2Precio1() { return ImporteCapituloEnColumna(2, 0); }
  Dinero ImporteCapitulo2Precio2() { return ImporteCapituloEnColumna(2, 1); }
  Dinero ImporteCapitulo2Precio3() { return ImporteCapituloEnColumna(2, 2); }
  Dinero ImporteCapitulo3Precio1() { return ImporteCapituloEnColumna(3, 0); }
  Dinero ImporteCapitulo3Precio2() { return ImporteCapituloEnColumna(3, 1); }
  Dinero ImporteCapitulo3Precio3() { return ImporteCapituloEnColumna(3, 2); }
  // Amount 2 (3) less the previous certification's chapter's.
  Dinero ImporteParcialCapitulo2();
  Dinero ImporteParcialCapitulo3();
  // Amount 1 less amount 2 (3), of the current column or of the column index N - 1.
  Dinero ImporteCapituloPendiente2();
  Dinero ImporteCapituloPendiente3();
  Dinero ImporteCapituloPendiente2Precio1() { return PendienteCapituloEnColumna(2, 0); }
  Dinero ImporteCapituloPendiente2Precio2() { return PendienteCapituloEnColumna(2, 1); }
  Dinero ImporteCapituloPendiente2Precio3() { return PendienteCapituloEnColumna(2, 2); }
  Dinero ImporteCapituloPendiente3Precio1() { return PendienteCapituloEnColumna(3, 0); }
  Dinero ImporteCapituloPendiente3Precio2() { return PendienteCapituloEnColumna(3, 1); }
  Dinero ImporteCapituloPendiente3Precio3() { return PendienteCapituloEnColumna(3, 2); }
  // The snapshot totals, the euro totals and their differences, the fixed-column totals.
  Dinero ImporteCongeladoCapitulo();
  Dinero ImporteEurosCongeladoCapitulo();
  Dinero ImporteEurosCapitulo();
  Dinero ImporteEurosCapitulo2();
  Dinero ImporteDiferenciaCongeladaCapitulo();
  Dinero ImporteEurosDiferenciaCapitulo();
  Dinero ImporteCongeladoColumna1Capitulo();
  Dinero ImporteColumna2Capitulo();
  Dinero DiferenciaColumnasCapitulo();
  // The parent budget's amount 1 / euro total; 0 without a parent budget.
  Dinero ImportePresupuestoPadre();
  Dinero ImporteEurosPresupuestoPadre();

  // Energy in MJ and CO2 emissions of the current process of what prices the item times quantity
  // 1, 2 decimals; 0.0 in an item without them. The energy in kWh: MJ / 3.6, 2 decimals.
  virtual double EnergiaTotalMJ() { return 0.0; }
  virtual double EmisionesCO2() { return 0.0; }
  double EnergiaTotalKwh();

  // Multiplying factor of the amounts; 1.0 and no effect in an item without one.
  virtual double Factor() const { return 1.0; }
  virtual void PonerFactor(double) {}

  // --- figures every concrete kind answers ---
  // The own amount for a price column (0 to 2) and a process (0-based) / the current ones.
  virtual Dinero ImportePropio(int columna, int proceso) = 0;
  virtual Dinero ImportePropioActual() = 0;
  // The item's share of one cost category of what prices it.
  virtual Dinero ImporteManoDeObra() = 0;
  virtual Dinero ImporteMaquinaria() = 0;
  virtual Dinero ImporteMateriales() = 0;
  virtual Dinero ImporteTipo4() = 0;
  virtual Dinero ImporteTipo15() = 0;
  virtual Dinero ImportePorcentajes() = 0;
  virtual Dinero ImporteAuxiliares() = 0;

  // --- copies into another item (partida_copias.cpp) ---
  // Copies this item into another of the same class, normally of another database: quantities,
  // the snapshot quantity, what prices it (found or made in the other database), measurements,
  // certified measurements and texts; the other item is stored. Raises error_datos in an item
  // class that has no copy of its own yet.
  virtual void CopiarEn(Partida* destino);
  // The copy used when a chapter's content is copied; CopiarEn unless a class copies more.
  virtual void CopiarEnConTextos(Partida* destino) { CopiarEn(destino); }
  // Each own measurement copied into a new measurement of the other item's database, appended to
  // the other item's set, pointing at it and stored; entries whose measurement was deleted are
  // passed over.
  void CopiarMedicionesEn(Partida* destino);
  // The same for the certified measurements.
  void CopiarMedicionesCertificacionEn(Partida* destino);
  // A new item of this item's class (priced, lump-sum, lump-sum to be justified, referring to a
  // budget, percentage), not assigned; null for any other class. Held by the caller.
  Partida* NuevaDeSuClase() const;
  // --- the item across certifications (each certification is a copy of the budget; the same
  // item is the one of the same code under a chapter of the same code) ---
  // The number of the current certification of the budget that holds the parent chapter; -1
  // without parent chapter or budget.
  int NumeroCertificacion();
  // Member 3, filled with the item's code (and the item stored) while it is empty.
  PtString CodigoParaCertificaciones();
  // Quantity 2 (3) less the counterpart's in the previous certification; quantity 2 (3) itself
  // without a counterpart.
  double Cantidad2Parcial();
  double Cantidad3Parcial();
  // The current price times that difference, in the price's decimals; 0 with 2 decimals when the
  // difference is 0.
  virtual Dinero ImporteParcial2();
  virtual Dinero ImporteParcial3();
  // The same, also when the difference is 0 (then in the price's decimals).
  virtual Dinero ImporteParcial2Precio();
  // The current price times quantity 2; nothing is kept.
  virtual Dinero Importe2ConPrecioActual();
  // The current price times quantity 2 of certification `ultima` less that of `primera` - 1.
  virtual Dinero ImporteEntreCertificaciones(int primera, int ultima);
  // Quantity 2 of this item in certification n: its own at its own number; 0.0 when no archived
  // budget of the work holds n or the certification has no such item.
  double Cantidad2EnCertificacion(int n);
  // For each certification 1 to N (the work's archived budgets), what it adds to quantity 2.
  void IncrementosCertificaciones(std::vector<double>& incrementos);
  // Appends the item of each archived certification 1 to N that has one.
  void RecogerCertificaciones(PtObjectSet& partidas);

  // The cached counterpart in the previous certification (held by the item); null when none.
  Partida* PartidaCertificacionAnteriorEnCache() const { return anterior_; }

 protected:
  // The parent chapter, held by the caller; null without one.
  CapituloPresupuesto* CargarCapituloPadre();
  // The factor a kind keeps (`guardado`) as its amounts use it: "MX": the work's PREEJEMAT factor
  // for an item not under a budget of a database with a work (1.0 without that budget), else the
  // kept one. Elsewhere the kept one only when the bank's decimals are marked as modified, else 1.0.
  double FactorSegunObra(double guardado) const;
  // The bank's current price column and process, 0-based.
  int ColumnaActual() const;
  int ProcesoActual() const;

 private:
  // The parent chapter's code and the item's number (position + 1, three digits at least), in 15.
  std::string CapituloYNumero(int posicion);
  // Deletes every own measurement through its own Delete (which takes it out of the sets).
  void BorrarPropias();
  // The parent chapter's figure taken into the decimals; 0 in them without a parent chapter.
  Dinero FiguraCapitulo(uint8_t decimales, const std::function<Dinero(CapituloPresupuesto&)>& figura);
  Dinero ImporteCapituloEnColumna(int cual, int columna);
  Dinero PendienteCapituloEnColumna(int cual, int columna);
  // price x quantity x factor with the rounding of every step; nothing kept.
  Dinero CalcularImporte(const Dinero& precio, double cantidad);
  // A grid amount: price times quantity rounded to the price's decimals, then to DC.
  Dinero ImporteRejilla(const Dinero& precio, double cantidad) const;
  double CantidadMedidaCertificacion(int posicion, int modo);
  void BorrarColumnaCertificacion(int posicion, uint8_t conservar);
  // The copy of every measurement of `origen` into a new measurement of this item appended by
  // `anadir`, the target quantity recomputed after each.
  template <class Anadir, class Recalcular>
  void CopiarColumna(MedicionOnDemandLSet& origen, Anadir anadir, Recalcular recalcular);
  MedicionCertificacion* MedicionCertificacionEn(int posicion);
  void QuitarDeCertificacion(int posicion, Medicion* medicion);
  int PosicionEnCertificacion(int posicion, Medicion* medicion);
  int NumeroLineasCertificacion(int posicion, int linea);

  CapituloPresupuestoOnDemand capituloPadre_;
  PresupuestoOnDemand presupuestoPadre_;
  double cantidadCongelada_ = 0.0;
  PtString codigoPartida_;

  // Transient: the same item in the previous certification, held while cached.
  Partida* anterior_ = nullptr;
};

// Query over items (and over each concrete kind): the parents, the frozen quantity and the code.
template <class T>
class ConsultaPartidaDe : public ConsultaTurnoDe<T> {
 public:
  using ConsultaTurnoDe<T>::ConsultaTurnoDe;
  int CondicionCapituloPadre(const PtObject* capitulo) {
    return MiembrosDeBase<Partida>::FiltrarObjeto(*this, Partida::kCapituloPadre, capitulo);
  }
  int CondicionPresupuestoPadre(const PtObject* presupuesto) {
    return MiembrosDeBase<Partida>::FiltrarObjeto(*this, Partida::kPresupuestoPadre, presupuesto);
  }
  int SubconsultaCapituloPadre(const PtQuery& sub) {
    return MiembrosDeBase<Partida>::Subconsulta(*this, Partida::kCapituloPadre, sub, 1, 0);
  }
  int SubconsultaPresupuestoPadre(const PtQuery& sub) {
    return MiembrosDeBase<Partida>::Subconsulta(*this, Partida::kPresupuestoPadre, sub, 1, 0);
  }
  int CondicionCantidadCongelada(double valor, int comparacion = 1) {
    return MiembrosDeBase<Partida>::Filtrar(*this, Partida::kCantidadCongelada, pt::Value(valor),
                                            comparacion);
  }
  // The item's code ("*" in it is a pattern: a lookup compares the result again).
  int CondicionCodigo(const PtString& codigo, int comparacion = 1) {
    return MiembrosDeBase<Partida>::Filtrar(*this, Partida::kCodigoPartida, pt::Value(codigo), comparacion);
  }
  int OrdenarPorCantidadCongelada(int orden = 0) {
    return MiembrosDeBase<Partida>::Ordenar(*this, Partida::kCantidadCongelada, orden);
  }
  int OrdenarPorCodigo(int orden = 0) {
    return MiembrosDeBase<Partida>::Ordenar(*this, Partida::kCodigoPartida, orden);
  }
};

#include "works/obras.h"  // IWYU pragma: export
