// The works database manager: opening with its roots and default concepts, creation of a whole
// works database, closing, and the backup that re-labels its copy.
#include "works/obra_gbd.h"

#include <vector>

#include "bank/banco.h"
#include "core/globales.h"
#include "core/literales.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "plan/plan.h"
#include "platform/os/folders.h"
#include "specs/pliego.h"
#include "works/conceptos_por_defecto.h"
#include "works/obra.h"
#include "works/obras.h"

namespace {

// The open mode compared with GetOpenMode: default concepts are ensured and a backup is allowed
// only when the base reports it, and the backup copy is reopened in it so it can be relabelled.
constexpr std::uint16_t kEscritura = 2;
constexpr const char* kPaisMexico = "MX";
constexpr const char* kFicheroDatos = "/objects.dat";

// One standard budget of a new works database.
struct PresupuestoEstandar {
  const char* codigo;
  const char* titulo;
};

// "Ejecuci\xF3n": \xF3 is o with acute accent in Windows-1252; "Gesti\xF3n" likewise.
constexpr PresupuestoEstandar kPresupuestos[] = {
    {"PREEJECON", "Presupuesto de Ejecuci\xF3n por Contrata"},
    {"PREEJEMAT", "Presupuesto de Ejecuci\xF3n Material"},
    {"PREGESDI", "Presupuesto de Gesti\xF3n directa"},
    {"PRECONPR", "Presupuesto de Contrata Principal"},
    {"PRECONCO", "Presupuesto de Contrata Complementaria"},
};
// Indices into kPresupuestos in its own order; kNumeroPresupuestos counts them and sizes the array
// Crear fills.
enum { kPreejecon, kPreejemat, kPregesdi, kPreconpr, kPreconco, kNumeroPresupuestos };
// The order in which they are stored: the work root goes after the first two.
constexpr int kOrdenGuardado[] = {kPreejemat, kPreejecon, -1, kPregesdi, kPreconpr, kPreconco};

// Gives up the holds it keeps when it goes, also when a check raised.
class Retenidos {
 public:
  Retenidos() = default;
  Retenidos(const Retenidos&) = delete;
  Retenidos& operator=(const Retenidos&) = delete;
  // Each retained object is forgotten once, in the order it was retained, whether the scope ends
  // normally or through a Comprobar that threw.
  ~Retenidos() {
    for (PtObject* objeto : objetos_) objeto->Forget();
  }
  template <class T>
  T* Retener(T* objeto) {
    // Returns the object unchanged so a creation call can be wrapped inline while its hold is
    // recorded for the destructor.
    objetos_.push_back(objeto);
    return objeto;
  }

 private:
  std::vector<PtObject*> objetos_;
};

// A new root of the base, stored with depth 0; statuses checked.
template <class T>
void GuardarRaiz(Turno& comprueba, PtBase* base) {
  Retenidos retenidos;
  // The root's hold ends with this function, after its Store status has gone through the caller's
  // Comprobar.
  T* raiz = retenidos.Retener(NuevoEnBaseComprobado<T>(comprueba, base));
  comprueba.Comprobar(raiz->Store(0));
}

}  // namespace

ObraGBD::ObraGBD(std::string servidor) : BaseGBD(std::move(servidor)) {}

ObraGBD::ObraGBD(std::string carpeta, std::string nombre, std::string servidor)
    : BaseGBD(std::move(carpeta), std::move(nombre), std::move(servidor)) {}

ObraGBD::~ObraGBD() { OlvidarObra(); }

void ObraGBD::OlvidarObra() {
  // obra_ is cleared after its hold is released, so a second call does nothing.
  if (obra_) obra_->Forget();
  obra_ = nullptr;
}

void ObraGBD::ObtenerRaices() {
  OlvidarObra();
  ObraAllSet obras(base_);
  Obra* obra = nullptr;
  // A failed Get throws before obra_ is set, leaving it null because OlvidarObra has already
  // cleared it; only the first work of the extent becomes the root.
  Comprobar(obras.Get(obra, 0));
  obra_ = obra;
  if (obra_) {
    // The title is cached, and the work is told the name this manager opened it under.
    titulo_ = obra_->ObtenerTitulo();
    obra_->AsignarNombreBase(PtString(nombre_));
  }
  // The bank root is replaced in the same way; nothing further is read from it.
  if (banco_) banco_->Forget();
  banco_ = nullptr;
  BancoAllSet bancos(base_);
  Banco* banco = nullptr;
  Comprobar(bancos.Get(banco, 0));
  banco_ = banco;
}

bool ObraGBD::Abrir(std::uint16_t modo) {
  // The country flag is taken before opening and decides the variant AsegurarConceptosPorDefecto
  // uses.
  const bool mexico = CodigoPais() == kPaisMexico;
  // A failed opening returns before the roots are touched.
  if (!BaseGBD::Abrir(modo)) return false;
  // Another server's extra opening call does nothing in this object database.
  ObtenerRaices();
  // A base open for reading never writes: its missing concepts are created by a writing opening.
  if (base_->GetOpenMode() == kEscritura) AsegurarConceptosPorDefecto(base_, ConceptosAlAbrir(), mexico);
  return true;
}

void ObraGBD::Cerrar() {
  SoltarRaices();
  // Another server's extra closing call does nothing in this object database.
  BaseGBD::Cerrar();
}

bool ObraGBD::Descartar() {
  if (!Descartable()) return false;
  SoltarRaices();
  return BaseGBD::Descartar();
}

