// CapituloPresupuesto: the decimals and multipliers of its amounts, the recompute-and-store family
// of the three amounts with its entry points, and the repair of the item list that the
// current-price form makes on the way.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <vector>

#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "persistence/retenido.h"
#include "works/calculo_importes.h"
#include "works/recorrido_importes.h"

// One walk path for each thread, returned by reference so that every Recomputar on the thread adds
// its steps to the same path; thread_local keeps walks on other threads apart.
CaminoRecorrido& CaminoDeImportes() {
  thread_local CaminoRecorrido camino;
  return camino;
}

namespace {

// The innermost SegundoImporteConElPrimero alive on this thread, or null. Each constructor saves
// the previous one and takes its place, and each destructor puts it back, so these objects nest
// like a stack and must end in the reverse order of their creation. Recomputar reads this only
// when it computes amount 1.
thread_local CapituloPresupuesto::SegundoImporteConElPrimero* segundoConElPrimero = nullptr;

// Two amounts match only with equal decimals and the value's bits identical. The comparison is bit
// for bit rather than with ==, so a value matches only one stored exactly the same way.
bool MismoDinero(const Dinero& a, const Dinero& b) {
  return a.Decimales() == b.Decimales() &&
         std::bit_cast<uint64_t>(a.Valor()) == std::bit_cast<uint64_t>(b.Valor());
}

}  // namespace

// The ids are sorted so that Marca and Guardado can binary search them, with one flag per id, all
// starting at 0. A duplicated id is always found at its first copy, so it shares that copy's flag.
CapituloPresupuesto::SegundoImporteConElPrimero::SegundoImporteConElPrimero(std::vector<uint64_t> capitulos)
    : anterior_(segundoConElPrimero), capitulos_(std::move(capitulos)) {
  std::sort(capitulos_.begin(), capitulos_.end());
  guardados_.assign(capitulos_.size(), 0);
  segundoConElPrimero = this;
}

CapituloPresupuesto::SegundoImporteConElPrimero::~SegundoImporteConElPrimero() {
  segundoConElPrimero = anterior_;
}

// The flag of a listed chapter, or null when the id is not listed. guardados_ is never resized
// after construction, so the pointer stays usable while this object lives. Example: ids {7, 3, 9}
// sort to {3, 7, 9}; Marca(7) gives the flag at index 1, and Marca(5) finds 7 at lower_bound and
// gives null.
char* CapituloPresupuesto::SegundoImporteConElPrimero::Marca(uint64_t id) {
  const auto it = std::lower_bound(capitulos_.begin(), capitulos_.end(), id);
  if (it == capitulos_.end() || *it != id) return nullptr;
  return &guardados_[static_cast<size_t>(it - capitulos_.begin())];
}

// True only when the chapter is listed, its flag was set after a store by Recomputar, and
// importe2_ still matches importe1_. A later change to either amount turns it back to false.
bool CapituloPresupuesto::SegundoImporteConElPrimero::Guardado(const CapituloPresupuesto& capitulo) const {
  const auto it = std::lower_bound(capitulos_.begin(), capitulos_.end(), capitulo.GetObjId().Value());
  return it != capitulos_.end() && *it == capitulo.GetObjId().Value() &&
         guardados_[static_cast<size_t>(it - capitulos_.begin())] &&
         MismoDinero(capitulo.importe2_, capitulo.importe1_);
}

// Without a bank in the cache the DC decimals are 2, and the sixth field's are 3.
uint8_t CapituloPresupuesto::DecimalesDC() const {
  const Banco* banco = BancoEnCache(GetBase());
  return banco ? static_cast<uint8_t>(banco->Decimales().DecimalesDC()) : 2;
}

int CapituloPresupuesto::DecimalesSextoCampo() const {
  const Banco* banco = BancoEnCache(GetBase());
  return banco ? banco->Decimales().DecimalesSextoCampo() : 3;
}

