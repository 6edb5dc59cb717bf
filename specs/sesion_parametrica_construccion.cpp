// The derived concept of an open parametric concept built in a bank: a unit of work with its
// decomposition, or an element; its waste details, documents, properties and specification
// article; and the wrappers that keep the build or roll it back.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "bank/companeros_residuos.h"
#include "bank/consumo.h"
#include "bank/conversion_moneda.h"
#include "bank/detalle_residuo.h"
#include "bank/documento.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/residuo.h"
#include "bank/unidad_de_obra.h"
#include "core/literales.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/articulo_pliego.h"
#include "specs/componentes_parametricos.h"
#include "specs/interfaz_dll_parametrica.h"
#include "specs/pliego.h"
#include "specs/sesion_parametrica.h"

namespace {

// Upper bound on how many derived codes may be under construction at once. When the stack already
// holds 32 codes, the guard refuses the next nested build with the same error it uses for a cycle.
constexpr std::size_t kProfundidadMaxima = 32;

// Every store, assign and transaction status in this file passes through here, so all the build's
// status checks follow the one rule in ComprobarEstadoBase.
void ComprobarConstruccion(int estado) { ComprobarEstadoBase(estado); }

// The derived codes being built in this process: a library whose decomposition leads back to a
// code being built stops with an error naming it.
std::vector<std::string>& EnConstruccion() {
  // A function-local static, so one stack is shared by every session and every nested build in the
  // process. Construyendo pushes and pops it in strict nesting order.
  static std::vector<std::string> codigos;
  return codigos;
}

// Scope guard that marks a derived code as under construction for the length of one build. It is
// created only after the lookups that answer an existing concept, so codes that are merely found
// never go on the stack.
class Construyendo {
 public:
  explicit Construyendo(const PtString& codigo) {
    std::vector<std::string>& enCurso = EnConstruccion();
    const std::string c = codigo.Narrow();
    // Refused when the stack is full or already holds this code. For example, building A, whose
    // line opens B, whose line opens A again, finds "A" on the stack and throws with A's code
    // appended to the message.
    if (enCurso.size() >= kProfundidadMaxima || std::find(enCurso.begin(), enCurso.end(), c) != enCurso.end())
      throw error_datos(BuscarLiteral("M_PROCESO_1") + c, kErrorDescomposicionCiclica);
    enCurso.push_back(c);
  }
  // Pops the entry the constructor pushed, also when the build unwinds through an exception, so a
  // failed build leaves the stack as it found it.
  ~Construyendo() { EnConstruccion().pop_back(); }
  // Not copyable, since a copy would pop the shared stack a second time.
  Construyendo(const Construyendo&) = delete;
  Construyendo& operator=(const Construyendo&) = delete;
};

// The callers here never check the origin bank for null, so a null bank yields a null base instead
// of a dereference.
PtBase* BaseDe(Banco* banco) { return banco ? banco->GetBase() : nullptr; }

// Splits on every ';' and keeps empty pieces: "a;;b" gives {"a", "", "b"}, "x;" gives {"x", ""},
// and an empty text gives one empty piece.
std::vector<std::string> PartesPuntoYComa(const std::string& texto) {
  std::vector<std::string> partes;
  std::size_t inicio = 0;
  for (;;) {
    const std::size_t fin = texto.find(';', inicio);
    partes.push_back(texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio));
    if (fin == std::string::npos) break;
    inicio = fin + 1;
  }
  return partes;
}

// Element kind from the first character of the library's kind answer.
int TipoElemento(const PtString& tipo) {
  const std::string t = tipo.Narrow();
  // An empty answer reads as '\0' and so falls through to kind 4.
  const char c = t.empty() ? '\0' : t[0];
  // A digit and a letter are two spellings of the same kind. '2' or 'Q' maps to 3 and '3' or 'M'
  // maps to 2, so "Mxx" gives 2.
  if (c == '1' || c == 'H') return 1;
  if (c == '2' || c == 'Q') return 3;
  if (c == '3' || c == 'M') return 2;
  return 4;
}

