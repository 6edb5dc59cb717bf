// The validation run's making and clearing, and its working database "RUROROVE" with the lookups
// the record checks use.
#include "validator/ejecucion_validacion.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "bank/banco.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/conversiones.h"
#include "core/literales.h"
#include "persistence/cadenas_persistentes.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/iterador.h"
#include "persistence/retenido.h"
#include "platform/objectdb/base.h"
#include "platform/os/files.h"
#include "platform/os/folders.h"
#include "specs/generador_parametrico.h"
#include "validator/informe_fiebdc.h"
#include "works/capitulo_presupuesto.h"
#include "works/companeros_obras.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/presupuesto.h"

bool CostesIndirectosDeclarados = false;
bool RaizFiebdcEncontrada = false;

namespace {

constexpr const char* kBaseLocal = "RUROROVE";
constexpr const char* kServidorLocal = "LOCAL";
constexpr int32_t kSinConcepto = 2147483647;

std::string CarpetaActual() { return os::CurrentDirectory().value_or(""); }

}  // namespace

EjecucionValidacion::EjecucionValidacion() : lector_(true) {
  lector_.PonerListaErrores(&erroresRegistro_);
  // Alone, the run shows no progress: the window gives it its progress box.
  lector_.PonerCrearProgreso(nullptr);
  cabecera_.version = 2020;
  cabecera_.tipoInformacion = InformacionPresupuesto;
  cabecera_.subtipoInformacion = InformacionPresupuesto;
}

EjecucionValidacion::~EjecucionValidacion() { Reiniciar(); }

void EjecucionValidacion::RetenerCarpeta() {
  if (!RetieneCarpeta()) carpeta_ = RetenerCarpetaTrabajo();
}

bool EjecucionValidacion::RetieneCarpeta() const { return RetieneCarpetaActual(carpeta_); }

void EjecucionValidacion::BorrarBaseLocal() {
  // Another window's database, or one this run may no longer answer for, stays.
  if (!RetieneCarpeta()) return;
  // The usual start finds none: the manager would fail and raise, and the search for the handler
  // reads the program's unwinding tables (about 0.7 MB of its file kept in memory).
  const std::string carpeta = CarpetaActual();
  const std::string ruta = RutaBaseDatos(carpeta, kBaseLocal);
  if (!os::Exists(ruta)) return;
  try {
    ObraGBD gestor(carpeta, kBaseLocal, kServidorLocal);
    gestor.BorrarBaseDatos();
  } catch (...) {  // a database that cannot be removed now is removed by the next run
  }
  if (os::Exists(ruta)) BorrarRestosBaseLocal(ruta);
}

void EjecucionValidacion::BorrarRestosBaseLocal(const std::string& ruta) {
  // A run killed while it made the database leaves a folder without a database in it (or without
  // the second one), holding only the temporaries of that making, which the manager does not
  // remove. A database still open here is refused and stays; a file the databases do not own
  // keeps its folder.
  if (!RetieneCarpeta()) return;
  PtBase fresca;
  if (fresca.Connect(kServidorLocal) != pt::kOk) return;
  const std::string mmnts = ruta + "/mmnts";
  const int estadoMmnts = fresca.Delete(mmnts.c_str(), 1);
  const int estado = fresca.Delete(ruta.c_str(), 1);
  if (estado != pt::kOk && estado != pt::kNoDatabase) return;
  os::RemoveFile(ruta + "/titulo.txt");
  if (estadoMmnts == pt::kOk || estadoMmnts == pt::kNoDatabase) os::RemoveEmptyFolder(mmnts);
  os::RemoveEmptyFolder(ruta);
}

