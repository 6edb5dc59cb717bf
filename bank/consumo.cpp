// Consumo: declaration, component access and changes, values, flag words, decimals and deletion.
#include "bank/consumo.h"

#include <cmath>

#include "bank/acceso_banco.h"
#include "bank/clases_banco.h"
#include "bank/concepto_asociado.h"
#include "bank/decimales_conceptos.h"
#include "bank/elemento.h"
#include "bank/lista_usuarios.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/transporte.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "persistence/retenido.h"

// Members listed with KALVIO_APARTADO, such as asociado_ and valores_, are the ones reached below
// through the ocasionales_ block rather than directly.
KALVIO_CLASE_CON_APARTADOS(Consumo, Turno, KALVIO_PROPIO(rendimiento_), KALVIO_APARTADO(tiempo_),
                           KALVIO_PROPIO(proceso_), KALVIO_PROPIO(elemento_), KALVIO_PROPIO(unidad_),
                           KALVIO_PROPIO(porcentaje_), KALVIO_APARTADO(asociado_), KALVIO_PROPIO(marcas_),
                           KALVIO_PROPIO(importeCalculado_), KALVIO_APARTADO(importe_),
                           KALVIO_PROPIO(factor_), KALVIO_PROPIO(coeficiente_), KALVIO_APARTADO(valores_),
                           KALVIO_APARTADO(marcasElemento_), KALVIO_APARTADO(indicador_),
                           KALVIO_APARTADO(real15_), KALVIO_APARTADO(real16_));

// Every constructor delegates here, so the process reference is set first. The constructors only
// set references and never register the line with its component, unlike the Poner methods.
Consumo::Consumo(::Proceso* proceso) { proceso_.SetReference(proceso); }
Consumo::Consumo(::Proceso* proceso, ::Elemento* elemento) : Consumo(proceso) {
  elemento_.SetReference(elemento);
}
Consumo::Consumo(::Proceso* proceso, ::Porcentaje* porcentaje) : Consumo(proceso) {
  porcentaje_.SetReference(porcentaje);
}
Consumo::Consumo(::Proceso* proceso, ::UnidadDeObra* unidad) : Consumo(proceso) {
  unidad_.SetReference(unidad);
}
Consumo::Consumo(::Proceso* proceso, const ElementoOnDemand& elemento) : Consumo(proceso) {
  elemento_ = elemento;
}
Consumo::Consumo(::Proceso* proceso, const PorcentajeOnDemand& porcentaje) : Consumo(proceso) {
  porcentaje_ = porcentaje;
}
Consumo::Consumo(::Proceso* proceso, const UnidadDeObraOnDemand& unidad) : Consumo(proceso) {
  unidad_ = unidad;
}

// --- component access ---

template <class T>
T* Consumo::Cargar(PtOnDemandOf<T>& referencia) const {
  // The const_cast lets const readers record the load status on the line.
  auto* yo = const_cast<Consumo*>(this);
  // An invalid reference gives null without any status being recorded.
  if (referencia.IsInvalid()) return nullptr;
  T* objeto = nullptr;
  const int estado = referencia.Get(objeto);
  // A deleted component answers -2017 with no object: there is nothing to point the reference at.
  if (estado == pt::kNoSuchObject) {
    yo->AsignarEstado(estado);
    return nullptr;
  }
  // Any other status goes through Comprobar. The object comes back held, and the callers release
  // it with Forget or a Retenido.
  yo->Comprobar(estado);
  return objeto;
}

::Elemento* Consumo::Elemento() { return Cargar(elemento_); }
::UnidadDeObra* Consumo::UnidadDeObra() { return Cargar(unidad_); }
::Porcentaje* Consumo::Porcentaje() { return Cargar(porcentaje_); }

// The element is checked first, then the unit, then the percentage. A kind whose reference is set
// but whose object is gone gives null rather than moving on to the next kind.
Turno* Consumo::Componente() {
  if (TieneElemento()) return Elemento();
  if (TieneUnidadDeObra()) return UnidadDeObra();
  if (TienePorcentaje()) return Porcentaje();
  return nullptr;
}