// True only when the unit has a current process whose stored line count equals the number of codes
// the library now gives. A unit without a process never matches.
bool LineasCuadran(UnidadDeObra& unidad, int lineas) {
  Retenido<Proceso> proceso(unidad.ProcesoActual());
  return proceso && proceso->Consumos().GetNum() == lineas;
}

// The stored lines of the process, held.
std::vector<Consumo*> Lineas(Proceso& proceso) {
  // Lines whose Get fails or yields null are skipped, so the result can be shorter than the stored
  // count. The caller must Forget each pointer.
  std::vector<Consumo*> lineas;
  for (int k = 0; k < proceso.Consumos().GetNum(); ++k) {
    Consumo* consumo = nullptr;
    if (proceso.Consumos().Get(consumo, k) >= 0 && consumo) lineas.push_back(consumo);
  }
  return lineas;
}

}  // namespace

// Codes in the library's decomposition mean a unit of work is built; no codes mean an element.
// Only the unit path returns prices. The out-pointers are left untouched when the session is
// closed or an argument is null.
ListaAcotada<Dinero> SesionParametrica::ConstruirConcepto(Banco* origen, Banco* destino,
                                                          UnidadDeObra** unidad, Elemento** elemento,
                                                          bool soloCalculo, bool comprobarLineas) {
  if (!Abierto() || !destino || !unidad || !elemento) return {};
  ListaAcotada<PtString> codigos;
  // This call also runs the library's calculation for the current options, so every later read of
  // lines, factors and properties depends on it coming first.
  CodigosDescomposicion(codigos);
  if (codigos.Numero() > 0)
    return ConstruirUnidad(origen, destino, codigos, unidad, soloCalculo, comprobarLineas);
  ConstruirElemento(origen, destino, elemento, soloCalculo);
  return {};
}

