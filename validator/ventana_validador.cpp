// The validator window as the user sees it: its making and clearing around the run it owns, its
// menu, panes and table columns, and the handling of the menu and view events.
#include <memory>
#include <string>

#include "bank/banco.h"
#include "core/conversiones.h"
#include "core/decimales_fiebdc.h"
#include "core/dialogo_interacion.h"
#include "core/literales.h"
#include "core/traduccion_ventanas.h"
#include "platform/toolkit/dialog.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/status_bar.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window_manager.h"
#include "validator/controls/boton_derivado.h"
#include "validator/controls/cache_imagenes.h"
#include "validator/controls/popup_item.h"
#include "validator/controls/tabla_fiebdc.h"
#include "validator/dialogs/dialogo_opciones.h"
#include "validator/dialogs/selector_archivos.h"
#include "validator/validar_fiebdc.h"
#include "works/obra_gbd.h"

namespace {

constexpr ZafEventType kSeleccionar = 10000;
constexpr ZafEventType kInformacion = 10003;
constexpr ZafEventType kAcercaDe = 10004;
// Events of the tree's nodes: a press on the picture, the expansion of the current node, a press on
// the rest of a node.
constexpr ZafEventType kNodoImagen = 11000;
constexpr ZafEventType kNodoExpandir = 11001;
constexpr ZafEventType kNodoTexto = 11002;
constexpr ZafEventType kPrimerEventoPropio = 10000;
constexpr ZafEventType kUltimoEventoPropio = 12000;
constexpr ZafEventType kVerDescompuesto = 10001;
constexpr ZafEventType kVerMediciones = 10002;
constexpr int32_t kDisposicionCapitulos = 10002;

// Picture identifiers of the menu items; their masks are the pictures' own (-1).
constexpr int kImagenSeleccionar = 1017;
constexpr int kImagenAcercaDe = 1018;
constexpr int kImagenSalir = 1019;

std::wstring Texto(const char* clave) { return BuscarLiteralAncho(clave); }

// One column of a layout: object name, title key (null for a button), a button's tool tip, width
// (negative: W less that amount), the width in price banks (0: budgets only), a button's event,
// whether it shows a number, and whether the tool tip is also the status line's help.
struct Columna {
  const wchar_t* nombre;
  const char* titulo;
  const char* ayuda;
  int ancho;
  int anchoBanco;
  ZafEventType boton;  // 0 for a text column
  bool numero;
  bool ayudaEstado;
};

constexpr Columna kCapitulos[] = {
    {L"CODIGO", "L_VALIDADOR_6", nullptr, 9, 9, 0, false, false},
    {L"RESUMEN", "L_VALIDADOR_7", nullptr, -29, -9, 0, false, false},
    {L"PARCIAL", "L_VALIDADOR_8", nullptr, 10, 0, 0, true, false},
    {L"PARCIAL_CALCULADO", "L_VALIDADOR_9", nullptr, 10, 0, 0, true, false},
};

constexpr Columna kPartidas[] = {
    {L"TIPO", nullptr, "L_VALIDADOR_10", 3, 3, kVerDescompuesto, false, false},
    {L"TIPO_MEDICION", nullptr, "L_VALIDADOR_11", 3, 0, kVerMediciones, false, true},
    {L"CODIGO", "L_VALIDADOR_6", nullptr, 9, 9, 0, false, false},
    {L"RESUMEN", "L_VALIDADOR_7", nullptr, -69, -25, 0, false, false},
    {L"FACTOR", "L_VALIDADOR_12", nullptr, 8, 0, 0, true, false},
    {L"MEDICION", "L_VALIDADOR_13", nullptr, 8, 0, 0, true, false},
    {L"MEDICION_CALCULADA", "L_VALIDADOR_14", nullptr, 8, 0, 0, true, false},
    {L"PRECIO", "L_VALIDADOR_15", nullptr, 8, 8, 0, true, false},
    {L"PRECIO_CALCULADO", "L_VALIDADOR_16", nullptr, 8, 8, 0, true, false},
    {L"PARCIAL", "L_VALIDADOR_17", nullptr, 10, 0, 0, true, false},
    {L"PARCIAL_CALCULADO", "L_VALIDADOR_18", nullptr, 10, 0, 0, true, false},
};

// Marks the window busy while one of its events, or one of its notices, is handled; then it is as
// it was (a notice of a run leaves the window busy with the run).
class Ocupacion {
 public:
  explicit Ocupacion(bool& ocupada) : ocupada_(ocupada), antes_(ocupada) { ocupada_ = true; }
  ~Ocupacion() { ocupada_ = antes_; }
  Ocupacion(const Ocupacion&) = delete;
  Ocupacion& operator=(const Ocupacion&) = delete;

 private:
  bool& ocupada_;
  bool antes_;
};

}  // namespace

