// UnidadDeObra: declaration, construction and activation, texts, settings, stored prices,
// alternatives, users, the legacy unit list and deletion.
#include "bank/unidad_de_obra.h"

#include <string>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "bank/clases_banco.h"
#include "bank/consumo.h"
#include "bank/decimales_conceptos.h"
#include "bank/lista_usuarios.h"
#include "bank/precios_recordados.h"
#include "bank/proceso.h"
#include "persistence/cadenas_persistentes.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"

// Registers UnidadDeObra's persistent members on top of Turno's, with the legacy list, category,
// articles and value kept apart. It also implements the unit's construction, code handling,
// settings, stored-price list, alternatives, users, legacy list and deletion. Queries on the
// current alternative go through ProcesoActual, which answers a process held by the caller, so
// each of them releases it with Forget or a Retenido once read. The users list and its overflow
// flag drive the transient compound mark: Activate derives it on load, AnadirUsuario sets it, and
// QuitarUsuario clears it when the list empties. Every change to the stored prices first signals
// PreciosRecordados::Cambio.
KALVIO_CLASE_CON_APARTADOS(UnidadDeObra, Turno, KALVIO_PROPIO(codigo_), KALVIO_PROPIO(texto_),
                           KALVIO_PROPIO(resumen_), KALVIO_PROPIO(unidadMedida_), KALVIO_PROPIO(precios_),
                           KALVIO_PROPIO(procesos_), KALVIO_APARTADO(listaUnidades_),
                           KALVIO_PROPIO(usuarios_), KALVIO_PROPIO(usuariosDesbordados_),
                           KALVIO_PROPIO(orden_), KALVIO_PROPIO(decimales_), KALVIO_APARTADO(categoria_),
                           KALVIO_PROPIO(euroDosDecimales_), KALVIO_APARTADO(articulos_),
                           KALVIO_PROPIO(marca14_), KALVIO_APARTADO(valorUnidad_), KALVIO_PROPIO(marca16_));

// The base is assigned before any price is appended, because AnadirPrecio looks up the bank
// through GetBase to decide whether the zero prices are converted.
UnidadDeObra::UnidadDeObra(int precios, int procesos, PtBase* base) {
  if (base) Comprobar(Assign(base));
  for (int k = 0; k < precios; ++k) AnadirPrecio(Precio(Dinero(0.0, 2)));
  for (int k = 0; k < procesos; ++k) {
    auto* proceso = new Proceso();
    if (base) Comprobar(proceso->Assign(base));
    // Each new process takes this unit as owner before it joins the list of alternatives.
    proceso->AsignarUnidadDeObra(this);
    // The list keeps the new process until it is stored with this unit.
    Comprobar(procesos_.Append(proceso));
    proceso->Forget();
  }
  // Without a bank for the base, decimales_ keeps its default of 3.
  if (Banco* banco = BancoEnCache(base))
    AsignarEstadoCalculo(static_cast<uint8_t>(banco->Decimales().DecimalesDS()));
}

void UnidadDeObra::Activate() {
  Turno::Activate();
  // compuesto_ is not stored, so it is rebuilt on every activation: overflowed or with at least
  // one listed user means compound.
  compuesto_ = usuariosDesbordados_ != 0 || usuarios_.GetNum() > 0 ? 1 : 0;
}

void UnidadDeObra::AsignarCodigo(const PtString& codigo) {
  codigo_ = codigo;
  // Initial '_' characters are kept as '!' in the stored code, and ObtenerCodigo turns them back.
  // The code index and CodigoGuardado therefore see the stored form.
  ReemplazarCaracteresIniciales('_', '!', codigo_);
}

PtString UnidadDeObra::ObtenerCodigo() const {
  PtString codigo = codigo_;
  ReemplazarCaracteresIniciales('!', '_', codigo);
  return codigo;
}

namespace {

// Only spaces are trimmed, not tabs. An all-blank text gives empty. Example: "  m2 " has inicio 2
// and last non-blank 3, so substr(2, 2) gives "m2".
std::string SinBlancos(const std::string& texto) {
  const size_t inicio = texto.find_first_not_of(' ');
  if (inicio == std::string::npos) return std::string();
  return texto.substr(inicio, texto.find_last_not_of(' ') - inicio + 1);
}

}  // namespace

void UnidadDeObra::ComprobarUnidadMedida() const {
  // A unit of measure made only of spaces counts as missing.
  if (!SinBlancos(PtStringATexto(unidadMedida_)).empty()) return;
  throw error_datos(SinBlancos(PtStringATexto(ObtenerCodigo())) + " no tiene unidad de medida.",
                    kErrorSinUnidadMedida);
}

