// The parametric generator: the stored route, values and the entry points of the import and of
// the price table.
#include "specs/generador_parametrico.h"

#include <algorithm>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "bank/companeros_banco.h"
#include "bank/consumo.h"
#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/precio.h"
#include "bank/proceso.h"
#include "bank/unidad_de_obra.h"
#include "core/literales.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/retenido.h"
#include "specs/componentes_parametricos.h"
#include "specs/concepto_parametrico.h"
#include "specs/sesion_parametrica.h"

namespace {

// The code of the record whose library route RutaDll checks.
constexpr const char* kRegistroDll = "DLLDLL$";
// The order of the values in the list that Valores returns.
constexpr const char* kNombresValores[] = {"ce", "eCO2", "m", "v", "d"};

void Comprobar(int estado) { ComprobarEstadoBase(estado); }

// The part of "code:value" before the first ":", and the value after it.
PtString CodigoDeLinea(const std::string& linea) {
  const std::size_t dos = linea.find(':');
  return PtString(linea.substr(0, dos).c_str());
}
double ValorDeLinea(const std::string& linea) {
  const std::size_t dos = linea.find(':');
  // Without ':' the value is 0, and the decomposition loops skip lines whose value is 0.
  return dos == std::string::npos ? 0.0 : PtString(linea.substr(dos + 1).c_str()).ToDouble();
}

// True when texto begins with prefijo, since rfind from position 0 can only match there.
bool Empieza(const std::string& texto, const char* prefijo) { return texto.rfind(prefijo, 0) == 0; }

// The concept's expression for a value name, "d" included; unknown names give empty.
PtString Expresion(ConceptoParametrico& c, const std::string& nombre) {
  if (nombre == "ce") return c.ExpresionCe();
  if (nombre == "eCO2") return c.ExpresionECO2();
  if (nombre == "m") return c.ExpresionM();
  if (nombre == "v") return c.ExpresionV();
  if (nombre == "d") return c.ExpresionD();
  return PtString();
}

// Stores on the element each of "ce", "eCO2", "m", "v" whose expression is not empty.
void ValoresEnElemento(ConceptoParametrico& c, Elemento& e) {
  // "d" has no field on the element; CalcularValor evaluates it from the concept each time.
  if (!c.ExpresionCe().IsEmpty()) e.AsignarEnergia(c.CalcularCe().ToDouble());
  if (!c.ExpresionECO2().IsEmpty()) e.AsignarEmisionCO2(c.CalcularECO2().ToDouble());
  if (!c.ExpresionM().IsEmpty()) e.AsignarMasa(c.CalcularM().ToDouble());
  if (!c.ExpresionV().IsEmpty()) e.AsignarVolumen(c.CalcularV().ToDouble());
}

// "d" and any unknown name read as 0.
double ValorElemento(Elemento& e, const std::string& nombre) {
  if (nombre == "ce") return e.Energia();
  if (nombre == "eCO2") return e.EmisionCO2();
  if (nombre == "m") return e.Masa();
  if (nombre == "v") return e.Volumen();
  return 0.0;
}

// A new unit of the code with six prices and two processes, stored; held by the caller.
UnidadDeObra* NuevaUnidad(PtBase* base, const PtString& codigo) {
  // Stored once before the code is given and once after, and kept in a Retenido until Liberar
  // hands it to the caller.
  auto* unidad = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base);
  Retenido<UnidadDeObra> retenida(unidad);
  Comprobar(unidad->Store(0));
  unidad->AsignarCodigo(codigo);
  Comprobar(unidad->Store(3));
  return retenida.Liberar();
}

// A line of the process for the component, stored; with `importe`, its amount for a quantity of 1.
Dinero NuevaLinea(PtBase* base, Proceso& proceso, const ComponentesParametricos::Hallados& c,
                  double rendimiento, bool importe = true) {
  Consumo* consumo = nullptr;
  // The line consumes the element if there is one, otherwise the unit, otherwise the percentage.
  if (c.elemento)
    consumo = new Consumo(&proceso, c.elemento.get());
  else if (c.unidad)
    consumo = new Consumo(&proceso, c.unidad.get());
  else
    consumo = new Consumo(&proceso, c.porcentaje.get());
  Retenido<Consumo> linea(consumo);
  Comprobar(consumo->Assign(base));
  proceso.AnadirConsumo(consumo);
  consumo->AsignarRendimiento(rendimiento);
  Comprobar(consumo->Store(0));
  return importe ? consumo->PrecioElemento(1.0) : Dinero(0.0, 2);
}

}  // namespace