ValidarFiebdc::ValidarFiebdc() : ZafWindow(L"VISUALIZADOR_FIEBDC", PersistenciaVentanas()) {
  // The run's notices are message boxes over this window, and its passes show the progress box.
  ejecucion_.PonerMostrarAviso([this](const std::string& texto) {
    // A notice may come while the window is idle (the viewer's starter failed late): a close
    // request meanwhile does not take the window, and the run, from under it.
    const Ocupacion ocupacion(ocupada_);
    ZafMessageWindow aviso(BuscarLiteralAncho("L_GENERAL_1").c_str(), ZafIconKind::Information, ZAF_MSG_OK,
                           ZAF_MSG_OK, ConvertirAUnicode(texto), this);
    aviso.Control();
  });
  ejecucion_.PonerCrearProgreso([] { return std::make_unique<DialogoInteracion>(); });
  // The folder is this window's from here to its end; held by another, nothing of it is touched.
  ejecucion_.RetenerCarpeta();
  VaciarInforme();
  // The menu and the column titles take their texts from the tables.
  CargarLiterales();
  TraducirVentana(this);
  ConstruirVentana();
  ejecucion_.BorrarBaseLocal();
  if (zafEventManager) zafEventManager->Put(ZafEventStruct(10000, this));
}

ValidarFiebdc::~ValidarFiebdc() {
  VaciarLiterales();
  Reiniciar();
  // The pictures of the window's controls go with it.
  LiberarCacheImagenes();
}

void ValidarFiebdc::Reiniciar() {
  VaciarVistas();
  ejecucion_.Reiniciar();
}

void ValidarFiebdc::VaciarVistas() {
  // The tree's nodes hold objects of the working database and the table's rows read them through
  // the nodes; the units of a bank chapter are a set over the database: all go before it closes.
  if (arbol_) arbol_->Clear();
  if (tabla_) {
    tabla_->SetLastRecord(-1);
    tabla_->ResetRecords();
  }
  unidadesCapitulo_.reset();
  for (const wchar_t* nombre : {L"FICHERO", L"TITULO", L"IMPORTE_CALCULADO", L"IMPORTE_FIEBDC"})
    if (ZafWindowObject* texto = GetObject(nombre)) texto->SetText(L"");
}

void ValidarFiebdc::PonerConfirmarOpciones(ConfirmarOpciones confirmar) {
  if (!confirmar) {
    ejecucion_.PonerConfirmarOpciones(nullptr);
    return;
  }
  ejecucion_.PonerConfirmarOpciones(
      [this, confirmar = std::move(confirmar)](const EjecucionValidacion&, OpcionesValidacion& opciones) {
        return confirmar(*this, opciones);
      });
}

ZafObjectPersistence& ValidarFiebdc::PersistenciaVentanas() {
  if (zafDefaultPersistence) return *zafDefaultPersistence;
  static ZafMemoryResourceFile vacio;
  static ZafObjectPersistence sinVentanas(vacio);
  return sinVentanas;
}

void ValidarFiebdc::ConstruirVentana() {
  auto* menu = new ZafPullDownMenu;
  auto* archivo = new ZafPullDownItem(Texto("L_VALIDADOR_1").c_str());
  archivo->SetHotKey(L'A', 0);
  archivo->SetStringID(L"ARCHIVO");
  auto* opciones = new ZafPopUpMenu(0, 0);
  const ZafColorRef kColorMenu = ZafSysColor(ZafSystemColor::Menu);
  auto* seleccionar = new PopUpItem(Texto("L_VALIDADOR_2").c_str(), kImagenSeleccionar, -1, kColorMenu);
  seleccionar->SetValue(kSeleccionar);
  auto* informacion = new PopUpItem(Texto("L_VALIDADOR_3").c_str());
  informacion->SetValue(kInformacion);
  informacion->SetStringID(L"EDITAR_BASE");
  auto* acercaDe = new PopUpItem(Texto("L_VALIDADOR_4").c_str(), kImagenAcercaDe, -1, kColorMenu);
  acercaDe->SetValue(kAcercaDe);
  auto* salir = new PopUpItem(Texto("L_VALIDADOR_5").c_str(), kImagenSalir, -1, kColorMenu);
  salir->SetValue(S_CLOSE);
  for (PopUpItem* item : {seleccionar, informacion, acercaDe, salir}) opciones->Add(item);
  archivo->SetMenu(opciones);
  menu->Add(archivo);
  // The help of the table's buttons shows in the window's status line.
  if (!ZafStatusBarOf(*this)) Add(new ZafStatusBar);
  Add(menu);

  auto* split = dynamic_cast<ZafSplitter*>(GetObject(L"SPLIT"));
  if (split) split->SetPosition(25);
  arbol_ = dynamic_cast<ZafTreeList*>(GetObject(L"ARBOL"));
  tabla_ = dynamic_cast<TablaFiebdc*>(GetObject(L"TABLA"));
  if (split) split->SetPanes(GetObject(L"GRUPO_ORIGEN"), GetObject(L"GRUPO_DESTINO"));
  SetCentered(true);
  SetMaximized(true);
  CrearColumnas();
  // Every run, however it is started, first takes the last run's file off the views.
  ejecucion_.PonerSoltarVistas([this] { VaciarVistas(); });
  // Before the checks that depend on them, the user confirms the file's data in the options
  // dialog; the run goes on only when it is accepted.
  PonerConfirmarOpciones([this](const ValidarFiebdc& ventana, OpcionesValidacion& opciones) {
    ObraGBD* base = ventana.BaseLocal();
    auto* banco = base ? dynamic_cast<Banco*>(base->ObtenerBanco()) : nullptr;
    const CabeceraFiebdc& cabecera = ventana.Cabecera();
    DialogoOpciones dialogo(cabecera.subtipoInformacion, PtString(cabecera.propietario.c_str()),
                            PtString(cabecera.programaEmisor.c_str()), cabecera.version,
                            PtString(cabecera.juegoCaracteres.c_str()),
                            banco ? &banco->ObtenerDecimales() : nullptr, CostesIndirectosDeclarados);
    // Centred over this window, whatever window of the run is in front.
    dialogo.SetOwner(this);
    if (dialogo.Control() != ZAF_DIALOG_OK) return false;
    opciones.version = dialogo.Version();
    opciones.tipoInformacion = dialogo.Informacion();
    return true;
  });
}