void ObraGBD::SoltarRaices() {
  if (obra_) {
    PtBase* base = obra_->GetBase();
    if (base) {
      PlanAllSet planes(base);
      Plan* plan = nullptr;
      // The first plan is forgotten, with its cycle, before the work, through the base the work
      // still knows; a failed Get here is not checked.
      if (planes.Get(plan, 0) >= 0 && plan) plan->ForgetCycle(3);
    }
    // obra_ is cleared before the status is checked, so a throw leaves no root pointing at a
    // forgotten object; kNotHeld is not treated as an error.
    const int estado = obra_->ForgetCycle(3);
    obra_ = nullptr;
    if (estado != pt::kNotHeld) Comprobar(estado);
  }
  if (banco_) {
    const int estado = banco_->ForgetCycle(3);
    banco_ = nullptr;
    Comprobar(estado);
  }
}

void ObraGBD::Crear(std::string carpeta, std::string nombre, std::string servidor) {
  const bool mexico = CodigoPais() == kPaisMexico;
  // The name is copied before BaseGBD::Crear takes nombre by move.
  const PtString nombreBase(nombre);
  BaseGBD::Crear(std::move(carpeta), std::move(nombre), std::move(servidor));
  HabilitarAutorizacion();

  OlvidarObra();
  // The work is assigned to the base before any budget exists; obra_ holds it until OlvidarObra or
  // SoltarRaices.
  obra_ = new Obra();
  obra_->AsignarNombreBase(nombreBase);
  Comprobar(obra_->Assign(base_));

  Retenidos retenidos;
  Presupuesto* presupuestos[kNumeroPresupuestos] = {};
  // Each budget is created through this manager's Comprobar and stays held by retenidos until
  // Crear returns.
  for (int k = 0; k < kNumeroPresupuestos; ++k) {
    presupuestos[k] = retenidos.Retener(
        NuevoEnBaseComprobado<Presupuesto>([this](int estado) { Comprobar(estado); }, base_));
    presupuestos[k]->PonerCodigo(kPresupuestos[k].codigo);
    presupuestos[k]->PonerTitulo(kPresupuestos[k].titulo);
  }
  // PREEJECON hangs from the work as its contract execution budget, and PREEJEMAT is its
  // sub-budget and the work's material execution budget; the other three are only stored.
  obra_->AnadirPresupuesto(presupuestos[kPreejecon]);
  obra_->PonerPresupuestoEjecucionContrata(presupuestos[kPreejecon]);
  presupuestos[kPreejecon]->AnadirSubpresupuesto(presupuestos[kPreejemat]);
  obra_->PonerPresupuestoEjecucionMaterial(presupuestos[kPreejemat]);
  // An entry of -1 stands for the work, so the store order is PREEJEMAT, PREEJECON, the work, then
  // the last three budgets.
  for (const int k : kOrdenGuardado) {
    Comprobar(k < 0 ? obra_->Store(0) : presupuestos[k]->Store(0));
  }
  obra_->Activate();

  if (banco_) banco_->Forget();
  banco_ = nullptr;
  auto* banco = new Banco();
  banco_ = banco;
  // The bank's code is the database name, and its version is set after Assign and before its first
  // Store.
  banco->AsignarCodigo(nombreBase);
  Comprobar(banco->Assign(base_));
  banco->AsignarVersion(kVersionDatosActual);
  Comprobar(banco->Store(0));
  banco->Activate();
  // When the country is MX, the decimals are marked modified and stored again with depth 3.
  if (mexico) {
    banco->ObtenerDecimales().PonerModificado(true);
    Comprobar(banco->Store(3));
  }

  for (const ConceptoPorDefecto& concepto : ConceptosAlCrear())
    CrearConceptoPorDefecto(base_, concepto, mexico);
  GuardarRaiz<Pliego>(*obra_, base_);
  GuardarRaiz<Plan>(*obra_, base_);
  // The work is left with an empty title.
  obra_->AsignarTitulo(PtString());
}

void ObraGBD::CopiaSeguridad(std::string destino, bool forzada) {
  // Trailing separators are removed so the copy path is joined with one separator.
  const std::string carpetaCopia = QuitarSeparadoresFinales(std::move(destino));
  const std::string copia = RutaBaseDatos(carpetaCopia, nombre_);
  auto noHayCopia = [&] {
    return error_poet(BuscarLiteral("M_OBRAGBD_1") + "\"" + copia + "\"", pt::kCannotOpen);
  };
  // The refusal comes before anything is copied: write mode, plus sole client unless the copy is
  // forced.
  if (!base_ || base_->GetOpenMode() != kEscritura || !(base_->GetNumClients() == 1 || forzada))
    throw noHayCopia();
  // If objects.dat was already at the destination, or is still absent afterwards, the copy counts
  // as not made; for example, an earlier copy in the same folder makes this call throw after
  // BaseGBD::CopiaSeguridad has run.
  const bool habia = os::Exists(copia + kFicheroDatos);
  BaseGBD::CopiaSeguridad(carpetaCopia, forzada);
  if (habia || !os::Exists(copia + kFicheroDatos)) throw noHayCopia();

  // A second manager opens the copy for writing, which also ensures its default concepts; it is
  // destroyed when this function ends.
  ObraGBD gestor(carpetaCopia, nombre_, servidor_);
  if (!gestor.Abrir(kEscritura)) throw noHayCopia();
  // The copy's bank takes this database's name as its code and this bank's title, or an empty
  // title without a bank; it is stored with depth 3.
  if (auto* bancoCopia = dynamic_cast<Banco*>(gestor.ObtenerBanco())) {
    bancoCopia->AsignarCodigo(PtString(nombre_));
    bancoCopia->AsignarTitulo(banco_ ? banco_->ObtenerTitulo() : PtString());
    Comprobar(bancoCopia->Store(3));
  }
  if (Obra* obraCopia = gestor.ObtenerObra()) {
    obraCopia->AsignarNombreBase(PtString(nombre_));
    Comprobar(obraCopia->Store(3));
  }
}
