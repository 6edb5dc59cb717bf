// Cursors over object sets.
#include "persistence/iterador.h"

Iterador::Iterador(const Iterador& otro)
    : conjunto_(otro.conjunto_), actual_(otro.actual_), paso_(otro.paso_) {
  // The copy takes its own hold on the shared current object, matching the Forget that each
  // destructor does.
  if (actual_) actual_->Remember();
}

Iterador& Iterador::operator=(const Iterador& otro) {
  if (&otro == this) return *this;
  // The new object is remembered before the old one is forgotten, so when both cursors share one
  // object it is never left unheld in between.
  if (otro.actual_) otro.actual_->Remember();
  if (actual_) actual_->Forget();
  conjunto_ = otro.conjunto_;
  actual_ = otro.actual_;
  paso_ = otro.paso_;
  return *this;
}

Iterador::~Iterador() {
  if (actual_) actual_->Forget();
}

// Takes over the caller's hold on nuevo without another Remember. Passing null only releases the
// current object.
void Iterador::Cambiar(PtObject* nuevo) {
  if (actual_) actual_->Forget();
  actual_ = nuevo;
}

PtObject* Iterador::Primero() {
  if (actual_) Cambiar(nullptr);
  PtObject* objeto = nullptr;
  if (conjunto_ && conjunto_->Get(objeto, 0, 0) >= 0) Cambiar(objeto);
  return actual_;
}

PtObject* Iterador::Ultimo() {
  if (actual_) Cambiar(nullptr);
  PtObject* objeto = nullptr;
  if (conjunto_ && conjunto_->Get(objeto, 0, 2) >= 0) Cambiar(objeto);
  return actual_;
}

PtObject* Iterador::Paso(int desplazamiento) {
  if (!conjunto_) return actual_;
  // Another cursor may have moved a shared list: start again from this cursor's own object.
  if (actual_ && dynamic_cast<PtOnDemandSet*>(conjunto_)) conjunto_->Find(actual_);
  PtObject* objeto = nullptr;
  // A failed step, or a null object, keeps the old current object, so stepping past the end
  // answers the last object again.
  if (conjunto_->Get(objeto, desplazamiento, 1) >= 0 && objeto) Cambiar(objeto);
  return actual_;
}

PtObject* Iterador::Siguiente() { return Paso(paso_); }
PtObject* Iterador::Anterior() { return Paso(-paso_); }

PtObject* Iterador::Actual() {
  Siguiente();
  Anterior();
  return actual_;
}

PtObject* Iterador::IrA(int posicion) {
  PtObject* objeto = nullptr;
  // A position at or past the count is refused before any read, and a failed read keeps the
  // current object.
  if (conjunto_ && posicion < conjunto_->GetNum() && conjunto_->Get(objeto, posicion, 0) >= 0 && objeto)
    Cambiar(objeto);
  return actual_;
}

void Iterador::SeleccionarCodigo(const PtString&, PtObjectSet&) {}

PtObject* Iterador::BuscarCodigo(const PtString&) { return nullptr; }

int Iterador::Consultar(const pt::ClassDef& clase, int miembro, const PtString& codigo,
                        PtObjectSet& resultado) {
  if (!conjunto_) return pt::kNothingFound;
  const PtClassIdentifier id = clase.Identifier();
  const int tipo = clase.members[static_cast<size_t>(miembro)].type_code;
  PtGenericQuery consulta(nullptr, &id);
  consulta.PutSortMember(id, miembro, tipo, 1, 0, -1, -1, 0);
  consulta.PutMember(id, miembro, tipo, 1, pt::Value(codigo), 1);
  return conjunto_->Query(&consulta, &resultado);
}

PtObject* Iterador::BuscarPorMiembro(const pt::ClassDef& clase, int miembro, const PtString& codigo) {
  // The matches go into a set on the same base as the cursor's set. With no set, Consultar answers
  // not found before any query runs.
  PtOnDemandSet encontrados(conjunto_ ? conjunto_->GetBase() : nullptr);
  if (Consultar(clase, miembro, codigo, encontrados) < 0) return nullptr;
  const pt::MemberDef& def = clase.members[static_cast<size_t>(miembro)];
  const pt::Value buscado(codigo);
  // A "*" in a code is a pattern to the query: keep only an exact match.
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    // For a code such as "A*" the query may also answer "AB", but only a member comparing equal to
    // "A*" itself is taken.
    if (pt::Compare(def.get(*objeto), buscado) == 0) {
      // Find places the set on the match, so later steps start from it. The held match becomes
      // current, and each rejected object is released below.
      conjunto_->Find(objeto);
      Cambiar(objeto);
      return objeto;
    }
    encontrados.Unget(objeto);
  }
  return nullptr;
}