void ValidarFiebdc::CrearColumnas() {
  if (!tabla_) return;
  const int ancho =
      Region().coordinateType == ZafCoordinate::Pixel ? Region().Width() / ZafCellWidth() : Region().Width();
  const int w = ancho * 7 / 10 - 18;
  tabla_->SetLastRecord(-1);
  // Former columns and titles always go, so a second call never doubles them.
  tabla_->ResetRecords();
  ZafTableRecord* registro = tabla_->Record();
  while (registro->Count() > 0) delete registro->Subtract(registro->Get(registro->Count() - 1));
  if (ZafTableHeader* encabezado = tabla_->Encabezado())
    while (encabezado->Count() > 0) delete encabezado->Subtract(encabezado->Get(encabezado->Count() - 1));
  bool vertical = false;
  bool horizontal = false;
  for (int i = 0; i < tabla_->SupportCount(); ++i)
    if (auto* barra = dynamic_cast<ZafScrollBar*>(tabla_->SupportGet(i)))
      (barra->Vertical() ? vertical : horizontal) = true;
  if (!vertical) tabla_->Add(new ZafScrollBar(true));
  if (!horizontal) tabla_->Add(new ZafScrollBar(false));

  const bool banco = EsBancoDeDatos();
  const bool partidas = disposicionTabla_ != kDisposicionCapitulos;
  const Columna* columnas = partidas ? kPartidas : kCapitulos;
  const std::size_t numero = partidas ? std::size(kPartidas) : std::size(kCapitulos);
  int izquierda = 0;
  for (std::size_t i = 0; i < numero; ++i) {
    const Columna& c = columnas[i];
    const int medida = banco ? c.anchoBanco : c.ancho;
    if (medida == 0) continue;
    const int anchoColumna = medida < 0 ? w + medida : medida;
    if (c.boton != 0) {
      auto* boton = new BotonDerivado(izquierda, 0, anchoColumna, 1, L"");
      boton->SetStringID(c.nombre);
      boton->SetBordered(false);
      boton->SetHzJustify(ZAF_HZ_LEFT);
      boton->SetButtonKind(ZAF_FLAT_BUTTON);
      boton->SetBackgroundColor(ZAF_CLR_BACKGROUND, ZAF_CLR_DEFAULT);
      boton->SetValue(c.boton);
      boton->SetQuickTip(Texto(c.ayuda).c_str());
      if (c.ayudaEstado) boton->SetHelpObjectTip(Texto(c.ayuda).c_str());
      tabla_->AddColumn(boton);
    } else {
      auto* campo = new ZafString(izquierda, 0, anchoColumna, L"");
      campo->SetStringID(c.nombre);
      campo->SetViewOnly(true);
      campo->SetNoncurrent(true);
      campo->SetBordered(false);
      campo->SetHzJustify(c.numero ? ZAF_HZ_RIGHT : ZAF_HZ_LEFT);
      tabla_->AnadirColumna(campo, Texto(c.titulo).c_str());
    }
    izquierda += anchoColumna + 1;
  }
  registro->SetUserFunction(&ValidarFiebdc::LlamadaRegistro);
  tabla_->ColocarColumnas();
  // The widths above are a start: each column then takes its title's and its values' width.
  tabla_->AjustarColumnas(L"RESUMEN");
  if (tabla_->Shown()) {
    if (ZafTableHeader* encabezado = tabla_->Encabezado())
      encabezado->Event(ZafEventStruct(S_COMPUTE_SIZE, encabezado));
    tabla_->Event(ZafEventStruct(S_COMPUTE_SIZE, tabla_));
    tabla_->Redisplay();
  }
}