// Factor and Rendimiento count only while the base's bank decimals are marked modified; otherwise
// they are 1.0, so the multiplications in Recomputar leave the sum as it is.
double CapituloPresupuesto::Factor() const {
  return DecimalesBancoModificados(GetBase()) != 0 ? factor_ : 1.0;
}

double CapituloPresupuesto::Rendimiento() const {
  return DecimalesBancoModificados(GetBase()) != 0 ? rendimiento_ : 1.0;
}

// cual picks the amount: 1, 2, or importe3_ for any other value. With bajar each sub-chapter is
// recomputed and stored first; without it, each sub-chapter's stored amount is added as it stands.
// item gives each item's figure. reparar deletes entries of items that no longer exist and points
// items back at this chapter.
Dinero CapituloPresupuesto::Recomputar(int cual, bool bajar, const std::function<Dinero(Partida&)>& item,
                                       bool reparar) {
  // Without recursion, so that a chain of chapters deeper than the stack is recomputed as well: each
  // frame holds its chapter and the sum of its sub-chapters so far, beside its step on the walks' path.
  // A chapter is finished (its items added, the multipliers applied, stored) once all of its
  // sub-chapters are, and its amount goes into its parent's sum in list order.
  struct Marco {
    // Keeps a loaded sub-chapter alive while its frame exists; popping the frame releases it.
    Retenido<CapituloPresupuesto> retenido;  // empty for this chapter
    CapituloPresupuesto* capitulo;
    Dinero suma;
    // Index of the next sub-chapter to visit in this frame.
    int siguiente;
  };
  // The steps on the path, one for each frame (a deque keeps each step where it was built).
  std::deque<CaminoRecorrido::Paso> pasos;
  std::vector<Marco> marcos;
  pasos.emplace_back(CaminoDeImportes(), *this, kCicloCapitulo);
  marcos.push_back({Retenido<CapituloPresupuesto>(), this, Dinero(0.0, DecimalesDC()), 0});
  // One computation for the whole tree: each item's figure is computed once, however many
  // percentage items after it sum it.
  const CalculoImportes calculo;
  auto miembroDe = [cual](CapituloPresupuesto& c) -> Dinero& {
    return cual == 1 ? c.importe1_ : cual == 2 ? c.importe2_ : c.importe3_;
  };
  while (true) {
    // The reference is taken again on each pass because push_back may move the frames; after a
    // push the loop continues at once, so the old reference is not used.
    Marco& marco = marcos.back();
    CapituloPresupuesto& actual = *marco.capitulo;
    if (marco.siguiente < actual.subcapitulos_.GetNum()) {
      Retenido<CapituloPresupuesto> sub(
          CargarSiExiste<CapituloPresupuesto>(actual, actual.subcapitulos_, marco.siguiente++));
      // A sub-chapter that cannot be loaded adds nothing to the sum.
      if (!sub) continue;
      if (!bajar) {
        marco.suma.Sumar(miembroDe(*sub));
        continue;
      }
      CapituloPresupuesto* capitulo = sub.get();
      pasos.emplace_back(CaminoDeImportes(), *capitulo, kCicloCapitulo);
      // The child's sum starts at 0 in the child's own DC decimals.
      marcos.push_back({std::move(sub), capitulo, Dinero(0.0, capitulo->DecimalesDC()), 0});
      continue;
    }
    Dinero& suma = marco.suma;
    for (int i = 0; i < actual.partidas_.GetNum(); ++i) {
      PtObject* objeto = nullptr;
      const int estado = actual.partidas_.Get(objeto, i, 0);
      // With reparar, the missing entry is deleted and i steps back, so the same index is read
      // again after the deletion. Without reparar the entry is only skipped.
      if (estado == pt::kNoSuchObject) {
        if (reparar) {
          actual.Comprobar(actual.partidas_.Delete());
          --i;
        }
        continue;
      }
      actual.Comprobar(estado);
      Retenido<Partida> partida(static_cast<Partida*>(objeto));
      // An item whose parent reference names another chapter is pointed at this one and stored.
      if (reparar && !partida->CapituloPadre().Refers(&actual)) {
        partida->PonerCapituloPadre(&actual);
        partida->Comprobar(partida->Store(0));
      }
      suma.Sumar(item(*partida));
    }
    // The multipliers apply to the sum of the sub-chapters and items together. Example: a sum of
    // 100.00 with factor 1.1 and rendimiento 0.5 gives 55.00; with the bank decimals unmodified
    // both are 1.0 and it stays 100.00.
    suma.Multiplicar(actual.Factor());
    suma.Multiplicar(actual.Rendimiento());
    Dinero& miembro = miembroDe(actual);
    CopiarDinero(miembro, suma);
    // The chapter's second amount written in this same store, when the caller asked for it.
    char* segundo = cual == 1 && segundoConElPrimero && actual.IsStored()
                        ? segundoConElPrimero->Marca(actual.GetObjId().Value())
                        : nullptr;
    // The second amount is copied before the store so that both amounts go in the same Store. The
    // flag is set only after Comprobar has checked that store.
    if (segundo) CopiarDinero(actual.importe2_, actual.importe1_);
    actual.Comprobar(actual.Store(0));
    if (segundo) *segundo = 1;
    // The amount is copied before pop_back: miembro lives in the chapter, which the popped frame's
    // Retenido may release.
    const Dinero importe = miembro;
    marcos.pop_back();
    pasos.pop_back();
    // The root's amount is the result; any other chapter's amount joins its parent's sum in list
    // order.
    if (marcos.empty()) return importe;
    marcos.back().suma.Sumar(importe);
  }
}

