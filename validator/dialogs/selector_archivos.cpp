// The file selector: prepares the chooser from the type and mode, checks what the user accepts,
// asks before replacing a file and remembers the folder by type.
#include "validator/dialogs/selector_archivos.h"

#include <filesystem>

#include "core/cadenas.h"
#include "core/conversiones.h"
#include "core/fichero_configuracion.h"
#include "core/globales.h"
#include "core/literales.h"
#include "platform/os/files.h"
#include "platform/toolkit/menus.h"
#include "platform/toolkit/message_window.h"
#include "platform/toolkit/storage/zaf_disk_file.h"
#include "platform/toolkit/window_manager.h"
#include "validator/dialogs/tipos_selector.h"

namespace {

// The chooser's callback is static, so notices reach a selector only through this pointer;
// construction and every Ejecutar set it, and only the destructor of the selector it names clears
// it.
SelectorArchivos* selectorActual = nullptr;
// Shared by every selector of the process and reset by Gancho on reaching kLlamadasPorEvento.
std::int32_t llamadasGancho = 0;

// Narrow text of the program's code page as wide text (the conversion's buffer is copied).
std::wstring Ancho(const std::string& texto) { return ConvertirAUnicode(texto); }

std::wstring TextoDe(const TextoTipo& texto) {
  std::wstring resultado;
  // Each key is looked up only when its text is not empty; the suffix is always appended between
  // them.
  if (*texto.clave) resultado += BuscarLiteralAncho(texto.clave);
  resultado += Ancho(texto.sufijo);
  if (*texto.claveFinal) resultado += BuscarLiteralAncho(texto.claveFinal);
  return resultado;
}

std::wstring MayusculasAscii(std::wstring texto) {
  for (wchar_t& c : texto)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return texto;
}

// When the current directory cannot be read the chooser starts in ".".
std::string CarpetaActual() { return os::CurrentDirectory().value_or("."); }

std::string LeerCarpeta(CarpetaTipo carpeta) {
  const FicheroConfiguracion& c = *ObtenerConfiguracion();
  switch (carpeta) {
    case CarpetaTipo::Project:
      return c.DirectorioProject();
    case CarpetaTipo::Fds:
      return c.DirectorioFds();
    case CarpetaTipo::Fiebdc:
      return c.DirectorioFiebdc();
    case CarpetaTipo::Rtf:
      return c.DirectorioRtf();
    case CarpetaTipo::Xml:
      return c.DirectorioXml();
    case CarpetaTipo::Vexo:
      return c.DirectorioVexo();
    case CarpetaTipo::ColeccionJscript:
      return c.DirectorioColeccionJscript();
    case CarpetaTipo::FicherosExcel:
      return c.DirectorioFicherosExcel();
    case CarpetaTipo::Ninguna:
      break;
  }
  return {};
}

// Answers the configuration's status (0 when stored; nothing to store answers 0).
int GuardarCarpeta(CarpetaTipo carpeta, const std::string& valor) {
  const FicheroConfiguracion& c = *ObtenerConfiguracion();
  switch (carpeta) {
    case CarpetaTipo::Project:
      return c.PonerDirectorioProject(valor);
    case CarpetaTipo::Fds:
      return c.PonerDirectorioFds(valor);
    case CarpetaTipo::Fiebdc:
      return c.PonerDirectorioFiebdc(valor);
    case CarpetaTipo::Rtf:
      return c.PonerDirectorioRtf(valor);
    case CarpetaTipo::Xml:
      return c.PonerDirectorioXml(valor);
    case CarpetaTipo::Vexo:
      return c.PonerDirectorioVexo(valor);
    case CarpetaTipo::ColeccionJscript:
      return c.PonerDirectorioColeccionJscript(valor);
    case CarpetaTipo::FicherosExcel:
      return c.PonerDirectorioFicherosExcel(valor);
    case CarpetaTipo::Ninguna:
      break;
  }
  return 0;
}

// Type 1's folder is neither read nor remembered in the application modes 0 and 5.
bool SinCarpetaFds() { return ModoAplicacion() == 0 || ModoAplicacion() == 5; }

// The first window of the window manager that is not a pop-up menu; null when none.
ZafWindow* VentanaPropietaria() {
  // Scans the windows in the manager's order so that a pop-up menu open in front never becomes the
  // owner of the chooser or a message.
  for (int i = 0; i < zafWindowManager->Count(); ++i) {
    ZafWindow* ventana = zafWindowManager->Get(i);
    if (!dynamic_cast<ZafPopUpMenu*>(ventana)) return ventana;
  }
  return nullptr;
}

void Avisar(const std::wstring& texto, ZafWindow* propietario) {
  ZafMessageWindow aviso(BuscarLiteralAncho("L_SELEARCH_2").c_str(), ZafIconKind::Warning, ZAF_MSG_OK,
                         ZAF_MSG_OK, texto.c_str(), propietario);
  aviso.Control();
}

bool CabeEnPaginaDeCodigos(const std::wstring& texto) {
  // A round trip through the local code page must give the same text back; any character the
  // conversion changes makes the comparison fail.
  return Ancho(ConvertirALocal(texto.c_str())) == texto;
}

}  // namespace

