// The validator window's construction and destruction, the clearing of a run, and the working
// database "RUROROVE" with the lookups the record checks use.
#include "validator/validar_fiebdc.h"

#include "bank/banco.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "core/conversiones.h"
#include "core/literales.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/iterador.h"
#include "platform/os/files.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/window_manager.h"
#include "validator/informe_fiebdc.h"
#include "works/capitulo_presupuesto.h"
#include "works/companeros_obras.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/presupuesto.h"

// Both flags are cleared each time AbrirBaseLocal opens or creates the working database.
bool CostesIndirectosDeclarados = false;
bool RaizFiebdcEncontrada = false;

namespace {

// The working database's name and server serve both its creation in AbrirBaseLocal and its removal
// in BorrarBaseLocal, so the removal finds what creation left in the current folder.
constexpr const char* kBaseLocal = "RUROROVE";
constexpr const char* kServidorLocal = "LOCAL";
// The largest int32_t, answered by IndiceConcepto for a code not in the concept list so that it
// cannot be mistaken for a real position.
constexpr int32_t kSinConcepto = 2147483647;

// An empty path when the current directory cannot be read.
std::string CarpetaActual() { return os::CurrentDirectory().value_or(""); }

}  // namespace

// The reader gets the error list before any record is read. The report is emptied and a leftover
// database removed before event 10000 is queued. That event is queued only when an event manager
// exists.
ValidarFiebdc::ValidarFiebdc() : ZafWindow(L"VISUALIZADOR_FIEBDC", PersistenciaVentanas()), lector_(true) {
  lector_.PonerListaErrores(&erroresRegistro_);
  abrirVisor_ = AbrirVisorEscritorio;
  cabecera_.version = 2020;
  cabecera_.tipoInformacion = InformacionPresupuesto;
  cabecera_.subtipoInformacion = InformacionPresupuesto;
  VaciarInforme();
  // The menu and the column titles take their texts from the tables.
  CargarLiterales();
  ConstruirVentana();
  BorrarBaseLocal();
  if (zafEventManager) zafEventManager->Put(ZafEventStruct(10000, this));
}

ValidarFiebdc::~ValidarFiebdc() {
  VaciarLiterales();
  Reiniciar();
}

void ValidarFiebdc::BorrarBaseLocal() {
  try {
    // The manager is built on the same folder, name and server that creation uses, so it names the
    // same database.
    ObraGBD gestor(CarpetaActual(), kBaseLocal, kServidorLocal);
    gestor.BorrarBaseDatos();
  } catch (...) {  // a database that cannot be removed now is removed by the next run
  }
}

// Iterators are reset before the sets they walk, since AbrirBaseLocal builds them over the sets'
// raw pointers. Both go before the database is closed, and the database file is removed last.
void ValidarFiebdc::Reiniciar() {
  BorrarInforme();
  conceptos_.Vaciar();
  codigosDescompuestos_.Vaciar();
  descomposicionesRepetidas_.Vaciar();
  erroresRegistro_.Vaciar();
  iteradorUnidades_.reset();
  iteradorPorcentajes_.reset();
  iteradorCapitulosPresupuesto_.reset();
  iteradorPresupuestosAlzados_.reset();
  conjuntoUnidades_.reset();
  conjuntoPorcentajes_.reset();
  conjuntoCapitulosPresupuesto_.reset();
  if (baseLocal_) {
    try {
      baseLocal_->Cerrar();
    } catch (...) {  // a half-made database is still destroyed and removed below
    }
    baseLocal_.reset();
  }
  // The root chapter is released and nulled so that a second call does nothing with it.
  if (capituloRaiz_) {
    capituloRaiz_->Forget();
    capituloRaiz_ = nullptr;
  }
  BorrarBaseLocal();
}