void EjecucionValidacion::OlvidarLectura() {
  rutaLeida_.clear();
  OlvidarIndiceMediciones();
  // A report left open is closed before it may go, so nothing is written into a removed file.
  informe_.Soltar();
  informeEntregado_.reset();  // whatever the viewer says later is about a report gone
  if (!informeSinVisor_ && RetieneCarpeta()) BorrarInforme();
  conceptos_.Vaciar();
  medicionesFichero_.Vaciar();
  codigosDescompuestos_.Vaciar();
  indiceDescompuestos_.Vaciar();
  OlvidarDescomposicionesUnidades();
  descomposicionesRepetidas_.Vaciar();
  cuentaRepetidas_.Vaciar();
  numeroRaizCapitulos_ = 0;
  capitulosAuxiliares_.clear();
  codigoRaiz_.clear();
  fechaHoy_ = 0;
  erroresRegistro_.Vaciar();
  SoltarObjetos();
  if (capituloRaiz_) std::exchange(capituloRaiz_, nullptr)->Forget();
}

void EjecucionValidacion::Reiniciar() {
  OlvidarLectura();
  iteradorUnidades_.reset();
  iteradorPorcentajes_.reset();
  iteradorCapitulosPresupuesto_.reset();
  conjuntoUnidades_.reset();
  conjuntoPorcentajes_.reset();
  conjuntoCapitulosPresupuesto_.reset();
  if (baseLocal_) {
    try {
      // Nothing of it is read again: held by the run alone, it goes without being written;
      // held by anyone else too, it is closed as usual.
      if (!baseLocal_->Descartar()) baseLocal_->Cerrar();
    } catch (...) {  // a half-made database is still destroyed and removed below
    }
    baseLocal_.reset();
  }
  BorrarBaseLocal();
}

void EjecucionValidacion::AbrirBaseLocal(bool crear) {
  CostesIndirectosDeclarados = false;
  RaizFiebdcEncontrada = false;
  if (crear) RetenerCarpeta();
  const std::string carpeta = CarpetaActual();
  if (crear) {
    baseLocal_ = std::make_unique<ObraGBD>(kServidorLocal);
    // Made and opened without waiting for the disk: it is thrown away after the run.
    baseLocal_->AsignarDesechable(true);
    baseLocal_->Crear(carpeta, kBaseLocal, kServidorLocal);
    baseLocal_->DesactivarRecuperacion();
  } else if (baseLocal_) {
    baseLocal_->Abrir(2);
  }
  PtBase* base = baseLocal_ ? baseLocal_->ObtenerBase() : nullptr;
  if (capituloRaiz_) std::exchange(capituloRaiz_, nullptr)->Forget();
  // The working database is rebuilt on every run and removed before the next one: it gives up
  // crash safety for speed (no savepoint per store, journal in memory, no syncs).
  if (base) ComprobarEstadoBase(base->UseScratchStorage());
  if (PtBase* mediciones = baseLocal_ ? baseLocal_->ObtenerBaseMmnts() : nullptr)
    ComprobarEstadoBase(mediciones->UseScratchStorage());
  if (crear) {
    salidasDeMarcaAlCrear_.reset();
    if (base && ProcesoAllSet(base).GetNum() == 0) salidasDeMarcaAlCrear_ = Proceso::SalidasDeMarca();
  }
  if (base) {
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
  }
  cabecera_.Reiniciar();
}

namespace {

// The indexed object found, when of that kind, with a new hold for the caller; null otherwise.
template <class T>
T* Encontrado(PtObject* hallado) {
  auto* objeto = pt::As<T>(hallado);
  if (objeto) objeto->Remember();
  return objeto;
}

// The indexed object of that code with a new hold for the caller; null when none.
template <class T>
T* Encontrar(const TablaCodigos<PtObject*>& indice, std::string_view codigo) {
  PtObject* const* hallado = indice.Buscar(codigo);
  return hallado ? Encontrado<T>(*hallado) : nullptr;
}

// Keeps every concept of the set from position `desde` on in the index under `clave(concept)`, with
// a hold of its own, unless the index has that code already (the one kept, or met first, stays).
template <class Clave>
void IndexarConjunto(PtObjectSet& conjunto, int desde, TablaCodigos<PtObject*>& indice, Clave clave) {
  for (int k = desde; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k) < 0 || !objeto) continue;
    Retenido<PtObject> retenido(objeto);
    auto* concepto = dynamic_cast<Turno*>(objeto);
    if (!concepto) continue;
    if (indice.Insertar(clave(*concepto), objeto).second) objeto->Remember();
  }
}

