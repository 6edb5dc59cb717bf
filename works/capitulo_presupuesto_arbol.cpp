// CapituloPresupuesto: the tree operations (sub-chapters and items added, inserted, removed,
// listed and sorted), the chapters of a level, the origin chapter, and the codes and keys of a
// tree.
#include <memory>
#include <string>
#include <vector>

#include "persistence/cadenas_persistentes.h"
#include "persistence/retenido.h"
#include "works/recorrido_presupuesto.h"

// Adds each chapter of the set in set order; the value returned is the status of the last Seek, so
// an empty set gives 0 and a failing Seek in the middle does not stop the later additions.
int CapituloPresupuesto::AnadirSubcapitulos(PtObjectSet& capitulos) {
  int estado = 0;
  for (int i = 0; i < capitulos.GetNum(); ++i) {
    estado = capitulos.Seek(i, 0);
    Retenido<CapituloPresupuesto> capitulo(CargarDe<CapituloPresupuesto>(*this, capitulos, i));
    AnadirSubcapitulo(capitulo.get());
  }
  return estado;
}

void CapituloPresupuesto::InsertarSubcapitulo(CapituloPresupuesto* capitulo, int posicion) {
  // Only positions of an existing sub-chapter are accepted, so a position equal to the count
  // (after the last one) or a negative one does nothing. The cursor is put on that position before
  // the insert.
  if (posicion < 0 || posicion >= subcapitulos_.GetNum()) return;
  Comprobar(subcapitulos_.Seek(posicion, 0));
  Comprobar(subcapitulos_.Insert(capitulo));
  capitulo->PonerCapituloPadre(this);
}

int CapituloPresupuesto::QuitarSubcapitulo(CapituloPresupuesto* capitulo) {
  // Find leaves the cursor on the chapter, which Delete then removes. When it is not found, the
  // status goes back unchanged and the chapter keeps its parent.
  const int estado = subcapitulos_.Find(capitulo);
  if (estado != 0) return estado;
  Comprobar(subcapitulos_.Delete());
  capitulo->LimpiarCapituloPadre();
  return 0;
}

void CapituloPresupuesto::InsertarPartida(Partida* partida, int posicion) {
  if (posicion < 0 || posicion >= partidas_.GetNum()) return;
  Comprobar(partidas_.Seek(posicion, 0));
  Comprobar(partidas_.Insert(partida));
}

void CapituloPresupuesto::QuitarPartida(Partida* partida) {
  if (partidas_.Find(partida) == 0) Comprobar(partidas_.Delete());
}

bool CapituloPresupuesto::TieneSubcapitulos() { return subcapitulos_.GetNum() > 0; }

bool CapituloPresupuesto::TieneSubcapitulosYPartidas() {
  return subcapitulos_.GetNum() > 0 && partidas_.GetNum() > 0;
}

void CapituloPresupuesto::ListarSubcapitulos(PtObjectSet& conjunto) {
  // In depth, each chapter before its sub-chapters, without recursion: a chain of chapters deeper
  // than the stack is listed as well. Each frame holds its chapter and its step on the walks' path
  // (a chapter met again on its own path is a cycle).
  struct Marco {
    Retenido<CapituloPresupuesto> retenido;  // empty for this chapter
    CapituloPresupuesto* capitulo;
    std::unique_ptr<CaminoRecorrido::Paso> paso;
    int siguiente;
  };
  std::vector<Marco> marcos;
  marcos.push_back({Retenido<CapituloPresupuesto>(), this,
                    std::make_unique<CaminoRecorrido::Paso>(CaminoDeRecorridos(), *this, kCicloCapitulo), 0});
  // With A holding B (which holds D) and C, the set receives B, D, C. A frame is popped once all
  // its sub-chapters are listed, which also ends its path step.
  while (!marcos.empty()) {
    Marco& marco = marcos.back();
    CapituloPresupuesto& actual = *marco.capitulo;
    if (marco.siguiente >= actual.subcapitulos_.GetNum()) {
      marcos.pop_back();
      continue;
    }
    // The index advances before the child's frame is pushed, so the walk goes on with the next
    // sibling when that frame is popped. The Retenido moved into the frame keeps the capitulo
    // pointer loaded while the frame lives.
    Retenido<CapituloPresupuesto> sub(
        CargarDe<CapituloPresupuesto>(actual, actual.subcapitulos_, marco.siguiente++));
    Comprobar(conjunto.Append(sub.get()));
    CapituloPresupuesto* capitulo = sub.get();
    auto paso = std::make_unique<CaminoRecorrido::Paso>(CaminoDeRecorridos(), *capitulo, kCicloCapitulo);
    marcos.push_back({std::move(sub), capitulo, std::move(paso), 0});
  }
}

void CapituloPresupuesto::ConsultarPartidas(PtObjectSet& conjunto) {
  PartidaQuery todas;
  const int estado = partidas_.Query(&todas, &conjunto);
  // Finding no item is not an error: the set is left as it was.
  if (estado != pt::kNothingFound) Comprobar(estado);
}

