// ValidarFiebdc: the rows of the comparison table - for each child of the picked node, what the
// file states beside what the working database calculated, every disagreement in red - and the
// row's current mark.
#include <string>

#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "core/conversiones.h"
#include "core/dinero.h"
#include "core/literales.h"
#include "core/redondeo.h"
#include "persistence/iterador.h"
#include "persistence/retenido.h"
#include "platform/toolkit/system_colors.h"
#include "platform/toolkit/table.h"
#include "validator/controls/boton_derivado.h"
#include "validator/controls/item_fieb.h"
#include "validator/validar_fiebdc.h"
#include "works/capitulo_presupuesto.h"
#include "works/partida.h"
#include "works/partida_base.h"
#include "works/partida_porcentaje.h"
#include "works/partida_precio.h"
#include "works/presupuesto.h"

namespace {

constexpr ZafColorRef kFondoAmarillo = 0xFFFF;
constexpr int kImagenMedicion = 1021;
constexpr int kMascaraMedicion = 1521;

// Red marks a disagreement between the file and the working database; black is the colour of a
// field that agrees.
ZafLogicalColor Color(bool rojo) { return rojo ? ZAF_CLR_LIGHTRED : ZAF_CLR_BLACK; }

// Sets a text field's words and colour. A name the record has no field for is passed over, so one
// helper serves every table layout.
void Texto(ZafWindow& registro, const wchar_t* nombre, const std::string& texto, ZafLogicalColor color) {
  if (ZafWindowObject* campo = registro.GetObject(nombre)) {
    campo->SetText(ConvertirAUnicode(texto));
    campo->SetTextColor(color, ZAF_CLR_DEFAULT);
  }
}

// Works like Texto, for numbers. MostrarNumeroCelda is asked to show zero too, so a zero amount
// reads as a formatted zero rather than a blank cell.
void Numero(ZafWindow& registro, const wchar_t* nombre, double valor, int decimales, ZafLogicalColor color) {
  if (ZafWindowObject* campo = registro.GetObject(nombre)) {
    MostrarNumeroCelda(valor, decimales, campo, true);
    campo->SetTextColor(color, ZAF_CLR_DEFAULT);
  }
}

// Blanks only the words of the named fields; their colour stays as the last row left it.
void Vaciar(ZafWindow& registro, std::initializer_list<const wchar_t*> nombres) {
  for (const wchar_t* nombre : nombres)
    if (ZafWindowObject* campo = registro.GetObject(nombre)) campo->SetText(L"");
}

// Blanks a row that has nothing to show. Every field but the derived buttons loses its text, and
// the two buttons lose their bitmap instead.
void VaciarTodo(ZafWindow& registro) {
  for (int i = 0; i < registro.Count(); ++i)
    if (auto* campo = registro.Get(i); campo && !dynamic_cast<BotonDerivado*>(campo)) campo->SetText(L"");
  for (const wchar_t* nombre : {L"TIPO", L"TIPO_MEDICION"})
    if (auto* boton = dynamic_cast<BotonDerivado*>(registro.GetObject(nombre))) boton->PonerMapaBits(nullptr);
}

// The button's picture and tool tip; with `estado` the tool tip is also its help in the window's
// status line.
void PonerBoton(ZafWindow& registro, const wchar_t* nombre, int imagen, ZafColorRef fondo, const char* ayuda,
                bool estado = false) {
  auto* boton = dynamic_cast<BotonDerivado*>(registro.GetObject(nombre));
  if (!boton) return;
  // The measurement picture takes the measurement's own mask; any other picture takes the next
  // resource number as its mask, so picture 1005 takes mask 1006.
  boton->PonerImagen(16, 16, imagen, imagen == kImagenMedicion ? kMascaraMedicion : imagen + 1, fondo);
  const std::wstring texto = BuscarLiteralAncho(ayuda);
  boton->SetQuickTip(texto.c_str());
  if (estado) boton->SetHelpObjectTip(texto.c_str());
  boton->Redisplay();
}

// The picture of an item row's "TIPO" button by the concept's kind.
int ImagenPartida(int32_t tipo) {
  // Any other kind takes 1005, the same picture MostrarFilaBanco gives a bank unit.
  switch (tipo) {
    case ConceptoPresupuesto:
      return 1009;
    case ConceptoPorcentaje:
      return 1007;
    case ConceptoPartidaAlzada:
      return 1011;
    default:
      return 1005;
  }
}

// The decimals of an item row: amounts (DC), quantities and prices.
struct DecimalesFila {
  int importe = 2;
  int cantidad = 2;
  int precio = 2;
};

// Amount and quantity decimals come from the item itself. The price decimals come from what the
// item refers to, chosen by its kind, and stay at 2 whenever that object cannot be reached.
DecimalesFila DecimalesDePartida(Partida& partida, int32_t tipo) {
  DecimalesFila d;
  d.importe = partida.DecimalesDC();
  d.cantidad = partida.ObtenerDecimales();
  if (tipo == ConceptoPresupuesto || tipo == ConceptoPartidaAlzada) {
    auto* base = dynamic_cast<PartidaBase*>(&partida);
    // A budget or lump-sum item takes the DC decimals of the budget it refers to; the hold keeps
    // that budget loaded while they are read.
    if (const Retenido<Presupuesto> referido(base ? base->PresupuestoReferido() : nullptr); referido)
      d.precio = referido->DecimalesDC();
  } else if (tipo == ConceptoPorcentaje) {
    auto* item = dynamic_cast<PartidaPorcentaje*>(&partida);
    // A percentage item takes the decimals of its percentage.
    if (const Retenido<Porcentaje> porcentaje(item ? item->Porcentaje() : nullptr); porcentaje)
      d.precio = porcentaje->Decimales();
  } else if (auto* item = dynamic_cast<PartidaPrecio*>(&partida)) {
    UnidadDeObra* unidad = nullptr;
    // Any other item is priced by a unit of work. A non-zero status from the reference, or no
    // unit, keeps the default of 2.
    if (item->ReferenciaUnidad().Get(unidad) == 0 && unidad) {
      const Retenido<UnidadDeObra> retenida(unidad);
      d.precio = unidad->DecimalesPrecio();
    }
  }
  return d;
}

// The price the file gives a row: the concept's calculated price when there is one, else its
// price as written, rounded to the row's price decimals.
double PrecioFicheroFila(const ConceptoFiebdc& concepto, int decimales) {
  // Exactly zero counts as no calculated price: with a calculated price of 0 and a written one of
  // 12.3456, a row of 2 price decimals gets 12.35.
  const double precio =
      concepto.PrecioCalculado() != 0.0 ? concepto.PrecioCalculado() : concepto.PrecioFichero();
  return RedondearDecimales(precio, decimales);
}

}  // namespace

