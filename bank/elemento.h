// Elemento: a simple concept of a price bank (labour, material, machinery, other): code, texts,
// unit of measure, kind, prices, environmental figures, its own element list, specification
// articles and the where-used list of the processes whose lines use it.
#pragma once

#include <cstdint>

#include "bank/companeros_banco.h"
#include "bank/conjuntos_precio.h"
#include "persistence/iterador.h"
#include "persistence/miembros_apartados.h"

class CapituloElementos;
class CapituloPresupuesto;

// Persistent members in schema order: X(number's name, field, type code[, index]). Type codes:
// 11 text, 7 32-bit integer, 0 value set, reference or list, 1 8-bit flag, 3 double. The element
// list and the members from the category on are kept apart (Elemento::Ocasionales).
#define PT_MEMBERS_Elemento(X)                         \
  X(kCodigo, codigo_, 11, .Index("codigoElementoIX_")) \
  X(kTexto, texto_, 11)                                \
  X(kResumen, resumen_, 11)                            \
  X(kUnidad, unidad_, 11)                              \
  X(kTipo, tipo_, 7)                                   \
  X(kPrecios, precios_, 0)                             \
  X(kElementos, elementos_, 0)                         \
  X(kProcesos, procesos_, 0)                           \
  X(kProcesosDesbordados, procesosDesbordados_, 1)     \
  X(kCategoria, categoria_, 11)                        \
  X(kReservado, reservado_, 7)                         \
  X(kArticulosPliego, articulos_, 0)                   \
  X(kEnergia, energia_, 3)                             \
  X(kEmisionCO2, emisionCO2_, 3)                       \
  X(kMasa, masa_, 3)                                   \
  X(kVolumen, volumen_, 3)                             \
  X(kCodigoLER, codigoLER_, 11)                        \
  X(kTextoAuxiliar, textoAuxiliar_, 11)                \
  X(kValorEntero1, valorEntero1_, 7)                   \
  X(kValorEntero2, valorEntero2_, 7)                   \
  X(kDetallesResiduo, detallesResiduo_, 0)             \
  X(kPreciosGuardados, preciosGuardados_, 0)           \
  X(kEnergiaParteA, energiaParteA_, 3)                 \
  X(kReal14, real14_, 3)

class Elemento : public Turno {
  PT_CLASS(Elemento)
 public:
  static constexpr int kTipoNuevoPorProceso = 14;

