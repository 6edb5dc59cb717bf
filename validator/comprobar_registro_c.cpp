// The ~C check of pass 1: the concept's code, its place in the concept list, the object that
// stands for it in the working database and the decimals of its prices.
#include <algorithm>
#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bank/banco.h"
#include "bank/capitulo_unidades.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/unidad_de_obra.h"
#include "core/redondeo.h"
#include "core/texto_numerico.h"
#include "persistence/excepciones_persistencia.h"
#include "specs/concepto_parametrico.h"
#include "validator/ejecucion_validacion.h"
#include "validator/valores_linea.h"
#include "works/capitulo_presupuesto.h"
#include "works/obra.h"
#include "works/obra_gbd.h"
#include "works/presupuesto.h"

namespace {

constexpr std::size_t kLongitudMaxima = 20;

// Letters and digits are the ASCII ones, and ñ and Ñ are single Windows-1252 bytes. The hyphen is
// accepted only when guion is set, which holds for a header version of 2020 or later.
bool CaracterPermitido(unsigned char c, bool guion) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  if (c == 0xF1 || c == 0xD1) return true;  // ñ Ñ
  switch (c) {
    case '.':
    case '$':
    case '#':
    case '%':
    case '&':
    case '_':
      return true;
    case '-':
      return guion;
    default:
      return false;
  }
}

// Assigns the new object to the working database and stores it; on a failure gives back the
// caller's hold and raises.
void GuardarNuevo(PtObject* objeto, PtBase* base) {
  int estado = objeto->Assign(base);
  if (estado == 0) estado = objeto->Store(0);
  // On success the caller keeps its hold and must Forget it itself, as each caller in
  // ClasificarConcepto does.
  if (estado != 0) objeto->Forget();
  ComprobarEstadoBase(estado);
}

// Today as the calendar date of the system clock.
int32_t FechaHoy() {
  // The day is taken from system_clock, so it is the UTC calendar day. It is packed as yyyymmdd,
  // so year Y, month 3, day 5 gives Y·10000 + 305.
  const auto dias = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day fecha{dias};
  return static_cast<int>(fecha.year()) * 10000 +
         static_cast<int>(static_cast<unsigned>(fecha.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(fecha.day()));
}

}  // namespace

int32_t EjecucionValidacion::FechaDeHoy() {
  // Zero means not read yet. Once read, every later call in the run returns the same day.
  if (fechaHoy_ == 0) fechaHoy_ = FechaHoy();
  return fechaHoy_;
}

int EjecucionValidacion::DecimalesDC() const {
  auto* banco = baseLocal_ ? pt::As<Banco>(baseLocal_->ObtenerBanco()) : nullptr;
  // With no local base or no bank, two decimals are assumed.
  return banco ? banco->Decimales().DecimalesDC() : 2;
}

void EjecucionValidacion::ComprobarDecimalesPrecios(std::span<const std::string> precios, int decimales) {
  for (const std::string& texto : precios) {
    // Read in place: a text is made only for a message.
    std::string_view precio = texto;
    // A price without a point has no decimals and always passes.
    const std::size_t punto = precio.find('.');
    if (punto == std::string_view::npos) continue;
    auto despues = [&] { return static_cast<int>(precio.size() - punto - 1); };
    while (despues() > decimales && precio.back() == '0') precio.remove_suffix(1);
    if (despues() <= decimales) continue;
    // Composed whole, whatever the length of the price text.
    erroresRegistro_.Anadir("El precio " + std::string(precio) + " tiene " + std::to_string(despues()) +
                            " decimales y en el registro ~K se indican " + std::to_string(decimales) + ".");
  }
}

