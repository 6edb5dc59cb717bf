// Test aids of the file selector: a fresh working directory, the running language, the chooser
// answered from a script (every request it was given is kept), and the message boxes recorded and
// answered from a script (OK when the script is empty).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/fichero_configuracion.h"
#include "core/gestor_errores.h"
#include "core/globales.h"
#include "core/literales.h"
#include "platform/toolkit/event.h"
#include "platform/toolkit/file_chooser.h"
#include "platform/toolkit/i18n.h"
#include "platform/toolkit/message_window.h"
#include "tests/support/directorio_temporal.h"

struct MensajeMostrado {
  std::wstring titulo;
  std::wstring texto;
  int botones = 0;
};

// The eight folder keys of the section "DIRECTORIOS" that the selector reads or remembers.
inline const std::vector<std::wstring>& ClavesCarpetas() {
  static const std::vector<std::wstring> claves = {L"DIRECTORIO_PROJECT",
                                                   L"DIRECTORIO_FDS",
                                                   L"DIRECTORIO_FIEBDC",
                                                   L"DIRECTORIO_RTF",
                                                   L"DIRECTORIO_XML",
                                                   L"DIRECTORIO_VEXO",
                                                   L"DIRECTORIO_COLECCION_JSCRIPT",
                                                   L"DIRECTORIO_FICHEROS_EXCEL"};
  return claves;
}

class SelectorPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    Peticiones().clear();
    Respuestas().clear();
    Mensajes().clear();
    RespuestasMensajes().clear();
    zafFileChooserHook = &Elegir;
    zafModalHook = &Contestar;
    Idioma("es", "ES");
  }
  void TearDown() override {
    zafFileChooserHook = nullptr;
    zafModalHook = nullptr;
    zafEventManager->Clear();
    PonerModoAplicacion(0);
    LiberarConfiguracion();
    Idioma("es", "ES");
  }

  // The toolkit's running language and country, with the texts loaded for them.
  static void Idioma(const char* idioma, const char* pais) {
    ZafI18nSet(idioma, pais);
    CargarLiterales();
  }

  // What the chooser answers next: these paths accepted, on a filter.
  static void Elige(std::vector<std::wstring> rutas, int filtro = 0) {
    ZafFileAnswer r;
    r.answer = ZAF_DIALOG_OK;
    r.paths = std::move(rutas);
    r.filter = filtro;
    Respuestas().push_back(r);
  }
  static std::deque<ZafFileAnswer>& Respuestas() {
    static std::deque<ZafFileAnswer> respuestas;
    return respuestas;
  }
  static std::vector<ZafFileRequest>& Peticiones() {
    static std::vector<ZafFileRequest> peticiones;
    return peticiones;
  }
  static std::vector<MensajeMostrado>& Mensajes() {
    static std::vector<MensajeMostrado> mensajes;
    return mensajes;
  }
  static std::deque<ZafEventType>& RespuestasMensajes() {
    static std::deque<ZafEventType> respuestas;
    return respuestas;
  }

  // Forgets every setting: the configuration file is removed.
  static void ConfiguracionNueva() {
    LiberarConfiguracion();
    std::filesystem::remove("config." + FicheroConfiguracion::SiglasUsuario());
  }
  static std::string Carpeta(const std::wstring& clave) {
    return ObtenerConfiguracion()->LeerTexto(L"DIRECTORIOS", clave, "");
  }
  static std::wstring Aqui() { return std::filesystem::current_path().wstring(); }

  DirectorioTemporal dir_;

 private:
  // The chooser: an answer from the script, cancelled when it is empty.
  static ZafFileAnswer Elegir(const ZafFileRequest& peticion) {
    Peticiones().push_back(peticion);
    if (Respuestas().empty()) return {};
    ZafFileAnswer r = Respuestas().front();
    Respuestas().pop_front();
    return r;
  }
  static void Contestar(ZafDialogWindow& dialogo) {
    if (auto* caja = dynamic_cast<ZafMessageWindow*>(&dialogo))
      Mensajes().push_back({caja->Text(), caja->Message(), caja->Buttons()});
    ZafEventType respuesta = ZAF_DIALOG_OK;
    if (!RespuestasMensajes().empty()) {
      respuesta = RespuestasMensajes().front();
      RespuestasMensajes().pop_front();
    }
    zafEventManager->Put(ZafEventStruct(respuesta, &dialogo), Q_BEGIN);
  }

  std::unique_ptr<GestorErrores> gestor_ = CrearGestorErroresPrincipal();
};