// Finds or builds the unit for the derived code. The returned list holds one price per stored
// line, in line order, and is empty when an existing or copied unit is answered.
ListaAcotada<Dinero> SesionParametrica::ConstruirUnidad(Banco* origen, Banco* destino,
                                                        ListaAcotada<PtString>& codigos,
                                                        UnidadDeObra** salida, bool soloCalculo,
                                                        bool comprobarLineas) {
  ListaAcotada<Dinero> precios;
  PtBase* base = BaseDe(destino);
  ComponentesParametricos buscador(BaseDe(origen), base);
  const PtString derivado = CodigoDerivado();
  const int numero = codigos.Numero();
  // U1, U2: a unit that exists is answered unchanged.
  if (Retenido<UnidadDeObra> u(buscador.UnidadDestino(derivado));
      u && (!comprobarLineas || LineasCuadran(*u, numero))) {
    *salida = u.Liberar();
    return precios;
  }
  // When the banks differ, a unit with the derived code in the origin is copied in, together with
  // its specification articles, instead of being rebuilt. The same line-count test applies.
  if (buscador.DosBases()) {
    PtAllSetOf<UnidadDeObra> fuentes(BaseDe(origen));
    IteradorUnidadDeObra cursor(&fuentes);
    if (auto* fuente = dynamic_cast<UnidadDeObra*>(cursor.BuscarCodigo(derivado));
        fuente && (!comprobarLineas || LineasCuadran(*fuente, numero))) {
      // The copy is held only to be released at once. The answer is looked up again in the
      // destination by code, so the caller gets its own hold.
      Retenido<UnidadDeObra> copia(fuente->CopiarABase(base, true));
      copia.Soltar();
      fuente->CopiarArticulosPliegoABase(base);
      *salida = buscador.UnidadDestino(derivado);
      return precios;
    }
  }
  // Placed after both lookups, so only codes actually built here go on the stack.
  Construyendo guardia(derivado);

  // U3, U4: the new unit and its starting price.
  auto* nueva = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base);
  // This hold drops the new unit on any throw before the Liberar at the end.
  Retenido<UnidadDeObra> unidad(nueva);
  nueva->AsignarCodigo(derivado);
  nueva->AsignarResumen(Resumen());
  nueva->AsignarTexto(Texto());
  nueva->AsignarUnidad(Unidad());
  // Slot 0 first gets the library's price. The current column is overwritten with the line total
  // at the end.
  nueva->AsignarPrecioGuardado(0, PrecioDll(destino));
  // Stored before its process is asked for, because the lines are attached to that process.
  ComprobarConstruccion(nueva->Store(0));
  Retenido<Proceso> proceso(nueva->ProcesoActual());
  if (!proceso)
    throw error_datos(BuscarLiteral("M_PROCESO_1") + derivado.Narrow(), kErrorDescomposicionCiclica);
  proceso->AsignarCantidad(1.0);

  // U5, U6: one line per code.
  SesionParametrica sub(origen);
  // Holds every stored line until the marks and the total are done.
  std::vector<Retenido<Consumo>> lineas;
  // Parallel lists for percentage lines only: the code the library used and the code actually
  // stored. The two differ when a free variant was chosen.
  std::vector<std::string> codigosDll, codigosBanco;
  Dinero total(0.0, 2);
  for (int i = 0; i < numero; ++i) {
    const PtString codigo = codigos[i];
    const std::string c = codigo.Narrow();
    // A line that leads back to a code being built is a cycle.
    if (std::find(EnConstruccion().begin(), EnConstruccion().end(), c) != EnConstruccion().end())
      throw error_datos(BuscarLiteral("M_PROCESO_1") + c, kErrorDescomposicionCiclica);
    // The line yield is the library's factor times its yield. For a percentage line the same value
    // times 100 is the percentage, so factor 1 and yield 0.03 give 0.03 and 3.
    const double p = Factor(i) * Rendimiento(i);
    ComponentesParametricos::Hallados h;
    // Lookup order: destination element or percentage, then a copy from the origin, then a
    // destination unit. Only when none is found is the code built, treated as a free percentage,
    // or stood in by an undefined element.
    h.elemento = Retenido<Elemento>(buscador.ElementoDestino(codigo));
    h.porcentaje = Retenido<Porcentaje>(buscador.PorcentajeDestino(codigo));
    if (!h.elemento && !h.porcentaje && buscador.DosBases()) {
      ComponentesParametricos::Hallados fuente = buscador.BuscarCopiando(codigo, true);
      h.elemento = std::move(fuente.elemento);
      h.porcentaje = std::move(fuente.porcentaje);
      h.unidad = std::move(fuente.unidad);
    }
    if (!h.elemento && !h.porcentaje && !h.unidad)
      h.unidad = Retenido<UnidadDeObra>(buscador.UnidadDestino(codigo));
    if (h.porcentaje && !h.elemento) {
      h.porcentaje = buscador.CasarPorcentaje(std::move(h.porcentaje), codigo, p * 100.0, false);
    } else if (!h.elemento && !h.unidad) {
      // A code that opens as a parametric concept is built recursively with line checking off. If
      // that build gives neither a unit nor an element, the code gets no line and no price, so the
      // unit can end with fewer lines than codes.
      if (sub.AbrirConcepto(codigo)) {
        UnidadDeObra* u = nullptr;
        Elemento* e = nullptr;
        sub.ConstruirConcepto(origen, destino, &u, &e, soloCalculo, false);
        h.unidad = Retenido<UnidadDeObra>(u);
        h.elemento = Retenido<Elemento>(e);
        if (!u && !e) continue;
      } else if (c == "%" || c == "%%") {
        // A percentage without concept: the variants from the next one, each found one passing
        // on its summary.
        PtString variante = SiguienteCodigo(codigo);
        // Carries the summary of the last variant looked at, so a new variant inherits it. It
        // stays empty when the first variant is already free.
        PtString resumen;
        for (;;) {
          Retenido<Porcentaje> existente(buscador.PorcentajeDestino(variante));
          if (!existente) {
            h.porcentaje =
                Retenido<Porcentaje>(buscador.NuevoPorcentaje(variante, PtString(), resumen, p * 100.0));
            break;
          }
          resumen = existente->ObtenerResumen();
          // Values are compared to hundredths of a percent. For p 0.025 the wanted value is 2.5
          // and both sides round to 250; a stored 2.49 gives 249, and the next variant is tried.
          if (std::llround(existente->Valor(0) * 100.0) == std::llround(p * 10000.0)) {
            h.porcentaje = std::move(existente);
            break;
          }
          // Variants run "%0", "%1" and so on for "%", and "%%0", "%%1" and so on for "%%".
          variante = SiguienteCodigo(variante);
        }
      } else {
        // A code found nowhere still gets a line, through a stored element carrying the literal's
        // summary.
        auto* indefinido = NuevoEnBaseComprobado<Elemento>(ComprobarConstruccion, base);
        h.elemento = Retenido<Elemento>(indefinido);
        indefinido->AsignarCodigo(codigo);
        indefinido->AsignarResumen(PtString(BuscarLiteral("L_FIEBDESC_7").c_str()));
        // Zero prices, so that the line it stands in can be priced.
        for (int k = 0; k < 3; ++k) indefinido->AnadirPrecioSinConvertir(::Precio(Dinero(0.0, 2)));
        ComprobarConstruccion(indefinido->Store(0));
      }
    }
    Consumo* consumo = nullptr;
    if (h.elemento) {
      // Prices are appended in the order the lines are stored, which LineasDescomposicion relies
      // on to pair them by index.
      precios.Anadir(h.elemento->PrecioActual());
      consumo = new Consumo(proceso.get(), h.elemento.get());
    } else if (h.unidad) {
      precios.Anadir(h.unidad->PrecioActualGuardado());
      consumo = new Consumo(proceso.get(), h.unidad.get());
    } else {
      // A percentage line's price is its current value at two decimals.
      precios.Anadir(Dinero(h.porcentaje->ValorActual(), 2));
      // Recorded so the marks step can translate a stored variant back to the code the library
      // names.
      codigosDll.push_back(c);
      codigosBanco.push_back(h.porcentaje->ObtenerCodigo().Narrow());
      consumo = new Consumo(proceso.get(), h.porcentaje.get());
    }
    // Held before Assign, so a failing status releases the line.
    Retenido<Consumo> linea(consumo);
    // Assigned to the base and attached to the process before its yield is set and it is stored.
    ComprobarConstruccion(consumo->Assign(base));
    proceso->AnadirConsumo(consumo);
    consumo->AsignarRendimiento(p);
    ComprobarConstruccion(consumo->Store(0));
    lineas.push_back(std::move(linea));
  }

  // U7: the percentages each line takes, as the library names them.
  bool nombrados = false;
  // Stops at the first line with a non-empty answer. When the library names no percentages, the
  // marks are left as they are.
  for (std::size_t i = 0; i < lineas.size() && !nombrados; ++i)
    nombrados = !CodigoPorcentaje(static_cast<int>(i)).IsEmpty();
  if (nombrados) {
    // Each percentage line first gets a free mark of its own.
    for (Retenido<Consumo>& l : lineas)
      if (l->TienePorcentaje() && l->MarcasLibres() == 0) l->ActivarMarcas(proceso->MarcaLibre());
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      // Starts from the line's own marks, and the marks of named later lines are ORed in.
      int m = lineas[i]->MarcasLibres();
      const std::string texto = CodigoPorcentaje(static_cast<int>(i)).Narrow();
      if (!texto.empty()) {
        const std::vector<std::string> nombres = PartesPuntoYComa(texto);
        // Only lines after i are searched, so a line never picks up its own marks or those of
        // earlier lines.
        for (std::size_t k = i + 1; k < lineas.size(); ++k) {
          std::string ck = lineas[k]->ObtenerCodigo().Narrow();
          // A line stored as "%0" for the library code "%" is compared as "%".
          if (lineas[k]->TienePorcentaje()) {
            for (std::size_t t = 0; t < codigosBanco.size(); ++t) {
              if (codigosBanco[t] == ck) {
                ck = codigosDll[t];
                break;
              }
            }
          }
          if (std::find(nombres.begin(), nombres.end(), ck) != nombres.end()) m |= lineas[k]->MarcasLibres();
        }
      }
      // Every line is rewritten and stored, including those with no names, which keep just their
      // own marks.
      lineas[i]->AsignarMarcas(m);
      ComprobarConstruccion(lineas[i]->Store(0));
    }
  }
  // Each line's amount for quantity 1 is added up, and the total becomes the unit's price below.
  for (Retenido<Consumo>& l : lineas) total += l->PrecioElemento(1.0);
  // Releases the holds on the lines before the process is stored and released.
  lineas.clear();

  // U8: waste components.
  if (!soloCalculo) {
    // Waste details are attached to the process, not to the unit.
    ComponentesResiduo(origen, destino, soloCalculo,
                       [&](DetalleResiduo* detalle) { proceso->AnadirDetalleResiduo(detalle); });
  }
  ComprobarConstruccion(proceso->Store(3));
  // The process hold is dropped before the unit's final store.
  proceso.Soltar();

  if (!soloCalculo) {
    // U10: documents and member 1 of the stored family concept.
    CopiarDocumentos(*nueva);
    // U11: the specification article.
    if (Retenido<ArticuloPliego> articulo(ArticuloDelConcepto(origen, destino, false)); articulo) {
      articulo->AsociarUnidad(nueva);
      ComprobarConstruccion(articulo->Store(0));
    }
  }
  // U12: the sum of the line amounts is the price of the current column.
  nueva->AsignarPrecioGuardado(ObtenerPrecioActual(base) - 1, ::Precio(total));
  // Stored again so the final price persists; only then is the unit handed to the caller.
  ComprobarConstruccion(nueva->Store(0));
  *salida = unidad.Liberar();
  return precios;
}

