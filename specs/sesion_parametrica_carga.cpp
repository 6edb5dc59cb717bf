// Finding or loading the bank's parametric library. Only a library of the folder of parametric
// libraries is ever loaded: the "DLLDLL$" record, which may come from a received file, contributes
// at most a file name, and a file the user picks must lie in that folder.
#include <cctype>

#include "bank/banco.h"
#include "core/fichero_configuracion.h"
#include "persistence/nuevo_en_base.h"
#include "platform/os/paths.h"
#include "platform/toolkit/message_window.h"
#include "specs/interfaz_dll_parametrica.h"
#include "specs/sesion_parametrica.h"
#include "specs/textos_dll_parametrica.h"

namespace {

SelectorDllParametrica& Selector() {
  static SelectorDllParametrica selector = nullptr;
  return selector;
}

constexpr const char* kCodigoDll = "DLLDLL$";

// The text after the last "/" or "\"; the whole text when it has neither.
std::string NombreFichero(const std::string& ruta) {
  const std::size_t barra = ruta.find_last_of("/\\");
  return barra == std::string::npos ? ruta : ruta.substr(barra + 1);
}

// A file name that may be joined to the folder: not empty or blank, not "." or "..", and without
// control characters.
bool NombreAceptable(const std::string& nombre) {
  if (nombre == "." || nombre == "..") return false;
  bool visible = false;
  for (const char c : nombre) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
    if (!std::isspace(u)) visible = true;
  }
  return visible;
}

// The folder of parametric libraries in its folded form; empty when it is empty or relative.
std::string Carpeta() {
  const std::string carpeta = ObtenerConfiguracion()->DirectorioDllParametricas();
  if (carpeta.empty() || (carpeta.front() != '/' && carpeta.front() != '\\')) return {};
  return os::FoldPath(carpeta);
}

std::string EnCarpeta(const std::string& carpeta, const std::string& nombre) {
  return carpeta == "/" ? "/" + nombre : carpeta + "/" + nombre;
}

void AvisarError(const std::string& texto) {
  MostrarMensajeDll(ComponerLiteral("L_DLLPARAM_2", {}), texto, 0, ZAF_MSG_OK, ZAF_MSG_OK);
}

// Tells that the library must be in the folder of parametric libraries.
void AvisarFueraDeCarpeta(const std::string& nombre, const std::string& carpeta) {
  AvisarError(ComponerLiteral("L_DLLPARAM_16", {nombre, carpeta}));
}

}  // namespace

void PonerSelectorDllParametrica(SelectorDllParametrica selector) { Selector() = selector; }

ListaAcotada<InterfazDllParametrica*>& RegistroDllParametricas() {
  // Never destroyed: a loaded library stays loaded until the process ends.
  static auto* registro = new ListaAcotada<InterfazDllParametrica*>();
  return *registro;
}

SesionParametrica::SesionParametrica(Banco* propietario)
    : propietario_(propietario),
      iterador_(propietario ? static_cast<PtObjectSet*>(propietario->ConceptosParametricosPorCodigo())
                            : nullptr) {
  CargarDll(RutaDll());
}

SesionParametrica::~SesionParametrica() {
  if (interfaz_ && handle_ != 0) interfaz_->BdcCierra(handle_);
  if (interfazPropia_) delete interfaz_;
}

PtString SesionParametrica::RutaDll() {
  if (!propietario_) return {};
  IteradorConceptoParametrico iterador(propietario_->ConceptosParametricosPorCodigo());
  auto* concepto = dynamic_cast<ConceptoParametrico*>(iterador.BuscarCodigo(kCodigoDll));
  return concepto ? RutaDeRegistro(*concepto) : PtString();
}

PtString SesionParametrica::RutaDeRegistro(ConceptoParametrico& registro) {
  const std::string comentario = registro.Comentario().Narrow();
  if (comentario.size() <= 2) return comentario;
  const std::size_t barra = comentario.find_last_of("/\\");
  const std::string carpeta = barra == std::string::npos ? std::string() : comentario.substr(0, barra + 1);
  return carpeta + registro.TextoParametrico().Narrow();
}