// Uses the same precedence as Componente, and -1 when the line has no component.
int Consumo::MiembroComponente() const {
  if (TieneElemento()) return kElemento;
  if (TieneUnidadDeObra()) return kUnidad;
  if (TienePorcentaje()) return kPorcentaje;
  return -1;
}

::Proceso* Consumo::Proceso() {
  ::Proceso* proceso = nullptr;
  const int estado = proceso_.Get(proceso);
  // A deleted or empty process reference gives null without raising, and callers then treat the
  // line as detached.
  if (estado == pt::kNoSuchObject || estado == pt::kEmptyReference) return nullptr;
  Comprobar(estado);
  return proceso;
}

double Consumo::CantidadProceso() {
  ::Proceso* proceso = Proceso();
  // A line without a process counts as a quantity of 1.
  if (!proceso) return 1.0;
  const double cantidad = proceso->Cantidad();
  proceso->Forget();
  return cantidad;
}

::ConceptoAsociado* Consumo::ConceptoAsociado() {
  // A line without the block refers to no concept.
  auto* bloque = ocasionales_.Puntero();
  // Puntero only reads the block and never creates it.
  return bloque ? Cargar(bloque->asociado_) : nullptr;
}

void Consumo::AsignarConceptoAsociado(::ConceptoAsociado* concepto) {
  // Clearing the reference of a line without the block changes nothing.
  if (!concepto && !ocasionales_.Puntero()) {
    // Records a success status, as a real change of reference would.
    Comprobar(pt::kOk);
    return;
  }
  // Escribir is reached only when a concept is set or a block already exists, so clearing never
  // creates the block.
  Comprobar(ocasionales_.Escribir().asociado_.SetReference(concepto));
}

bool Consumo::EsElementoDeTipo(int tipo) {
  ::Elemento* elemento = Elemento();
  if (!elemento) return false;
  const bool es = elemento->Tipo() == tipo;
  elemento->Forget();
  return es;
}

int Consumo::TipoComponente() {
  int tipo = 0;
  if (::Elemento* elemento = Elemento()) {
    tipo = elemento->Tipo();
    elemento->Forget();
  } else if (::Porcentaje* porcentaje = Porcentaje()) {
    tipo = porcentaje->Tipo();
    porcentaje->Forget();
  } else if (::UnidadDeObra* unidad = UnidadDeObra()) {
    tipo = unidad->TipoComun();
    unidad->Forget();
  }
  return tipo;
}

// Element types 1 to 4 select slots 0 to 3, type 15 selects slot 5 and type 17 selects slot 6,
// while a unit line selects slot 4. For example, a type 3 element reads slot 2. An element
// reference whose element is gone gives 0 without the unit being checked.
int Consumo::SeleccionarPorTipo(const std::array<int, 7>& valores) {
  if (TieneElemento()) {
    ::Elemento* elemento = Elemento();
    if (!elemento) return 0;
    const int tipo = elemento->Tipo();
    elemento->Forget();
    if (tipo >= 1 && tipo <= 4) return valores[static_cast<size_t>(tipo - 1)];
    if (tipo == 15) return valores[5];
    if (tipo == 17) return valores[6];
    return 0;
  }
  return TieneUnidadDeObra() ? valores[4] : 0;
}

bool Consumo::EsTransporte() {
  if (!TieneElemento()) return false;
  const Retenido<::Elemento> elemento(Elemento());
  return dynamic_cast<Transporte*>(elemento.get()) != nullptr;
}

Transporte* Consumo::ComponenteTransporte() {
  if (!TieneElemento()) return nullptr;
  Retenido<::Elemento> elemento(Elemento());
  if (!dynamic_cast<Transporte*>(elemento.get())) return nullptr;
  // Liberar hands the hold over to the caller, who must release the transport.
  return static_cast<Transporte*>(elemento.Liberar());
}

bool Consumo::EsPorcentajeCI() {
  ::Porcentaje* porcentaje = Porcentaje();
  if (!porcentaje) return false;
  // Only the exact stored code "%CI" counts.
  const bool es = porcentaje->CodigoGuardado() == "%CI";
  porcentaje->Forget();
  return es;
}

namespace {

// A text of the component, empty without one.
template <class Leer>
PtString TextoDe(Consumo& consumo, Leer leer) {
  Turno* componente = consumo.Componente();
  if (!componente) return PtString();
  // The component is held while its text is read and released right after.
  PtString texto = leer(*componente);
  componente->Forget();
  return texto;
}

}  // namespace