// actual is true only for the base's current column and process. In that case each item's figure
// goes through CalculoImportes::Figura with the current recalculation as its fallback; otherwise
// the item is recalculated for the given column and process. With medir, each item's measured
// quantity is taken first.
Dinero CapituloPresupuesto::CalcularImporte1(int columna, int proceso, bool medir) {
  const bool actual = columna == ColumnaActualDe(GetBase()) && proceso == ProcesoActualDe(GetBase());
  return Recomputar(1, true, [&](Partida& p) {
    if (medir) p.CantidadMedida(3);
    if (!actual) return p.RecalcularImporte1(columna, proceso);
    return CalculoImportes::Figura(p, FiguraPartida::kImporte1, columna, proceso,
                                   [&] { return p.RecalcularImporte1Actual(); });
  });
}

Dinero CapituloPresupuesto::ActualizarImporte1(int columna, int proceso) {
  return Recomputar(1, true, [&](Partida& p) { return p.ActualizarImporte1(columna, proceso); });
}

// The only entry point that repairs the item lists on its way through.
Dinero CapituloPresupuesto::ActualizarImporte1ConPrecioActual() {
  return Recomputar(
      1, true, [](Partida& p) { return p.ActualizarImporte1ConPrecioActual(); }, true);
}

Dinero CapituloPresupuesto::CalcularImporte2(int columna, int proceso) {
  const bool actual = columna == ColumnaActualDe(GetBase()) && proceso == ProcesoActualDe(GetBase());
  return Recomputar(2, true, [&](Partida& p) {
    if (!actual) return p.RecalcularImporte2(columna, proceso);
    return CalculoImportes::Figura(p, FiguraPartida::kImporte2, columna, proceso,
                                   [&] { return p.RecalcularImporte2Actual(); });
  });
}

Dinero CapituloPresupuesto::CalcularImporte2ConPrecioActual() {
  return Recomputar(2, true, [](Partida& p) { return p.RecalcularImporte2ConPrecioActual(); });
}

Dinero CapituloPresupuesto::CalcularImporte3(int columna, int proceso) {
  const bool actual = columna == ColumnaActualDe(GetBase()) && proceso == ProcesoActualDe(GetBase());
  return Recomputar(3, true, [&](Partida& p) {
    if (!actual) return p.RecalcularImporte3(columna, proceso);
    return CalculoImportes::Figura(p, FiguraPartida::kImporte3, columna, proceso,
                                   [&] { return p.RecalcularImporte3Actual(); });
  });
}