  // Kind 1, everything else empty or 0.
  Elemento() = default;
  // Code, summary and text; kind 14.
  Elemento(const PtString& codigo, const PtString& resumen, const PtString& texto);
  Elemento(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // --- texts ---
  // A leading run of "_" is stored as "!" and given back as "_".
  void AsignarCodigo(const PtString& codigo) override;
  PtString ObtenerCodigo() const override;
  PtString CodigoGuardado() const { return codigo_; }
  void AsignarTexto(const PtString& texto) override { texto_ = texto; }
  // The summary when the text is empty.
  PtString ObtenerTexto() const override { return texto_.IsEmpty() ? resumen_ : texto_; }
  void AsignarResumen(const PtString& resumen) override { resumen_ = resumen; }
  // The text when the summary is empty.
  PtString ObtenerResumen() const override { return resumen_.IsEmpty() ? texto_ : resumen_; }
  void AsignarUnidad(const PtString& unidad) override { unidad_ = unidad; }
  PtString ObtenerUnidad() const override { return unidad_; }
  void AsignarTipo(int tipo) { tipo_ = tipo; }
  int Tipo() const { return tipo_; }
  void AsignarCategoria(const PtString& categoria) {
    ocasionales_.Poner(&Ocasionales::categoria_, categoria);
  }
  PtString Categoria() const { return ocasionales_.Leer().categoria_; }
  // The number's decimal text over the end of "00000" (123 gives "00123"); a longer text whole.
  void AsignarCategoriaNumero(int numero);
  void AsignarCodigoLER(const PtString& codigo) { ocasionales_.Poner(&Ocasionales::codigoLER_, codigo); }
  PtString CodigoLER() const { return ocasionales_.Leer().codigoLER_; }
  void AsignarTextoAuxiliar(const PtString& texto) {
    ocasionales_.Poner(&Ocasionales::textoAuxiliar_, texto);
  }
  PtString TextoAuxiliar() const { return ocasionales_.Leer().textoAuxiliar_; }
  void AsignarValorEntero1(int valor) { ocasionales_.Poner(&Ocasionales::valorEntero1_, valor); }
  int ValorEntero1() const { return ocasionales_.Leer().valorEntero1_; }
  void AsignarValorEntero2(int valor) { ocasionales_.Poner(&Ocasionales::valorEntero2_, valor); }
  int ValorEntero2() const { return ocasionales_.Leer().valorEntero2_; }

  // --- figures ---
  void AsignarEmisionCO2(double x) { ocasionales_.Poner(&Ocasionales::emisionCO2_, x); }
  double EmisionCO2() const { return ocasionales_.Leer().emisionCO2_; }
  void AsignarMasa(double x) { ocasionales_.Poner(&Ocasionales::masa_, x); }
  double Masa() const { return ocasionales_.Leer().masa_; }
  void AsignarVolumen(double x) { ocasionales_.Poner(&Ocasionales::volumen_, x); }
  double Volumen() const { return ocasionales_.Leer().volumen_; }
  // Mass x and volume 1.0; the density is mass / volume, 0 when the volume is 0.
  void AsignarDensidad(double x);
  double Densidad() const {
    const Ocasionales& o = ocasionales_.Leer();
    return o.volumen_ == 0.0 ? 0.0 : o.masa_ / o.volumen_;
  }
  void AsignarEnergia(double x) { ocasionales_.Poner(&Ocasionales::energia_, x); }
  // Part A is Turno's real member (and this class's copy of it), part B Turno's member 1 as text.
  void AsignarEnergiaParteA(double x);
  void AsignarEnergiaParteB(double x) { AsignarCadena1Numero(x); }
  // The energy member, or parts A + B when it is 0.
  double Energia() const;
  double EnergiaParteA() const;
  double EnergiaParteB() const;
  // The figure / 3.6 rounded to 2 decimals.
  double EnergiaConvertida() const;
  double EnergiaParteAConvertida() const;
  double EnergiaParteBConvertida() const;

  // --- prices (precios_elemento.cpp) ---
  PrecioCSet& Precios() { return precios_; }
  PrecioCSet& PreciosGuardados() { return ocasionales_.Escribir().preciosGuardados_; }
  // DES of the bank's decimals settings; 2 without a bank.
  uint8_t DecimalesPrecio() const;
  // Appends the price converted into the bank's storage units (whole pesetas in a bank of kind 1)
  // once the element is assigned to a database; marks every user for recalculation.
  void AnadirPrecio(const Precio& precio);
  void AnadirPrecioSinConvertir(const Precio& precio);
  // The price at the position, out of storage units; a position the set lacks raises error_poet.
  Precio ObtenerPrecio(int posicion) const;
  Precio PrecioSinConvertir(int posicion) const;
  // The current column's price rounded to DecimalesPrecio.
  Dinero ObtenerPrecio() const override;
  Dinero PrecioDeColumna(int posicion) const;
  // The current column's amount with the decimals it was stored with.
  Dinero PrecioActual() const;
  // 2 decimals; 0.00 when the set holds no price at that position.
  Dinero Precio1() const { return PrecioConDosDecimales(0); }
  Dinero Precio2() const { return PrecioConDosDecimales(1); }
  Dinero Precio3() const { return PrecioConDosDecimales(2); }
  // Deletes the last price; an empty set answers the positioning status and changes nothing.
  int QuitarUltimoPrecio();
  // The dates of the prices at positions 0, 1, 2 and the current column (a position the set lacks
  // raises error_poet).
  PtDate FechaPrecio1() const { return ObtenerPrecio(0).Fecha(); }
  PtDate FechaPrecio2() const { return ObtenerPrecio(1).Fecha(); }
  PtDate FechaPrecio3() const { return ObtenerPrecio(2).Fecha(); }
  PtDate FechaPrecioActual() const;
  // Pads the stored prices to three zero prices (each append marks the users).
  void CompletarPreciosGuardados();
  // Appends to the stored prices (converted as AnadirPrecio, or as they come); marks every user
  // found by query.
  void AnadirPrecioGuardado(const Precio& precio);
  void AnadirPrecioGuardadoSinConvertir(const Precio& precio);
  // The stored price (padded first) with DecimalesPrecio decimals, out of storage units.
  Precio PrecioGuardado(int posicion);
  // The stored entry (padded first) as it is kept.
  Precio PrecioGuardadoSinConvertir(int posicion);
  Dinero PrecioGuardadoDeColumna(int posicion);
  Dinero PrecioGuardadoActual();
  Dinero PrecioGuardado1() { return PrecioGuardadoDeColumna(0); }
  Dinero PrecioGuardado2() { return PrecioGuardadoDeColumna(1); }
  Dinero PrecioGuardado3() { return PrecioGuardadoDeColumna(2); }
  // PrecioGuardadoActual; 0.00 (2 decimals) without a bank, the stored prices left as they are.
  Dinero PrecioGuardadoColumnaActual();
  // The dates of the stored prices (padded first); the current column's is empty without a bank.
  PtDate FechaPrecioGuardado1() { return PrecioGuardado(0).Fecha(); }
  PtDate FechaPrecioGuardado2() { return PrecioGuardado(1).Fecha(); }
  PtDate FechaPrecioGuardado3() { return PrecioGuardado(2).Fecha(); }
  PtDate FechaPrecioGuardadoActual();
  // Deletes the last stored price; an empty set answers the positioning status and changes nothing.
  int QuitarUltimoPrecioGuardado();
  // Replaces the price at an existing position (converted as AnadirPrecio); a change (amount,
  // decimals or date) marks every user and, with `progreso`, recomputes each user's unit under the
  // window "Calculando ..." (mode 2 with `recalcular`, else mode 1). The same price changes nothing;
  // a position the set lacks raises error_poet and changes nothing.
  void AsignarPrecioRecalculando(int posicion, const Precio& precio, bool recalcular, bool progreso);
  // The same on the stored prices (padded first); a change always recomputes the users' units.
  void AsignarPrecioGuardadoRecalculando(int posicion, const Precio& precio, bool recalcular);
  // Replace the entry as it comes (no conversion); a change marks every user, nothing is recomputed.
  void AsignarPrecioSinConvertir(int posicion, const Precio& precio);
  void AsignarPrecioGuardadoSinConvertir(int posicion, const Precio& precio);

  // --- where-used list ---
  // Appends the process unless held; the 201st distinct process empties the list for good.
  void RegistrarProceso(Proceso* proceso);
  // The same for a process the caller knows the list does not hold (no find).
  void RegistrarProcesoAusente(Proceso* proceso);
  // Removes every entry of the process (nothing once overflowed).
  void DesregistrarProceso(PtObject* proceso);
  void QuitarReferencia(PtObject* proceso) override { DesregistrarProceso(proceso); }
  // The users: a copy of the list, or by query once it overflowed.
  void ReunirProcesos(PtObjectSet& conjunto);
  // The users by query, each renamed to its unit's code (stored), sorted by code.
  void BuscarProcesos(PtObjectSet& conjunto);
  // ReunirProcesos, then renamed and sorted as BuscarProcesos.
  void ReunirProcesosOrdenados(PtObjectSet& conjunto);
  ProcesoOnDemandLSet& ListaProcesos() { return procesos_; }
  bool ProcesosDesbordados() const { return procesosDesbordados_ != 0; }

  // --- other relations ---
  template <class A>
  void AnadirArticuloPliego(A* articulo) {
    AnadirUnico(ocasionales_.Escribir().articulos_, static_cast<PtObject*>(articulo));
  }
  template <class A>
  void QuitarArticuloPliego(A* articulo) {
    if (ocasionales_.Hecho())
      QuitarSiEsta(ocasionales_.Escribir().articulos_, static_cast<PtObject*>(articulo));
  }
  PtOnDemandSetOf<ArticuloPliego>& ArticulosPliego() { return ocasionales_.Escribir().articulos_; }
  PtOnDemandSetOf<DetalleResiduo>& DetallesResiduo() { return ocasionales_.Escribir().detallesResiduo_; }
  // Appends the waste detail unless listed.
  void AnadirDetalleResiduo(DetalleResiduo* detalle);
  // Takes the detail out; answers the find's status and changes nothing when it is not listed.
  int QuitarDetalleResiduo(DetalleResiduo* detalle);
  // Appends even when present.
  void AnadirElemento(Elemento* elemento);
  // Removes the first entry when present.
  void QuitarElemento(Elemento* elemento);
  ElementoOnDemandLSet& Elementos() { return ocasionales_.Escribir().elementos_; }

  // --- lines over the users ---
  // In each user, from the last to the first, deletes its lines for this element.
  void BorrarDeProcesos();
  // A unit "~" + code with six zero prices and two alternatives, each with a line for this element
  // (yield 1) and one for the percentage; stored; held by the caller.
  ::UnidadDeObra* CrearUnidadConPorcentaje(Porcentaje* porcentaje);
  // In each user, the first line for this element: yield × x / another element / the associated
  // concept; the line stored, the process marked and stored (not for the concept).
  void MultiplicarRendimientos(double x);
  void SustituirEnConsumos(Elemento* otro);
  void AsignarConceptoAsociadoEnConsumos(ConceptoAsociado* concepto);
  // In one transaction: a stored unit of work with this code, summary, text, unit of measure and,
  // as its first stored price, the current column's amount (no date); every line of every user
  // on this element points at the unit; then the element is deleted. With `creada` the caller
  // gets the unit (with a hold of its own) once the whole change is made; otherwise it finds the
  // unit by its code.
  void CrearUnidadEquivalente(::UnidadDeObra** creada = nullptr);

  // --- chapters ---
  // The first element chapter whose element list holds this element (held by the caller), or null.
  CapituloElementos* CapituloDirecto();
  // The element chapter whose stored code is the longest prefix of this element's stored code
  // (held by the caller), or null: at most one indexed equality query per character.
  CapituloElementos* BuscarCapitulo();
  // Takes the element out of the element list of every chapter that holds it (each stored).
  void QuitarDeCapitulos();
  // Every article of the bank's document that lists the element drops it, both sides stored;
  // nothing without a document.
  void QuitarDeArticulos();
  // Merges into the list (FusionarListaCadenas) Turno member 1 (generic form) of the element and of
  // its chapter (the direct one, else the longest-prefix one) and that chapter's ancestors.
  void ReunirCadenas1(PtStringLSet& lista);
  // The parent chapters of the budget items priced by the units that use the element (for a
  // compound one, first those of the units that use it), each once (capitulos_usuarios.cpp).
  void ReunirCapitulosPresupuesto(PtObjectSet& capitulos);
  // True unless one of those chapters is neither `capitulo` nor below it.
  bool UsadoSoloEnCapitulo(CapituloPresupuesto* capitulo);

  // --- copies (copias_elemento.cpp) ---
  // The journal's copies. They carry code, texts, unit, kind, prices and stored prices; a restore
  // (CopiarDesde) replaces this element's prices by the snapshot's. Amounts go as stored when both
  // databases keep the same storage units, else through their reading, so that they read the same.
  Turno* CopiarEnBaseRegistrando(PtBase* base, int tipo) override;
  // A new element of the base with the shared members and the identity string only; stored.
  Turno* CopiarEnBase(PtBase* base) override;
  void CopiarDesde(const Turno& otro) override;
  Turno* DuplicarEnBase(PtBase* base, const PtString& identificador) override;
  // Copies this element into another (normally of another database): code when the destination has
  // none, second code, texts as stored, kind, member 1 and 2, prices and stored prices by the
  // currency table (appended after the destination's own), with `conCapitulo` the chapter,
  // strings, keywords, documents, figures and waste details. The destination is stored at the end;
  // then each article of this element gives its associations to the same-titled article of the
  // destination's database (the destination linked to it there).
  void CopiarAtributos(Elemento& destino, bool conCapitulo);
  // The element of the base with this stored code, created there by CopiarAtributos when absent;
  // one found is answered unchanged. Held by the caller.
  Elemento* CopiarABase(PtBase* base, bool conCapitulo);
  // Nothing from itself; otherwise takes the other's code when it has none and its database when it
  // has none, CopiarAtributos without chapter, then the other's articles it lacks.
  Elemento& operator=(const Elemento& otro);
  void CopiarConArticulos(Elemento& destino);
  // Brings into this element's database the chapter of the same-code element of another database
  // (its direct chapter there, else this element's longest-prefix chapter) and that element's
  // article links (each of its articles gives its associations to the same-titled article here,
  // what is missing here copied first); nothing when that database holds no such element.
  void CopiarRelacionesABase(PtBase* otraBase);

  // Inside a transaction: deletes every line for the element in every user, takes it out of its
  // chapters and articles, then deletes the element.
  int Delete(int profundidad = 0, int bloqueo = -1, int vigilancia = -1) override;

 protected:
  // Whether the journal's copies carry the stored prices.
  virtual bool DiarioConPreciosGuardados() const { return true; }
  // The articles of the other element this one lacks, stored after each.
  void AnadirArticulosDe(const Elemento& otro);

 private:
  // Prices are in storage units whenever the element belongs to a database of a euro-kind bank.
  bool ConvierteMoneda() const;
  // Appends the source set's entries to the target set as the step says (copias_elemento.cpp).
  static void PasarPrecios(const Elemento& origen, const PrecioCSet& de, Elemento& destino, PrecioCSet& a,
                           int paso);
  // The element's own members of a journal copy, the price sets replaced.
  void CopiarParaDiario(const Elemento& origen, bool conGuardados);

  Dinero PrecioConDosDecimales(int posicion) const;
  // Marks every user for recalculation and stores it; a user that no longer exists is skipped.
  void MarcarUsuarios(bool porConsulta);
  // Marks each user of the set and stores it; a user that no longer exists leaves the set.
  void MarcarProcesos(ProcesoOnDemandLSet& usuarios);
  // Overwrites the entry at the position of the set when the price differs from it (amount,
  // decimals or date), then marks the users collected into `usuarios`; answers whether it changed.
  bool ReemplazarPrecio(PrecioCSet& conjunto, int posicion, const Precio& precio,
                        ProcesoOnDemandLSet& usuarios);
  // Prices the unit of each user under a progress window (mode 2 with `recalcular`, else 1);
  // nothing without users.
  void RecalcularUnidadesUsuarias(ProcesoOnDemandLSet& usuarios, bool recalcular);

  void AnadirUnico(PtOnDemandSet& lista, PtObject* objeto);
  void QuitarSiEsta(PtOnDemandSet& lista, PtObject* objeto);
  // Runs `accion` on the first line for this element of each user, from the last user to the first.
  template <class Accion>
  void ParaPrimerConsumoDeCadaUsuario(Accion accion);

  // The members almost every element leaves at their defaults all its life (its own element list,
  // category, articles, figures, waste code and details, stored prices), kept apart and made on
  // their first write: an element without them is 464 bytes smaller.
  struct Ocasionales {
    ElementoOnDemandLSet elementos_;
    PtString categoria_;
    int32_t reservado_ = 0;
    PtOnDemandSetOf<ArticuloPliego> articulos_;
    double energia_ = 0.0;
    double emisionCO2_ = 0.0;
    double masa_ = 0.0;
    double volumen_ = 0.0;
    PtString codigoLER_;
    PtString textoAuxiliar_;
    int32_t valorEntero1_ = 0;
    int32_t valorEntero2_ = 0;
    PtOnDemandSetOf<DetalleResiduo> detallesResiduo_;
    PrecioCSet preciosGuardados_;
    double energiaParteA_ = 0.0;
    double real14_ = 0.0;

    void PonerBase(const ptdb::BaseLink& base) {
      elementos_.SetBaseLink(base);
      articulos_.SetBaseLink(base);
      detallesResiduo_.SetBaseLink(base);
    }
    const ptdb::BaseLink& Base() const { return elementos_.GetBaseLink(); }
  };

  PtString codigo_;
  PtString texto_;
  PtString resumen_;
  PtString unidad_;
  int32_t tipo_ = 1;
  PrecioCSet precios_;
  ProcesoOnDemandLSet procesos_;
  uint8_t procesosDesbordados_ = 0;
  Apartado<Ocasionales> ocasionales_;
};

using IteradorElemento = IteradorDe<Elemento, Elemento::kCodigo, true, kSeleccionaComoGuardado>;