PtString Consumo::ObtenerCodigo() const {
  // The const_cast is needed because loading the component records status on the line.
  return TextoDe(*const_cast<Consumo*>(this), [](Turno& t) { return t.ObtenerCodigo(); });
}
PtString Consumo::ObtenerUnidad() const {
  return TextoDe(*const_cast<Consumo*>(this), [](Turno& t) { return t.ObtenerUnidad(); });
}
PtString Consumo::ObtenerResumen() const {
  return TextoDe(*const_cast<Consumo*>(this), [](Turno& t) { return t.ObtenerResumen(); });
}
PtString Consumo::TextoComponente() const {
  return TextoDe(*const_cast<Consumo*>(this), [](Turno& t) { return t.ObtenerTexto(); });
}

PtString Consumo::CodigoGenericoComponente() const {
  return TextoDe(*const_cast<Consumo*>(this), [](Turno& t) { return t.ObtenerCadena1Generica(); });
}

PtString Consumo::CodigoConceptoAsociado() {
  ::ConceptoAsociado* concepto = ConceptoAsociado();
  if (!concepto) return PtString();
  PtString codigo = concepto->ObtenerCodigo();
  concepto->Forget();
  return codigo;
}

// --- changing the component ---

namespace {

// Marks the process and its users' chain; a stored process is stored with its mark: a mark left in
// memory alone goes with the object, and a reload reads the process as up to date.
void MarcarYGuardar(Consumo& linea, Proceso& proceso) {
  proceso.MarcarRecalculo();
  // A process that is not stored is only marked in memory.
  if (proceso.IsStored()) linea.Comprobar(proceso.Store(0));
}

}  // namespace

void Consumo::MarcarProceso() {
  const Retenido<::Proceso> proceso(Proceso());  // given up also when the store raises
  if (proceso) MarcarYGuardar(*this, *proceso);
}

// The component records the process among its users and is stored, and then the process is marked.
// A line without a process registers nothing.
void Consumo::Registrar(Turno* componente) {
  const Retenido<::Proceso> proceso(Proceso());
  if (!proceso) return;
  RegistrarEnComponente(componente, proceso.get());
  Comprobar(componente->Store(0));
  MarcarYGuardar(*this, *proceso);
}

void Consumo::PonerElemento(::Elemento* elemento) {
  // The previous component is not released here; only the Asignar methods do that, through
  // QuitarComponente.
  Comprobar(elemento_.SetReference(elemento));
  if (elemento) Registrar(elemento);
}
void Consumo::PonerUnidadDeObra(::UnidadDeObra* unidad) {
  Comprobar(unidad_.SetReference(unidad));
  if (unidad) Registrar(unidad);
}
void Consumo::PonerPorcentaje(::Porcentaje* porcentaje) {
  Comprobar(porcentaje_.SetReference(porcentaje));
  // The yield is reset whenever a percentage is set, including when it is set to null.
  rendimiento_ = 0.0;
  if (porcentaje) Registrar(porcentaje);
}
void Consumo::AsignarElemento(::Elemento* elemento) {
  // Releasing the old component first updates its user list before the new component is
  // registered.
  QuitarComponente();
  PonerElemento(elemento);
}
void Consumo::AsignarUnidadDeObra(::UnidadDeObra* unidad) {
  QuitarComponente();
  PonerUnidadDeObra(unidad);
}
void Consumo::AsignarPorcentaje(::Porcentaje* porcentaje) {
  QuitarComponente();
  PonerPorcentaje(porcentaje);
}

// Each kind is checked on its own, so a line holding more than one reference loses all of them.
void Consumo::QuitarComponente() {
  if (TieneElemento()) QuitarElemento();
  if (TieneUnidadDeObra()) QuitarUnidadDeObra();
  if (TienePorcentaje()) QuitarPorcentaje();
}