GeneradorParametrico::GeneradorParametrico(PtBase* baseOrigen, PtBase* baseDestino)
    : baseOrigen_(baseOrigen), baseDestino_(baseDestino) {}

PtString GeneradorParametrico::SiguienteCodigo(const PtString& codigo) {
  return SesionParametrica::SiguienteCodigo(codigo);
}

// Marks codigo as in progress. A code already in the list, or a list at kProfundidadMaxima, raises
// the cyclic-decomposition error; each entry is popped by a guard in the caller.
void GeneradorParametrico::Entrar(std::vector<std::string>& enCurso, const PtString& codigo) {
  const std::string c = codigo.Narrow();
  if (enCurso.size() >= kProfundidadMaxima || std::find(enCurso.begin(), enCurso.end(), c) != enCurso.end())
    throw error_datos(BuscarLiteral("M_PROCESO_1") + c, kErrorDescomposicionCiclica);
  enCurso.push_back(c);
}

bool GeneradorParametrico::RutaDll() {
  // True only when the library record exists in the origin base and names a route.
  if (!baseOrigen_) return false;
  ConceptoParametricoAllSet conceptos(baseOrigen_);
  IteradorConceptoParametrico cursor(&conceptos);
  // A record that names no library (a file's bare "DLLDLL$" concept) has nothing to load: the
  // family's stored description builds the concept, and no notice names an empty library.
  auto* registro = dynamic_cast<ConceptoParametrico*>(cursor.BuscarCodigo(PtString(kRegistroDll)));
  return registro && !SesionParametrica::RutaDeRegistro(*registro).IsEmpty();
}

ConceptoParametrico* GeneradorParametrico::BuscarConcepto(const PtString& codigo) {
  if (!baseOrigen_ || !baseDestino_) return nullptr;
  // With a library, the session builds the concept straight into the destination bank and nothing
  // is returned. Otherwise the family concept is found and the code's letters are applied to it.
  if (RutaDll()) {
    // The first bank of each database; without one nothing is built.
    Retenido<Banco> origen(ObtenerBanco(baseOrigen_));
    Retenido<Banco> destino(ObtenerBanco(baseDestino_));
    if (!origen || !destino) return nullptr;
    SesionParametrica sesion(origen.get());
    if (sesion.AbrirConcepto(codigo) && sesion.Abierto()) {
      if (UnidadDeObra* unidad = sesion.CrearConcepto(origen.get(), destino.get())) unidad->Forget();
    }
    return nullptr;
  }
  const std::string c = codigo.Narrow();
  // The family is the first six characters plus '$': "ABC123ba" looks up "ABC123$" and applies
  // "ba". A shorter code is used whole.
  const PtString familia((c.substr(0, std::min<std::size_t>(6, c.size())) + "$").c_str());
  ConceptoParametricoAllSet conceptos(baseOrigen_);
  IteradorConceptoParametrico cursor(&conceptos);
  auto* concepto = dynamic_cast<ConceptoParametrico*>(cursor.BuscarCodigo(familia));
  if (!concepto) return nullptr;
  concepto->Remember();
  Retenido<ConceptoParametrico> retenido(concepto);
  concepto->AplicarCombinacion(PtString(c.size() > 6 ? c.substr(6).c_str() : ""));
  return retenido.Liberar();
}

ConceptoParametrico* GeneradorParametrico::ConceptoUtil(const PtString& codigo) {
  Retenido<ConceptoParametrico> concepto(BuscarConcepto(codigo));
  if (!concepto) return nullptr;
  // Only a code with one letter per parameter after the six-character family is usable. With two
  // parameters "ABC123ba" passes and "ABC123b" does not.
  if (codigo.Narrow().size() != 6 + static_cast<std::size_t>(concepto->NumeroParametros())) return nullptr;
  return concepto.Liberar();
}

