// UnidadDeObra: stored prices by column and process, the price computation and its propagation to
// the units that use this one.
#include <algorithm>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/conversion_moneda.h"
#include "bank/precio_de_su_unidad.h"
#include "bank/precios_al_dia.h"
#include "bank/precios_recordados.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/decimales_fiebdc.h"
#include "core/literales.h"
#include "core/ventana_progreso.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/propagacion_partidas.h"

namespace {

// Entries are stored flat, three columns per process, at k = proceso * kColumnas + columna; for
// example, process 1 and column 2 give k = 5.
constexpr int kColumnas = 3;
// When an entry is missing, reading pads the stored set with zero prices, but never beyond this
// many entries.
constexpr int kPreciosRellenados = 6;
// In this mode nothing is remembered, the alternative is marked as not propagated, and the units
// that use a compound unit are priced again.
constexpr int kModoPropagar = 2;
constexpr const char* kTituloPropagacion = "Calculando...";
constexpr const char* kPasoPropagacion = "Calculando: ";

// The units whose price is being computed in mode 2, innermost last: one met again is a cycle.
thread_local std::vector<const UnidadDeObra*> enCurso;

// The unit is popped in the destructor, so it leaves enCurso even when its computation throws.
struct EnCurso {
  explicit EnCurso(const UnidadDeObra* unidad) { enCurso.push_back(unidad); }
  ~EnCurso() { enCurso.pop_back(); }
  EnCurso(const EnCurso&) = delete;
  EnCurso& operator=(const EnCurso&) = delete;
};

// A null base never converts.
bool ConvierteMoneda(PtBase* base) { return base != nullptr && MonedaBancoTipoEuro(base); }

}  // namespace

// With no cached bank the price keeps 2 decimals; a compound unit takes the bank's DEC decimals
// and any other unit its DUO decimals.
uint8_t UnidadDeObra::DecimalesPrecio() const {
  Banco* banco = BancoEnCache(GetBase());
  if (!banco) return 2;
  const DecimalesFiebdc& d = banco->Decimales();
  return static_cast<uint8_t>(compuesto_ ? d.DecimalesDEC() : d.DecimalesDUO());
}

// Past the end, zero prices are appended from the current count up to min(k, kPreciosRellenados),
// never entry k itself, and a zero is returned without reading; for example, with 2 entries and k
// = 4, entries 2 and 3 are appended.
Precio UnidadDeObra::PrecioGuardadoSinConvertir(int k) {
  Precio precio(Dinero(0.0, DecimalesPrecio()));
  const int cuenta = precios_.GetNum();
  if (k >= cuenta) {
    for (int n = cuenta; n < std::min(k, kPreciosRellenados); ++n) AnadirPrecio(precio);
    return precio;
  }
  Comprobar(precios_.Get(precio, k));
  return precio;
}

// Stored amounts are converted to euros only when the bank's currency is of the euro type,
// mirroring the conversion to pesetas on writing.
Precio UnidadDeObra::PrecioGuardado(int k) {
  const Precio precio = PrecioGuardadoSinConvertir(k);
  return ConvierteMoneda(GetBase()) ? ConvertirPrecioAEuros(precio, GetBase()) : precio;
}

// Nothing more happens when the written price equals the stored one in both amount and date.
void UnidadDeObra::AsignarPrecioGuardado(int k, const Precio& precio) {
  ProcesoOnDemandLSet usuarios(GetBase());
  if (!EscribirPrecioGuardado(
          k, ConvierteMoneda(GetBase()) ? ConvertirPrecioAPesetas(precio, GetBase()) : precio, usuarios))
    return;
  if (!compuesto_ || !SinDescomposicion()) return;
  const int total = usuarios.GetNum();
  if (total == 0) return;
  // A priced component without decomposition: its users' units take the new price now, in one
  // propagation (budget items and budgets recomputed once, after every user), under a window
  // that cannot be cancelled.
  VentanaProgreso ventana(kTituloPropagacion, total, false);
  PropagacionPartidas partidas;
  for (int n = 0; n < total; ++n) {
    Retenido<Proceso> proceso;
    // A user whose read fails or yields no object is skipped, not raised.
    if (usuarios.Get(proceso.Recibir(), n) < 0 || !proceso) continue;
    if (const Retenido<::UnidadDeObra> propietaria(proceso->UnidadDeObra()); propietaria) {
      ventana.Avanzar(kPasoPropagacion, PtStringATexto(propietaria->ObtenerCodigo()), n);
      Dinero resultado;
      // Mode 2 makes each owner carry the price further to its own users.
      propietaria->ObtenerPrecio(resultado, kModoPropagar);
    }
  }
  partidas.Terminar();
}

