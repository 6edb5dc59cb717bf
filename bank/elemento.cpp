// Elemento: declaration, texts, figures, the where-used list, the operations over its lines and
// deletion.
#include "bank/elemento.h"

#include <string>

#include "bank/clases_banco.h"
#include "bank/consumo.h"
#include "bank/lista_usuarios.h"
#include "bank/porcentaje.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "persistence/cadenas_persistentes.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/articulos_banco.h"

// The listed order follows PT_MEMBERS_Elemento; PROPIO names fields of the object itself, APARTADO
// the members kept in Ocasionales.
KALVIO_CLASE_CON_APARTADOS(Elemento, Turno, KALVIO_PROPIO(codigo_), KALVIO_PROPIO(texto_),
                           KALVIO_PROPIO(resumen_), KALVIO_PROPIO(unidad_), KALVIO_PROPIO(tipo_),
                           KALVIO_PROPIO(precios_), KALVIO_APARTADO(elementos_), KALVIO_PROPIO(procesos_),
                           KALVIO_PROPIO(procesosDesbordados_), KALVIO_APARTADO(categoria_),
                           KALVIO_APARTADO(reservado_), KALVIO_APARTADO(articulos_),
                           KALVIO_APARTADO(energia_), KALVIO_APARTADO(emisionCO2_), KALVIO_APARTADO(masa_),
                           KALVIO_APARTADO(volumen_), KALVIO_APARTADO(codigoLER_),
                           KALVIO_APARTADO(textoAuxiliar_), KALVIO_APARTADO(valorEntero1_),
                           KALVIO_APARTADO(valorEntero2_), KALVIO_APARTADO(detallesResiduo_),
                           KALVIO_APARTADO(preciosGuardados_), KALVIO_APARTADO(energiaParteA_),
                           KALVIO_APARTADO(real14_));

namespace {

// Divisor of the converted energy figures: an energy of 36 reads as 10.00.
constexpr double kJuliosPorVatioHora = 3.6;

}  // namespace

Elemento::Elemento(const PtString& codigo, const PtString& resumen, const PtString& texto)
    : texto_(texto), resumen_(resumen), tipo_(kTipoNuevoPorProceso) {
  // Called qualified, so this class's code handling runs during construction and leading
  // underscores are stored as '!'.
  Elemento::AsignarCodigo(codigo);
}

void Elemento::AsignarCodigo(const PtString& codigo) {
  codigo_ = codigo;
  // Example: "__A1" is stored as "!!A1", and ObtenerCodigo gives "__A1" back.
  ReemplazarCaracteresIniciales('_', '!', codigo_);
}

PtString Elemento::ObtenerCodigo() const {
  PtString codigo = codigo_;
  ReemplazarCaracteresIniciales('!', '_', codigo);
  return codigo;
}

void Elemento::AsignarCategoriaNumero(int numero) {
  const std::string cifras = std::to_string(numero);
  std::string texto = "00000";
  // 123 fills the end of "00000" as "00123"; five or more characters replace it whole (123456
  // gives "123456"); -12 gives "00-12".
  if (cifras.size() >= texto.size()) {
    texto = cifras;
  } else {
    texto.replace(texto.size() - cifras.size(), cifras.size(), cifras);
  }
  AsignarCategoria(PtString(texto));
}

void Elemento::AsignarDensidad(double x) {
  // Density is read as mass over volume, so mass x with volume 1.0 reads back as x.
  AsignarMasa(x);
  AsignarVolumen(1.0);
}

void Elemento::AsignarEnergiaParteA(double x) {
  // Part A lands both in Turno's real value, which every reader here uses, and in the apart copy
  // energiaParteA_.
  AsignarValorReal(x);
  ocasionales_.Poner(&Ocasionales::energiaParteA_, x);
}

double Elemento::Energia() const {
  const double energia = ocasionales_.Leer().energia_;
  // A nonzero energy member wins; otherwise the parts are added: energy 0, A 2, B 3 gives 5.
  if (energia != 0.0) return energia;
  return ObtenerValorReal() + ObtenerCadena1Numero();
}

double Elemento::EnergiaParteA() const {
  const double parteA = ObtenerValorReal();
  const double parteB = ObtenerCadena1Numero();
  const double energia = ocasionales_.Leer().energia_;
  // A zero part A is derived from a positive total and a positive part B, floored at 0: total 10,
  // B 4 gives 6; B 12 gives 0. Otherwise A is answered as stored.
  if (parteA == 0.0 && energia > 0.0 && parteB > 0.0) return energia - parteB < 0.0 ? 0.0 : energia - parteB;
  return parteA;
}