void GeneradorParametrico::ConstruirConcepto(const PtString& codigo, Dinero* precio) {
  Retenido<ConceptoParametrico> concepto(ConceptoUtil(codigo));
  if (!concepto) return;
  Entrar(construyendo_, codigo);
  // Pops the code on every exit, return or throw, so a failed build leaves no stale entry.
  struct Salida {
    std::vector<std::string>& enCurso;
    ~Salida() { enCurso.pop_back(); }
  } salida{construyendo_};

  ConceptoParametrico& c = *concepto;
  // The code the concept gives for its own combination; when it differs from codigo, both are
  // marked as in progress.
  const PtString derivado = c.CodigoCombinacion();
  const bool otroDerivado = derivado.Narrow() != codigo.Narrow();
  if (otroDerivado) Entrar(construyendo_, derivado);
  struct SalidaDerivado {
    std::vector<std::string>& enCurso;
    bool activa;
    ~SalidaDerivado() {
      if (activa) enCurso.pop_back();
    }
  } salidaDerivado{construyendo_, otroDerivado};
  // A concept with a "::" line is a simple element: its first price is that line's value, followed
  // by two zero prices, and nothing is decomposed.
  if (!c.LineaDosPuntos().IsEmpty()) {
    const Dinero importe(c.CalcularLineaDosPuntos().ToDouble(), 2);
    auto* e = NuevoEnBaseComprobado<Elemento>(Comprobar, baseDestino_);
    Retenido<Elemento> elemento(e);
    Comprobar(e->Store(3));
    e->AsignarCodigo(derivado);
    e->AsignarUnidad(c.ObtenerUnidad());
    e->AsignarTexto(c.TextoCombinacion());
    e->AsignarResumen(c.ResumenCombinacion());
    e->AsignarTipo(2);
    e->AnadirPrecio(Precio(importe));
    e->AnadirPrecio(Precio(Dinero(0.0, 2)));
    e->AnadirPrecio(Precio(Dinero(0.0, 2)));
    ValoresEnElemento(c, *e);
    Comprobar(e->Store(3));
    if (precio) *precio = e->PrecioActual();
    return;
  }

  // Otherwise a unit is made, and its process receives one line per decomposition line.
  Retenido<UnidadDeObra> unidad(NuevaUnidad(baseDestino_, derivado));
  unidad->AsignarUnidad(c.ObtenerUnidad());
  unidad->AsignarTexto(c.TextoCombinacion());
  unidad->AsignarResumen(c.ResumenCombinacion());
  Comprobar(unidad->Store(3));
  Retenido<Proceso> proceso(unidad->ProcesoActual());
  Dinero total(0.0, 2);
  if (proceso) {
    ComponentesParametricos buscador(baseOrigen_, baseDestino_);
    for (int i = 0; i < c.NumeroLineasDescomposicion(); ++i) {
      const std::string linea = c.LineaDescomposicionCombinacion(i).Narrow();
      const double valor = ValorDeLinea(linea);
      // Lines with value 0, or without ':', are skipped.
      if (valor == 0.0) continue;
      const PtString componente = CodigoDeLinea(linea);
      const std::string comp = componente.Narrow();
      // A line that leads back to a code being built is a cycle.
      if (std::find(construyendo_.begin(), construyendo_.end(), comp) != construyendo_.end())
        throw error_datos(BuscarLiteral("M_PROCESO_1") + comp, kErrorDescomposicionCiclica);
      ComponentesParametricos::Hallados h = buscador.BuscarCopiando(componente, true);
      PtString codigoPorcentaje = componente;
      // Not found: a "%%" code is first tried as the percentage named without its first '%', so
      // "%%CI" tries "%CI". Failing that, the component is built here recursively and searched for
      // again.
      if (!h.unidad && !h.porcentaje && !h.elemento) {
        if (Empieza(comp, "%%")) {
          h.porcentaje = buscador.PorcentajeCopiando(PtString(comp.substr(1).c_str()));
        }
        if (!h.porcentaje) {
          // A component built here stays (without a price slot): a price asked for goes with
          // the caller's rolled-back transaction.
          ConstruirConcepto(componente, nullptr);
          h = buscador.BuscarCopiando(componente, false);
        }
      }
      // Element and unit lines take the value as their yield and add their amount.
      if (h.elemento || h.unidad) {
        total = total + NuevaLinea(baseDestino_, *proceso, h, valor);
        continue;
      }
      if (!h.porcentaje) continue;
      // A "%%" value is a fraction turned into a percentage: 0.03 gives 3.
      const double p = Empieza(comp, "%%") ? valor * 100.0 : valor;
      h.porcentaje = buscador.CasarPorcentaje(std::move(h.porcentaje), componente, p, Empieza(comp, "%%"));
      // A percentage line is added with yield 0.
      total = total + NuevaLinea(baseDestino_, *proceso, h, 0.0);
    }
    // Auxiliary means.
    const std::string medios = c.CalcularLineaPorcentaje().Narrow();
    if (!medios.empty()) {
      // The value after ':' is both the percentage and the line's yield.
      const double m = ValorDeLinea(medios);
      ComponentesParametricos::Hallados h;
      h.porcentaje = buscador.MediosAuxiliares(m);
      total = total + NuevaLinea(baseDestino_, *proceso, h, m);
    }
  }
  // With a price asked for, the unit is deleted and the total is handed back instead of stored.
  if (precio) {
    proceso.Soltar();
    Comprobar(unidad->Delete());
    *precio = total;
    return;
  }
  if (proceso) Comprobar(proceso->Store(0));
  Comprobar(unidad->Store(0));
}

