// The decomposition of a unit of work: a ~D record's lines become the lines of the unit's current
// process, each on the element, unit or percentage its code names (an element made for a code
// nothing defines), with the percentage lines' marks, stored with the process at the record's end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bank/banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "validator/ejecucion_validacion.h"
#include "validator/registro_descomposicion.h"
#include "validator/valores_linea.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra_gbd.h"

namespace {

constexpr const char* kElementoNoDefinido = "ELEMENTO NO DEFINIDO";

void Guardar(PtObject* objeto) { ComprobarEstadoBase(objeto->Store(0)); }

// The parts of a ";"-list (a last part without ";" counts too).
std::vector<std::string> Partes(std::string_view texto) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    const std::size_t fin = texto.find(';', inicio);
    if (fin == std::string_view::npos) {
      if (inicio < texto.size()) partes.emplace_back(texto.substr(inicio));
      break;
    }
    partes.emplace_back(texto.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }
  return partes;
}

bool Contiene(const std::vector<std::string>& partes, const std::string& codigo) {
  for (const std::string& parte : partes)
    if (parte == codigo) return true;
  return false;
}

}  // namespace

// One application of the record to a unit, in the order of its steps. Holds the current process
// and the lines made, each once, until it goes.
class RegistroDescomposicion::DescomposicionUnidad {
 public:
  DescomposicionUnidad(RegistroDescomposicion& registro, UnidadDeObra& unidad,
                       ListaAcotada<std::string>& errores, EjecucionValidacion& ejecucion)
      : registro_(registro), unidad_(unidad), errores_(errores), ejecucion_(ejecucion) {}
  ~DescomposicionUnidad() {
    for (Linea& l : lineas_) l.consumo->Forget();
    if (proceso_) proceso_->Forget();
  }
  DescomposicionUnidad(const DescomposicionUnidad&) = delete;
  DescomposicionUnidad& operator=(const DescomposicionUnidad&) = delete;

  // The current process, created with the ones before it when missing. Answers false when the
  // unit has none even so (a new one is stored with the unit): there is nothing to decompose.
  bool TomarProceso();
  // The process emptied, and what the lines need ahead of them: whether they read their
  // components' codes, whether they are looked for at all, their codes' hashes.
  void PrepararLineas();
  // Every line of the record made on its component, with the marks of its percentage.
  void HacerLineas();
  // The units the record names, kept for the circles among the decompositions; a circle this
  // record closes is named among its messages.
  void AnotarUnidadesNombradas() {
    ejecucion_.AnotarDescomposicionUnidad(unidad_.ObtenerCodigo().Narrow(), std::move(unidadesNombradas_),
                                          errores_);
  }
  // The later layout's lists: each line takes the marks of the later percentage lines its own
  // text names.
  void MarcarPorcentajesNombrados();
  // The process stored with its new lines (a new one with the unit that lists it) and kept loaded
  // for the chapters' amounts.
  void Guardar();

 private:
  struct Linea {
    Consumo* consumo = nullptr;
    // The percentage text of the record line that made it, in the record's list, which stays as
    // it is while the record is applied.
    std::string_view porcentajes;
    std::string codigo;                 // its component's code, read while the component is at hand
    const Turno* componente = nullptr;  // the component it registered the process with
  };

  // The line of list position `i` on the component its code names, found or made; `rendimiento`
  // becomes 0 on a percentage. Null when the line was removed from the lists (a chapter's code).
  Consumo* ConsumoDeLinea(int i, double& rendimiento, Retenido<Elemento>& elementoLinea,
                          std::string& codigoComponente);
  // The element of a code nothing defines, priced 0, for the line; a message says it was made.
  Consumo* ConsumoIndefinido(const std::string& codigo, std::string& codigoComponente);
  // The new line of list position `i` (record line `linea`) assigned, rounded, registered with its
  // component and, for a percentage, marked.
  void AnadirLinea(int i, int linea, Consumo& consumo, double rendimiento, Elemento* elemento,
                   std::string codigoComponente);
  // A percentage line whose code has a "%" after a prefix: the earlier lines whose codes start
  // with the prefix take its marks, the others lose them.
  void MarcarPorPrefijo(const std::string& codigo, int marcas);
  // The component's code when the percentage marks read it; empty otherwise.
  std::string CodigoDe(const Turno& componente) const {
    return conCodigos_ ? componente.ObtenerCodigo().Narrow() : std::string();
  }
  // Whether the element surely has the process in no where-used list yet: this record made the
  // process and none of the `anteriores` lines before registered it with the element (up to a
  // bound of lines, past which its list is looked through).
  bool AusenteDe(const Elemento& elemento, std::size_t anteriores) const;
  // The first flag bit no line of the process carries, read from the lines at hand when they are
  // all the process has (the process walks its list otherwise).
  int MarcaLibre() const;