// Works out line `linea` of `actual`, the node's concept, the way the file reckons it. The result
// is stored in that line so later percentage lines and CalcularParcialPendiente can read it. An
// ordinary line is yield × factor × price, with yield and factor each rounded to the quantity
// decimals: 2.5 × 1 × 10 gives 25.
double ValidarFiebdc::ParcialLinea(ConceptoFiebdc& actual, ZafWindow& nodo, int linea, Partida& partida,
                                   const ConceptoFiebdc& concepto) {
  // A reference, not a copy: the partial is written back into this line at the end.
  LineaDescompuestoFiebdc& datos = actual.Lineas()[linea];
  const DecimalesFila d = DecimalesDePartida(partida, concepto.Tipo());
  const double precio = PrecioFicheroFila(concepto, d.precio);
  const double factor = RedondearDecimales(datos.Factor(), d.cantidad);
  double parcial = 0.0;
  // A percentage line is price × factor × base / 100. With earlier partials 100 and 50, a price of
  // 3 and a factor of 1, the base is 150 and the partial 4.5.
  if (concepto.Tipo() == ConceptoPorcentaje) {
    // The base sums the partials of the lines above; one not shown yet is worked out first, so the
    // amount never depends on which rows were drawn.
    Dinero base(0.0, static_cast<uint8_t>(d.importe));
    for (int k = 0; k < linea; ++k) {
      double anterior = actual.Lineas()[k].ParcialCalculado();
      if (anterior == kParcialSinCalcular) anterior = CalcularParcialPendiente(actual, nodo, k);
      base.Sumar(Dinero(anterior, 2));
    }
    Dinero resultado(precio, 2);
    resultado.Multiplicar(factor);
    // The base is rounded to the amount decimals before it multiplies the price.
    resultado.Multiplicar(RedondearDecimales(base.Valor(), d.importe));
    resultado.Dividir(100.0);
    parcial = resultado.Valor();
  } else {
    parcial = RedondearDecimales(datos.Rendimiento(), d.cantidad) * factor * precio;
  }
  datos.PonerParcialCalculado(parcial);
  return parcial;
}