// Looks for an article titled with the library's text in the destination's specification, and
// creates the articles when none matches. A destination without a specification gives null, and
// the concept gets no article.
ArticuloPliego* SesionParametrica::ArticuloDelConcepto(Banco* origen, Banco* destino, bool elemento) {
  Retenido<Pliego> pliego(ObtenerPliegoBanco(BaseDe(destino)));
  if (!pliego) return nullptr;
  if (ArticuloPliego* articulo = pliego->ArticuloTitulado(Texto())) return articulo;
  return CrearArticulosPliego(origen, destino, elemento);
}

// Element counterpart of the unit build, with the same find, copy, build order and guard, but it
// builds no lines and returns no prices.
void SesionParametrica::ConstruirElemento(Banco* origen, Banco* destino, Elemento** salida,
                                          bool soloCalculo) {
  PtBase* base = BaseDe(destino);
  ComponentesParametricos buscador(BaseDe(origen), base);
  const PtString derivado = CodigoDerivado();
  if (Elemento* e = buscador.ElementoDestino(derivado)) {
    *salida = e;
    return;
  }
  if (buscador.DosBases()) {
    PtAllSetOf<Elemento> fuentes(BaseDe(origen));
    IteradorElemento cursor(&fuentes);
    if (auto* fuente = dynamic_cast<Elemento*>(cursor.BuscarCodigo(derivado))) {
      *salida = fuente->CopiarABase(base, true);
      return;
    }
  }
  Construyendo guardia(derivado);
  auto* nuevo = NuevoEnBaseComprobado<Elemento>(ComprobarConstruccion, base);
  Retenido<Elemento> elemento(nuevo);
  nuevo->AsignarCodigo(derivado);
  nuevo->AsignarResumen(Resumen());
  nuevo->AsignarTexto(Texto());
  nuevo->AsignarUnidad(Unidad());
  // The kind comes from the first character of the library's kind answer, so "Q" gives 3.
  nuevo->AsignarTipo(TipoElemento(Tipo()));
  // Three prices: the library's price, converted by PrecioDll when the bank uses pesetas, then two
  // zero prices added without conversion.
  nuevo->AnadirPrecio(PrecioDll(destino));
  nuevo->AnadirPrecioSinConvertir(::Precio(Dinero(0.0, 2)));
  nuevo->AnadirPrecioSinConvertir(::Precio(Dinero(0.0, 2)));
  ComprobarConstruccion(nuevo->Store(0));
  if (!soloCalculo) {
    CopiarDocumentos(*nuevo);
    if (Retenido<ArticuloPliego> articulo(ArticuloDelConcepto(origen, destino, true)); articulo) {
      articulo->AsociarElemento(nuevo);
      ComprobarConstruccion(articulo->Store(0));
    }
    // Properties: names compared exactly.
    for (int p = 0; p < NumeroPropiedades(0); ++p) {
      const std::string nombre = NombrePropiedad(0, p).Narrow();
      const PtString valor = ValorPropiedad(0, p);
      if (nombre == "ler") {
        nuevo->AsignarCodigoLER(valor);
      } else if (nombre == "m") {
        nuevo->AsignarMasa(valor.ToDouble());
      } else if (nombre == "v") {
        nuevo->AsignarVolumen(valor.ToDouble());
      } else if (nombre == "eCO2") {
        nuevo->AsignarEmisionCO2(valor.ToDouble());
      } else if (nombre == "ce") {
        nuevo->AsignarEnergia(valor.ToDouble());
      }
    }
    ComponentesResiduo(origen, destino, soloCalculo,
                       [&](DetalleResiduo* detalle) { nuevo->AnadirDetalleResiduo(detalle); });
  }
  // Stored again so the properties and waste details persist.
  ComprobarConstruccion(nuevo->Store(0));
  *salida = elemento.Liberar();
}