  RegistroDescomposicion& registro_;
  UnidadDeObra& unidad_;
  ListaAcotada<std::string>& errores_;
  EjecucionValidacion& ejecucion_;
  Proceso* proceso_ = nullptr;  // held
  // Whether the record made processes, and the last one it made (held by the unit's list).
  bool procesoNuevo_ = false;
  const Proceso* ultimoNuevo_ = nullptr;
  std::vector<Linea> lineas_;
  // (line code, code of the derived percentage it used)
  std::vector<std::pair<std::string, std::string>> derivados_;
  bool conCodigos_ = false;
  bool buscar_ = false;
  std::vector<std::string> unidadesNombradas_;
  // The lines' codes' hashes (in the run's room for them); a line removed leaves its hash too.
  std::vector<uint64_t>* hashes_ = nullptr;
  int decimalesFactor_ = -1;
  int decimalesRendimiento_ = -1;
};

bool RegistroDescomposicion::SoloPorcentajes(EjecucionValidacion& ejecucion) const {
  bool soloPorcentajes = codigos_.Numero() > 0;
  for (int i = 0; i < codigos_.Numero() && soloPorcentajes; ++i) {
    Porcentaje* porcentaje = ejecucion.BuscarPorcentaje(PtString(codigos_[i]));
    if (!porcentaje) soloPorcentajes = false;
    if (porcentaje) porcentaje->Forget();
  }
  return soloPorcentajes;
}

void RegistroDescomposicion::AplicarUnidad(UnidadDeObra& unidad, ListaAcotada<std::string>& errores,
                                           EjecucionValidacion& ejecucion) {
  // A decomposition of percentages only leaves the unit as it was.
  if (SoloPorcentajes(ejecucion)) {
    errores.Anadir("El descompuesto solo tiene porcentajes");
    return;
  }
  DescomposicionUnidad descomposicion(*this, unidad, errores, ejecucion);
  if (!descomposicion.TomarProceso()) return;
  descomposicion.PrepararLineas();
  descomposicion.HacerLineas();
  descomposicion.AnotarUnidadesNombradas();
  descomposicion.MarcarPorcentajesNombrados();
  descomposicion.Guardar();
}

bool RegistroDescomposicion::DescomposicionUnidad::TomarProceso() {
  auto* banco = pt::As<Banco>(ejecucion_.BaseLocal()->ObtenerBanco());
  const int actual = banco ? banco->ProcesoActual() : 1;
  // A new process is listed unstored and written with the unit, its lines along, at the end of
  // the record: storing it empty first wrote it twice.
  while (unidad_.Procesos().GetNum() < actual) {
    auto* nuevo = new Proceso();
    int estado = nuevo->Assign(registro_.base_);
    try {
      if (estado == 0) {
        nuevo->AsignarUnidadDeObra(&unidad_);
        estado = unidad_.Procesos().Append(nuevo);  // the list holds it until it is stored
      }
    } catch (...) {
      nuevo->Forget();
      throw;
    }
    nuevo->Forget();
    ComprobarEstadoBase(estado);
    procesoNuevo_ = true;
    ultimoNuevo_ = nuevo;  // the unit's list holds it
  }
  proceso_ = unidad_.ProcesoActual();
  if (!proceso_ && procesoNuevo_) ::Guardar(&unidad_);
  return proceso_ != nullptr;
}