void CapituloPresupuesto::OrdenarPartidas() {
  // Each item's code is stored again first, so the sort by code below reads the codes the items
  // answer now.
  for (int i = 0; i < partidas_.GetNum(); ++i) {
    Retenido<Partida> partida(CargarDe<Partida>(*this, partidas_, i));
    // An item kind that answers no code of its own keeps the code it has.
    const PtString codigo = partida->ObtenerCodigo();
    if (codigo.IsEmpty()) continue;
    partida->PonerCodigo(codigo);
    partida->Comprobar(partida->Store(0));
  }
  PartidaQuery porCodigo;
  Comprobar(porCodigo.OrdenarPorCodigo(0));
  PartidaOnDemandLSet ordenadas(GetBase());
  const int estado = partidas_.Query(&porCodigo, &ordenadas);
  // Without any match the list keeps its current order. Otherwise it is cleared and refilled in
  // code order.
  if (estado == pt::kNothingFound) return;
  Comprobar(estado);
  Comprobar(partidas_.Clear());
  for (int i = 0; i < ordenadas.GetNum(); ++i) {
    Retenido<Partida> partida(CargarDe<Partida>(*this, ordenadas, i));
    Comprobar(partidas_.Append(partida.get()));
  }
}

void CapituloPresupuesto::CapitulosDeNivel(PtObjectSet& conjunto, int nivel) {
  CaminoRecorrido::Paso paso(CaminoDeRecorridos(), *this, kCicloCapitulo);
  // With nivel above 0, a chapter at that level is collected and its subtree is not walked.
  // Branches that end above that level give nothing.
  if (nivel > 0 && Nivel() == nivel) {
    Comprobar(conjunto.Append(this));
    return;
  }
  const int numero = subcapitulos_.GetNum();
  // With nivel 0 or below, the leaf chapters are collected: sub-chapters that have no sub-chapters
  // of their own. This chapter itself is never added when it has none.
  if (nivel <= 0 && numero == 0) return;
  for (int i = 0; i < numero; ++i) {
    Retenido<CapituloPresupuesto> sub(CargarDe<CapituloPresupuesto>(*this, subcapitulos_, i));
    if (nivel <= 0 && !sub->TieneSubcapitulos()) {
      Comprobar(conjunto.Append(sub.get()));
      continue;
    }
    sub->CapitulosDeNivel(conjunto, nivel);
  }
}

bool CapituloPresupuesto::CodigoEmpiezaPorAT() const { return codigo_.Narrow().starts_with("AT"); }

bool CapituloPresupuesto::CodigoEmpiezaPorST() const { return codigo_.Narrow().starts_with("ST"); }

void CapituloPresupuesto::PonerCapituloOrigen(CapituloPresupuesto* origen) { origen_.SetReference(origen); }

void CapituloPresupuesto::LimpiarCapituloOrigen() { origen_.Clear(); }

CapituloPresupuesto* CapituloPresupuesto::CapituloOrigen() {
  CapituloPresupuesto* origen = nullptr;
  const int estado = origen_.Get(origen);
  // A reference that is empty or points at a missing object both give null.
  // CapituloOrigenComprobado gives null only for an empty reference and passes any other status to
  // Comprobar.
  if (estado == pt::kEmptyReference || estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return origen;
}

CapituloPresupuesto* CapituloPresupuesto::CapituloOrigenComprobado() {
  CapituloPresupuesto* origen = nullptr;
  const int estado = origen_.Get(origen);
  if (estado == pt::kEmptyReference) return nullptr;
  Comprobar(estado);
  return origen;
}

void CapituloPresupuesto::RenumerarCodigos(int ancho) {
  CaminoRecorrido::Paso paso(CaminoDeRecorridos(), *this, kCicloCapitulo);
  // Sub-chapter k gets the parent's code plus "." and k, left-padded with zeros to ancho. For code
  // "2" and ancho 2, the third becomes "2.03". Wider numbers are not cut, so 100 stays "100". Each
  // sub-chapter is stored before its own sub-chapters are renumbered from its new code.
  for (int k = 1; k <= subcapitulos_.GetNum(); ++k) {
    std::string numero = std::to_string(k);
    if (static_cast<int>(numero.size()) < ancho)
      numero.insert(0, static_cast<size_t>(ancho) - numero.size(), '0');
    Retenido<CapituloPresupuesto> sub(CargarDe<CapituloPresupuesto>(*this, subcapitulos_, k - 1));
    sub->AsignarCodigo(codigo_ + PtString("." + numero));
    sub->Comprobar(sub->Store(0));
    sub->RenumerarCodigos(ancho);
  }
}

void CapituloPresupuesto::ReunirClaves(PtStringLSet& lista, int modo) {
  CaminoRecorrido::Paso paso(CaminoDeRecorridos(), *this, kCicloCapitulo);
  const PtString claves = ObtenerCadena1Generica();
  // The chapter's own keys are merged into the list only when it has some.
  if (!claves.IsEmpty()) {
    PtStringLSet propia;
    propia.Append(claves);
    FusionarListaCadenas(propia, lista);
  }
  // Only modo 3 walks the whole subtree, and it passes 3 down.
  if (modo != 3) return;
  for (int i = 0; i < subcapitulos_.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> sub(CargarDe<CapituloPresupuesto>(*this, subcapitulos_, i));
    sub->ReunirClaves(lista, 3);
  }
}