// Adds one waste detail per non-empty component code across the library's four groups, handing
// each stored detail to anadir. A code naming a waste gives a plain detail. Otherwise an element
// is found, copied or built, and gives an element detail. A code that resolves to neither is
// skipped.
template <class Anadir>
void SesionParametrica::ComponentesResiduo(Banco* origen, Banco* destino, bool soloCalculo, Anadir anadir) {
  PtBase* base = BaseDe(destino);
  ComponentesParametricos buscador(BaseDe(origen), base);
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < NumeroComponentes(k); ++j) {
      const PtString codigo = CodigoComponente(k, j);
      if (codigo.IsEmpty()) continue;
      Retenido<Residuo> residuo;
      {
        ResiduoAllSet residuos(base);
        IteradorResiduo cursor(&residuos);
        if (auto* r = dynamic_cast<Residuo*>(cursor.BuscarCodigo(codigo))) {
          // Held with Remember because the set and cursor end at the closing brace below.
          r->Remember();
          residuo = Retenido<Residuo>(r);
        }
      }
      if (!residuo && buscador.DosBases()) {
        ResiduoAllSet residuos(BaseDe(origen));
        IteradorResiduo cursor(&residuos);
        if (auto* r = dynamic_cast<Residuo*>(cursor.BuscarCodigo(codigo)))
          residuo = Retenido<Residuo>(r->CopiarABase(base, true));
      }
      const int propiedades = NumeroPropiedadesComponente(k, j);
      if (residuo) {
        auto* detalle = NuevoEnBaseComprobado<DetalleResiduo>(ComprobarConstruccion, base);
        Retenido<DetalleResiduo> retenido(detalle);
        detalle->AsignarResiduo(residuo.get());
        // The detail's type is the component's index within its group, not the group number.
        detalle->AsignarTipo(j);
        // Only the property named "r" is read, as the quantity; all others are ignored.
        for (int p = 0; p < propiedades; ++p) {
          if (NombrePropiedadComponente(k, j, p).Narrow() == "r")
            detalle->AsignarCantidad(ValorPropiedadComponente(k, j, p).ToDouble());
        }
        ComprobarConstruccion(detalle->Store(0));
        anadir(detalle);
        continue;
      }
      Retenido<Elemento> elemento(buscador.ElementoDestino(codigo));
      if (!elemento && buscador.DosBases()) {
        PtAllSetOf<Elemento> fuentes(BaseDe(origen));
        IteradorElemento cursor(&fuentes);
        if (auto* e = dynamic_cast<Elemento*>(cursor.BuscarCodigo(codigo)))
          elemento = Retenido<Elemento>(e->CopiarABase(base, true));
      }
      if (!elemento) {
        SesionParametrica sub(origen);
        if (sub.AbrirConcepto(codigo)) {
          UnidadDeObra* u = nullptr;
          Elemento* e = nullptr;
          // Only the stored result matters here. Both holds are dropped and the element is looked
          // up again by code, so a build that yields a unit leaves no element and the component is
          // skipped.
          sub.ConstruirConcepto(origen, destino, &u, &e, soloCalculo, false);
          if (u) u->Forget();
          if (e) e->Forget();
          elemento = Retenido<Elemento>(buscador.ElementoDestino(codigo));
        }
      }
      if (!elemento) continue;
      auto* detalle = NuevoEnBaseComprobado<DetalleResiduoElemento>(ComprobarConstruccion, base);
      Retenido<DetalleResiduoElemento> retenido(detalle);
      detalle->AsignarElemento(elemento.get());
      detalle->AsignarTipo(j);
      // "rp" sets the rp value and any other property sets the quantity, so when there are
      // several, the last one wins.
      for (int p = 0; p < propiedades; ++p) {
        const PtString valor = ValorPropiedadComponente(k, j, p);
        if (NombrePropiedadComponente(k, j, p).Narrow() == "rp")
          detalle->AsignarValorRp(valor.ToDouble());
        else
          detalle->AsignarCantidad(valor.ToDouble());
      }
      ComprobarConstruccion(detalle->Store(0));
      anadir(detalle);
    }
  }
}