// With `crear` a new database is made and its recovery turned off. Otherwise an existing one is
// reopened. Without one, `base` stays null and no sets or iterators are built.
void ValidarFiebdc::AbrirBaseLocal(bool crear) {
  CostesIndirectosDeclarados = false;
  RaizFiebdcEncontrada = false;
  const std::string carpeta = CarpetaActual();
  if (crear) {
    baseLocal_ = std::make_unique<ObraGBD>(kServidorLocal);
    baseLocal_->Crear(carpeta, kBaseLocal, kServidorLocal);
    baseLocal_->DesactivarRecuperacion();
  } else if (baseLocal_) {
    baseLocal_->Abrir(2);
  }
  PtBase* base = baseLocal_ ? baseLocal_->ObtenerBase() : nullptr;
  capituloRaiz_ = nullptr;
  if (base) {
    // Each set is sorted by its code index before its iterator is made over it. Moving the
    // unique_ptr into the member afterwards keeps the object where it is, so the iterator's
    // pointer stays valid.
    auto unidades = std::make_unique<UnidadDeObraAllSet>(base);
    ComprobarEstadoBase(unidades->SortByIndex("codigoUnidadIX_"));
    iteradorUnidades_ = std::make_unique<IteradorUnidadDeObra>(unidades.get());
    conjuntoUnidades_ = std::move(unidades);
    auto porcentajes = std::make_unique<PorcentajeAllSet>(base);
    ComprobarEstadoBase(porcentajes->SortByIndex("codigoPorcentajeIX_"));
    iteradorPorcentajes_ = std::make_unique<IteradorPorcentaje>(porcentajes.get());
    conjuntoPorcentajes_ = std::move(porcentajes);
    auto capitulos = std::make_unique<CapituloPresupuestoAllSet>(base);
    ComprobarEstadoBase(capitulos->SortByIndex("codigoCapituloPresupuestoIX_"));
    iteradorCapitulosPresupuesto_ = std::make_unique<IteradorCapituloPresupuesto>(capitulos.get());
    conjuntoCapitulosPresupuesto_ = std::move(capitulos);
    // The lump-sum budgets iterator exists only when the database holds a work, and
    // BuscarPresupuesto answers null without it.
    if (Obra* obra = baseLocal_->ObtenerObra())
      iteradorPresupuestosAlzados_ = std::make_unique<IteradorPresupuesto>(&obra->PresupuestosAlzados());
  }
  cabecera_.Reiniciar();
}

// Units are looked up through the bank rather than an iterator. The answer is null when there is
// no database or it holds no Banco.
UnidadDeObra* ValidarFiebdc::BuscarUnidad(PtString codigo) {
  auto* banco = baseLocal_ ? dynamic_cast<Banco*>(baseLocal_->ObtenerBanco()) : nullptr;
  return banco ? banco->BuscarUnidadDeObraPorCodigo(codigo) : nullptr;
}

CapituloPresupuesto* ValidarFiebdc::BuscarCapituloPresupuesto(PtString codigo) {
  if (!iteradorCapitulosPresupuesto_) return nullptr;
  return dynamic_cast<CapituloPresupuesto*>(iteradorCapitulosPresupuesto_->Buscar(codigo));
}

Presupuesto* ValidarFiebdc::BuscarPresupuesto(PtString codigo) {
  if (!iteradorPresupuestosAlzados_) return nullptr;
  return dynamic_cast<Presupuesto*>(iteradorPresupuestosAlzados_->Buscar(codigo));
}

// A code not found as given is retried once without a leading '%'; for example, "%GG" is retried
// as "GG".
Porcentaje* ValidarFiebdc::BuscarPorcentaje(PtString codigo) {
  if (!iteradorPorcentajes_) return nullptr;
  auto* porcentaje = dynamic_cast<Porcentaje*>(iteradorPorcentajes_->Buscar(codigo));
  const std::string texto = codigo.Narrow();
  if (!porcentaje && !texto.empty() && texto[0] == '%')
    porcentaje = dynamic_cast<Porcentaje*>(iteradorPorcentajes_->Buscar(PtString(texto.substr(1).c_str())));
  return porcentaje;
}

// Up to three forms are tried: the code as given, then without its trailing '#' ("C01##" becomes
// "C01"), then with a leading '%' toggled ("C01" becomes "%C01", "%X" becomes "X"). Only an empty
// code, or one missing in all three forms, adds a message.
void ValidarFiebdc::ComprobarConcepto(std::string codigo) {
  if (codigo.empty()) {
    erroresRegistro_.Anadir("Codigo vacio.");
    return;
  }
  if (conceptos_.Buscar(codigo) != ListaConceptosFiebdc::kNoEncontrado) return;
  while (!codigo.empty() && codigo.back() == '#') codigo.pop_back();
  if (conceptos_.Buscar(codigo) != ListaConceptosFiebdc::kNoEncontrado) return;
  if (!codigo.empty() && codigo[0] == '%')
    codigo.erase(0, 1);
  else
    codigo = '%' + codigo;
  if (conceptos_.Buscar(codigo) != ListaConceptosFiebdc::kNoEncontrado) return;
  erroresRegistro_.Anadir("El concepto no existe.");
}

// The list's position, or kSinConcepto when the code is absent.
int32_t ValidarFiebdc::IndiceConcepto(const std::string& codigo) const {
  const int posicion = conceptos_.Buscar(codigo);
  return posicion == ListaConceptosFiebdc::kNoEncontrado ? kSinConcepto : posicion;
}

void ValidarFiebdc::ComprobarRegistroV() { cabecera_.ComprobarRegistroV(lector_, erroresRegistro_); }

void ValidarFiebdc::Avisar(const std::string& texto) {
  // The notice carries an information icon and a single OK button, and this window is its parent.
  ZafMessageWindow aviso(L"Aviso", ZafIconKind::Information, ZAF_MSG_OK, ZAF_MSG_OK, ConvertirAUnicode(texto),
                         this);
  aviso.Control();
}
