// AcumulacionPartidas: the list, the index from unit to position, and the discarding of the
// items an accumulation of its own created.
#include "works/acumulacion_partidas.h"

#include "bank/unidad_de_obra.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"

namespace {

// Addresses of user space never set the top bit, so they never equal an object identity's key.
constexpr uint64_t kMarcaDireccion = uint64_t{1} << 63;

}  // namespace

AcumulacionPartidas::AcumulacionPartidas(PtBase* base, PartidaPrecioOnDemandLSet& lista)
    : base_(base), lista_(&lista) {}

AcumulacionPartidas::AcumulacionPartidas(PtBase* base)
    : base_(base), propia_(std::make_unique<PartidaPrecioOnDemandLSet>(base)), lista_(propia_.get()) {}

AcumulacionPartidas::~AcumulacionPartidas() {
  try {
    Descartar();
  } catch (...) {  // NOLINT(bugprone-empty-catch): a destructor cannot report; Descartar can
  }
}

AcumulacionPartidas::Clave AcumulacionPartidas::ClaveDe(const PtObject* unidad) {
  if (unidad->IsStored() && !unidad->GetObjId().IsNull()) return unidad->GetObjId().Value();
  return reinterpret_cast<uintptr_t>(unidad) | kMarcaDireccion;
}

AcumulacionPartidas::Clave AcumulacionPartidas::ClaveDe(PartidaPrecio& partida) {
  UnidadDeObraOnDemand& referencia = partida.ReferenciaUnidad();
  if (referencia.IsInvalid()) return 0;
  if (!referencia.GetObjId().IsNull()) return referencia.GetObjId().Value();
  Retenido<UnidadDeObra> unidad;
  if (referencia.Get(unidad.Recibir()) < 0 || !unidad) return 0;
  return ClaveDe(unidad.get());
}

PartidaPrecio* AcumulacionPartidas::Obtener(int posicion) {
  PartidaPrecio* partida = nullptr;
  const int estado = lista_->Get(partida, posicion, 0);
  if (estado == pt::kNoSuchObject) return nullptr;
  ComprobarEstadoBase(estado);
  return partida;
}

void AcumulacionPartidas::Reindexar() {
  posiciones_.clear();
  indexadas_ = 0;
  Indexar();
}

void AcumulacionPartidas::Indexar() {
  const int numero = lista_->GetNum();
  if (numero < indexadas_) {
    posiciones_.clear();
    indexadas_ = 0;
  }
  for (int i = indexadas_; i < numero; ++i) {
    Retenido<PartidaPrecio> partida(Obtener(i));
    if (!partida) continue;
    const Clave clave = ClaveDe(*partida);
    if (clave != 0) posiciones_.emplace(clave, i);
  }
  indexadas_ = numero;
}

PartidaPrecio* AcumulacionPartidas::Buscar(UnidadDeObra* unidad) {
  if (!unidad) return nullptr;
  Indexar();
  // Items indexed while the unit was not stored yet carry its address as their key.
  const Clave claves[] = {ClaveDe(unidad), reinterpret_cast<uintptr_t>(unidad) | kMarcaDireccion};
  for (int intento = 0; intento < 2; ++intento) {
    bool desfasado = false;
    for (const Clave clave : claves) {
      const auto hallada = posiciones_.find(clave);
      if (hallada == posiciones_.end()) continue;
      Retenido<PartidaPrecio> partida(Obtener(hallada->second));
      if (partida && partida->ReferenciaUnidad().Refers(unidad)) return partida.Liberar();
      desfasado = true;
      break;
    }
    if (!desfasado) return nullptr;
    // An entry changed behind the index: read the list again, once.
    Reindexar();
  }
  return nullptr;
}

void AcumulacionPartidas::AnadirCreada(PartidaPrecio* partida) {
  ComprobarEstadoBase(lista_->Append(partida));
  const int posicion = lista_->GetNum() - 1;
  creadas_.push_back(posicion);
  if (indexadas_ != posicion) return;  // indexed with the entries before it on the next lookup
  const Clave clave = ClaveDe(*partida);
  if (clave != 0) posiciones_.emplace(clave, posicion);
  indexadas_ = posicion + 1;
}

void AcumulacionPartidas::Descartar() {
  if (!propia_) return;
  if (!creadas_.empty()) {
    // The items made here are listed by no chapter or budget and have no measurements: each goes
    // as a plain object (the item's own Delete would search every chapter and budget for it).
    PtTransaction grupo(base_);
    for (auto it = creadas_.rbegin(); it != creadas_.rend(); ++it) {
      Retenido<PartidaPrecio> partida(Obtener(*it));
      if (partida) ComprobarEstadoBase(partida->PtObject::Delete(0));
    }
    ComprobarEstadoBase(grupo.Commit());
  }
  creadas_.clear();
  ComprobarEstadoBase(lista_->Clear());
  posiciones_.clear();
  indexadas_ = 0;
}