uint8_t UnidadDeObra::DecimalesDP() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDP, 4);
}

// Sorting ascending on kDecimales puts the unit with the fewest decimals first. A failed read of
// entry 0 or an object of another class gives the default 3, and any other query error goes to
// ComprobarEstadoBase.
uint8_t UnidadDeObra::DecimalesPrimeraUnidad(PtBase* base) {
  constexpr uint8_t kSinUnidades = 3;
  if (!base) return kSinUnidades;
  PtAllSetOf<UnidadDeObra> unidades(base);
  ConsultaDe<UnidadDeObra> consulta;
  consulta.Ordenar(kDecimales, 0);
  PtObjectSet ordenadas(base);
  const int estado = unidades.Query(&consulta, &ordenadas);
  if (estado == pt::kNothingFound) return kSinUnidades;
  ComprobarEstadoBase(estado);
  UnidadDeObra* primera = nullptr;
  PtObject* objeto = nullptr;
  if (ordenadas.Get(objeto, 0) < 0 || !(primera = dynamic_cast<UnidadDeObra*>(objeto))) {
    if (objeto) objeto->Forget();
    return kSinUnidades;
  }
  const uint8_t decimales = primera->decimales_;
  primera->Forget();
  return decimales;
}

int32_t UnidadDeObra::ClaveOrdenGuardada() {
  // The in-memory key must be read before Refresh, which overwrites it with the stored one.
  const int32_t enMemoria = ClaveOrden();
  Comprobar(Refresh());
  const int32_t guardada = ClaveOrden();
  AsignarClaveOrden(enMemoria);
  return guardada;
}

bool UnidadDeObra::CodigoEmpiezaPorTilde() const {
  const std::string codigo = PtStringATexto(ObtenerCodigo());
  // An empty code answers false without indexing.
  return !codigo.empty() && codigo[0] == '~';
}

// --- stored prices ---

void UnidadDeObra::AnadirPrecio(const Precio& precio) {
  // The change is signalled before the append, so it is signalled even when the append fails.
  PreciosRecordados::Cambio();
  Banco* banco = BancoEnCache(GetBase());
  if (banco && banco->EsMonedaEuro()) {
    Comprobar(precios_.Append(banco->ConvertirPrecioAPesetas(precio)));
    return;
  }
  Comprobar(precios_.Append(precio));
}

// Appends the price as given, with no currency conversion, after signalling the change.
void UnidadDeObra::AnadirPrecioDirecto(const Precio& precio) {
  PreciosRecordados::Cambio();
  Comprobar(precios_.Append(precio));
}

int UnidadDeObra::QuitarUltimoPrecio() {
  PreciosRecordados::Cambio();
  // A negative status from positioning at the last entry is answered unchanged, and nothing is
  // deleted. Otherwise Delete removes the entry just positioned on.
  const int estado = precios_.Seek(0, 2);
  if (estado < 0) return estado;
  return Comprobar(precios_.Delete());
}

// --- alternatives ---

Proceso* UnidadDeObra::ProcesoActual() {
  if (procesos_.GetNum() == 0) return nullptr;
  Proceso* proceso = nullptr;
  // The bank's process number is 1-based and the list 0-based: process 2 reads entry 1.
  const int estado = procesos_.Get(proceso, ObtenerProcesoActual(GetBase()) - 1);
  // The entry points at a process that no longer exists. The dangling entry is deleted and the
  // unit is stored, so later calls do not meet it again.
  if (estado == pt::kNoSuchObject) {
    Comprobar(procesos_.Delete());
    Comprobar(Store(3));
    return nullptr;
  }
  // No entry at that position, for example a process number beyond the alternatives, answers null
  // without changing anything.
  if (estado == pt::kNoObjectThere) return nullptr;
  Comprobar(estado);
  return proceso;
}

void UnidadDeObra::AnadirProceso(Proceso* proceso) {
  // A process that already has an owner keeps it, even when the owner is another unit, and is
  // still appended. The owner handle answered by the accessor is released at once.
  if (::UnidadDeObra* propietario = proceso->UnidadDeObra()) {
    propietario->Forget();
  } else {
    proceso->AsignarUnidadDeObra(this);
    Comprobar(proceso->Store(0));
  }
  // A Find status of 0 means the process is already listed, so nothing is appended or stored.
  if (procesos_.Find(proceso) == 0) return;
  Comprobar(procesos_.Append(proceso));
  Comprobar(Store(0));
}

