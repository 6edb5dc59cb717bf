// The lists of the measurement pass, each loaded once with the codes of its entries.
#include "validator/indice_mediciones.h"

#include <typeinfo>

#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/presupuesto.h"

// The first position is always that of a Turno, since only entries cast to a Turno are counted
// under a code.
Turno* IndiceMediciones::Lista::Primera(std::string_view codigo) const {
  const auto* hallado = codigos.Buscar(codigo);
  return hallado ? objetos[static_cast<size_t>(hallado->first)] : nullptr;
}

// A code carried by two or more entries gives null, as an absent code does.
Turno* IndiceMediciones::Lista::Unica(std::string_view codigo) const {
  const auto* hallado = codigos.Buscar(codigo);
  if (!hallado || hallado->second != 1) return nullptr;
  return objetos[static_cast<size_t>(hallado->first)];
}

IndiceMediciones::IndiceMediciones(PtBase* base, Obra* obra) : base_(base), obra_(obra) {}

// Gives up each hold taken in Cargar and DeDuenio, the owners' included.
IndiceMediciones::~IndiceMediciones() {
  for (PtObject* objeto : retenidos_) objeto->Forget();
}

namespace {

// The entries of a list are nearly all of one class: once an entry of a class has been cast to a
// Turno, the next entries of the same class are recognised by their type alone, without the
// cast's walk up the hierarchy.
class ComoTurnoDeLista {
 public:
  // The dynamic type is compared with the last type that cast. A match makes the static cast
  // correct, and a failed cast leaves the remembered type alone.
  Turno* operator()(PtObject* objeto) {
    const std::type_info& tipo = typeid(*objeto);
    if (ultimo_ && tipo == *ultimo_) return static_cast<Turno*>(objeto);
    auto* turno = dynamic_cast<Turno*>(objeto);
    if (turno) ultimo_ = &tipo;
    return turno;
  }

 private:
  const std::type_info* ultimo_ = nullptr;
};

}  // namespace

// Loads every entry of the set in order, holding each one until the destructor.
IndiceMediciones::Lista IndiceMediciones::Cargar(Turno* duenio, PtObjectSet& conjunto) {
  Lista lista;
  const int numero = conjunto.GetNum();
  lista.objetos.reserve(static_cast<size_t>(numero));
  lista.codigos.Reservar(static_cast<size_t>(numero));
  ComoTurnoDeLista comoTurno;
  for (int i = 0; i < numero; ++i) {
    PtObject* objeto = nullptr;
    const int estado = conjunto.Get(objeto, i, 0);
    // A missing entry keeps a null slot, so positions in `objetos` match positions in the set.
    if (estado == pt::kNoSuchObject || !objeto) {
      lista.objetos.push_back(nullptr);
      continue;
    }
    // Any other status is passed to the owner's check, or to the database's when there is no
    // owner.
    if (duenio)
      duenio->Comprobar(estado);
    else
      ComprobarEstadoBase(estado);
    // The entry is held even when it is not a Turno, so the destructor gives it up too.
    retenidos_.push_back(objeto);
    Turno* turno = comoTurno(objeto);
    lista.objetos.push_back(turno);
    if (!turno) continue;
    // A new code stores its first position with a count of zero, then every entry raises the
    // count. Codes A, B, A give A at 0 twice and B at 1 once, so Unica of A is null and Primera of
    // A is entry 0.
    ++lista.codigos.Insertar(turno->ObtenerCodigo().Narrow(), {i, 0}).first->second;
  }
  return lista;
}

// Loaded on the first call and kept; with no owner, statuses go to the database's check.
const IndiceMediciones::Lista& IndiceMediciones::Presupuestos() {
  if (!presupuestos_) {
    PtAllSetOf<Presupuesto> todos(base_);
    presupuestos_ = std::make_unique<Lista>(Cargar(nullptr, todos));
  }
  return *presupuestos_;
}

const IndiceMediciones::Lista& IndiceMediciones::CapitulosMaterial() {
  if (!capitulosMaterial_) {
    // Made before the budget is sought, so without the budget an empty list is kept and never
    // sought again.
    capitulosMaterial_ = std::make_unique<Lista>();
    Retenido<Presupuesto> material(obra_ ? obra_->PresupuestoEjecucionMaterial() : nullptr);
    if (material) {
      CapituloPresupuestoOnDemandLSet capitulos(base_);
      material->ListarCapitulos(capitulos);
      *capitulosMaterial_ = Cargar(material.get(), capitulos);
    }
  }
  return *capitulosMaterial_;
}

const IndiceMediciones::Lista& IndiceMediciones::CapitulosPrimerNivel() {
  if (!capitulosPrimerNivel_) {
    capitulosPrimerNivel_ = std::make_unique<Lista>();
    Retenido<Presupuesto> material(obra_ ? obra_->PresupuestoEjecucionMaterial() : nullptr);
    if (material) *capitulosPrimerNivel_ = Cargar(material.get(), material->Capitulos());
  }
  return *capitulosPrimerNivel_;
}

const IndiceMediciones::Lista& IndiceMediciones::DeDuenio(Turno& duenio, Clase clase) {
  // The first look-up of an owner makes an empty entry, which is filled below.
  std::unique_ptr<Lista>& hallada = listas_[clase][&duenio];
  if (hallada) return *hallada;
  Lista lista;
  // The cast follows the class: the two budget classes need a Presupuesto, the two chapter classes
  // a CapituloPresupuesto.
  switch (clase) {
    case kSubpresupuestos:
      lista = Cargar(&duenio, static_cast<Presupuesto&>(duenio).Subpresupuestos());
      break;
    case kPartidasPresupuesto:
      lista = Cargar(&duenio, static_cast<Presupuesto&>(duenio).Partidas());
      break;
    case kSubcapitulos:
      lista = Cargar(&duenio, static_cast<CapituloPresupuesto&>(duenio).Subcapitulos());
      break;
    case kPartidasCapitulo:
      lista = Cargar(&duenio, static_cast<CapituloPresupuesto&>(duenio).Partidas());
      break;
  }
  // The owner stays loaded as long as the list is kept under its address.
  duenio.Remember();
  retenidos_.push_back(&duenio);
  // Looked up again: loading the list may have made the table grow.
  std::unique_ptr<Lista>& sitio = listas_[clase][&duenio];
  sitio = std::make_unique<Lista>(std::move(lista));
  return *sitio;
}

const IndiceMediciones::Lista& IndiceMediciones::Subpresupuestos(Turno& presupuesto) {
  return DeDuenio(presupuesto, kSubpresupuestos);
}
const IndiceMediciones::Lista& IndiceMediciones::PartidasPresupuesto(Turno& presupuesto) {
  return DeDuenio(presupuesto, kPartidasPresupuesto);
}
const IndiceMediciones::Lista& IndiceMediciones::Subcapitulos(Turno& capitulo) {
  return DeDuenio(capitulo, kSubcapitulos);
}
const IndiceMediciones::Lista& IndiceMediciones::PartidasCapitulo(Turno& capitulo) {
  return DeDuenio(capitulo, kPartidasCapitulo);
}