namespace {

// Empties the reference; the process leaves the component's list unless another of its lines
// still uses the component, which is then stored.
template <class T>
void Soltar(Consumo& consumo, PtOnDemandOf<T>& referencia, T* componente) {
  Proceso* proceso = consumo.Proceso();
  consumo.Comprobar(referencia.SetReference(nullptr));
  if (componente && proceso && !proceso->UsaComponente(componente, &consumo)) {
    componente->QuitarReferencia(proceso);
    consumo.Comprobar(componente->Store(0));
  }
  if (componente) componente->Forget();
  // Releases the holds taken by Proceso and by the component loader.
  if (proceso) proceso->Forget();
}

}  // namespace

// A line that loses its component changes its process's price: the process is marked (stored).
void Consumo::QuitarElemento() {
  // The flag is read before Soltar empties the reference. A line whose process reference is
  // invalid is never marked.
  const bool tenia = TieneElemento();
  Soltar(*this, elemento_, Elemento());
  if (tenia && !proceso_.IsInvalid()) MarcarProceso();
}
void Consumo::QuitarUnidadDeObra() {
  const bool tenia = TieneUnidadDeObra();
  Soltar(*this, unidad_, UnidadDeObra());
  if (tenia && !proceso_.IsInvalid()) MarcarProceso();
}
void Consumo::QuitarPorcentaje() {
  const bool tenia = TienePorcentaje();
  Soltar(*this, porcentaje_, Porcentaje());
  if (tenia && !proceso_.IsInvalid()) MarcarProceso();
}

// --- values ---

void Consumo::AsignarRendimiento(double x) {
  PonerRendimiento(x);
  if (!proceso_.IsInvalid()) MarcarProceso();
}

void Consumo::PonerRendimiento(double x) { PonerRendimiento(x, DecimalesRendimiento()); }

void Consumo::PonerRendimiento(double x, int decimales) {
  // A NaN yield is stored as 0. For example, 1.23456 with 4 decimals is stored as 1.2346.
  if (std::isnan(x)) x = 0.0;
  rendimiento_ = RedondearDecimales(x, decimales);
}

void Consumo::AsignarCoeficiente(double x) {
  coeficiente_ = RedondearDecimales(x, DecimalesRendimiento());
  if (!proceso_.IsInvalid()) MarcarProceso();
}

void Consumo::AsignarCoeficienteComplementario(double x) {
  // Stores the complement. For example, 0.25 is stored as 0.75, and CoeficienteComplementarioTipo3
  // gives back 0.25.
  coeficiente_ = 1.0 - RedondearDecimales(x, DecimalesRendimiento());
  if (!proceso_.IsInvalid()) MarcarProceso();
}

// Only lines whose element is of type 3 expose a coefficient; every other line gives 0.
double Consumo::CoeficienteTipo3() { return EsElementoDeTipo(3) ? coeficiente_ : 0.0; }
double Consumo::CoeficienteComplementarioTipo3() { return EsElementoDeTipo(3) ? 1.0 - coeficiente_ : 0.0; }

void Consumo::AnadirValor(const Dinero& valor) {
  // The value is rounded to its own decimals and kept as a plain double, so the decimal count
  // itself is not stored.
  Comprobar(ocasionales_.Escribir().valores_.Append(RedondearDecimales(valor.Valor(), valor.Decimales())));
}

double Consumo::Valor(int posicion) const {
  const auto& valores = ocasionales_.Leer().valores_.Items();
  // Positions outside the list read as 0.
  if (posicion < 0 || posicion >= static_cast<int>(valores.size())) return 0.0;
  return valores[static_cast<size_t>(posicion)];
}

void Consumo::PonerValor(const Dinero& valor, int posicion) {
  const double redondeado = RedondearDecimales(valor.Valor(), valor.Decimales());
  doubleLSet& valores = ocasionales_.Escribir().valores_;
  // The first write pads the list to four zeros, so positions 0 to 3 become writable. For example,
  // writing v at position 2 of an empty list gives 0, 0, v, 0. Positions past the end are silently
  // ignored.
  if (valores.GetNum() == 0)
    for (int k = 0; k < 4; ++k) Comprobar(valores.Append(0.0));
  if (posicion >= 0 && posicion < valores.GetNum())
    valores.Items()[static_cast<size_t>(posicion)] = redondeado;
}

// --- flag words ---