double UnidadDeObra::FactorProcesoActual() {
  Proceso* proceso = ProcesoActual();
  // Without a current alternative the factor is neutral, 1.0.
  if (!proceso) return 1.0;
  const double cantidad = proceso->Cantidad();
  proceso->Forget();
  return cantidad;
}

bool UnidadDeObra::SinDescomposicion() {
  Proceso* proceso = ProcesoActual();
  if (!proceso) return true;
  const bool vacio = proceso->Consumos().GetNum() == 0;
  proceso->Forget();
  return vacio;
}

bool UnidadDeObra::PendienteDeRecalculo() {
  Proceso* proceso = ProcesoActual();
  if (!proceso) return false;
  const bool marcado = proceso->NecesitaRecalculo();
  proceso->Forget();
  return marcado;
}

int UnidadDeObra::TipoComun() {
  Proceso* proceso = ProcesoActual();
  if (!proceso) return 0;
  // The Retenido gives the process up after TipoComun has answered.
  Retenido<Proceso> liberar(proceso);
  return proceso->TipoComun();
}

void UnidadDeObra::ReunirUnidadesAuxiliares(PtObjectSet& conjunto) {
  Proceso* proceso = ProcesoActual();
  if (!proceso) return;
  proceso->ReunirUnidadesAuxiliares(conjunto);
  proceso->Forget();
}

void UnidadDeObra::ReunirElementos(PtObjectSet& conjunto) {
  Proceso* proceso = ProcesoActual();
  if (!proceso) return;
  proceso->ReunirElementos(conjunto);
  proceso->Forget();
}

void UnidadDeObra::ReunirUnidadesAuxiliares(PtObjectSet& conjunto, std::unordered_set<uint64_t>& vistas) {
  Proceso* proceso = ProcesoActual();
  if (!proceso) return;
  proceso->ReunirUnidadesAuxiliares(conjunto, vistas);
  proceso->Forget();
}

void UnidadDeObra::ReunirElementos(PtObjectSet& conjunto, std::unordered_set<uint64_t>& vistas) {
  Proceso* proceso = ProcesoActual();
  if (!proceso) return;
  proceso->ReunirElementos(conjunto, vistas);
  proceso->Forget();
}

// --- users ---

void UnidadDeObra::AnadirUsuario(Proceso* proceso) {
  // Once overflowed, the list is no longer kept, so nothing is recorded and compuesto_ stays as it
  // is.
  if (usuariosDesbordados_) return;
  Comprobar(RegistrarUsuario(usuarios_, usuariosDesbordados_, proceso));
  compuesto_ = 1;
}

void UnidadDeObra::QuitarUsuario(PtObject* proceso) {
  if (usuariosDesbordados_) return;
  Comprobar(::QuitarUsuario(usuarios_, usuariosDesbordados_, proceso));
  // Only an emptied, non-overflowed list clears the compound mark.
  if (usuarios_.GetNum() == 0) compuesto_ = 0;
}

void UnidadDeObra::BuscarUsuarios(PtObjectSet& conjunto) {
  // When overflowed, the users are found by querying the processes with a unit line on this unit
  // instead of reading the list. Either way, finding nothing leaves the set empty without raising.
  const int estado = usuariosDesbordados_
                         ? ConsultarProcesosConComponente(GetBase(), Consumo::kUnidad, this, conjunto, true)
                         : CopiarUsuarios(usuarios_, conjunto);
  if (estado != pt::kNothingFound) Comprobar(estado);
}

void UnidadDeObra::BuscarUsuariosOrdenados(PtObjectSet& conjunto) {
  BuscarUsuarios(conjunto);
  RenombrarYOrdenarPorUnidad(conjunto);
}

bool UnidadDeObra::EsAuxiliarDe(UnidadDeObra* otra) {
  // A unit that is not compound is used by no process, so it cannot be an auxiliary of another
  // unit.
  if (!compuesto_ || !otra || otra->procesos_.GetNum() == 0) return false;
  for (int k = 0; k < otra->procesos_.GetNum(); ++k) {
    Proceso* proceso = nullptr;
    if (otra->procesos_.Get(proceso, k) < 0 || !proceso) continue;
    UnidadDeObraOnDemandLSet auxiliares(GetBase());
    proceso->ReunirUnidadesAuxiliares(auxiliares);
    // The process is given back once its auxiliary units are gathered into the set.
    otra->procesos_.Unget(proceso);
    UnidadDeObraQuery mismoCodigo(GetBase());
    // The code filter narrows the gathered units; each match is compared again exactly below.
    mismoCodigo.Filtrar(kCodigo, pt::Value(codigo_));
    UnidadDeObraOnDemandLSet encontradas(GetBase());
    auxiliares.Query(&mismoCodigo, &encontradas);
    for (int j = 0; j < encontradas.GetNum(); ++j) {
      UnidadDeObra* unidad = nullptr;
      if (encontradas.Get(unidad, j) < 0 || !unidad) continue;
      const bool igual = unidad->codigo_ == codigo_;  // "*" in a code is no pattern
      encontradas.Unget(unidad);
      if (igual) return true;
    }
  }
  return false;
}