void EjecucionValidacion::ComprobarRegistroC() {
  // The first code of the list that is not empty.
  std::string codigo;
  // The callback runs once for each alternative in the code field, and only the first non-empty
  // one is kept.
  LeerLista([&codigo](std::string_view alternativa) {
    if (codigo.empty() && !alternativa.empty()) codigo = alternativa;
  });
  // The code without its "#" marks; a copy only for a code that has them. The slots of the concept
  // list's index and of the run's indexes where its finds below start are asked for now: reading
  // the record's other fields hides the wait for them.
  std::string_view sinMarcas = codigo;
  std::string copiaSinMarcas;
  if (codigo.find('#') != std::string::npos) {
    copiaSinMarcas = codigo;
    std::erase(copiaSinMarcas, '#');
    sinMarcas = copiaSinMarcas;
  }
  const uint64_t hashSinMarcas = HashCodigo(sinMarcas);
  if (!codigo.empty()) {
    conceptos_.Anticipar(hashSinMarcas);
    AnticiparCodigo(hashSinMarcas);
  }
  // The unit and summary fields are trimmed at both ends.
  std::string unidad = lector_.LeerCampo("|", RecorteAmbos);
  std::string resumen = lector_.LeerCampo("|", RecorteAmbos);
  std::size_t numeroPrecios = 0;
  LeerLista([this, &numeroPrecios](std::string_view precio) {
    if (numeroPrecios == preciosConcepto_.size()) preciosConcepto_.emplace_back();
    preciosConcepto_[numeroPrecios++].assign(precio);
  });
  const std::span<const std::string> precios(preciosConcepto_.data(), numeroPrecios);
  // The dates field is read only to move the reader past it.
  LeerLista([](std::string_view) {});  // dates
  const std::string tipo = lector_.LeerCampo("|", RecorteAmbos);
  std::string_view precio;
  // The first non-empty price is the one used. If every price is empty, the view stays empty.
  for (const std::string& p : precios) {
    if (!p.empty()) {
      precio = p;
      break;
    }
  }
  // The empty code is reported only after every field is read, so the reader has still moved past
  // the record. Nothing is made for it.
  if (codigo.empty()) {
    erroresRegistro_.Anadir("Codigo vacio.");
    return;
  }
  // The length counts the code with its "#" marks.
  if (codigo.size() > kLongitudMaxima)
    erroresRegistro_.Anadir(
        "El c\xF3"
        "digo excede la longitud maxima de 20 caract\xE9res.");  // código, caractéres
  const bool guion = cabecera_.version >= 2020;
  // Only the first disallowed byte is reported, so a code gets at most one such message.
  for (const char c : codigo) {
    if (CaracterPermitido(static_cast<unsigned char>(c), guion)) continue;
    erroresRegistro_.Anadir(
        std::string("Codigo incorrecto. Solo se permiten los caract\xE9res A-Z, a-z, 0-9, \xF1, \xD1, \"") +
        (guion ? ".$#%&_-" : ".$#%&_") + "\"");  // caractéres, ñ, Ñ
    break;
  }

  // A repeated code updates the earlier concept's unit, summary and file price but keeps its
  // class. No database object is made for it.
  const int existente = conceptos_.Buscar(sinMarcas, hashSinMarcas);
  if (existente != ListaConceptosFiebdc::kNoEncontrado) {
    ConceptoFiebdc& anterior = conceptos_[existente];
    anterior.PonerUnidad(std::move(unidad));
    anterior.PonerResumen(std::move(resumen));
    anterior.PonerPrecioFichero(DecimalInicial(precio));
    erroresRegistro_.Anadir("El concepto ya existe.");
    return;
  }

  // A value of -1 means no decimal check and a concept added at the end of the list.
  int decimales = -1;
  int posicion = -1;
  const double valor = DecimalInicial(precio);
  // ClasificarConcepto may strip the code's "#" marks in place, so the concept is stored under the
  // unmarked code.
  const int32_t clase = ClasificarConcepto(codigo, unidad, resumen, valor, tipo, decimales, posicion);
  if (decimales >= 0) ComprobarDecimalesPrecios(precios, decimales);
  // The price's text is read once, above.
  ConceptoFiebdc concepto(std::move(codigo), std::move(unidad), std::move(resumen), {}, clase);
  concepto.PonerPrecioFichero(valor);
  // The root goes first, chapters go after the root and the earlier chapters, and every other
  // concept is added at the end.
  if (posicion >= 0)
    conceptos_.Insertar(posicion, concepto);
  else
    conceptos_.Anadir(concepto);
}