void Consumo::AsignarMarcas(int marcas) {
  // Every change to marks or element marks marks the process, even when no bit actually changes.
  marcas_ = marcas;
  MarcarProceso();
}
void Consumo::ActivarMarcas(int bits) {
  marcas_ |= bits;
  MarcarProceso();
}
void Consumo::DesactivarMarcas(int bits) {
  if ((marcas_ & bits) != 0) marcas_ &= ~bits;
  MarcarProceso();
}
void Consumo::AsignarMarcasElemento(int marcas) {
  CambiarMarcasElemento(marcas);
  MarcarProceso();
}
void Consumo::ActivarMarcasElemento(int bits) {
  CambiarMarcasElemento(MarcasElemento() | bits);
  MarcarProceso();
}
void Consumo::DesactivarMarcasElemento(int bits) {
  if ((MarcasElemento() & bits) != 0) CambiarMarcasElemento(MarcasElemento() & ~bits);
  MarcarProceso();
}

// Example: this line has marks 111, followed by lines with 010 and then 100. Walking back, the
// taken set becomes 110, so this line keeps 001. Only later lines of the same sort count. If this
// line is not found in the list, its own marks come back unmasked.
int Consumo::MarcasLibresEn(bool deElementos) {
  // Each later line of the same sort takes its own free marks away from this one's; walking the
  // list backwards computes every line's free marks once.
  ::Proceso* proceso = Proceso();
  if (!proceso) return deElementos ? MarcasElemento() : marcas_;
  ConsumoOnDemandLSet& lineas = proceso->Consumos();
  int tomadas = 0;  // union of the free marks of the lines after the current one
  int resultado = deElementos ? MarcasElemento() : marcas_;
  for (int k = lineas.GetNum() - 1; k >= 0; --k) {
    Consumo* linea = nullptr;
    // Lines that fail to load are skipped. Each loaded line is released with Unget before the next
    // one is read.
    if (lineas.Get(linea, k) < 0 || !linea) continue;
    const bool esEsta = linea == this;
    const bool cuenta = deElementos ? linea->EsElementoTipo16() : linea->TienePorcentaje();
    const int marcas = deElementos ? linea->MarcasElemento() : linea->marcas_;
    lineas.Unget(linea);
    if (esEsta) {
      resultado &= ~tomadas;
      break;
    }
    if (cuenta && marcas != 0) tomadas |= marcas & ~tomadas;
  }
  proceso->Forget();
  return resultado;
}

int Consumo::MarcasLibres() {
  // Only percentage lines with some mark set have free marks; every other line gives 0.
  if (!TienePorcentaje() || marcas_ == 0) return 0;
  return MarcasLibresEn(false);
}

int Consumo::MarcasLibresElemento() {
  // Only element-type-16 lines with some element mark set have free element marks.
  if (!EsElementoTipo16() || MarcasElemento() == 0) return 0;
  return MarcasLibresEn(true);
}

// --- decimals ---

uint8_t Consumo::DecimalesRendimiento() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDRS, 4);
}
uint8_t Consumo::DecimalesFactor() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDFS, 4);
}
uint8_t Consumo::DecimalesImporte() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDI, 2);
}
uint8_t Consumo::DecimalesUltimo() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesUltimo, 2);
}
uint8_t Consumo::DecimalesDUO() const {
  return DecimalesDelBanco(GetBase(), &DecimalesFiebdc::DecimalesDUO, 2);
}
// Euro banks use 6 decimals for money, and every other bank uses 2.
uint8_t Consumo::DecimalesMoneda() const { return MonedaBancoTipoEuro(GetBase()) ? 6 : 2; }

// --- deletion ---

int Consumo::Delete(int profundidad, int bloqueo, int vigilancia) {
  // The removal from the process and the deletion of the line are committed together at the end.
  PtTransaction grupo(GetBase());
  if (const Retenido<::Proceso> proceso(Proceso()); proceso) {  // given up also when the store raises
    // The line leaves its process's list, and the process is stored, before the object itself is
    // deleted.
    proceso->QuitarConsumo(this);
    Comprobar(proceso->Store(0));
  }
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  // A line that is already gone returns kNoSuchObject without raising, and the status is returned
  // to the caller.
  if (estado != pt::kNoSuchObject) Comprobar(estado);
  Comprobar(grupo.Commit());
  return estado;
}