// Finds the node's first child drawn from line `linea` and reckons that line's partial with its
// item and concept; children that are not ItemFieb are passed over.
double ValidarFiebdc::CalcularParcialPendiente(ConceptoFiebdc& actual, ZafWindow& nodo, int linea) {
  for (int i = 0; i < nodo.Count(); ++i) {
    auto* hijo = dynamic_cast<ItemFieb*>(nodo.Get(i));
    if (!hijo || hijo->LineaOrigen() != linea) continue;
    auto* partida = dynamic_cast<Partida*>(hijo->Objeto());
    const auto posicion = static_cast<int>(hijo->Identifier());
    // The first child of the line decides. If its object is not an item or its concept index is
    // out of range, no later child is tried and the line counts as zero.
    if (!partida || posicion < 0 || posicion >= ejecucion_.Conceptos().Numero()) break;
    const ConceptoFiebdc& concepto = ejecucion_.Conceptos()[posicion];
    return ParcialLinea(actual, nodo, linea, *partida, concepto);
  }
  // A line without an item of the working database adds nothing.
  actual.Lineas()[linea].PonerParcialCalculado(0.0);
  return 0.0;
}

// The table record's callback. S_ROW_FILL fills the record with row `evento.value` through the
// ValidarFiebdc that is its root window. Gaining and losing the current place marks the record
// selected and unselected. Anything that is not a table record is ignored, and 0 comes back in
// every case.
ZafEventType ValidarFiebdc::LlamadaRegistro(ZafWindowObject* registro, ZafEventStruct& evento,
                                            ZafEventType codigo) {
  auto* plantilla = dynamic_cast<ZafTableRecord*>(registro);
  if (!plantilla) return 0;
  switch (codigo) {
    case S_ROW_FILL:
      if (auto* ventana = dynamic_cast<ValidarFiebdc*>(plantilla->RootWindow()))
        ventana->MostrarFila(plantilla, static_cast<int>(evento.value));
      break;
    case S_CURRENT:
      plantilla->SetSelected(true);
      break;
    case S_NON_CURRENT:
      plantilla->SetSelected(false);
      break;
    default:
      break;
  }
  return 0;
}

// Sets `nodo` to the tree's current item, which is null without a tree or when that item is not an
// ItemFieb. Returns its concept index, or -1 when there is no node, no local base, or the index
// lies outside the run's concepts; `nodo` may be set even when -1 comes back.
int ValidarFiebdc::PosicionNodoActual(ItemFieb*& nodo) const {
  nodo = dynamic_cast<ItemFieb*>(arbol_ ? arbol_->CurrentItem() : nullptr);
  const int posicion = nodo ? static_cast<int>(nodo->Identifier()) : -1;
  if (!nodo || !BaseLocal() || posicion < 0 || posicion >= ejecucion_.Conceptos().Numero()) return -1;
  return posicion;
}

// Places row `fila` as the node's fila-th child, its concept index and the line of the node's
// concept it was drawn from. Any of these out of range gives an empty LugarFila, which callers
// detect by its `hijo`.
ValidarFiebdc::LugarFila ValidarFiebdc::LugarDeFila(ItemFieb& nodo, int posicion, int fila) const {
  auto* hijo = fila >= 0 && fila < nodo.Count() ? dynamic_cast<ItemFieb*>(nodo.Get(fila)) : nullptr;
  const int indice = hijo ? static_cast<int>(hijo->Identifier()) : -1;
  const int linea = hijo ? hijo->LineaOrigen() : -1;
  if (!hijo || indice < 0 || indice >= ejecucion_.Conceptos().Numero() || linea < 0 ||
      linea >= ejecucion_.Conceptos()[posicion].Lineas().Numero())
    return {};
  return {hijo, indice, linea};
}