void SesionParametrica::TomarBinding(InterfazDllParametrica* interfaz, bool propio) {
  if (interfazPropia_ && interfaz_ != interfaz) delete interfaz_;
  interfaz_ = interfaz;
  interfazPropia_ = propio;
}

void SesionParametrica::CargarDll(const PtString& rutaRegistro) {
  const std::string carpeta = Carpeta();
  const std::string nombre = NombreFichero(rutaRegistro.Narrow());
  const bool aceptable = !carpeta.empty() && NombreAceptable(nombre);
  const std::string ruta = aceptable ? EnCarpeta(carpeta, nombre) : std::string();

  // The registry matches by the path in the folder, so a library loads once per process whatever
  // separators a record used.
  if (aceptable) {
    ListaAcotada<InterfazDllParametrica*>& registro = RegistroDllParametricas();
    for (int i = 0; i < registro.Numero(); ++i) {
      if (registro[i]->Ruta() == PtString(ruta)) {
        TomarBinding(registro[i], false);
        return;
      }
    }
  }

  auto* interfaz = new InterfazDllParametrica();
  TomarBinding(interfaz, true);
  if (!aceptable) {
    AvisarFueraDeCarpeta(nombre, carpeta);
  } else if (!interfaz->Cargar(ruta)) {
    if (interfaz->FalloCarga() == os::LibraryFailure::kOtherWidth) {
      AvisarError(ComponerLiteral("L_DLLPARAM_15", {ruta, std::to_string(interfaz->AnchoFichero())}));
    } else {
      AvisarError(ComponerLiteral("L_DLLPARAM_1", {ruta}));
    }
  }

  while (!interfaz->Cargada()) {
    std::string elegida;
    const std::string inicial = carpeta.empty() ? std::string() : EnCarpeta(carpeta, nombre);
    if (!Selector() || !Selector()(inicial, elegida)) return;  // the binding stays unloaded
    const std::string nombreElegido = NombreFichero(elegida);
    const std::size_t barra = elegida.find_last_of("/\\");
    const std::string carpetaElegida =
        barra == std::string::npos ? std::string() : elegida.substr(0, barra + 1);
    if (carpeta.empty() || !NombreAceptable(nombreElegido) || carpetaElegida.empty() ||
        (carpetaElegida.front() != '/' && carpetaElegida.front() != '\\') ||
        os::FoldPath(carpetaElegida) != carpeta) {
      AvisarFueraDeCarpeta(nombreElegido, carpeta);
      continue;
    }
    const std::string rutaElegida = EnCarpeta(carpeta, nombreElegido);
    for (int i = 0; i < RegistroDllParametricas().Numero(); ++i) {
      InterfazDllParametrica* otra = RegistroDllParametricas()[i];
      if (otra->Ruta() == PtString(rutaElegida)) {
        TomarBinding(otra, false);
        GuardarRutaDll(rutaElegida);
        return;
      }
    }
    if (!interfaz->Cargar(rutaElegida) && interfaz->FalloCarga() == os::LibraryFailure::kOtherWidth)
      AvisarError(ComponerLiteral("L_DLLPARAM_15", {rutaElegida, std::to_string(interfaz->AnchoFichero())}));
  }

  GuardarRutaDll(interfaz->Ruta());
  interfazPropia_ = false;
  RegistroDllParametricas().Anadir(interfaz);
}

void SesionParametrica::GuardarRutaDll(const PtString& ruta) {
  if (!propietario_ || !propietario_->GetBase()) return;
  IteradorConceptoParametrico iterador(propietario_->ConceptosParametricosPorCodigo());
  auto* concepto = dynamic_cast<ConceptoParametrico*>(iterador.BuscarCodigo(kCodigoDll));
  ConceptoParametrico* nuevo = nullptr;
  if (!concepto) {
    nuevo = NuevoEnBase<ConceptoParametrico>(propietario_->GetBase());
    nuevo->AsignarCodigo(kCodigoDll);
    concepto = nuevo;
  }
  concepto->AsignarComentario(ruta);
  concepto->AsignarTextoParametrico(NombreFichero(ruta.Narrow()));
  concepto->Comprobar(concepto->Store(0));
  if (nuevo) nuevo->Forget();
}