void RegistroDescomposicion::DescomposicionUnidad::PrepararLineas() {
  const ListaAcotada<std::string>& codigos = registro_.codigos_;
  // The components' codes are read only by the percentage marks: a line whose code has a "%"
  // after a prefix the earlier lines' codes are compared with (an empty one takes them all), or a
  // percentage list of the later layout that names lines.
  for (int i = 0; i < registro_.porcentajes_.Numero() && !conCodigos_; ++i)
    conCodigos_ = !registro_.porcentajes_[i].empty();
  for (int i = 0; i < codigos.Numero() && !conCodigos_; ++i) {
    const std::size_t signo = codigos[i].find('%');
    conCodigos_ = signo != std::string::npos && signo > 0;
  }
  lineas_.reserve(static_cast<std::size_t>(codigos.Numero()));
  if (proceso_->Consumos().GetNum() > 0 || proceso_->TotalDesglose().Valor() != 0.0)
    proceso_->VaciarDescomposicion();
  buscar_ = ejecucion_.HayElementos() || ejecucion_.EsBancoDeDatos();
  // The units the record names, kept so that a decomposition that comes back to its unit is named
  // by the record that closes the circle: without lines every code (nothing stops such a file),
  // with them each code found as a unit, the one whose line the circle refuses too.
  if (!buscar_)
    for (int k = 0; k < codigos.Numero(); ++k) unidadesNombradas_.push_back(codigos[k]);
  // The finds of the lines' codes asked for ahead.
  hashes_ = &ejecucion_.AnticiparComponentes(codigos);
}

void RegistroDescomposicion::DescomposicionUnidad::HacerLineas() {
  if (!buscar_) return;
  // `i` follows the lists, which lose a removed line; `linea` follows the record's lines, whose
  // percentage texts stay in place.
  for (int i = 0, linea = 0; i < registro_.codigos_.Numero(); ++linea) {
    double rendimiento = RendimientoLinea(registro_.rendimientos_[i]);
    Retenido<Elemento> elementoLinea;  // the line's element, held until the line registers with it
    std::string codigoComponente;
    Consumo* consumo = ConsumoDeLinea(i, rendimiento, elementoLinea, codigoComponente);
    if (!consumo) continue;
    AnadirLinea(i, linea, *consumo, rendimiento, elementoLinea.get(), std::move(codigoComponente));
    ++i;
  }
}

Consumo* RegistroDescomposicion::DescomposicionUnidad::ConsumoDeLinea(int i, double& rendimiento,
                                                                      Retenido<Elemento>& elementoLinea,
                                                                      std::string& codigoComponente) {
  // The lists stay as they are while the line is made (a line removed leaves at once).
  const std::string& codigo = registro_.codigos_[i];
  const uint64_t hash = (*hashes_)[static_cast<std::size_t>(i)];
  bool inutilizable = false;
  for (;;) {
    if (Elemento* elemento = ejecucion_.BuscarElemento(codigo, hash)) {
      elementoLinea.Recibir() = elemento;
      codigoComponente = CodigoDe(*elemento);
      return new Consumo(proceso_, elemento);
    }
    if (UnidadDeObra* auxiliar = ejecucion_.BuscarUnidad(codigo, hash)) {
      unidadesNombradas_.push_back(codigo);
      Consumo* consumo = nullptr;
      if (proceso_->ComprobarConsumoUnidad(auxiliar) == 1) {
        inutilizable = true;
      } else {
        consumo = new Consumo(proceso_, auxiliar);
        codigoComponente = CodigoDe(*auxiliar);
      }
      auxiliar->Forget();
      if (consumo) return consumo;
    } else if (Porcentaje* nombrado = ejecucion_.BuscarPorcentaje(codigo, hash)) {
      Porcentaje* usado = nullptr;
      try {
        usado = registro_.CasarPorcentaje(*nombrado, codigo, rendimiento, true, ejecucion_);
      } catch (...) {
        nombrado->Forget();
        throw;
      }
      const bool derivado = usado != nombrado;
      nombrado->Forget();
      if (conCodigos_ || derivado) codigoComponente = usado->ObtenerCodigo().Narrow();
      if (derivado) derivados_.emplace_back(codigo, codigoComponente);
      auto* consumo = new Consumo(proceso_, usado);
      usado->Forget();
      rendimiento = 0.0;
      return consumo;
    }
    if (inutilizable) {
      if (CapituloPresupuesto* capitulo = ejecucion_.BuscarCapituloPresupuesto(PtString(codigo))) {
        capitulo->Forget();
        errores_.Anadir("Un capitulo no puede estar en el descompuesto de una unidad.");
        registro_.codigos_.Quitar(i);
        registro_.factores_.Quitar(i);
        registro_.rendimientos_.Quitar(i);
        hashes_->erase(hashes_->begin() + i);
        return nullptr;
      }
      return ConsumoIndefinido(codigo, codigoComponente);
    }
    ejecucion_.ImportarConcepto(codigo);
    inutilizable = true;
  }
}