// With `todas` the rows are every unit the run's iterator holds; otherwise they are the units
// MostrarImportes gathered for the current bank chapter. Null comes back when there is no set, the
// row is out of range or the set reports a non-zero status; callers take the hold on what comes
// back.
PtObject* ValidarFiebdc::ObjetoFilaBanco(bool todas, int fila) const {
  PtObjectSet* conjunto =
      todas ? (ejecucion_.IteradorUnidades() ? ejecucion_.IteradorUnidades()->Conjunto() : nullptr)
            : unidadesCapitulo_.get();
  PtObject* objeto = nullptr;
  if (!conjunto || fila < 0 || fila >= conjunto->GetNum() || conjunto->Get(objeto, fila) != 0) return nullptr;
  return objeto;
}

// Fills one record of the table. In a bank the rows are units, and the bank's root lists every
// unit; otherwise a child chapter or item of the current node is compared with its concept.
// Anything that cannot be placed blanks the record, so no values of an earlier row stay visible.
int ValidarFiebdc::MostrarFila(ZafWindowObject* registro, int fila) {
  auto* campos = dynamic_cast<ZafWindow*>(registro);
  if (!campos) return 0;
  ItemFieb* nodo = nullptr;
  const int posicion = PosicionNodoActual(nodo);
  if (posicion < 0 || fila < 0) {
    VaciarTodo(*campos);
    return 0;
  }
  if (EsBancoDeDatos()) {
    MostrarFilaBanco(*campos, ejecucion_.Conceptos()[posicion].Tipo() == ConceptoRaizBanco, fila);
    return 0;
  }
  const LugarFila lugar = LugarDeFila(*nodo, posicion, fila);
  if (!lugar.hijo) {
    VaciarTodo(*campos);
    return 0;
  }
  const ConceptoFiebdc& concepto = ejecucion_.Conceptos()[lugar.indice];
  if (auto* capitulo = dynamic_cast<CapituloPresupuesto*>(lugar.hijo->Objeto())) {
    MostrarFilaCapitulo(*campos, *capitulo, concepto);
  } else if (auto* partida = dynamic_cast<Partida*>(lugar.hijo->Objeto())) {
    MostrarFilaPartida(*campos, *nodo, lugar.linea, *partida, concepto);
  } else {
    VaciarTodo(*campos);
  }
  return 0;
}

// The code of the concept shown in row `fila`, reached the same way MostrarFila reaches the row;
// empty when the row shows nothing.
std::string ValidarFiebdc::CodigoDeFila(int fila) const {
  ItemFieb* nodo = nullptr;
  const int posicion = PosicionNodoActual(nodo);
  if (posicion < 0 || fila < 0) return {};
  if (EsBancoDeDatos()) {
    const bool todas = ejecucion_.Conceptos()[posicion].Tipo() == ConceptoRaizBanco;
    const Retenido<PtObject> objeto(ObjetoFilaBanco(todas, fila));
    const auto* unidad = dynamic_cast<const UnidadDeObra*>(objeto.get());
    if (!unidad) return {};
    const std::string codigo = unidad->ObtenerCodigo().Narrow();
    const int indice = IndiceConcepto(codigo);
    // A unit the file also names returns the file's concept code; otherwise the unit's own code
    // comes back.
    return indice >= 0 && indice < ejecucion_.Conceptos().Numero() ? ejecucion_.Conceptos()[indice].Codigo()
                                                                   : codigo;
  }
  const LugarFila lugar = LugarDeFila(*nodo, posicion, fila);
  if (!lugar.hijo) return {};
  PtObject* objeto = lugar.hijo->Objeto();
  if (!dynamic_cast<CapituloPresupuesto*>(objeto) && !dynamic_cast<Partida*>(objeto)) return {};
  return ejecucion_.Conceptos()[lugar.indice].Codigo();
}