SelectorArchivos::SelectorArchivos(int tipo, int modo, std::string rutaInicial)
    : carpeta_(Ancho(CarpetaActual())), modo_(modo), tipo_(tipo) {
  if (!rutaInicial.empty()) {
    // The initial path is kept only for type 35, where PreguntarReemplazo compares the chosen path
    // with it.
    if (tipo == 35) rutaInicial_ = rutaInicial;
    // The bytes are split as they are: only "/" separates, whatever the code page.
    const std::filesystem::path ruta(rutaInicial);
    const std::string fichero = ruta.filename().string();
    // "/obras/presu.bc3" gives the name "presu" and the folder "/obras/"; a name without a dot is
    // kept whole, and a bare name leaves the current folder.
    nombre_ = Ancho(fichero.substr(0, fichero.rfind('.')));
    const std::string carpeta = std::filesystem::path(ruta).remove_filename().string();
    if (!carpeta.empty()) carpeta_ = Ancho(carpeta);
  }
  // The most recently constructed selector becomes the one notices reach.
  selectorActual = this;
}

SelectorArchivos::SelectorArchivos(int modo, const std::string& nombreInicial)
    : carpeta_(Ancho(CarpetaActual())), nombre_(Ancho(nombreInicial)), modo_(modo), tipo_(20) {
  selectorActual = this;
}

SelectorArchivos::~SelectorArchivos() {
  // Destroying an older selector leaves a newer current one in place.
  if (selectorActual == this) selectorActual = nullptr;
}

std::string SelectorArchivos::Carpeta() const { return ConvertirALocal(carpeta_.c_str()); }

std::string SelectorArchivos::Nombre() const { return ConvertirALocal(nombre_.c_str()); }

SelectorArchivos* SelectorArchivos::SelectorActual() { return selectorActual; }

std::int32_t SelectorArchivos::LlamadasGancho() { return llamadasGancho; }