// A budget's code as it is stored (a leading "_" run kept as "!"), the form its lists are searched by.
std::string CodigoPresupuestoGuardado(PtString codigo) {
  ReemplazarCaracteresIniciales('_', '!', codigo);
  return codigo.Narrow();
}

}  // namespace

void EjecucionValidacion::Indexar(TablaCodigos<PtObject*>& indice, std::string_view codigo,
                                  PtObject* objeto) {
  Indexar(indice, codigo, HashCodigo(codigo), objeto);
}

void EjecucionValidacion::Indexar(TablaCodigos<PtObject*>& indice, std::string_view codigo, uint64_t hash,
                                  PtObject* objeto) {
  objeto->Remember();
  auto [guardado, nuevo] = indice.Insertar(codigo, hash, objeto);
  if (!nuevo) {
    (*guardado)->Forget();
    *guardado = objeto;
  }
}

void EjecucionValidacion::DiferirGuardado(PtObject* componente) {
  if (!componente) return;
  if (!indiceDiferidos_.Anadir(componente, diferidos_)) componente->Forget();
}

void EjecucionValidacion::OlvidarDiferido(PtObject* objeto) {
  // Its slot in the list stays, emptied: the later ones keep their places.
  if (objeto && indiceDiferidos_.Quitar(objeto, diferidos_)) objeto->Forget();
}

void EjecucionValidacion::RetenerPartida(PtObject* partida) {
  if (!partida) return;
  partida->Remember();
  partidasRetenidas_.push_back(partida);
}

std::size_t EjecucionValidacion::maximoLineasRetenidas_ = std::size_t{1} << 14;

std::size_t EjecucionValidacion::PonerMaximoLineasRetenidas(std::size_t lineas) {
  return std::exchange(maximoLineasRetenidas_, lineas);
}

void EjecucionValidacion::RetenerDescomposicion(PtObject* proceso, std::span<PtObject* const> lineas) {
  if (!proceso || lineas.size() > maximoLineasRetenidas_ - std::min(lineasRetenidas_, maximoLineasRetenidas_))
    return;
  lineasRetenidas_ += lineas.size();
  for (PtObject* linea : lineas) {
    linea->Remember();
    descomposicionesRetenidas_.push_back(linea);
  }
  proceso->Remember();
  descomposicionesRetenidas_.push_back(proceso);
}

void EjecucionValidacion::SoltarDescomposiciones() {
  for (PtObject* objeto : descomposicionesRetenidas_) objeto->Forget();
  descomposicionesRetenidas_.clear();
  descomposicionesRetenidas_.shrink_to_fit();
}

void EjecucionValidacion::GuardarDiferidos() {
  std::vector<PtObject*> pendientes;
  pendientes.swap(diferidos_);
  indiceDiferidos_.Vaciar();
  int estado = 0;
  for (PtObject* objeto : pendientes) {
    if (!objeto) continue;
    if (estado == 0) estado = objeto->Store(0);
    objeto->Forget();
  }
  ComprobarEstadoBase(estado);
}

void EjecucionValidacion::SoltarObjetos() {
  for (PtObject* objeto : diferidos_)
    if (objeto) objeto->Forget();
  diferidos_.clear();
  indiceDiferidos_.Vaciar();
  for (PtObject* partida : partidasRetenidas_) partida->Forget();
  partidasRetenidas_.clear();
  SoltarDescomposiciones();
  lineasRetenidas_ = 0;
  // Each index gives its holds up in the order the objects joined it.
  for (auto* indice : {&elementos_, &unidades_, &porcentajes_, &capitulosPresupuesto_}) {
    indice->ParaCada([](const std::string&, PtObject* objeto) { objeto->Forget(); });
    indice->Vaciar();
  }
  porcentajesBancoIndexados_ = false;
  OlvidarPresupuestos();
  for (const PresupuestoAnotado& anotado : presupuestosAnotados_) anotado.presupuesto->Forget();
  presupuestosAnotados_.clear();
}