void ValidarFiebdc::MostrarFilaCapitulo(ZafWindow& campos, CapituloPresupuesto& capitulo,
                                        const ConceptoFiebdc& concepto) {
  // The chapter's stored amount is compared with the file's price at the chapter's DC decimals,
  // and one colour covers the whole row.
  const uint8_t dc = capitulo.DecimalesDC();
  const bool rojo =
      Dinero(capitulo.ImporteAlmacenado().Valor(), dc).Distinto(Dinero(concepto.PrecioFichero(), dc));
  const ZafLogicalColor color = Color(rojo);
  Texto(campos, L"CODIGO", concepto.Codigo(), color);
  Texto(campos, L"RESUMEN", concepto.Resumen(), color);
  Numero(campos, L"PARCIAL", concepto.PrecioFichero(), dc, color);
  // The amount shown beside the file's is the one its colour compares: the row's own chapter.
  Numero(campos, L"PARCIAL_CALCULADO", capitulo.ImporteAlmacenado().Valor(), dc, color);
  Vaciar(campos, {L"FACTOR", L"MEDICION", L"PRECIO", L"MEDICION_CALCULADA", L"PRECIO_CALCULADO"});
  // A chapter has no decomposition or measurement to open from here: its buttons show nothing.
  for (const wchar_t* nombre : {L"TIPO", L"TIPO_MEDICION"})
    if (auto* boton = dynamic_cast<BotonDerivado*>(campos.GetObject(nombre))) {
      boton->PonerMapaBits(nullptr);
      boton->Redisplay();
    }
}

// Compares an item with the line of the node's concept it comes from. The quantity is checked
// against the line's yield and the current price against the file's, each red on its own; the
// code, summary and partials turn red when either is.
void ValidarFiebdc::MostrarFilaPartida(ZafWindow& campos, ItemFieb& nodo, int linea, Partida& partida,
                                       const ConceptoFiebdc& concepto) {
  ConceptoFiebdc& actual = ejecucion_.Conceptos()[static_cast<int>(nodo.Identifier())];
  const LineaDescompuestoFiebdc& datos = actual.Lineas()[linea];
  const DecimalesFila d = DecimalesDePartida(partida, concepto.Tipo());
  const bool porcentaje = concepto.Tipo() == ConceptoPorcentaje;
  const double cantidad = partida.Cantidad1();
  // A percentage item has no quantity to compare. Both sides are rounded to the quantity decimals
  // first: with 2 decimals, 3.456 and 3.46 both give 3.46 and stay black.
  const bool cantidadRoja = !porcentaje && RedondearDecimales(cantidad, d.cantidad) !=
                                               RedondearDecimales(datos.Rendimiento(), d.cantidad);
  const double precioFichero = PrecioFicheroFila(concepto, d.precio);
  const Dinero precioActual = partida.PrecioActual();
  const auto pd = static_cast<uint8_t>(d.precio);
  // The current price is rounded to the price decimals, as the file's already was in
  // PrecioFicheroFila.
  const bool precioRojo =
      Dinero(RedondearDecimales(precioActual.Valor(), d.precio), pd).Distinto(Dinero(precioFichero, pd));
  const ZafLogicalColor fila = Color(cantidadRoja || precioRojo);
  const ZafLogicalColor colorCantidad = Color(cantidadRoja);
  const ZafLogicalColor colorPrecio = Color(precioRojo);

  PonerBoton(campos, L"TIPO", ImagenPartida(concepto.Tipo()), kFondoAmarillo, "L_VALIDADOR_10");
  PonerBoton(campos, L"TIPO_MEDICION", kImagenMedicion, kFondoAmarillo, "L_VALIDADOR_11", true);
  Texto(campos, L"CODIGO", concepto.Codigo(), fila);
  Texto(campos, L"RESUMEN", concepto.Resumen(), fila);
  if (porcentaje) {
    Vaciar(campos, {L"FACTOR", L"MEDICION", L"MEDICION_CALCULADA"});
  } else {
    if (ZafWindowObject* factor = campos.GetObject(L"FACTOR"))
      MostrarNumeroCelda(datos.Factor(), d.cantidad, factor, true);
    Numero(campos, L"MEDICION", datos.Rendimiento(), d.cantidad, colorCantidad);
    Numero(campos, L"MEDICION_CALCULADA", cantidad, d.cantidad, colorCantidad);
  }
  Numero(campos, L"PRECIO", precioFichero, d.precio, colorPrecio);
  // Besides returning the file's partial, ParcialLinea stores it in the line, where later
  // percentage lines of the node take it into their base.
  Numero(campos, L"PARCIAL", ParcialLinea(actual, nodo, linea, partida, concepto), d.importe, fila);
  Numero(campos, L"PRECIO_CALCULADO", precioActual.Valor(), d.precio, colorPrecio);
  // Worked out afresh, so it never depends on which rows were drawn first, and only read: a row
  // is filled while the table is drawn, which never writes into the working database.
  double calculado = 0.0;
  // For a percentage item the amount is its current price times its current base over 100, so 3 on
  // a base of 150 gives 4.5. Any other item gives its amount at its current price.
  if (auto* item = dynamic_cast<PartidaPorcentaje*>(&partida); item && porcentaje) {
    Dinero importe = precioActual;
    importe.Multiplicar(item->BaseActual().Valor());
    importe.Dividir(100.0);
    calculado = importe.Valor();
  } else {
    calculado = partida.Importe1ConPrecioActual().Valor();
  }
  Numero(campos, L"PARCIAL_CALCULADO", calculado, d.importe, fila);
}

