// libFuzzer entry point for the decoder of a stored object record: any bytes are refused, or
// decode into a record whose values fit the members of a small class with one member of every
// kind; such a record is read into an object, which stores and reads back to the same bytes. The
// decode of a load, which keeps lists of references in their bytes, accepts the same bytes and
// gives an object that stores the same. Reading the bytes straight into the members refuses and
// takes what the neutral way does and gives an object that stores the same bytes, written straight
// from its members or through its record, and so does a load's walk that checks the bytes as it
// reads them (finding the check's layout); the key rows read from the bytes, the record and the
// object agree.
// Anything else (a crash, a sanitizer report, a record that changes on the way back) is a fault.
// Built by the preset fuzz (docs/fuzzing.md); its seeds are in tests/fuzz/fuzz_registro_almacenado/.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/objectdb/engine.h"
#include "platform/objectdb/objectdb.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/record_keys.h"
#include "platform/objectdb/record_load.h"
#include "platform/objectdb/record_members.h"

namespace {

enum class Clase : int8_t { kA = 1, kB = 2 };

struct Importe {
  double valor_ = 0;
  int16_t decimales_ = 2;
  static constexpr auto PtFields() { return std::make_tuple(&Importe::valor_, &Importe::decimales_); }
};

class Muestra;
#define PT_MEMBERS_Muestra(X)                      \
  X(kPequeno, pequeno_, 1)                         \
  X(kSinSigno, sin_signo_, 2)                      \
  X(kEntero, entero_, 7, .Key())                   \
  X(kLargo, largo_, 7)                             \
  X(kEnorme, enorme_, 7)                           \
  X(kClase, clase_, 1)                             \
  X(kMarca, marca_, 1)                             \
  X(kRealCorto, real_corto_, 3)                    \
  X(kReal, real_, 3)                               \
  X(kTexto, texto_, 11, .Index("textoMuestraIX_")) \
  X(kFecha, fecha_, 12)                            \
  X(kHora, hora_, 13)                              \
  X(kMomento, momento_, 19)                        \
  X(kTabla, tabla_, 2)                             \
  X(kPareja, pareja_, 3)                           \
  X(kImporte, importe_, 0)                         \
  X(kClaves, claves_, 11)                          \
  X(kNumeros, numeros_, 7)                         \
  X(kReferencia, referencia_, 0)                   \
  X(kLista, lista_, 0)

class Muestra : public PtObject {
  PT_CLASS(Muestra)
 public:
  int8_t pequeno_ = 0;
  uint16_t sin_signo_ = 0;
  int32_t entero_ = 0;
  int64_t largo_ = 0;
  uint64_t enorme_ = 0;
  Clase clase_ = Clase::kA;
  bool marca_ = false;
  float real_corto_ = 0;
  double real_ = 0;
  PtString texto_;
  PtDate fecha_;
  PtTime hora_;
  PtDateTime momento_;
  int16_t tabla_[3] = {};
  std::array<float, 2> pareja_ = {};
  Importe importe_;
  PtStringLSet claves_;
  PtLSetOf<int32_t> numeros_;
  PtOnDemandOf<Muestra> referencia_;
  PtOnDemandSetOf<Muestra> lista_;
};

#define PT_MEMBERS_MuestraDerivada(X) \
  X(kImportes, importes_, 0)          \
  X(kOcteto, octeto_, 1)

class MuestraDerivada : public Muestra {
  PT_CLASS(MuestraDerivada)
 public:
  PtCSetOf<Importe> importes_;
  uint8_t octeto_ = 0;
};

}  // namespace

PT_DEFINE_CLASS(Muestra, PtObject, 9101, 1);
PT_DEFINE_CLASS(MuestraDerivada, Muestra, 9102, 2);

namespace {

// The stored bytes of what an object holds after reading the record; empty when it does not fit.
std::string ReadAndStoreAgain(const pt::ClassDef& clase, const ptdb::Record& record) {
  if (!ptdb::RecordFits(clase, record)) return {};
  PtObject* objeto = clase.factory();
  ptdb::ApplyRecord(*objeto, record, nullptr);
  std::string bytes = ptdb::Encode(ptdb::Engine::BuildRecord(*objeto));
  objeto->Forget();
  return bytes;
}

// A layout as the bytes kept for a later load carry it.
std::string Empaquetado(const ptdb::RecordLevels& niveles, size_t tamano) {
  std::string empaquetado;
  niveles.Pack(empaquetado, tamano);
  return empaquetado;
}

// The same read straight into the members and written straight from them; empty when refused. A
// load's walk, checking the bytes as it reads them, refuses and makes the same and finds the check's
// layout.
std::string ReadAndStoreAgainDirectly(const pt::ClassDef& clase, std::string_view bytes) {
  PtObject* leido_al_comprobar = nullptr;
  ptdb::RecordLevels recorridos;
  const int recorrido = ptdb::CheckAndReadObject(bytes, &clase, nullptr, leido_al_comprobar, recorridos);
  PtObject* objeto = nullptr;
  if (ptdb::ReadStoredObject(bytes, &clase, nullptr, objeto) != recorrido) std::abort();
  if (recorrido != pt::kOk) return {};
  std::string almacenado = ptdb::EncodeObject(*objeto);
  const ptdb::KeyList filas = ptdb::KeysOf(static_cast<const PtObject&>(*objeto));
  const ptdb::Record record = ptdb::Engine::BuildRecord(*objeto);
  if (almacenado != ptdb::Encode(record) || !ptdb::SameRows(filas, ptdb::KeysOf(record))) std::abort();
  objeto->Forget();
  ptdb::RecordLevels comprobados;
  if (ptdb::EncodeObject(*leido_al_comprobar) != almacenado || !comprobados.Check(bytes) ||
      Empaquetado(recorridos, bytes.size()) != Empaquetado(comprobados, bytes.size()))
    std::abort();
  leido_al_comprobar->Forget();
  return almacenado;
}

// The members a load leaves in their stored bytes: lists of references.
bool ListaLeidaAlUsarla(int clase, int miembro) {
  const pt::ClassDef* def = pt::FindClass(clase);
  return def && miembro < static_cast<int>(def->members.size()) && def->members[miembro].set_stored_list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  const std::string_view bytes(reinterpret_cast<const char*>(datos), tamano);
  ptdb::Record record;
  ptdb::Record como_carga;  // as a load decodes it: lists of references kept in their bytes
  const bool leido = ptdb::Decode(bytes, record);
  if (ptdb::Decode(bytes, como_carga, &ListaLeidaAlUsarla) != leido) std::abort();
  ptdb::RecordLevels niveles;
  ptdb::KeyList filas;
  if (niveles.Check(bytes) != leido || ptdb::KeysOfStored(bytes, filas) != leido) std::abort();
  if (!leido) return 0;
  if (!ptdb::SameRows(filas, ptdb::KeysOf(record))) std::abort();
  for (const pt::ClassDef* clase : {&Muestra::PtClass(), &MuestraDerivada::PtClass()}) {
    const std::string almacenado = ReadAndStoreAgain(*clase, record);
    if (ReadAndStoreAgain(*clase, como_carga) != almacenado) std::abort();
    if (ReadAndStoreAgainDirectly(*clase, bytes) != almacenado) std::abort();
    if (almacenado.empty()) continue;
    // What an object held is stored in full and reads back to the very same bytes.
    ptdb::Record otra_vez;
    if (!ptdb::Decode(almacenado, otra_vez) || ReadAndStoreAgain(*clase, otra_vez) != almacenado)
      std::abort();
  }
  return 0;
}