void EjecucionValidacion::RegistrarElemento(std::string_view codigo, Elemento* elemento) {
  Indexar(elementos_, codigo, elemento);
}
void EjecucionValidacion::RegistrarUnidad(std::string_view codigo, UnidadDeObra* unidad) {
  Indexar(unidades_, codigo, unidad);
}
void EjecucionValidacion::RegistrarPorcentaje(std::string_view codigo, Porcentaje* porcentaje) {
  Indexar(porcentajes_, codigo, porcentaje);
}

void EjecucionValidacion::OlvidarElemento(std::string_view codigo) {
  PtObject* const* hallado = elementos_.Buscar(codigo);
  if (!hallado) return;
  (*hallado)->Forget();
  elementos_.Quitar(codigo);
}

Elemento* EjecucionValidacion::BuscarElemento(std::string_view codigo) {
  return Encontrar<Elemento>(elementos_, codigo);
}

void EjecucionValidacion::AnticiparCodigo(std::string_view codigo) const {
  AnticiparCodigo(HashCodigo(codigo));
}

void EjecucionValidacion::AnticiparCodigo(uint64_t hash) const {
  elementos_.AnticiparHueco(hash);
  unidades_.AnticiparHueco(hash);
  porcentajes_.AnticiparHueco(hash);
  indiceDescompuestos_.AnticiparHueco(hash);
}

Elemento* EjecucionValidacion::BuscarElemento(std::string_view codigo, uint64_t hash) {
  PtObject* const* hallado = elementos_.Buscar(codigo, hash);
  return hallado ? Encontrado<Elemento>(*hallado) : nullptr;
}

UnidadDeObra* EjecucionValidacion::BuscarUnidad(std::string_view codigo, uint64_t hash) {
  PtObject* const* hallado = unidades_.Buscar(codigo, hash);
  return hallado ? Encontrado<UnidadDeObra>(*hallado) : nullptr;
}

std::vector<uint64_t>& EjecucionValidacion::AnticiparComponentes(const ListaAcotada<std::string>& codigos) {
  hashesComponentes_.resize(static_cast<std::size_t>(codigos.Numero()));
  for (int i = 0; i < codigos.Numero(); ++i) {
    const uint64_t hash = HashCodigo(codigos[i]);
    hashesComponentes_[static_cast<std::size_t>(i)] = hash;
    elementos_.AnticiparHueco(hash);
    unidades_.AnticiparHueco(hash);
    porcentajes_.AnticiparHueco(hash);
  }
  for (const uint64_t hash : hashesComponentes_) {
    elementos_.AnticiparEntrada(hash);
    unidades_.AnticiparEntrada(hash);
  }
  return hashesComponentes_;
}

// Units and budget chapters of the working database are all made by the run, which indexes each.
UnidadDeObra* EjecucionValidacion::BuscarUnidad(PtString codigo) {
  return Encontrar<UnidadDeObra>(unidades_, codigo.Narrow());
}

CapituloPresupuesto* EjecucionValidacion::BuscarCapituloPresupuesto(PtString codigo) {
  return Encontrar<CapituloPresupuesto>(capitulosPresupuesto_, codigo.Narrow());
}

void EjecucionValidacion::IndexarPresupuestos() {
  if (presupuestosIndexados_) return;
  presupuestosIndexados_ = true;
  Obra* obra = baseLocal_ ? baseLocal_->ObtenerObra() : nullptr;
  if (!obra) return;
  // The first budget of a code in each list answers, as a search of the list does.
  auto clave = [](Turno& presupuesto) { return CodigoPresupuestoGuardado(presupuesto.ObtenerCodigo()); };
  IndexarConjunto(obra->Subpresupuestos(), 0, presupuestosObra_, clave);
  IndexarConjunto(obra->PresupuestosAlzados(), 0, presupuestosAlzados_, clave);
  // Those noted for the lists come after the lists' own, as they will stand in them.
  for (const PresupuestoAnotado& anotado : presupuestosAnotados_) IndexarAnotado(anotado);
}