Consumo* RegistroDescomposicion::DescomposicionUnidad::ConsumoIndefinido(const std::string& codigo,
                                                                         std::string& codigoComponente) {
  auto* indefinido = new Elemento();
  int estado = indefinido->Assign(registro_.base_);
  if (estado == 0) {
    indefinido->AsignarCodigo(PtString(codigo));
    indefinido->AsignarResumen(PtString(kElementoNoDefinido));
    // Without a ~C record it has no price: it is priced 0, as a ~C record without one would price
    // it, so that the units using it can be priced.
    indefinido->AnadirPrecio(Precio(Dinero(0.0, static_cast<uint8_t>(indefinido->DecimalesPrecio()))));
    estado = indefinido->Store(0);
  }
  if (estado != 0) {
    indefinido->Forget();
    ComprobarEstadoBase(estado);
  }
  ejecucion_.RegistrarElemento(codigo, indefinido);
  auto* consumo = new Consumo(proceso_, indefinido);
  codigoComponente = CodigoDe(*indefinido);
  indefinido->Forget();
  // Composed whole, whatever the length of the codes.
  errores_.Anadir("Se ha creado el elemento " + codigo +
                  " que no est\xE1 definido con un registro de tipo Concepto, pero que est\xE1 en el "
                  "descompuesto de la unidad " +
                  unidad_.ObtenerCodigo().Narrow());  // está
  return consumo;
}

void RegistroDescomposicion::DescomposicionUnidad::AnadirLinea(int i, int linea, Consumo& consumo,
                                                               double rendimiento, Elemento* elemento,
                                                               std::string codigoComponente) {
  const std::string_view textoPorcentajes = linea < registro_.porcentajes_.Numero()
                                                ? std::string_view(registro_.porcentajes_[linea])
                                                : std::string_view();
  // New lines are stored with the process at the end of the record, their factors already
  // rounded as the process keeps them; their components once at the end of the pass.
  const int estado = consumo.Assign(registro_.base_);
  if (estado != 0) {
    consumo.Forget();
    ComprobarEstadoBase(estado);
  }
  // Made in its place: the line's texts are not moved through a temporary.
  Linea& nueva = lineas_.emplace_back();
  nueva.consumo = &consumo;
  nueva.porcentajes = textoPorcentajes;
  nueva.codigo = std::move(codigoComponente);
  // Every line of the run has the same database, so the same decimals.
  if (decimalesFactor_ < 0) {
    decimalesFactor_ = consumo.DecimalesFactor();
    decimalesRendimiento_ = consumo.DecimalesRendimiento();
  }
  consumo.AsignarFactor(RedondearDecimales(FactorLinea(registro_.factores_[i]), decimalesFactor_));
  consumo.PonerRendimiento(rendimiento, decimalesRendimiento_);
  Turno* componente = elemento ? proceso_->AnadirConsumoDiferido(&consumo, *elemento,
                                                                 AusenteDe(*elemento, lineas_.size() - 1))
                               : proceso_->AnadirConsumoDiferido(&consumo);
  nueva.componente = componente;
  ejecucion_.DiferirGuardado(componente);

  if (!consumo.TienePorcentaje()) return;
  // The new line is the process's last: no later percentage line takes any of its marks, so its
  // free marks are its own.
  int marcas = consumo.Marcas();
  if (marcas == 0) {
    consumo.PonerMarcas(MarcaLibre());
    marcas = consumo.Marcas();
  }
  MarcarPorPrefijo(registro_.codigos_[i], marcas);
}