Dinero CapituloPresupuesto::CalcularImporte3ConPrecioActual() {
  return Recomputar(3, true, [](Partida& p) { return p.RecalcularImporte3ConPrecioActual(); });
}

// columna and proceso are unused. bajar is false, so sub-chapters are not recomputed: their stored
// importe2_ and the items' stored amount 2 are summed, and only this chapter is stored.
Dinero CapituloPresupuesto::ActualizarImporte2(int /*columna*/, int /*proceso*/) {
  return Recomputar(2, false, [](Partida& p) { return p.Importe2Guardado(); });
}

Dinero CapituloPresupuesto::ActualizarImporte3(int /*columna*/, int /*proceso*/) {
  return Recomputar(3, false, [](Partida& p) { return p.Importe3Guardado(); });
}

// Returns the stored member without EnDecimales, unlike Importe2 and Importe3, which round to the
// DC decimals.
Dinero CapituloPresupuesto::Importe() {
  CalcularImporte1(ColumnaActualDe(GetBase()), ProcesoActualDe(GetBase()), false);
  return importe1_;
}

Dinero CapituloPresupuesto::CalcularImporte1SinMedir(int columna, int proceso) {
  return EnDecimales(CalcularImporte1(columna, proceso, false), DecimalesDC());
}

Dinero CapituloPresupuesto::Importe2() {
  return EnDecimales(CalcularImporte2(ColumnaActualDe(GetBase()), ProcesoActualDe(GetBase())), DecimalesDC());
}

Dinero CapituloPresupuesto::Importe3() {
  return EnDecimales(CalcularImporte3(ColumnaActualDe(GetBase()), ProcesoActualDe(GetBase())), DecimalesDC());
}

Dinero CapituloPresupuesto::ImporteConPrecioActual() {
  return EnDecimales(ActualizarImporte1ConPrecioActual(), DecimalesDC());
}

Dinero CapituloPresupuesto::Importe1EnColumna(int columna) {
  return CalcularImporte1SinMedir(columna, ProcesoActualDe(GetBase()));
}

// Any cual other than 2 computes amount 3.
Dinero CapituloPresupuesto::CalcularEnColumna(int cual, int columna) {
  const int proceso = ProcesoActualDe(GetBase());
  const Dinero importe = cual == 2 ? CalcularImporte2(columna, proceso) : CalcularImporte3(columna, proceso);
  return EnDecimales(importe, DecimalesDC());
}

Dinero CapituloPresupuesto::ActualizarEnColumna(int cual, int columna) {
  const int proceso = ProcesoActualDe(GetBase());
  const Dinero importe = cual == 1   ? ActualizarImporte1(columna, proceso)
                         : cual == 2 ? ActualizarImporte2(columna, proceso)
                                     : ActualizarImporte3(columna, proceso);
  return EnDecimales(importe, DecimalesDC());
}

// suma is added to and never reset, so the caller's starting value stays in it. Each sub-chapter
// recomputes and stores its own tree through CalcularImporte1.
void CapituloPresupuesto::SumaImportesSubcapitulos(int columna, int proceso, bool medir, Dinero& suma) {
  for (int i = 0; i < subcapitulos_.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo(CargarSiExiste<CapituloPresupuesto>(*this, subcapitulos_, i));
    if (capitulo) suma.Sumar(capitulo->CalcularImporte1(columna, proceso, medir));
  }
}

// Always uses RecalcularImporte1, never the Figura path, and applies no factor, yield or store;
// items that cannot be loaded are skipped.
void CapituloPresupuesto::SumaImportesPartidas(int columna, int proceso, bool medir, Dinero& suma) {
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    Retenido<Partida> partida(CargarSiExiste<Partida>(*this, partidas_, i));
    if (!partida) continue;
    if (medir) partida->CantidadMedida(3);
    suma.Sumar(partida->RecalcularImporte1(columna, proceso));
  }
}