// Writes the entry as given and marks the users, with no currency conversion and no recomputation
// of the users' units.
void UnidadDeObra::AsignarPrecioGuardadoSinConvertir(int k, const Precio& precio) {
  ProcesoOnDemandLSet usuarios(GetBase());
  EscribirPrecioGuardado(k, precio, usuarios);
}

// Missing entries are padded with 2-decimal zero prices until index k exists. It returns false,
// touching nothing, when amount and date are unchanged; otherwise the write bumps
// PreciosRecordados' change count, so remembered prices no longer answer.
bool UnidadDeObra::EscribirPrecioGuardado(int k, const Precio& precio, ProcesoOnDemandLSet& usuarios) {
  while (precios_.GetNum() <= k) AnadirPrecioDirecto(Precio(Dinero(0.0, 2)));
  Precio anterior;
  Comprobar(precios_.Get(anterior, k));
  if (!anterior.Importe().Distinto(precio.Importe()) && anterior.Fecha() == precio.Fecha()) return false;
  precios_.Items()[k] = precio;
  PreciosRecordados::Cambio();

  BuscarUsuarios(usuarios);
  for (int n = 0; n < usuarios.GetNum(); ++n) {
    Proceso* proceso = nullptr;
    const int estado = usuarios.Get(proceso, n);
    // The deleted process's entry is removed and n is stepped back, so the entry that moves into
    // this slot is not skipped.
    if (estado == pt::kNoSuchObject) {
      Comprobar(usuarios.Delete());
      --n;
      continue;
    }
    Comprobar(estado);
    if (!proceso) continue;
    // Each user process is marked for recalculation and stored before it is released.
    proceso->MarcarRecalculo();
    Comprobar(proceso->Store(0));
    usuarios.Unget(proceso);
  }
  return true;
}

namespace {

// The message is the M_PROCESO_1 literal followed by the unit's code.
[[noreturn]] void ErrorCicloPrecio(UnidadDeObra* unidad) {
  throw error_datos(BuscarLiteral("M_PROCESO_1") + PtStringATexto(unidad->ObtenerCodigo()),
                    kErrorDescomposicionCiclica);
}

// One unit of the walk up the users in mode 2, with the owners of its users still to price (held).
struct MarcoUsuarios {
  UnidadDeObra* unidad;  // held; null for the unit the walk starts from
  // Owners from index siguiente on are still held and not yet priced; the cleanup in
  // PropagarAUsuarios releases them.
  std::vector<UnidadDeObra*> propietarias;
  size_t siguiente = 0;
};

}  // namespace

// Deleted users are skipped here, but their entries stay in the set. Each owner is returned held,
// and the caller must Forget it.
std::vector<UnidadDeObra*> UnidadDeObra::PropietariasDeUsuarios() {
  std::vector<UnidadDeObra*> propietarias;
  ProcesoOnDemandLSet usuarios(GetBase());
  BuscarUsuarios(usuarios);
  for (int n = 0; n < usuarios.GetNum(); ++n) {
    Proceso* usuario = nullptr;
    const int estado = usuarios.Get(usuario, n);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!usuario) continue;
    if (::UnidadDeObra* propietaria = usuario->UnidadDeObra()) propietarias.push_back(propietaria);
    usuarios.Unget(usuario);
  }
  return propietarias;
}

// True only while this unit's price is being computed on this thread.
bool UnidadDeObra::PrecioEnCurso() const {
  return std::find(enCurso.begin(), enCurso.end(), this) != enCurso.end();
}

void UnidadDeObra::CalcularPrecio(Dinero& resultado, int columna, int proceso, int modo) {
  // Met again while its own computation is still running, the unit is a cycle, and the error is
  // raised before anything is computed.
  if (std::find(enCurso.begin(), enCurso.end(), this) != enCurso.end()) ErrorCicloPrecio(this);
  if (modo != kModoPropagar) {
    const EnCurso guarda(this);
    CalcularPrecioPropio(resultado, columna, proceso, modo);
    return;
  }
  // One propagation covers this unit and every user reached from it.
  PropagacionPartidas partidas;
  {
    const EnCurso guarda(this);
    CalcularPrecioPropio(resultado, columna, proceso, modo);
    partidas.AnotarCalculada(*this, resultado, columna, proceso);
    // Only a compound unit has users to walk.
    if (compuesto_) PropagarAUsuarios(columna, proceso, modo, partidas);
  }
  // The items read their units' prices: they are updated once no unit is being computed here.
  partidas.Terminar();
}