double Elemento::EnergiaParteB() const {
  const double parteA = ObtenerValorReal();
  const double parteB = ObtenerCadena1Numero();
  const double energia = ocasionales_.Leer().energia_;
  // The mirror of part A: total 10, A 7, B 0 gives 3.
  if (parteB == 0.0 && energia > 0.0 && parteA > 0.0) return energia - parteA < 0.0 ? 0.0 : energia - parteA;
  return parteB;
}

// Energy 10 gives 10 / 3.6 = 2.777..., rounded to 2.78.
double Elemento::EnergiaConvertida() const { return RedondearDecimales(Energia() / kJuliosPorVatioHora, 2); }
double Elemento::EnergiaParteAConvertida() const {
  return RedondearDecimales(EnergiaParteA() / kJuliosPorVatioHora, 2);
}
double Elemento::EnergiaParteBConvertida() const {
  return RedondearDecimales(EnergiaParteB() / kJuliosPorVatioHora, 2);
}

// --- where-used list ---

void Elemento::RegistrarProceso(Proceso* proceso) {
  // The list and the overflow flag go together to RegistrarUsuario; a failing status raises
  // through Comprobar.
  Comprobar(RegistrarUsuario(procesos_, procesosDesbordados_, proceso));
}

void Elemento::RegistrarProcesoAusente(Proceso* proceso) {
  Comprobar(RegistrarUsuarioAusente(procesos_, procesosDesbordados_, proceso));
}

void Elemento::DesregistrarProceso(PtObject* proceso) {
  Comprobar(QuitarUsuario(procesos_, procesosDesbordados_, proceso));
}

void Elemento::ReunirProcesos(PtObjectSet& conjunto) {
  // Once overflowed the list holds nothing, so the users are found by querying the lines that use
  // this element.
  if (procesosDesbordados_) {
    BuscarProcesos(conjunto);
    return;
  }
  const int estado = CopiarUsuarios(procesos_, conjunto);
  // An empty list answers kNothingFound, which leaves the set empty instead of raising.
  if (estado != pt::kNothingFound) Comprobar(estado);
}

void Elemento::BuscarProcesos(PtObjectSet& conjunto) {
  const int estado = ConsultarProcesosConComponente(GetBase(), Consumo::kElemento, this, conjunto, false);
  if (estado != pt::kNothingFound) Comprobar(estado);
  RenombrarYOrdenarPorUnidad(conjunto);
}

void Elemento::ReunirProcesosOrdenados(PtObjectSet& conjunto) {
  ReunirProcesos(conjunto);
  RenombrarYOrdenarPorUnidad(conjunto);
}

// --- other relations ---

void Elemento::AnadirUnico(PtOnDemandSet& lista, PtObject* objeto) {
  // Find answers 0 when the object is in the set; any other status appends.
  if (lista.Find(objeto) == 0) return;
  Comprobar(lista.Append(objeto));
}

void Elemento::QuitarSiEsta(PtOnDemandSet& lista, PtObject* objeto) {
  if (lista.Find(objeto) != 0) return;
  Comprobar(lista.Delete());
}

void Elemento::AnadirElemento(Elemento* elemento) {
  Comprobar(ocasionales_.Escribir().elementos_.Append(elemento));
}
void Elemento::QuitarElemento(Elemento* elemento) {
  // Hecho keeps a removal from an element whose apart members were never made from making them
  // through Escribir.
  if (ocasionales_.Hecho()) QuitarSiEsta(ocasionales_.Escribir().elementos_, elemento);
}

// --- lines over the users ---

template <class Accion>
void Elemento::ParaPrimerConsumoDeCadaUsuario(Accion accion) {
  ProcesoOnDemandLSet usuarios(GetBase());
  ReunirProcesos(usuarios);
  // From the last user to the first; a user that no longer exists or reads as null is skipped, any
  // other read failure raises.
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Retenido<Proceso> proceso;
    const int estado = usuarios.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    ConsumoQuery lineas(GetBase());
    lineas.FiltrarObjeto(Consumo::kElemento, 1, 0, this);
    ConsumoOnDemandLSet encontradas(GetBase());
    // A user without a matching line ends with an empty set and is left untouched; only the first
    // matching line is acted on.
    proceso->Consumos().Query(&lineas, &encontradas);
    Retenido<Consumo> consumo;
    if (encontradas.GetNum() > 0 && encontradas.Get(consumo.Recibir(), 0) >= 0 && consumo)
      accion(*proceso, *consumo);
  }
}

