// Pliego: the stretches of a stored document's article list. Appending writes the last stretch
// (a new one, and the document, every TramoPliego::kArticulosPorTramo articles); a read puts the
// whole list together in memory; only a change among the stretches' entries brings them back into
// the document's own list.
#include <vector>

#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/pliego.h"
#include "specs/tramo_pliego.h"

namespace {

constexpr int kPorTramo = TramoPliego::kArticulosPorTramo;

bool SoloLectura(PtBase* base) { return base->GetOpenMode() != 2; }

// The stretch at the position, held by the caller; null for an entry whose stretch is gone.
TramoPliego* TramoEn(Pliego& pliego, PtObjectSetOf<TramoPliego>& tramos, int posicion) {
  TramoPliego* tramo = nullptr;
  const int estado = tramos.Get(tramo, posicion, 0);
  if (estado == pt::kNoSuchObject) return nullptr;
  pliego.Comprobar(estado);
  return tramo;
}

}  // namespace

int Pliego::NumeroArticulos() {
  const int propios = articulos_.GetNum();
  const int tramos = tramos_.GetNum();
  if (tramos == 0) return propios;
  // Every stretch but the last is full.
  Retenido<TramoPliego> ultimo(TramoEn(*this, tramos_, tramos - 1));
  return propios + (tramos - 1) * kPorTramo + (ultimo ? ultimo->Articulos().GetNum() : 0);
}

PtOnDemandSetOf<ArticuloPliego>& Pliego::Articulos() {
  if (tramos_.GetNum() == 0) return articulos_;
  std::vector<ptdb::Entry> entradas = articulos_.Entries();
  for (int k = 0; k < tramos_.GetNum(); ++k) {
    Retenido<TramoPliego> tramo(TramoEn(*this, tramos_, k));
    if (!tramo) continue;
    const std::vector<ptdb::Entry>& suyas = tramo->Articulos().Entries();
    entradas.insert(entradas.end(), suyas.begin(), suyas.end());
  }
  lista_.SetBaseLink(GetBaseLink());
  lista_.ReplaceEntries(std::move(entradas));
  return lista_;
}

void Pliego::ReunirTramos() {
  if (tramos_.GetNum() == 0) return;
  std::vector<Retenido<TramoPliego>> reunidos;
  for (int k = 0; k < tramos_.GetNum(); ++k) {
    Retenido<TramoPliego> tramo(TramoEn(*this, tramos_, k));
    if (!tramo) continue;
    for (const ptdb::Entry& entrada : tramo->Articulos().Entries()) articulos_.AppendEntry(entrada);
    reunidos.push_back(std::move(tramo));
  }
  Comprobar(tramos_.Clear());
  PtBase* base = GetBase();
  // A document that cannot be stored keeps its stretches where they are stored.
  if (!base || !IsStored() || SoloLectura(base)) return;
  try {
    PtTransaction grupo(base);
    Comprobar(grupo.Status());
    Comprobar(Store(0));
    for (auto& tramo : reunidos) Comprobar(tramo->Delete(0));
    Comprobar(grupo.Commit());
  } catch (...) {
    // Aborted: the document reads again as stored, its stretches with it.
    Refresh();
    throw;
  }
}

TramoPliego* Pliego::NuevoTramo() {
  Retenido<TramoPliego> tramo(NuevoEnBaseComprobado<TramoPliego>(*this, GetBase()));
  tramo->AsignarPliego(this);
  // The list holds the new stretch until it is stored with the document.
  Comprobar(tramos_.Append(tramo.get()));
  return tramo.Liberar();
}

void Pliego::RepartirEnTramos() {
  const std::vector<ptdb::Entry> entradas = articulos_.Entries();
  for (std::size_t desde = 0; desde < entradas.size(); desde += kPorTramo) {
    Retenido<TramoPliego> tramo(NuevoTramo());
    for (std::size_t k = desde; k < entradas.size() && k < desde + kPorTramo; ++k)
      tramo->Articulos().AppendEntry(entradas[k]);
  }
  // The entries are held by their stretches before the document's own list lets them go.
  Comprobar(articulos_.Clear());
}

void Pliego::AnadirArticuloGuardado(ArticuloPliego* articulo) {
  if (!articulo) return;
  PtBase* base = GetBase();
  if (!base || !IsStored()) {
    AnadirArticulo(articulo);
    Comprobar(Store(0));
    return;
  }
  Retenido<TramoPliego> ultimo;
  bool documento = false;  // whether the document itself is written
  try {
    PtTransaction grupo(base);
    Comprobar(grupo.Status());
    if (articulos_.GetNum() > kPorTramo) {
      ReunirTramos();
      RepartirEnTramos();
      documento = true;
    }
    if (const int tramos = tramos_.GetNum(); tramos > 0)
      ultimo = Retenido<TramoPliego>(TramoEn(*this, tramos_, tramos - 1));
    if (!ultimo || ultimo->Articulos().GetNum() >= kPorTramo) {
      ultimo = Retenido<TramoPliego>(NuevoTramo());
      documento = true;
    }
    Comprobar(ultimo->Articulos().Append(articulo));
    // The document's store writes its new stretches with it.
    Comprobar(documento ? Store(0) : ultimo->Store(0));
    Comprobar(grupo.Commit());
  } catch (...) {
    // The transaction is aborted: what was changed in memory goes back to what is stored.
    if (ultimo && ultimo->IsStored()) ultimo->Refresh();
    if (documento) Refresh();
    throw;
  }
}

int Pliego::PosicionArticulo(ArticuloPliego* articulo) {
  if (!articulo) return -1;
  if (articulos_.Find(articulo) >= 0) return articulos_.GetCurrentPosition();
  PtBase* base = GetBase();
  if (!base || tramos_.GetNum() == 0 || !articulo->IsStored()) return -1;
  // The stretches that list the article, through the index of the stretches' entries.
  TramoPliegoAllSet extension(base);
  TramoPliegoQuery consulta(base);
  consulta.FiltrarObjeto(TramoPliego::kArticulos, 1, 0, articulo);
  TramoPliegoOnDemandLSet encontrados(base);
  const int estado = extension.Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound) return -1;
  Comprobar(estado);
  const int propios = articulos_.GetNum();
  int posicion = -1;
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    Retenido<TramoPliego> tramo;
    if (encontrados.Get(tramo.Recibir(), k, 0) < 0 || !tramo) continue;
    if (!tramo->DelPliego(*this) || tramos_.Find(tramo.get()) < 0) continue;
    const int enDocumento = propios + tramos_.GetCurrentPosition() * kPorTramo;
    if (tramo->Articulos().Find(articulo) < 0) continue;
    const int aqui = enDocumento + tramo->Articulos().GetCurrentPosition();
    if (posicion < 0 || aqui < posicion) posicion = aqui;
  }
  return posicion;
}

int Pliego::Delete(int depth, int lock, int watch) {
  PtBase* base = GetBase();
  if (!base || !IsStored() || tramos_.GetNum() == 0) return Turno::Delete(depth, lock, watch);
  // The stretches go with their document, whatever the depth.
  PtTransaction grupo(base);
  for (int k = 0; k < tramos_.GetNum(); ++k) {
    Retenido<TramoPliego> tramo(TramoEn(*this, tramos_, k));
    if (!tramo) continue;
    if (const int estado = tramo->Delete(0); estado < 0 && estado != pt::kNoSuchObject) return estado;
  }
  const int estado = Turno::Delete(depth, lock, watch);
  if (estado < 0) return estado;
  if (const int cierre = grupo.Commit(); cierre < 0) return cierre;
  return estado;
}