void UnidadDeObra::PropagarAUsuarios(int columna, int proceso, int modo, PropagacionPartidas& partidas) {
  // The units above, depth first with a stack of our own: a long chain of users does not grow the
  // program's stack, and a unit met again on its path (enCurso) is a cycle.
  std::vector<MarcoUsuarios> pila;
  // The depth of enCurso on entry, restored on any exit.
  const size_t base = enCurso.size();
  // On a normal exit pila is already empty and only the resize matters; on a throw, each frame's
  // pending owners and its unit are released.
  struct Liberar {
    std::vector<MarcoUsuarios>& pila;
    size_t base;
    ~Liberar() {
      for (MarcoUsuarios& m : pila) {
        for (size_t k = m.siguiente; k < m.propietarias.size(); ++k) m.propietarias[k]->Forget();
        if (m.unidad) m.unidad->Forget();
      }
      enCurso.resize(base);
    }
  } liberar{pila, base};
  // The root frame has no unit, because the calling unit is already in enCurso through
  // CalcularPrecio's guard.
  pila.push_back({nullptr, PropietariasDeUsuarios(), 0});
  while (!pila.empty()) {
    MarcoUsuarios& marco = pila.back();
    // A finished frame releases its unit and pops the enCurso entry pushed with it.
    if (marco.siguiente == marco.propietarias.size()) {
      if (marco.unidad) {
        marco.unidad->Forget();
        enCurso.pop_back();
      }
      pila.pop_back();
      continue;
    }
    // Once siguiente has moved past it, the cleanup no longer releases this owner, so every path
    // below must Forget it itself.
    UnidadDeObra* unidad = marco.propietarias[marco.siguiente++];
    // For example, if A is used by B and B by A, the walk from A prices B and pushes it, then
    // finds A among B's owners while A is still in enCurso.
    if (std::find(enCurso.begin(), enCurso.end(), unidad) != enCurso.end()) {
      const std::string codigo = PtStringATexto(unidad->ObtenerCodigo());
      unidad->Forget();
      throw error_datos(BuscarLiteral("M_PROCESO_1") + codigo, kErrorDescomposicionCiclica);
    }
    Dinero precio;
    try {
      unidad->CalcularPrecioPropio(precio, columna, proceso, modo);
    } catch (...) {
      unidad->Forget();
      throw;
    }
    partidas.Anotar(*unidad);
    if (!unidad->compuesto_) {
      unidad->Forget();
      continue;
    }
    // The unit stays held while it is on the path.
    enCurso.push_back(unidad);
    pila.push_back({unidad, {}, 0});
    pila.back().propietarias = unidad->PropietariasDeUsuarios();
  }
}

