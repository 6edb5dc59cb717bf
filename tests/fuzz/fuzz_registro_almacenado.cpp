// libFuzzer entry point for the decoder of a stored object record: any bytes are refused, or
// decode into a record whose values fit the members of a small class with one member of every
// kind; such a record is read into an object, which stores and reads back to the same bytes.
// Anything else (a crash, a sanitizer report, a record that changes on the way back) is a fault.
//
// Not part of the CMake build (which uses g++). From the source root:
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I. \
//     tests/fuzz/fuzz_registro_almacenado.cpp platform/objectdb/*.cpp platform/os/*.cpp \
//     -lsqlite3 -o /tmp/fuzz_registro_almacenado
//   mkdir -p /tmp/corpus && /tmp/fuzz_registro_almacenado -max_total_time=300 /tmp/corpus
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/objectdb/engine.h"
#include "platform/objectdb/objectdb.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/record_members.h"

namespace {

enum class Clase : int8_t { kA = 1, kB = 2 };

struct Importe {
  double valor_ = 0;
  int16_t decimales_ = 2;
  static constexpr auto PtFields() { return std::make_tuple(&Importe::valor_, &Importe::decimales_); }
};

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

class MuestraDerivada : public Muestra {
  PT_CLASS(MuestraDerivada)
 public:
  PtCSetOf<Importe> importes_;
  uint8_t octeto_ = 0;
};

}  // namespace

PT_DEFINE_CLASS(Muestra, PtObject, 9101, 1, pt::Member(&Muestra::pequeno_, 1),
                pt::Member(&Muestra::sin_signo_, 2), pt::Member(&Muestra::entero_, 7).Key(),
                pt::Member(&Muestra::largo_, 7), pt::Member(&Muestra::enorme_, 7),
                pt::Member(&Muestra::clase_, 1), pt::Member(&Muestra::marca_, 1),
                pt::Member(&Muestra::real_corto_, 3), pt::Member(&Muestra::real_, 3),
                pt::Member(&Muestra::texto_, 11).Index("textoMuestraIX_"), pt::Member(&Muestra::fecha_, 12),
                pt::Member(&Muestra::hora_, 13), pt::Member(&Muestra::momento_, 19),
                pt::Member(&Muestra::tabla_, 2), pt::Member(&Muestra::pareja_, 3),
                pt::Member(&Muestra::importe_, 0), pt::Member(&Muestra::claves_, 11),
                pt::Member(&Muestra::numeros_, 7), pt::Member(&Muestra::referencia_, 0),
                pt::Member(&Muestra::lista_, 0));

PT_DEFINE_CLASS(MuestraDerivada, Muestra, 9102, 2, pt::Member(&MuestraDerivada::importes_, 0),
                pt::Member(&MuestraDerivada::octeto_, 1));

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
  ptdb::Record record;
  if (!ptdb::Decode(std::string_view(reinterpret_cast<const char*>(datos), tamano), record)) return 0;
  for (const pt::ClassDef* clase : {&Muestra::PtClass(), &MuestraDerivada::PtClass()}) {
    const std::string almacenado = ReadAndStoreAgain(*clase, record);
    if (almacenado.empty()) continue;
    // What an object held is stored in full and reads back to the very same bytes.
    ptdb::Record otra_vez;
    if (!ptdb::Decode(almacenado, otra_vez) || ReadAndStoreAgain(*clase, otra_vez) != almacenado)
      std::abort();
  }
  return 0;
}