// A name the concept has an expression for comes from its destination element, which is made if
// missing. Any other name is summed over the decomposition lines, with components valued
// recursively. The key "code:name" in valorando_ catches cycles.
double GeneradorParametrico::CalcularValor(const PtString& codigo, const PtString& nombre,
                                           double* resultado) {
  Retenido<ConceptoParametrico> concepto(ConceptoUtil(codigo));
  if (!concepto) return 0.0;
  const std::string n = nombre.Narrow();
  Entrar(valorando_, PtString((codigo.Narrow() + ":" + n).c_str()));
  struct Salida {
    std::vector<std::string>& enCurso;
    ~Salida() { enCurso.pop_back(); }
  } salida{valorando_};

  ConceptoParametrico& c = *concepto;
  const PtString derivado = c.CodigoCombinacion();
  ComponentesParametricos buscador(baseOrigen_, baseDestino_);
  if (!Expresion(c, n).IsEmpty()) {
    Retenido<Elemento> e(buscador.ElementoDestino(derivado));
    if (!e) {
      auto* nuevo = NuevoEnBaseComprobado<Elemento>(Comprobar, baseDestino_);
      Retenido<Elemento> creado(nuevo);
      Comprobar(nuevo->Store(3));
      nuevo->AsignarCodigo(derivado);
      // Its "::" price (0 without one) and two zero prices, so that a line of it can be priced.
      const double importe = c.LineaDosPuntos().IsEmpty() ? 0.0 : c.CalcularLineaDosPuntos().ToDouble();
      nuevo->AnadirPrecio(Precio(Dinero(importe, 2)));
      nuevo->AnadirPrecio(Precio(Dinero(0.0, 2)));
      nuevo->AnadirPrecio(Precio(Dinero(0.0, 2)));
      ValoresEnElemento(c, *nuevo);
      Comprobar(nuevo->Store(3));
      e = std::move(creado);
    }
    // "d" is always evaluated from the concept; the other names are read from the element's stored
    // fields.
    const double valor = n == "d" ? c.CalcularD().ToDouble() : ValorElemento(*e, n);
    if (resultado) *resultado = valor;
    return valor;
  }

  Retenido<UnidadDeObra> unidad(buscador.UnidadDestino(derivado));
  // Only a unit made here is deleted afterwards, and only when a result pointer is given.
  const bool creada = !unidad;
  if (creada) unidad = Retenido<UnidadDeObra>(NuevaUnidad(baseDestino_, derivado));
  Retenido<Proceso> proceso(unidad->ProcesoActual());
  double suma = 0.0;
  for (int i = 0; proceso && i < c.NumeroLineasDescomposicion(); ++i) {
    const std::string linea = c.LineaDescomposicionCombinacion(i).Narrow();
    const double valor = ValorDeLinea(linea);
    if (valor == 0.0) continue;
    const PtString componente = CodigoDeLinea(linea);
    ComponentesParametricos::Hallados h = buscador.BuscarCopiando(componente, false);
    double m = 0.0;
    // A bare percentage has no value of its own: m is 0, so for names other than ce and eCO2 the
    // line adds nothing.
    if (h.porcentaje && !h.elemento && !h.unidad) {
      m = 0.0;
    } else if (n != "d" && h.elemento) {
      m = ValorElemento(*h.elemento, n);
    } else {
      // Units, unfound components and "d" are valued by recursion, which may create the component
      // in the destination.
      m = CalcularValor(componente, nombre, resultado);
      // A component found as nothing may have been made by the valuation.
      if (n != "d" && !h.unidad) h = buscador.BuscarCopiando(componente, false);
    }
    // What the line adds: for "ce" and "eCO2" its own figure (the component's times the yield, 2
    // decimals), for the other names the yield times M.
    auto aportacion = [&](Consumo& l) {
      if (n == "ce") return l.Indicador1();
      if (n == "eCO2") return l.Indicador7();
      return l.Rendimiento() * m;
    };
    // The stored line is paired with the process line of the same component code.
    ConsumoOnDemandLSet& lineas = proceso->Consumos();
    bool hallada = false;
    for (int k = 0; k < lineas.GetNum() && !hallada; ++k) {
      Consumo* consumo = nullptr;
      if (lineas.Get(consumo, k) < 0 || !consumo) continue;
      Retenido<Consumo> retenida(consumo);
      if (consumo->ObtenerCodigo() == componente) {
        hallada = true;
        suma += aportacion(*consumo);
      }
    }
    // With no line yet, components still not found are skipped. Others get a new line with the
    // value as yield, read back as the last line of the set.
    if (!hallada) {
      if (!h.elemento && !h.unidad) continue;
      NuevaLinea(baseDestino_, *proceso, h, valor, false);
      Retenido<Consumo> nueva;
      if (lineas.Get(nueva.Recibir(), lineas.GetNum() - 1) >= 0 && nueva) suma += aportacion(*nueva);
    }
  }
  // Asked for a result: the sum is returned, and a unit made here is deleted.
  if (resultado) {
    proceso.Soltar();
    if (creada) Comprobar(unidad->Delete());
    *resultado = suma;
    return suma;
  }
  if (proceso) Comprobar(proceso->Store(0));
  Comprobar(unidad->Store(0));
  return suma;
}