// Copies each document of the stored parametric concept for codigo_ as a new document in the
// destination's base, keeping type, code and description. Entries that fail to load or are not
// documents are skipped. Without a stored concept nothing is copied, not even the string set
// below.
void SesionParametrica::CopiarDocumentos(Turno& destino) {
  auto* concepto = dynamic_cast<ConceptoParametrico*>(iterador_.BuscarCodigo(codigo_));
  if (!concepto) return;
  TurnoOnDemandLSet& documentos = concepto->ObtenerDocumentos();
  for (int d = 0; d < documentos.GetNum(); ++d) {
    Turno* t = nullptr;
    if (documentos.Get(t, d) < 0 || !t) continue;
    // Held so that each loaded entry is released once its copy is made.
    Retenido<Turno> fuente(t);
    auto* original = dynamic_cast<Documento*>(t);
    if (!original) continue;
    auto* copia = NuevoEnBaseComprobado<Documento>(ComprobarConstruccion, destino.GetBase());
    Retenido<Documento> nueva(copia);
    copia->PonerTipo(original->Tipo());
    copia->PonerCodigo(original->Codigo());
    copia->PonerDescripcion(original->ObtenerTexto());
    ComprobarConstruccion(copia->Store(0));
    destino.AnadirDocumento(copia);
  }
  destino.AsignarCadena1(concepto->ObtenerCadena1Generica());
}