void EjecucionValidacion::IndexarAnotado(const PresupuestoAnotado& anotado) {
  TablaCodigos<PtObject*>& indice = anotado.alzado ? presupuestosAlzados_ : presupuestosObra_;
  if (indice.Insertar(CodigoPresupuestoGuardado(anotado.presupuesto->ObtenerCodigo()), anotado.presupuesto)
          .second)
    anotado.presupuesto->Remember();
}

void EjecucionValidacion::AnotarPresupuestoObra(Presupuesto* presupuesto, bool alzado) {
  presupuesto->Remember();
  presupuestosAnotados_.push_back({presupuesto, alzado});
  if (presupuestosIndexados_) IndexarAnotado(presupuestosAnotados_.back());
}

void EjecucionValidacion::GuardarPresupuestosObra() {
  if (presupuestosAnotados_.empty()) return;
  std::vector<PresupuestoAnotado> anotados;
  anotados.swap(presupuestosAnotados_);
  struct Soltar {
    std::vector<PresupuestoAnotado>& anotados;
    ~Soltar() {
      for (const PresupuestoAnotado& anotado : anotados) anotado.presupuesto->Forget();
    }
  } soltar{anotados};
  Obra* obra = baseLocal_ ? baseLocal_->ObtenerObra() : nullptr;
  if (!obra) return;
  // Each budget is new, so neither list holds it yet: appended without a search of the list.
  for (const PresupuestoAnotado& anotado : anotados)
    ComprobarEstadoBase(
        (anotado.alzado ? obra->PresupuestosAlzados() : obra->Subpresupuestos()).Append(anotado.presupuesto));
  ComprobarEstadoBase(obra->Store(0));
}

void EjecucionValidacion::OlvidarPresupuestos() {
  for (auto* indice : {&presupuestosObra_, &presupuestosAlzados_}) {
    indice->ParaCada([](const std::string&, PtObject* objeto) { objeto->Forget(); });
    indice->Vaciar();
  }
  presupuestosIndexados_ = false;
}

Presupuesto* EjecucionValidacion::BuscarPresupuesto(PtString codigo) {
  IndexarPresupuestos();
  PtObject* const* hallado = presupuestosAlzados_.Buscar(CodigoPresupuestoGuardado(codigo));
  return hallado ? dynamic_cast<Presupuesto*>(*hallado) : nullptr;
}

Presupuesto* EjecucionValidacion::BuscarPresupuestoObra(PtString codigo) {
  IndexarPresupuestos();
  return Encontrar<Presupuesto>(presupuestosObra_, CodigoPresupuestoGuardado(codigo));
}

void EjecucionValidacion::RegistrarCapituloPresupuesto(std::string_view codigo,
                                                       CapituloPresupuesto* capitulo) {
  Indexar(capitulosPresupuesto_, codigo, capitulo);
}

void EjecucionValidacion::IndexarPorcentajesBanco() {
  if (porcentajesBancoIndexados_ || !conjuntoPorcentajes_) return;
  porcentajesBancoIndexados_ = true;
  // One walk of the extent: the bank's own percentages (the standard ones and "%CI" of the ~K
  // record) join what the run made; a code the run already keeps stays as it is.
  IndexarConjunto(*conjuntoPorcentajes_, 0, porcentajes_,
                  [](Turno& porcentaje) { return porcentaje.ObtenerCodigo().Narrow(); });
}

Porcentaje* EjecucionValidacion::BuscarPorcentajeExacto(std::string_view codigo) {
  // Every percentage of the working database is in the index once the bank's own were taken in:
  // no record asks the database for a code.
  IndexarPorcentajesBanco();
  return Encontrar<Porcentaje>(porcentajes_, codigo);
}

