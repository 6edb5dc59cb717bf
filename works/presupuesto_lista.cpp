// Presupuesto: the list operations (chapters, own items, included budgets, certifications,
// specification articles) with their insert rules, and the working range of first-level chapters.
#include <stdexcept>

#include "core/literales.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "works/recorrido_presupuesto.h"

namespace {

// Inserts at the position when it is inside the list; else answers the count and changes nothing.
int InsertarEn(Turno& duenio, PtObjectSet& lista, PtObject* objeto, int posicion) {
  // The count is read before inserting, so it is both the upper bound and the answer when nothing
  // is inserted. Only positions 0 to count-1 are valid: with 3 chapters, position 3 inserts
  // nothing and returns 3. This function never appends at the end.
  const int numero = lista.GetNum();
  if (posicion < 0 || posicion >= numero) return numero;
  // The set is first moved to the entry at the requested position. The Insert that follows works
  // relative to that entry.
  duenio.Comprobar(lista.Seek(posicion, 0));
  return duenio.Comprobar(lista.Insert(objeto));
}

// Removes the object's entry when the list holds it.
void QuitarDe(Turno& duenio, PtObjectSet& lista, PtObject* objeto) {
  // Find answers 0 when the object is in the list, and Delete then removes that entry. A null
  // object is ignored. Only one entry is removed per call, so an object listed twice keeps its
  // other entry.
  if (objeto != nullptr && lista.Find(objeto) == 0) duenio.Comprobar(lista.Delete());
}

}  // namespace

// This releases the holds that PonerRango took on the two range chapters.
Presupuesto::~Presupuesto() { SoltarRango(); }

void Presupuesto::InsertarCapituloAlPrincipio(CapituloPresupuesto* capitulo) {
  // An empty list has no entry at 0 to move to, so the seek happens only when the list has
  // entries. An empty list just takes the chapter as its only entry.
  if (capitulos_.GetNum() > 0) Comprobar(capitulos_.Seek(0, 0));
  Comprobar(capitulos_.Insert(capitulo));
}

int Presupuesto::InsertarCapitulo(CapituloPresupuesto* capitulo, int posicion) {
  return InsertarEn(*this, capitulos_, capitulo, posicion);
}

int Presupuesto::InsertarCertificacion(Certificacion* certificacion, int posicion) {
  return InsertarEn(*this, certificaciones_, certificacion, posicion);
}

int Presupuesto::InsertarPartida(Partida* partida, int posicion) {
  return InsertarEn(*this, partidas_, partida, posicion);
}

int Presupuesto::InsertarSubpresupuesto(Presupuesto* presupuesto, int posicion) {
  return InsertarEn(*this, subpresupuestos_, presupuesto, posicion);
}

void Presupuesto::QuitarCapitulo(CapituloPresupuesto* capitulo) { QuitarDe(*this, capitulos_, capitulo); }

void Presupuesto::QuitarPartida(Partida* partida) { QuitarDe(*this, partidas_, partida); }

void Presupuesto::QuitarSubpresupuesto(Presupuesto* presupuesto) {
  QuitarDe(*this, subpresupuestos_, presupuesto);
}

void Presupuesto::QuitarCertificacion(Certificacion* certificacion) {
  QuitarDe(*this, certificaciones_, certificacion);
}

void Presupuesto::QuitarArticuloPliego(ArticuloPliego* articulo) { QuitarDe(*this, articulos_, articulo); }

void Presupuesto::AnadirArticuloPliego(ArticuloPliego* articulo) {
  // Find answers non-zero when the article is not yet listed, so an article never appears twice.
  // AnadirPartida below makes no such check.
  if (articulo != nullptr && articulos_.Find(articulo) != 0) Comprobar(articulos_.Append(articulo));
}

void Presupuesto::AnadirPartida(Partida* partida) {
  if (partida == nullptr) return;
  Comprobar(partidas_.Append(partida));
  partida->PonerPresupuestoPadre(this);
  PtBase* base = partida->GetBase();
  // When the item's database is in open mode 1, the item is appended and given this budget as
  // parent but is not stored here.
  if (base != nullptr && base->GetOpenMode() == 1) return;
  partida->Comprobar(partida->Store(0));
}

void Presupuesto::SoltarRango() {
  // Each Forget balances one Remember from PonerRango.
  if (primeroRango_ != nullptr) primeroRango_->Forget();
  if (ultimoRango_ != nullptr) ultimoRango_->Forget();
  // The pointers are cleared so that a second call, such as the destructor after QuitarRango,
  // releases nothing twice.
  primeroRango_ = nullptr;
  ultimoRango_ = nullptr;
}

void Presupuesto::PonerRango(CapituloPresupuesto* primero, CapituloPresupuesto* ultimo) {
  // Two null ends give one message. A single missing end, or an end that is not a first-level
  // chapter, gives the other.
  if (primero == nullptr && ultimo == nullptr) throw std::runtime_error(BuscarLiteral("L_PRESUPUESTO_1"));
  if (primero == nullptr || ultimo == nullptr || primero->Nivel() != 1 || ultimo->Nivel() != 1)
    throw std::runtime_error(BuscarLiteral("L_PRESUPUESTO_2"));
  // The range holds its two chapters, so that they outlive the caller's holds.
  primero->Remember();
  ultimo->Remember();
  // The new ends are held before the old ones are released. If the new range reuses an old end
  // chapter, that chapter never loses its last hold in between.
  SoltarRango();
  primeroRango_ = primero;
  ultimoRango_ = ultimo;
  // Clearing the cache makes the next Capitulos() query the chapters again between the new ends.
  Comprobar(cacheRango_.Clear());
}

void Presupuesto::QuitarRango() {
  SoltarRango();
  // This drops the cached chapters too, so Capitulos() goes back to the full list.
  Comprobar(cacheRango_.Clear());
}

CapituloPresupuestoOnDemandLSet& Presupuesto::Capitulos() {
  // With no range set, callers get every chapter of the budget.
  if (primeroRango_ == nullptr) return capitulos_;
  // An empty cache is rebuilt here. If the range matches no chapter, the cache stays empty and the
  // query runs again on every call.
  if (cacheRango_.GetNum() == 0) {
    CapituloPresupuestoQuery entre;
    // Both conditions are on the chapters' order values, one bounded by the first range chapter
    // and one by the last.
    Comprobar(entre.CondicionOrden(primeroRango_->Orden(), 5));
    Comprobar(entre.CondicionOrden(ultimoRango_->Orden(), 3));
    const int estado = capitulos_.Query(&entre, &cacheRango_);
    // Finding nothing is not an error. It leaves the cache empty.
    if (estado != pt::kNothingFound) Comprobar(estado);
  }
  return cacheRango_;
}