void SelectorArchivos::PrepararTipo() {
  const FilaTipoArchivo& fila = FilaDeTipo(tipo_);
  std::wstring texto = TextoDe(fila.filtro.texto);
  ReglaNombre regla = fila.regla;
  std::wstring nombrePorDefecto = Ancho(fila.nombre);
  CarpetaTipo leida = fila.leida;
  titulo_ = TextoDe(fila.titulo);
  // Per-type exceptions go before the name rule and the folder read below, since both use the
  // values they change.
  switch (tipo_) {
    case 0:
      // A program named by the caller: it titles the chooser and its filter.
      if (!nombre_.empty()) {
        titulo_ = BuscarLiteralAncho("L_SELEARCH_16") + L" " + MayusculasAscii(nombre_);
        texto = titulo_ + Ancho(fila.filtro.texto.sufijo);
        // The comparison is exact, so only a lowercase "excel" skips the folder read.
        if (nombre_ == L"excel") leida = CarpetaTipo::Ninguna;
      }
      break;
    case 1:
      if (SinCarpetaFds()) leida = CarpetaTipo::Ninguna;
      break;
    case 12:
      // Type 12 in mode 2 proposes "fichero.mpx" only when the caller gave no name.
      if (modo_ == 2) {
        regla = ReglaNombre::SiVacio;
        nombrePorDefecto = L"fichero.mpx";
      }
      break;
    default:
      break;
  }
  // Siempre overwrites even a name from the initial path; SiVacio fills only an empty one.
  if (regla == ReglaNombre::Siempre || (regla == ReglaNombre::SiVacio && nombre_.empty()))
    nombre_ = nombrePorDefecto;

  // The optional previous pair comes first and "all files" always last, so filter index 1 is the
  // type's own pair only when a previous pair exists.
  filtro_.clear();
  const std::wstring previo = TextoDe(fila.previo.texto);
  if (!previo.empty()) filtro_.emplace_back(previo, Ancho(fila.previo.patron));
  const std::wstring patron = Ancho(fila.filtro.patron);
  if (!texto.empty()) filtro_.emplace_back(texto, patron);
  filtro_.emplace_back(BuscarLiteralAncho("L_SELEARCH_14") + L" (*.*)", L"*.*");
  // "*.bc3" gives "bc3"; a pattern of two characters or fewer gives no default extension.
  extension_ = patron.size() > 2 ? patron.substr(2) : std::wstring();

  // A folder read from the configuration replaces the one from the initial path.
  if (leida != CarpetaTipo::Ninguna) carpeta_ = Ancho(LeerCarpeta(leida));
}

void SelectorArchivos::PrepararOpciones(ZafFileRequest& dialogo) {
  // Una leaves the value of the request Ejecutar has just reset.
  switch (FilaDeModo(modo_).multiple) {
    case SeleccionMultiple::Varias:
      dialogo.multiple = true;
      break;
    case SeleccionMultiple::TiposVarios:
      dialogo.multiple = tipo_ == 2 || tipo_ == 3 || tipo_ == 17;
      break;
    case SeleccionMultiple::Una:
      break;
  }
}

void SelectorArchivos::PonerTextos(ZafFileRequest& dialogo) {
  const FilaModo& fila = FilaDeModo(modo_);
  // Outside Spanish, or in modes 2, 3 and 9, all five labels are set; other Spanish modes keep the
  // chooser's own labels.
  if (IdiomaInterfaz() != "es" || modo_ == 2 || modo_ == 3 || modo_ == 9) {
    dialogo.labels.fileName = BuscarLiteralAncho("L_SELEARCH_22");
    dialogo.labels.lookIn = BuscarLiteralAncho(fila.etiquetaCarpeta);
    dialogo.labels.accept = BuscarLiteralAncho(fila.botonAceptar);
    dialogo.labels.fileType = BuscarLiteralAncho("L_SELEARCH_25");
    dialogo.labels.reject = BuscarLiteralAncho("L_SELEARCH_28");
  } else if (modo_ == 0 || modo_ == 5 || modo_ == 6 || modo_ == 8) {
    // In Spanish the chooser keeps its own texts, except that creating says so.
    dialogo.labels.accept = BuscarLiteralAncho("L_SELEARCH_34");
  }
}

bool SelectorArchivos::ComprobarRuta(const ZafFileNotice& dialogo, bool avisar) {
  if (dialogo.paths.empty()) return false;
  // Every path must pass; the first failure stops the loop, so only its message is shown, and ";"
  // is checked before the code page.
  for (const std::wstring& ruta : dialogo.paths) {
    if (ruta.empty() || ruta.size() >= kLongitudMaxima) return false;
    const char* clave = nullptr;
    if (ruta.find(L';') != std::wstring::npos)
      clave = "L_SELEARCH_50";
    else if (!CabeEnPaginaDeCodigos(ruta))
      clave = "L_SELEARCH_51";
    if (clave) {
      if (avisar) Avisar(BuscarLiteralAncho(clave) + L"\n" + ruta, VentanaPropietaria());
      return false;
    }
  }
  return true;
}