// The five values in kNombresValores order, each 0 when the code is not usable. With construir,
// the concept is first built and priced into precio. Every value is asked for with a result
// pointer, so the units made for it are deleted again.
ListaAcotada<double> GeneradorParametrico::Valores(const PtString& codigo, Dinero* precio, bool construir) {
  if (construir) ConstruirConcepto(codigo, precio);
  ListaAcotada<double> valores;
  for (const char* nombre : kNombresValores) {
    double valor = 0.0;
    CalcularValor(codigo, PtString(nombre), &valor);
    valores.Anadir(valor);
  }
  return valores;
}

void GeneradorParametrico::Generar(const PtString& codigo) {
  // The library route builds through BuscarConcepto. The stored route checks for a usable concept
  // before opening any transaction.
  if (!baseOrigen_ || !baseDestino_) return;
  if (RutaDll()) {
    // The library's build commits on its own.
    Retenido<ConceptoParametrico> nada(BuscarConcepto(codigo));
    return;
  }
  {
    // Nothing to build: no transaction.
    Retenido<ConceptoParametrico> familia(ConceptoUtil(codigo));
    if (!familia) return;
  }
  // One transaction covers the build and all five values. They are asked for without a result
  // pointer, so the units they make stay; a throw skips the commit.
  PtTransaction transaccion(baseDestino_);
  Comprobar(transaccion.Status());
  ConstruirConcepto(codigo, nullptr);
  for (const char* nombre : kNombresValores) CalcularValor(codigo, PtString(nombre), nullptr);
  Comprobar(transaccion.Commit());
}

bool GeneradorParametrico::ObtenerUnidad(const PtString& codigo, UnidadDeObra** unidad) {
  if (!unidad) return false;
  *unidad = nullptr;
  {
    Retenido<ConceptoParametrico> concepto(ConceptoUtil(codigo));
    // Only the code the concept gives for its own combination is accepted.
    if (!concepto || concepto->CodigoCombinacion() != codigo) return false;
  }
  Dinero precio(0.0, 2);
  // Runs the build and all five values with a price asked for.
  Valores(codigo, &precio, true);
  ComponentesParametricos buscador(baseOrigen_, baseDestino_);
  // The unit is then looked up in the destination; when found, it is stored and handed to the
  // caller.
  UnidadDeObra* hallada = buscador.UnidadDestino(codigo);
  if (!hallada) return false;
  Comprobar(hallada->Store(3));
  *unidad = hallada;
  return true;
}

bool GeneradorParametrico::EsElemento(const PtString& codigo) {
  // A code is an element when its concept has a "::" line. On the library route, the session opens
  // it without decomposition instead.
  if (RutaDll()) {
    Retenido<Banco> origen(ObtenerBanco(baseOrigen_));
    if (!origen) return false;
    SesionParametrica sesion(origen.get());
    return sesion.AbrirSinDescomposicion(codigo);
  }
  Retenido<ConceptoParametrico> concepto(ConceptoUtil(codigo));
  return concepto && !concepto->LineaDosPuntos().IsEmpty();
}

bool GeneradorParametrico::EsUnidad(const PtString& codigo) {
  // The counterpart of EsElemento, opening with decomposition on the library route; on the stored
  // route an unusable code is neither.
  if (RutaDll()) {
    Retenido<Banco> origen(ObtenerBanco(baseOrigen_));
    if (!origen) return false;
    SesionParametrica sesion(origen.get());
    return sesion.AbrirConDescomposicion(codigo);
  }
  Retenido<ConceptoParametrico> concepto(ConceptoUtil(codigo));
  return concepto && concepto->LineaDosPuntos().IsEmpty();
}