// A bank row compares one unit's stored current price with the price its concept has in the file.
// Code and summary stay black and only the two prices take the colour.
void ValidarFiebdc::MostrarFilaBanco(ZafWindow& campos, bool todas, int fila) {
  const Retenido<PtObject> retenido(ObjetoFilaBanco(todas, fila));
  auto* unidad = dynamic_cast<UnidadDeObra*>(retenido.get());
  if (!unidad) {
    VaciarTodo(campos);
    return;
  }
  // The unit's own price decimals govern both prices and their comparison.
  const int pd = unidad->DecimalesPrecio();
  const double guardado = unidad->PrecioActualGuardado().Valor();
  // No status-line help here, unlike the measurement button of an item row.
  PonerBoton(campos, L"TIPO", 1005, ZafSysColor(ZafSystemColor::ButtonFace), "L_VALIDADOR_10");
  const int indice = IndiceConcepto(unidad->ObtenerCodigo().Narrow());
  if (indice < 0 || indice >= ejecucion_.Conceptos().Numero()) {
    // A unit the file never named: the working database's side alone.
    Texto(campos, L"CODIGO", unidad->ObtenerCodigo().Narrow(), ZAF_CLR_BLACK);
    Texto(campos, L"RESUMEN", unidad->ObtenerResumen().Narrow(), ZAF_CLR_BLACK);
    Vaciar(campos, {L"PRECIO"});
    Numero(campos, L"PRECIO_CALCULADO", guardado, pd, ZAF_CLR_BLACK);
    return;
  }
  const ConceptoFiebdc& concepto = ejecucion_.Conceptos()[indice];
  const auto decimales = static_cast<uint8_t>(pd);
  const double fichero = RedondearDecimales(concepto.PrecioFichero(), pd);
  // Both sides are rounded to the unit's price decimals: a stored 7.004 and a file price of 7.0
  // with 2 decimals both give 7.00 and agree.
  const bool rojo = Dinero(RedondearDecimales(guardado, pd), decimales).Distinto(Dinero(fichero, decimales));
  Texto(campos, L"CODIGO", concepto.Codigo(), ZAF_CLR_BLACK);
  Texto(campos, L"RESUMEN", concepto.Resumen(), ZAF_CLR_BLACK);
  Numero(campos, L"PRECIO", fichero, pd, Color(rojo));
  Numero(campos, L"PRECIO_CALCULADO", guardado, pd, Color(rojo));
}