void SelectorArchivos::AlCerrar(const ZafFileNotice& /*dialogo*/) {}
void SelectorArchivos::AlRedimensionar(const ZafFileNotice& /*dialogo*/, bool /*primero*/) {}
void SelectorArchivos::AlCambiarSeleccion(const ZafFileNotice& /*dialogo*/) {}
void SelectorArchivos::AlCambiarTipo() {}
void SelectorArchivos::AlComando(int /*codigo*/, int /*control*/, const ZafFileNotice& /*dialogo*/) {}
void SelectorArchivos::AlCambiarCarpeta(const ZafFileNotice& /*dialogo*/) {}

bool SelectorArchivos::Gancho(const ZafFileNotice& aviso) {
  // The count rises even without a selector, so it runs 0 to 9999: the 10000th notice sends the
  // device event with value 0 and resets it.
  if (++llamadasGancho >= kLlamadasPorEvento) {
    ZafEventStruct evento(kEventoDispositivos);
    evento.value = 0;
    zafEventManager->Event(evento, E_DEVICE);
    llamadasGancho = 0;
  }
  SelectorArchivos* selector = selectorActual;
  // Without a selector every notice is accepted; only an Accept notice can answer false.
  if (!selector) return true;
  switch (aviso.kind) {
    case ZafFileNoticeKind::Accept:
      return selector->ComprobarRuta(aviso, true);
    case ZafFileNoticeKind::TypeChange:
      selector->AlCambiarTipo();
      break;
    case ZafFileNoticeKind::FolderChange:
      selector->AlCambiarCarpeta(aviso);
      break;
    case ZafFileNoticeKind::SelectionChange:
      selector->AlCambiarSeleccion(aviso);
      break;
    case ZafFileNoticeKind::Close:
      selector->AlCerrar(aviso);
      break;
  }
  return true;
}

void SelectorArchivos::SepararRuta() {
  // The paths of one selection share their folder: the last one is split.
  const std::size_t lista = ruta_.rfind(';');
  const std::string ultima = lista == std::string::npos ? ruta_ : ruta_.substr(lista + 1);
  const std::size_t barra = ultima.rfind('/');
  if (barra == std::string::npos) {
    carpeta_.clear();
    nombre_ = Ancho(ultima);
    return;
  }
  // The root keeps its separator.
  carpeta_ = Ancho(ultima.substr(0, barra == 0 ? 1 : barra));
  nombre_ = Ancho(ultima.substr(barra + 1));
}

int SelectorArchivos::PreguntarReemplazo(ZafWindow* propietario) {
  const FilaModo& fila = FilaDeModo(modo_);
  const bool conCancelar = fila.pregunta == PreguntaReemplazo::SiNoCancelar ||
                           fila.pregunta == PreguntaReemplazo::SiNoCancelarSalvoInicial;
  const bool salvoInicial = fila.pregunta == PreguntaReemplazo::SiNoSalvoInicial ||
                            fila.pregunta == PreguntaReemplazo::SiNoCancelarSalvoInicial;
  // rutaInicial_ is set only for type 35, so only that type can skip the question by choosing its
  // initial path again.
  if (fila.pregunta == PreguntaReemplazo::SinPregunta || (salvoInicial && ruta_ == rutaInicial_))
    return ZAF_DIALOG_OK;
  // A file that does not exist is taken without asking.
  if (!ExisteFichero(Ancho(ruta_), false)) return ZAF_DIALOG_OK;
  // The path is put into the text, never used as a format.
  std::string texto = BuscarLiteral("L_SELEARCH_1");
  // A literal replacement, so a "%" in the path cannot act on the text.
  ReemplazarTodo(texto, "%s", ruta_);
  ZafMessageWindow pregunta(BuscarLiteralAncho("L_SELEARCH_2").c_str(), ZafIconKind::Question,
                            conCancelar ? ZAF_MSG_YES_NO_CANCEL : ZAF_MSG_YES_NO, ZAF_MSG_YES,
                            Ancho(texto).c_str(), propietario);
  const ZafEventType respuesta = pregunta.Control();
  // Yes gives OK; No gives NO only when Cancel was offered; No without Cancel, Cancel or closing
  // the box gives CANCEL.
  if (respuesta == ZAF_DIALOG_YES) return ZAF_DIALOG_OK;
  if (conCancelar && respuesta == ZAF_DIALOG_NO) return ZAF_DIALOG_NO;
  return ZAF_DIALOG_CANCEL;
}