void Elemento::MultiplicarRendimientos(double x) {
  ParaPrimerConsumoDeCadaUsuario([&](Proceso& proceso, Consumo& consumo) {
    // Yield 2.5 with x 2 becomes 5; the line is stored, then the process is marked for
    // recalculation and stored.
    consumo.AsignarRendimiento(consumo.Rendimiento() * x);
    Comprobar(consumo.Store(0));
    proceso.MarcarRecalculo();
    Comprobar(proceso.Store(0));
  });
}

void Elemento::SustituirEnConsumos(Elemento* otro) {
  ParaPrimerConsumoDeCadaUsuario([&](Proceso& proceso, Consumo& consumo) {
    consumo.AsignarElemento(otro);
    Comprobar(consumo.Store(0));
    proceso.MarcarRecalculo();
    Comprobar(proceso.Store(0));
  });
}

void Elemento::AsignarConceptoAsociadoEnConsumos(ConceptoAsociado* concepto) {
  // A user that no longer exists leaves the list.
  if (!procesosDesbordados_) {
    // Walked from the end so a Delete leaves the positions still to read in place; each Delete
    // removes the entry whose read found no object.
    for (int k = procesos_.GetNum() - 1; k >= 0; --k) {
      Retenido<PtObject> proceso;
      if (procesos_.Get(proceso.Recibir(), k) == pt::kNoSuchObject) Comprobar(procesos_.Delete());
    }
  }
  // Here only the line is stored; the process is neither marked nor stored.
  ParaPrimerConsumoDeCadaUsuario([&](Proceso&, Consumo& consumo) {
    consumo.AsignarConceptoAsociado(concepto);
    Comprobar(consumo.Store(0));
  });
}

void Elemento::BorrarDeProcesos() {
  ProcesoOnDemandLSet usuarios(GetBase());
  ReunirProcesos(usuarios);
  // Same reverse walk as ParaPrimerConsumoDeCadaUsuario, but every line for this element in each
  // user goes, not only the first.
  for (int k = usuarios.GetNum() - 1; k >= 0; --k) {
    Retenido<Proceso> proceso;
    const int estado = usuarios.Get(proceso.Recibir(), k);
    if (estado == pt::kNoSuchObject) continue;
    Comprobar(estado);
    if (!proceso) continue;
    proceso->BorrarConsumosElemento(this);
  }
}

::UnidadDeObra* Elemento::CrearUnidadConPorcentaje(Porcentaje* porcentaje) {
  Retenido<::UnidadDeObra> unidad(
      new ::UnidadDeObra(::UnidadDeObra::kPreciosNuevos, ::UnidadDeObra::kProcesosNuevos, GetBase()));
  // The code is read through ObtenerCodigo, so a leading '!' is back to '_' before the "~" is
  // prefixed.
  unidad->AsignarCodigo(PtString("~") + ObtenerCodigo());
  unidad->AsignarResumen(ObtenerResumen());
  unidad->AsignarTexto(ObtenerTexto());
  unidad->AsignarUnidad(ObtenerUnidad());
  GuardarNuevo(*this, *unidad, 0);
  // Each process of the new unit gets two lines made in the element's database; the lines are
  // stored before their process.
  for (int k = 0; k < unidad->Procesos().GetNum(); ++k) {
    Retenido<Proceso> proceso;
    Comprobar(unidad->Procesos().Get(proceso.Recibir(), k));
    if (!proceso) continue;
    Retenido<Consumo> lineaElemento(NuevoEnBaseComprobado<Consumo>(*this, GetBase(), proceso.get(), this));
    lineaElemento->AsignarRendimiento(1.0);
    proceso->AnadirConsumo(lineaElemento.get());
    Retenido<Consumo> lineaPorcentaje(
        NuevoEnBaseComprobado<Consumo>(*this, GetBase(), proceso.get(), porcentaje));
    proceso->AnadirConsumo(lineaPorcentaje.get());
    Comprobar(lineaElemento->Store(0));
    Comprobar(lineaPorcentaje->Store(0));
    Comprobar(proceso->Store(0));
  }
  // Stored once more after its processes have their lines; Liberar passes the hold to the caller.
  Comprobar(unidad->Store(3));
  return unidad.Liberar();
}

void Elemento::QuitarDeArticulos() { QuitarDeArticulosBanco(*this); }

int Elemento::Delete(int profundidad, int bloqueo, int vigilancia) {
  // Users, chapters and articles are cleaned before the element itself goes, all in one
  // transaction; a failing status raises through Comprobar and Commit is not reached.
  PtTransaction transaccion(GetBase());
  BorrarDeProcesos();
  QuitarDeCapitulos();
  QuitarDeArticulos();
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}