ZafEventType ValidarFiebdc::Event(const ZafEventStruct& event) {
  const ZafEventType codigo = ZafLogicalEvent(event);
  const bool propio = codigo >= kPrimerEventoPropio && codigo <= kUltimoEventoPropio;
  if (ocupada_ && (propio || codigo == S_CLOSE)) return S_UNKNOWN;
  switch (codigo) {
    case S_INITIALIZE:
      // About to be shown: the column titles take their places over the columns.
      if (ZafTableHeader* encabezado = tabla_ ? tabla_->Encabezado() : nullptr)
        encabezado->Event(ZafEventStruct(S_COMPUTE_SIZE, encabezado));
      return ZafWindow::Event(event);
    case S_SIZE:
      // A new size (the window's or its panes'): the summary column takes what the others leave.
      if (tabla_ && tabla_->Record() && tabla_->Record()->Count() > 0) {
        tabla_->AjustarColumnas(L"RESUMEN");
        if (ZafTableHeader* encabezado = tabla_->Encabezado())
          encabezado->Event(ZafEventStruct(S_COMPUTE_SIZE, encabezado));
        tabla_->Event(ZafEventStruct(S_COMPUTE_SIZE, tabla_));
        tabla_->Redisplay();
      }
      return ZafWindow::Event(event);
    case kSeleccionar:
      ValidarSeleccion();
      return codigo;
    case kInformacion:
      MostrarInformacionFichero();
      return codigo;
    case kAcercaDe:
      MostrarAcercaDe();
      return codigo;
    case kNodoImagen:
    case kNodoTexto:
      MostrarImportes();
      return codigo;
    case kNodoExpandir:
      ExpandirNodoActual();
      MostrarImportes();
      return codigo;
    case kVerDescompuesto: {
      Ocupacion ocupacion(ocupada_);
      VerDescompuesto();
      return codigo;
    }
    case kVerMediciones: {
      Ocupacion ocupacion(ocupada_);
      VerMediciones();
      return codigo;
    }
    case TablaFiebdc::kEventoMenuContextual:
      MenuContextual(event.position);
      return codigo;
    default:
      if (propio) return codigo;
      return ZafWindow::Event(event);
  }
}

std::string ValidarFiebdc::SeleccionarFichero() {
  SelectorArchivos selector(2, 1, "");
  return selector.Ejecutar() == ZAF_DIALOG_OK ? selector.Ruta() : std::string();
}

void ValidarFiebdc::ValidarSeleccion() {
  {
    Ocupacion ocupacion(ocupada_);
    const std::string ruta = SeleccionarFichero();
    if (!ruta.empty()) {
      tipoInformacionAnterior_ = ejecucion_.TipoInformacion();
      ValidarFichero(ruta);
      // The window shows a file whole or none: a run that ends without one (its options declined,
      // no records in it, cancelled, failed) leaves the views as it found them, empty.
      if (ejecucion_.Terminada() && ejecucion_.Conceptos().Numero() > 0) {
        MostrarFichero();
        MostrarImportes();
      }
    }
  }
  if (ZafWindowObject* editar = GetObject(L"EDITAR_BASE")) editar->SetDisabled(!BaseLocal());
}

void ValidarFiebdc::MostrarInformacionFichero() {
  if (!BaseLocal()) return;
  Ocupacion ocupacion(ocupada_);
  auto* banco = dynamic_cast<Banco*>(BaseLocal()->ObtenerBanco());
  const CabeceraFiebdc& cabecera = Cabecera();
  DecimalesFiebdc* decimales = banco ? &banco->ObtenerDecimales() : nullptr;
  DialogoOpciones dialogo(cabecera.subtipoInformacion, PtString(cabecera.propietario.c_str()),
                          PtString(cabecera.programaEmisor.c_str()), cabecera.version,
                          PtString(cabecera.juegoCaracteres.c_str()), decimales, CostesIndirectosDeclarados);
  dialogo.SetOwner(this);
  dialogo.Control();
}

void ValidarFiebdc::MostrarAcercaDe() {
  Ocupacion ocupacion(ocupada_);
  ZafDialogWindow acercaDe(L"DIALOGO_ACERCA_DE", PersistenciaVentanas());
  TraducirVentana(&acercaDe);
  acercaDe.SetCentered(true);
  acercaDe.SetOwner(this);
  acercaDe.Control();
}