// Runs a full build inside one transaction on the destination and commits it. The caller receives
// a held unit, or null when the concept is an element, whose hold is dropped here.
UnidadDeObra* SesionParametrica::CrearConcepto(Banco* origen, Banco* destino) {
  if (!Abierto() || !destino) return nullptr;
  PtTransaction transaccion(destino->GetBase());
  ComprobarConstruccion(transaccion.Status());
  UnidadDeObra* unidad = nullptr;
  Elemento* elemento = nullptr;
  try {
    ConstruirConcepto(origen, destino, &unidad, &elemento, false, false);
    ComprobarConstruccion(transaccion.Commit());
  } catch (...) {
    if (unidad) unidad->Forget();
    if (elemento) elemento->Forget();
    throw;
  }
  if (elemento) elemento->Forget();
  return unidad;
}

// Builds with soloCalculo set, so waste, documents and the article are skipped, and never commits.
// It answers the unit's stored current price, or the library's price when no unit results.
double SesionParametrica::PrecioConcepto(Banco* origen, Banco* destino) {
  if (!Abierto() || !destino) return 0.0;
  PtTransaction transaccion(destino->GetBase());
  ComprobarConstruccion(transaccion.Status());
  UnidadDeObra* u = nullptr;
  Elemento* e = nullptr;
  ConstruirConcepto(origen, destino, &u, &e, true, false);
  Retenido<UnidadDeObra> unidad(u);
  Retenido<Elemento> elemento(e);
  return unidad ? unidad->PrecioActualGuardado().Valor() : Precio();
}

