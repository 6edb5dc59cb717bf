// libFuzzer entry point for the ~P record reader: any bytes, written as one .bc3 file, have each
// of their ~P records read (`RegistroParametrico::Leer`: the lines joined, the variables renamed,
// every line filed; the record without code naming the file's parametric library) and applied to
// a price bank (`RegistroParametrico::AplicarBanco`). The bank's database is made at the first
// input and kept; each input's records are applied inside one transaction given up at its end.
// What must hold: a record with a message is invalid and applies nothing; anything but the end of
// the input (a crash, a sanitizer report, an exception) is a fault.
// Built by the preset fuzz (docs/fuzzing.md); its seeds are in tests/fuzz/fuzz_registro_parametrico/.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bank/banco.h"
#include "core/lista_acotada.h"
#include "core/literales.h"
#include "fiebdc/busqueda_registro.h"
#include "fiebdc/lector_fiebdc.h"
#include "fiebdc/registro_parametrico.h"
#include "models/registro_clases_modelos.h"
#include "platform/objectdb/objectdb.h"
#include "tests/fuzz/carpeta_temporal_fuzz.h"

namespace {

void Exigir(bool condicion) {
  if (!condicion) std::abort();
}

// The texts, the classes, the object database and a bank in a database of the scratch folder.
struct Banco0 {
  Banco0() {
    CargarLiterales("es", "ES");
    RegistrarClasesModelos();
    Exigir(InitPOET() == 0);
    const std::string ruta = (CarpetaFuzz() / "parametricos").string();
    PtDictionary* diccionario = nullptr;
    Exigir(PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario) == 0);
    Exigir(diccionario->CreateBase(ruta.c_str()) == 0);
    Exigir(PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base, 2) == 0);
    Exigir(base->UseScratchStorage() == 0);
    banco = new Banco();
    banco->AsignarCodigo("BANCO");
    Exigir(banco->Assign(base) == 0);
    banco->AsignarVersion("11.0");
    Exigir(banco->Store(0) == 0);
    banco->Activate();
  }
  PtBase* base = nullptr;
  Banco* banco = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const EnCarpeta carpeta;
  static Banco0* const programa = new Banco0;
  const std::string fichero = (CarpetaFuzz() / "parametrico.bc3").string();
  {
    std::ofstream salida(fichero, std::ios::binary | std::ios::trunc);
    salida.write(reinterpret_cast<const char*>(datos), static_cast<std::streamsize>(tamano));
  }
  ListaAcotada<std::string> errores;
  LectorFiebdc lector(true);
  lector.PonerListaErrores(&errores);
  lector.Abrir(fichero, 1);
  lector.Rebobinar();
  lector.LeerCaracter();
  PtTransaction todo(programa->base);  // never committed: the next input meets the same bank
  Exigir(todo.Status() == 0);
  while (BuscarInicioRegistro(lector)) {
    const char letra = lector.LeerCaracter();
    lector.LeerCampo("|", RecorteAmbos);
    if (letra != 'P' && letra != 'p') continue;
    errores.Vaciar();
    RegistroParametrico registro(programa->base);
    registro.Leer(lector, errores);
    if (errores.Numero() > 0) Exigir(!registro.Valido());
    registro.AplicarBanco(*programa->banco);
  }
  lector.Cerrar();
  return 0;
}