// The first match decides the class, in this order: "##" root, "#" chapter, "$" parametric,
// percentage, budget type, unit, and otherwise element. It may set decimales for the price check
// and posicion for the place in the list.
int32_t EjecucionValidacion::ClasificarConcepto(std::string& codigo, const std::string& unidad,
                                                const std::string& resumen, double precio,
                                                std::string_view tipo, int& decimales, int& posicion) {
  PtBase* base = baseLocal_ ? baseLocal_->ObtenerBase() : nullptr;
  auto* banco = baseLocal_ ? pt::As<Banco>(baseLocal_->ObtenerBanco()) : nullptr;
  Obra* obra = baseLocal_ ? baseLocal_->ObtenerObra() : nullptr;
  const bool bancoDatos = cabecera_.tipoInformacion == InformacionBancoDatos;

  // "##" is tested before "#" because it also ends in "#".
  if (codigo.ends_with("##")) {
    // A second root is reported but still handled: it takes position 0 and replaces codigoRaiz_
    // and the work's title.
    if (RaizFiebdcEncontrada) erroresRegistro_.Anadir("Solo puede haber un concepto raiz.");
    RaizFiebdcEncontrada = true;
    posicion = 0;
    ++numeroRaizCapitulos_;
    codigo.resize(codigo.size() - 2);
    if (obra) {
      obra->AsignarTitulo(PtString(resumen));
      ComprobarEstadoBase(obra->Store(0));
    }
    codigoRaiz_ = codigo;
    return bancoDatos ? ConceptoRaizBanco : ConceptoRaizPresupuesto;
  }
  if (codigo.ends_with('#')) {
    // numeroRaizCapitulos_ counts the root and the chapters so far. For example, a chapter read
    // before the root goes to 0 and the count becomes 1; the root then also goes to 0, ahead of
    // it, and the count becomes 2.
    posicion = numeroRaizCapitulos_++;
    codigo.pop_back();
    // A bank file makes a unit chapter with no amount and no decimal check. A budget makes a
    // budget chapter whose stored amount is rounded to 2 decimals, and indexes it.
    if (bancoDatos) {
      auto* capitulo = new CapituloUnidades();
      capitulo->AsignarCodigo(PtString(codigo));
      capitulo->AsignarTitulo(PtString(resumen));
      GuardarNuevo(capitulo, base);
      capitulo->Forget();
    } else {
      auto* capitulo = new CapituloPresupuesto(PtString(codigo));
      capitulo->AsignarTitulo(PtString(resumen));
      capitulo->PonerImporteAlmacenado(Dinero(RedondearDecimales(precio, 2), 2));
      GuardarNuevo(capitulo, base);
      Indexar(capitulosPresupuesto_, codigo, capitulo);
      capitulo->Forget();
      // The chapter's prices are checked against the bank's decimals.
      decimales = DecimalesDC();
    }
    return ConceptoCapitulo;
  }
  const PtString codigoBase(codigo);
  // A "$" anywhere in the code makes a parametric concept, and its prices are not checked.
  if (codigo.find('$') != std::string::npos) {
    auto* parametrico = new ConceptoParametrico(codigo.c_str());
    parametrico->AsignarResumenConcepto(PtString(resumen));
    parametrico->AsignarUnidad(PtString(unidad));
    GuardarNuevo(parametrico, base);
    parametrico->Forget();
    return ConceptoOtro;
  }
  // A percentage is chosen by type "%", or by a "&" or "%" anywhere in the code.
  if (tipo == "%" || std::ranges::any_of(codigo, [](char c) { return c == '&' || c == '%'; })) {
    // Found through the run's index, which holds the bank's own percentages too; a new one is
    // written once, with its summary and value.
    Porcentaje* porcentaje = BuscarPorcentajeExacto(codigo);
    if (!porcentaje) {
      porcentaje = new Porcentaje();
      porcentaje->AsignarCodigo(codigoBase);
      // Only a new percentage is assigned here. A found one is reused, and its summary and first
      // value are overwritten.
      if (const int estado = porcentaje->Assign(base); estado != 0) {
        porcentaje->Forget();
        ComprobarEstadoBase(estado);
      }
    }
    porcentaje->AsignarResumen(PtString(resumen));
    // Value slot 0 is replaced, or the value is added when the percentage has none.
    if (porcentaje->Valores().GetNum() > 0)
      porcentaje->AsignarValor(0, precio);
    else
      porcentaje->AnadirValor(precio);
    decimales = porcentaje->Decimales();
    const int estado = porcentaje->Store(0);
    // The percentage is registered only when it was stored. It is forgotten before
    // ComprobarEstadoBase may raise.
    if (estado == 0) RegistrarPorcentaje(codigo, porcentaje);
    porcentaje->Forget();
    ComprobarEstadoBase(estado);
    return ConceptoPorcentaje;
  }
  // The amount is rounded to the bank's decimals. If Assign fails, Store is skipped and the state
  // is raised after Forget.
  if (tipo == "EF" || tipo == "PA" || tipo == "PU") {
    const bool alzada = tipo == "PA";
    decimales = DecimalesDC();
    auto* presupuesto = new Presupuesto();
    presupuesto->AsignarCodigo(codigoBase);
    presupuesto->AsignarTitulo(PtString(resumen));
    presupuesto->AsignarUnidad(PtString(unidad));
    presupuesto->PonerImporte(Dinero(RedondearDecimales(precio, decimales), static_cast<uint8_t>(decimales)));
    int estado = presupuesto->Assign(base);
    if (estado == 0) estado = presupuesto->Store(0);
    // The work lists it from the pass's end on; the finds answer it at once.
    if (estado == 0 && obra && cabecera_.tipoInformacion == InformacionPresupuesto)
      AnotarPresupuestoObra(presupuesto, alzada);
    presupuesto->Forget();
    ComprobarEstadoBase(estado);
    // "PA" counts as a lump-sum item only in a budget file; elsewhere it counts as a plain budget.
    return alzada && cabecera_.tipoInformacion == InformacionPresupuesto ? ConceptoPartidaAlzada
                                                                         : ConceptoPresupuesto;
  }
  const bool descompuesto = EstaDescompuesto(codigo);
  // A bank file, type "EC", or a code that EstaDescompuesto reports becomes a unit. Its stored
  // price is rounded to the unit's own decimals.
  if (bancoDatos || tipo == "EC" || descompuesto) {
    auto* unidadObra = new UnidadDeObra(1, 0, base);
    unidadObra->AsignarCodigo(codigoBase);
    const PtString textoResumen(resumen);
    unidadObra->AsignarTexto(textoResumen);
    unidadObra->AsignarResumen(textoResumen);
    unidadObra->AsignarUnidad(PtString(unidad));
    const int propios = unidadObra->DecimalesPrecio();
    unidadObra->AsignarPrecioGuardado(
        0, Precio(Dinero(RedondearDecimales(precio, propios), static_cast<uint8_t>(propios))));
    // A decomposed unit of type "1", "2" or "3" has its prices checked against the bank's decimals
    // when there is a bank. Every other unit is checked against its own decimals.
    decimales = (descompuesto && (tipo == "1" || tipo == "2" || tipo == "3") && banco)
                    ? banco->ObtenerDecimales().DecimalesDEC()
                    : propios;
    // The index's slot for the code asked for before the store, whose work hides the wait for it.
    const uint64_t hash = HashCodigo(codigo);
    unidades_.AnticiparHueco(hash);
    const int estado = unidadObra->Store(0);
    if (estado == 0) Indexar(unidades_, codigo, hash, unidadObra);
    unidadObra->Forget();
    ComprobarEstadoBase(estado);
    return ConceptoUnidad;
  }
  auto* elemento = new Elemento();
  // Assign's state is carried forward, so a failed Assign skips Store and indexing, while the
  // setters still run.
  int estado = elemento->Assign(base);
  elemento->AsignarCodigo(codigoBase);
  const PtString textoResumen(resumen);
  elemento->AsignarTexto(textoResumen);
  elemento->AsignarResumen(textoResumen);
  elemento->AsignarUnidad(PtString(unidad));
  decimales = elemento->DecimalesPrecio();
  elemento->AnadirPrecio(Precio(
      Dinero(RedondearDecimales(precio, decimales), static_cast<uint8_t>(decimales)), PtDate(FechaDeHoy())));
  const uint64_t hash = HashCodigo(codigo);
  elementos_.AnticiparHueco(hash);
  if (estado == 0) estado = elemento->Store(0);
  if (estado == 0) Indexar(elementos_, codigo, hash, elemento);
  elemento->Forget();
  ComprobarEstadoBase(estado);
  return ConceptoUnidad;
}