// Builds with line checking on and returns one new line per stored consumo of the unit's current
// process; the caller owns the returned pointers. The list is empty for a closed session, a null
// destination or an element.
ListaAcotada<LineaDescomposicionParametrica*> SesionParametrica::LineasDescomposicion(Banco* origen,
                                                                                      Banco* destino) {
  ListaAcotada<LineaDescomposicionParametrica*> resultado;
  if (!Abierto() || !destino) return resultado;
  PtTransaction transaccion(destino->GetBase());
  ComprobarConstruccion(transaccion.Status());
  UnidadDeObra* u = nullptr;
  Elemento* e = nullptr;
  const ListaAcotada<Dinero> precios = ConstruirConcepto(origen, destino, &u, &e, true, true);
  Retenido<UnidadDeObra> unidad(u);
  Retenido<Elemento> elemento(e);
  if (!unidad) return resultado;
  Retenido<Proceso> proceso(unidad->ProcesoActual());
  if (!proceso) return resultado;
  std::vector<Consumo*> lineas = Lineas(*proceso);
  // Drops the holds on the loaded lines on every exit, including when a throw leaves the loop.
  struct Soltar {
    std::vector<Consumo*>& l;
    ~Soltar() {
      for (Consumo* c : l) c->Forget();
    }
  } soltar{lineas};
  const double cantidad = proceso->Cantidad();
  try {
    for (std::size_t k = 0; k < lineas.size(); ++k) {
      Consumo& c = *lineas[k];
      auto* linea = new LineaDescomposicionParametrica();
      resultado.Anadir(linea);
      linea->tipo = c.TienePorcentaje() ? 3 : c.TieneUnidadDeObra() ? 0 : c.EsElementoDeTipo(14) ? 2 : 1;
      linea->codigo = c.ObtenerCodigo();
      const double q = c.CantidadProceso();
      // Yield per unit of process quantity, so 6 over a quantity of 2 gives 3. A zero quantity
      // leaves the yield as stored.
      linea->rendimiento = q == 0.0 ? c.Rendimiento() : c.Rendimiento() / q;
      linea->factor = c.Factor();
      linea->unidad = c.ObtenerUnidad();
      linea->resumen = c.ObtenerResumen();
      // A unit that existed already was not built here: its lines have no price from the build.
      linea->precio = static_cast<int>(k) < precios.Numero() ? precios[static_cast<int>(k)] : Dinero(0.0, 2);
      // The amount is taken for the whole process quantity.
      linea->importe = c.PrecioElemento(cantidad);
    }
  } catch (...) {
    // Lines already added are deleted before rethrowing, so the caller never receives a partial
    // list.
    for (int k = 0; k < resultado.Numero(); ++k) delete resultado[k];
    throw;
  }
  return resultado;
}

::Precio SesionParametrica::PrecioDll(Banco* destino) {
  // The library's price as two-decimal money. destino must be non-null, which every caller path
  // here has already checked.
  const ::Precio precio(Dinero(Precio(), 2));
  // A bank of pesetas receives the library's price in pesetas.
  return destino->TipoMoneda() == kMonedaPeseta ? ConvertirPrecioAPesetas(precio, destino->GetBase())
                                                : precio;
}

// For each combination in lista_, chooses its options, recalculates, creates the concept, then
// drops the hold on the unit. lista_ is flat, n option indices per combination: n 2 and {0,1,1,0}
// give (0,1) and (1,0). A trailing incomplete group is ignored.
int SesionParametrica::CrearConceptosCombinaciones(Banco* origen, Banco* destino) {
  if (!Abierto()) return 0;
  // A count that came from the library or an estimate leaves no list: enumerate then.
  if (!listaPresente_) EnumerarCombinaciones();
  const std::size_t n = static_cast<std::size_t>(NumeroParametros());
  if (n == 0) return 0;
  // The loop runs over a copy, so it does not read lista_ while the calls below run.
  const std::vector<int32_t> lista = lista_;
  for (std::size_t inicio = 0; inicio + n <= lista.size(); inicio += n) {
    for (std::size_t p = 0; p < n; ++p) ElegirOpcion(static_cast<int>(p), lista[inicio + p]);
    Calcular();
    // Each combination commits its own transaction, so a throw here stops the remaining
    // combinations but keeps the earlier ones.
    if (UnidadDeObra* unidad = CrearConcepto(origen, destino)) unidad->Forget();
  }
  return 0;
}