Porcentaje* EjecucionValidacion::BuscarPorcentaje(PtString codigo) {
  const std::string_view texto = codigo.Narrow();
  return BuscarPorcentaje(texto, HashCodigo(texto));
}

Porcentaje* EjecucionValidacion::BuscarPorcentaje(std::string_view codigo, uint64_t hash) {
  IndexarPorcentajesBanco();
  PtObject* const* hallado = porcentajes_.Buscar(codigo, hash);
  Porcentaje* porcentaje = hallado ? Encontrado<Porcentaje>(*hallado) : nullptr;
  if (!porcentaje && !codigo.empty() && codigo[0] == '%')
    porcentaje = BuscarPorcentajeExacto(codigo.substr(1));
  return porcentaje;
}

void EjecucionValidacion::ConvertirEnUnidad(const std::string& codigo, Elemento* elemento) {
  // The element goes: its pending store is dropped, the conversion stores what it changes.
  OlvidarDiferido(elemento);
  UnidadDeObra* creada = nullptr;
  try {
    elemento->CrearUnidadEquivalente(&creada);
  } catch (...) {
    elemento->Forget();
    throw;
  }
  OlvidarElemento(codigo);
  elemento->Forget();
  // The conversion hands the new unit over: it joins the index without asking the database.
  if (Retenido<UnidadDeObra> unidad(creada); unidad) RegistrarUnidad(codigo, unidad.get());
}

// A decomposition code the working database lacks may name a concept of a parametric family: the
// generator builds it (from the database's parametric library or the family's description) and
// what it built joins the run's index. A build that fails leaves nothing and the run goes on.
void EjecucionValidacion::ImportarConcepto(const std::string& codigo) {
  if (!baseLocal_) return;
  PtBase* base = baseLocal_->ObtenerBase();
  PtAllSetOf<Elemento> elementos(base);
  PtAllSetOf<UnidadDeObra> unidades(base);
  PtAllSetOf<Porcentaje> porcentajes(base);
  const int antes[] = {elementos.GetNum(), unidades.GetNum(), porcentajes.GetNum()};
  try {
    GeneradorParametrico(base, base).Generar(PtString(codigo));
  } catch (const error_datos&) {
    return;
  } catch (const error_poet&) {
    return;
  }
  {
    IteradorElemento cursor(&elementos);
    if (auto* elemento = dynamic_cast<Elemento*>(cursor.Buscar(PtString(codigo)))) {
      RegistrarElemento(codigo, elemento);
    } else {
      IteradorUnidadDeObra enUnidades(&unidades);
      if (auto* unidad = dynamic_cast<UnidadDeObra*>(enUnidades.Buscar(PtString(codigo))))
        RegistrarUnidad(codigo, unidad);
    }
  }
  // Everything else the generator made, the concept and the components it built along with it, joins
  // the index: a component the file names later is found, not built again. The extents are in
  // creation order, so what was made follows what was there.
  auto clave = [](Turno& concepto) { return PtStringATexto(concepto.ObtenerCodigo()); };
  IndexarConjunto(elementos, antes[0], elementos_, clave);
  IndexarConjunto(unidades, antes[1], unidades_, clave);
  IndexarConjunto(porcentajes, antes[2], porcentajes_, clave);
}

void EjecucionValidacion::ComprobarConcepto(std::string codigo) {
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

int32_t EjecucionValidacion::IndiceConcepto(std::string_view codigo) const {
  const int posicion = conceptos_.Buscar(codigo);
  return posicion == ListaConceptosFiebdc::kNoEncontrado ? kSinConcepto : posicion;
}

void EjecucionValidacion::ComprobarRegistroV() { cabecera_.ComprobarRegistroV(lector_, erroresRegistro_); }

void EjecucionValidacion::Avisar(const std::string& texto) {
  // The notice is read alone: a progress window left under it would look like work still going on.
  lector_.RetirarProgreso();
  if (mostrarAviso_)
    mostrarAviso_(texto);
  else
    avisos_.push_back(texto);
}