void UnidadDeObra::CalcularPrecioPropio(Dinero& resultado, int columna, int proceso, int modo) {
  const bool recordable = modo != kModoPropagar;
  // In modes other than 2, a price remembered in the open round is answered without any
  // computation.
  const Dinero* recordado = recordable ? PreciosRecordados::Precio(*this, columna, proceso) : nullptr;
  if (recordado) {
    resultado.PonerDecimales(DecimalesPrecio());
    // Zeroing first gives the result the unit's decimals before the remembered amount is assigned.
    resultado.Asignar(Dinero(0.0, resultado.Decimales()));
    resultado.Asignar(*recordado);
    return;
  }
  // The count is read before computing; if a price write bumps it meanwhile, Recordar refuses to
  // remember the result.
  const uint64_t cambios = PreciosRecordados::Cambios();
  // Held until the price is done, also when a store or a line's price raises.
  Retenido<Proceso> alternativa;
  // With no process at that index, the stored price is used.
  if (procesos_.GetNum() > proceso) {
    const int estado = procesos_.Get(alternativa.Recibir(), proceso);
    if (estado < 0) alternativa.Liberar();  // no object, nothing held
    if (estado != pt::kNoSuchObject) Comprobar(estado);
  }
  if (alternativa && modo == kModoPropagar) {
    alternativa->MarcarSinPropagar();
    Comprobar(alternativa->Store(3));
  }
  resultado.PonerDecimales(DecimalesPrecio());
  resultado.Asignar(Dinero(0.0, resultado.Decimales()));
  // With the same layout as kColumnas, process 0 and column 1 give k = 1.
  const int k = proceso * kColumnas + columna;
  // Only an alternative with at least one line is computed; otherwise the stored entry is the
  // price.
  if (alternativa && alternativa->Consumos().GetNum() > 0) {
    const Dinero calculado = [&] {
      // The PrecioDeSuUnidad object lives only for the PrecioColumna call. The second argument is
      // true when the bank's currency is not of the euro type.
      const PrecioDeSuUnidad suUnidad(*alternativa);
      return alternativa->PrecioColumna(columna, !MonedaBancoTipoEuro(GetBase()));
    }();
    resultado.Asignar(calculado);
    // The stored date is kept and only the amount is replaced by the computed one.
    Precio guardado = PrecioGuardado(k);
    guardado.PonerDecimales(resultado.Decimales());
    guardado.AsignarImporte(resultado);
    // Taken after the read above has padded the set: it grows again only when the write has to
    // create entry k itself.
    const int antes = precios_.GetNum();
    const Precio anterior = PrecioGuardadoSinConvertir(k);
    AsignarPrecioGuardado(k, guardado);
    // An unchanged unit is not written again.
    if (antes != precios_.GetNum() || PrecioGuardadoSinConvertir(k).Importe().Distinto(anterior.Importe()))
      Comprobar(Store(0));
    if (recordable) PreciosRecordados::Recordar(*this, columna, proceso, calculado, cambios);
    // A mark that stays (another column, marks kept) no longer means that this entry is stale.
    if (alternativa->Marcado()) PreciosAlDia::Anotar(*alternativa, columna);
  } else {
    // The stored entry is answered as it is, converted to euros when the bank requires it.
    const Dinero guardado = PrecioGuardado(k).Importe();
    resultado.Asignar(guardado);
    if (recordable) PreciosRecordados::Recordar(*this, columna, proceso, guardado, cambios);
  }
}

void UnidadDeObra::ObtenerPrecio(Dinero& resultado, int modo) {
  // The bank's current column and process are 1-based, hence the subtraction of 1.
  CalcularPrecio(resultado, ObtenerPrecioActual(GetBase()) - 1, ObtenerProcesoActual(GetBase()) - 1, modo);
}

void UnidadDeObra::PrecioDeColumna(Dinero& resultado, int columna, int modo) {
  CalcularPrecio(resultado, columna, ObtenerProcesoActual(GetBase()) - 1, modo);
}

Dinero UnidadDeObra::ObtenerPrecio() const {
  Dinero resultado;
  // Mode 1: the value may be remembered, and no users are walked.
  const_cast<UnidadDeObra*>(this)->ObtenerPrecio(resultado, 1);
  return resultado;
}

Dinero UnidadDeObra::PrecioActualGuardado() {
  // A unit pending recalculation is priced first, so the entry read below is fresh; the stored
  // entry, not the computed value, is what is returned.
  if (PendienteDeRecalculo()) ObtenerPrecio();
  const int k = (ObtenerProcesoActual(GetBase()) - 1) * kColumnas + ObtenerPrecioActual(GetBase()) - 1;
  return PrecioGuardado(k).Importe();
}

Dinero UnidadDeObra::PrecioGuardadoColumna(int columna) {
  if (PendienteDeRecalculo()) {
    Dinero calculado;
    PrecioDeColumna(calculado, columna, 1);
  }
  return PrecioGuardado((ObtenerProcesoActual(GetBase()) - 1) * kColumnas + columna).Importe();
}

PtDate UnidadDeObra::FechaPrecioColumna(int columna) {
  // The entry is read without currency conversion, and it is padded like
  // PrecioGuardadoSinConvertir when it is missing.
  return PrecioGuardadoSinConvertir((ObtenerProcesoActual(GetBase()) - 1) * kColumnas + columna).Fecha();
}

PtDate UnidadDeObra::FechaPrecioActual() { return FechaPrecioColumna(ObtenerPrecioActual(GetBase()) - 1); }