void RegistroDescomposicion::DescomposicionUnidad::MarcarPorPrefijo(const std::string& codigo, int marcas) {
  const std::size_t signo = codigo.find('%');
  if (signo == std::string::npos) return;
  const std::string prefijo = codigo.substr(0, signo);
  for (std::size_t k = 0; k + 1 < lineas_.size(); ++k) {
    Consumo* anterior = lineas_[k].consumo;
    if (lineas_[k].codigo.rfind(prefijo, 0) == 0)
      anterior->PonerMarcas(anterior->Marcas() | marcas);
    else
      anterior->PonerMarcas(anterior->Marcas() & ~marcas);
  }
}

bool RegistroDescomposicion::DescomposicionUnidad::AusenteDe(const Elemento& elemento,
                                                             std::size_t anteriores) const {
  constexpr std::size_t kLineasComparadas = 64;
  if (!procesoNuevo_ || proceso_ != ultimoNuevo_ || anteriores > kLineasComparadas) return false;
  const Turno* componente = &elemento;
  for (std::size_t k = 0; k < anteriores; ++k)
    if (lineas_[k].componente == componente) return false;
  return true;
}

int RegistroDescomposicion::DescomposicionUnidad::MarcaLibre() const {
  if (proceso_->Consumos().GetNum() != static_cast<int>(lineas_.size())) return proceso_->MarcaLibre();
  int ocupadas = 0;
  for (const Linea& l : lineas_) ocupadas |= l.consumo->Marcas();
  for (int bit = 0x8000; bit != 0; bit >>= 1)
    if ((ocupadas & bit) == 0) return bit;
  return static_cast<int>(Proceso::kSinMarcaLibre);
}

void RegistroDescomposicion::DescomposicionUnidad::MarcarPorcentajesNombrados() {
  if (registro_.porcentajes_.Numero() == 0) return;
  for (std::size_t k = 0; k < lineas_.size(); ++k) {
    int marcas = lineas_[k].consumo->MarcasLibres();
    if (!lineas_[k].porcentajes.empty()) {
      const std::vector<std::string> partes = Partes(lineas_[k].porcentajes);
      for (std::size_t j = k + 1; j < lineas_.size(); ++j) {
        Consumo* posterior = lineas_[j].consumo;
        std::string codigoJ = lineas_[j].codigo;
        for (const auto& [linea, derivado] : derivados_) {
          if (derivado == codigoJ) {
            codigoJ = linea;
            break;
          }
        }
        // A percentage line also answers to its code with the "%" it lacks.
        const bool nombrada = Contiene(partes, codigoJ) ||
                              (posterior->TienePorcentaje() && (codigoJ.empty() || codigoJ[0] != '%') &&
                               Contiene(partes, "%" + codigoJ));
        if (nombrada) marcas |= posterior->MarcasLibres();
      }
    }
    lineas_[k].consumo->PonerMarcas(marcas);
  }
}

void RegistroDescomposicion::DescomposicionUnidad::Guardar() {
  // The quantity marks the process and its users once for the record; the process is stored with
  // its new lines, a new one with the unit that lists it (unless a store of a component wrote it
  // meanwhile: then both are stored).
  proceso_->AsignarCantidad(1.0);
  if (procesoNuevo_ && !proceso_->IsStored()) {
    ::Guardar(&unidad_);
  } else {
    ::Guardar(proceso_);
    if (procesoNuevo_) ::Guardar(&unidad_);
  }
  // A unit stored here is written with the users an earlier record gave it: the store the pass
  // kept for it is not needed (a later user keeps it again).
  if (procesoNuevo_) ejecucion_.OlvidarDiferido(&unidad_);
  // The chapters' amounts price the unit from these: kept loaded for them, as written.
  std::vector<PtObject*> escritas;
  escritas.reserve(lineas_.size());
  for (const Linea& l : lineas_) escritas.push_back(l.consumo);
  ejecucion_.RetenerDescomposicion(proceso_, escritas);
}
