// libFuzzer entry point for the records of the resource file. The input is stored both as a
// window and as a message catalogue of an in-memory resource file. Bytes that decode encode and
// decode to the same record; loading by name builds the window and catalogue or answers null with
// a status; a window that loads stores and loads again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/toolkit/language_data.h"
#include "platform/toolkit/persistence.h"
#include "platform/toolkit/resource_file.h"
#include "platform/toolkit/resource_record.h"
#include "platform/toolkit/window.h"

namespace {

[[noreturn]] void Falla(const char* que) {
  std::fprintf(stderr, "%s\n", que);
  std::abort();
}

void Registro(const std::vector<unsigned char>& bytes) {
  const std::unique_ptr<ZafResourceRecord> registro = ZafDecodeRecord(bytes);
  if (!registro) return;
  const std::vector<unsigned char> codificado = ZafEncodeRecord(*registro);
  const std::unique_ptr<ZafResourceRecord> otra = ZafDecodeRecord(codificado);
  if (!otra) Falla("an encoded record does not decode");
  if (ZafEncodeRecord(*otra) != codificado) Falla("an encoded record decodes to another record");
}

void Mensajes(const std::vector<unsigned char>& bytes) {
  const auto mensajes = ZafDecodeMessages(bytes);
  if (!mensajes) return;
  const auto otra = ZafDecodeMessages(ZafEncodeMessages(*mensajes));
  if (!otra) Falla("an encoded message list does not decode");
  if (*otra != *mensajes) Falla("an encoded message list decodes to other messages");
}

void CargarPorNombre(const std::vector<unsigned char>& bytes) {
  ZafMemoryResourceFile fichero;
  fichero.Write(ZafWindowPath(L"F"), bytes);
  fichero.Write(ZafLanguagePath(L"C", "es"), bytes);
  ZafObjectPersistence persistencia(fichero);
  persistencia.LoadLanguageData(L"C", "es");
  persistencia.LoadLanguageData(L"C", "en");
  const std::unique_ptr<ZafWindow> ventana(persistencia.LoadWindow(L"F"));
  if (!ventana) return;
  ZafMemoryResourceFile copia;
  ZafObjectPersistence otra(copia);
  if (!otra.StoreWindow(*ventana)) return;
  const std::unique_ptr<ZafWindow> recargada(otra.LoadWindow(ventana->StringID()));
  if (!recargada) Falla("a stored window does not load again");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::vector<unsigned char> bytes(datos, datos + tamano);
  Registro(bytes);
  Mensajes(bytes);
  CargarPorNombre(bytes);
  return 0;
}