void SelectorArchivos::RecordarCarpeta(int filtroElegido) {
  // Type 6 stores whether PDF/A was chosen instead of a folder, and becomes type 29 when it was.
  if (tipo_ == 6) {
    // The second pair of type 6 is PDF/A.
    const bool pdfa = filtroElegido == 1;
    if (pdfa) tipo_ = 29;
    ObtenerConfiguracion()->PonerEsPdfa(pdfa);
    return;
  }
  const CarpetaTipo carpeta = FilaDeTipo(tipo_).recordada;
  if (carpeta == CarpetaTipo::Ninguna || (tipo_ == 1 && SinCarpetaFds())) return;
  // The configuration's status is not checked.
  GuardarCarpeta(carpeta, Carpeta());
}

int SelectorArchivos::Ejecutar() {
  // Running makes this selector current even if another was constructed after it.
  selectorActual = this;
  ruta_.clear();
  PrepararTipo();
  ZafWindow* propietario = VentanaPropietaria();
  // One leading "*" is dropped from the proposed name.
  if (!nombre_.empty() && nombre_.front() == L'*') nombre_.erase(0, 1);

  dialogo_ = ZafFileRequest{};
  dialogo_.title = titulo_;
  dialogo_.folder = carpeta_;
  dialogo_.name = nombre_;
  dialogo_.filters = filtro_;
  // The PDF/A choice is type 6's own: the second pair of its filters.
  dialogo_.filter = tipo_ == 6 && ObtenerConfiguracion()->EsPdfa() ? 1 : 0;
  dialogo_.defaultExtension = extension_;
  dialogo_.mustExist = FilaDeModo(modo_).ficheroDebeExistir;
  // Opening needs an existing file; the other modes need only an existing folder.
  dialogo_.folderMustExist = !dialogo_.mustExist;
  dialogo_.callback = &SelectorArchivos::Gancho;
  PrepararOpciones(dialogo_);
  PonerTextos(dialogo_);

  const ZafFileAnswer elegido = ZafChooseFile(dialogo_, propietario);
  // ruta_ was cleared above, so a cancel or an empty answer leaves Ruta empty.
  if (elegido.answer != ZAF_DIALOG_OK || elegido.paths.empty()) return ZAF_DIALOG_CANCEL;

  // The paths are joined with ";", which ComprobarRuta refuses inside a path, so the list splits
  // back unambiguously.
  for (const std::wstring& ruta : elegido.paths) {
    if (!ruta_.empty()) ruta_ += ';';
    ruta_ += ConvertirALocal(ruta.c_str());
  }
  SepararRuta();
  // Each path was checked alone in the hook, but several together can still reach the limit;
  // Carpeta and Nombre keep what SepararRuta set.
  if (ruta_.size() >= kLongitudMaxima) {
    ruta_.clear();
    Avisar(BuscarLiteralAncho("L_SELEARCH_39"), propietario);
    return ZAF_DIALOG_CANCEL;
  }
  const int respuesta = PreguntarReemplazo(propietario);
  if (respuesta == ZAF_DIALOG_CANCEL) {
    ruta_.clear();
    return respuesta;
  }
  // Reached on OK and on NO, with the filter the user ended on.
  RecordarCarpeta(elegido.filter);
  return respuesta;
}