// --- legacy unit list ---

void UnidadDeObra::AnadirUnidadLista(UnidadDeObra* unidad) {
  // Escribir makes the kept-apart block on first use, so this call always allocates it if needed.
  Comprobar(ocasionales_.Escribir().listaUnidades_.Append(unidad));
}

bool UnidadDeObra::ReiniciarListaUnidades() {
  // Without a block the list is empty: no block is made for asking.
  if (!ocasionales_.Hecho()) return false;
  UnidadDeObraOnDemandLSet& lista = ocasionales_.Escribir().listaUnidades_;
  if (lista.GetNum() == 0) return false;
  // The flag is set and the unit stored only when the list had entries, which is when this answers
  // true.
  Comprobar(lista.Clear());
  euroDosDecimales_ = 1;
  Comprobar(Store(0));
  return true;
}

void UnidadDeObra::ReiniciarListasUnidades(PtBase* base) {
  if (!base) return;
  UnidadDeObraAllSet unidades(base);
  // Units without a kept-apart block answer false at once in ReiniciarListaUnidades, so none gets
  // a block made by this pass.
  for (int k = 0; k < unidades.GetNum(); ++k) {
    UnidadDeObra* unidad = nullptr;
    if (unidades.Get(unidad, k) < 0 || !unidad) continue;
    unidad->ReiniciarListaUnidades();
    unidades.Unget(unidad);
  }
}

void UnidadDeObra::AnadirArticulo(PtObject* articulo) {
  PtOnDemandSet& articulos = ocasionales_.Escribir().articulos_;
  // A Find status of 0 means the article is already listed, so it is never appended twice.
  if (articulos.Find(articulo) == 0) return;
  Comprobar(articulos.Append(articulo));
}

void UnidadDeObra::QuitarArticulo(PtObject* articulo) { QuitarArticuloEstado(articulo); }

int UnidadDeObra::QuitarArticuloEstado(PtObject* articulo) {
  PtOnDemandSet& articulos = ocasionales_.Escribir().articulos_;
  const int busqueda = articulos.Find(articulo);
  // Any nonzero find status, such as the article not being listed, is answered without deleting.
  // On 0, Delete removes the entry Find positioned on.
  if (busqueda != 0) return busqueda;
  return Comprobar(articulos.Delete());
}

void UnidadDeObra::ReunirValoresCadena1(PtBase* base, PtStringLSet& lista) {
  if (!base) return;
  UnidadDeObraAllSet unidades(base);
  // Sorting by the code index makes the values be gathered in code order before they are merged
  // into the caller's list.
  ComprobarEstadoBase(unidades.SortByIndex("codigoUnidadIX_"));
  PtStringLSet valores;
  for (int k = 0; k < unidades.GetNum(); ++k) {
    UnidadDeObra* unidad = nullptr;
    if (unidades.Get(unidad, k) < 0 || !unidad) continue;
    const PtString valor = unidad->ObtenerCadena1Generica();
    if (!valor.IsEmpty()) valores.Append(valor);
    unidades.Unget(unidad);
  }
  FusionarListaCadenas(valores, lista);
}

int UnidadDeObra::Delete(int profundidad, int bloqueo, int vigilancia) {
  // The transaction covers every step below and is committed only after the object's own deletion
  // has been checked.
  PtTransaction transaccion(GetBase());
  QuitarDeCapitulos();
  EliminarPartidas();
  ProcesoOnDemandLSet usuarios(GetBase());
  // The users are gathered before the unit is deleted, while its list or the line query can still
  // find them. They are then walked last first.
  BuscarUsuarios(usuarios);
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Proceso* proceso = nullptr;
    const int estado = usuarios.Get(proceso, k);
    const Retenido<Proceso> retenido(proceso);  // given up also when a deletion raises
    // Users already gone, empty positions and null results are skipped rather than raised.
    if (estado == pt::kNoSuchObject || estado == pt::kNoObjectThere || !proceso) continue;
    Comprobar(estado);
    proceso->BorrarConsumosUnidad(this);
  }
  QuitarDeArticulosPliego();
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  // Deleting an object that no longer exists is tolerated. That status is still committed and
  // answered to the caller.
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}
