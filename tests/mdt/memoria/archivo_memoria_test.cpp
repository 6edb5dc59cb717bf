// Crafted archives whose counts claim far more elements than the file holds: the load fails, and
// while it runs the memory held never grows past the size of the file.
#include <gtest/gtest.h>

#include <boost/archive/archive_exception.hpp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "mdt/archivo_memoria.h"
#include "mdt/archivo_proyecto.h"
#include "mdt/eje.h"
#include "mdt/perfiles.h"
#include "mdt/portapapeles.h"
#include "mdt/proyecto.h"
#include "tests/mdt/memoria/contador_memoria.h"
#include "tests/support/directorio_temporal.h"

namespace {

// The false count claims 4,194,304 entries, and the padding adds 4,194,304 zero bytes. The growth
// bound checked later is the whole padded file's size.
constexpr std::uint32_t kCuentaFalsa = 4'194'304;
constexpr std::size_t kRelleno = 4U << 20U;

// The count's four bytes come out in the host's byte order, as memcpy copies them.
std::string U32Bytes(std::uint32_t v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}

std::uint32_t U32(const std::string& b, std::size_t i) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + i, 4);
  return v;
}

// Returns the index of the first byte that differs, or the shorter length when one string is a
// prefix of the other.
std::size_t PrimeraDiferencia(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

// A new project's file and the same project whose trunk axis holds one cut-profile set: they part
// at the set's count.
std::string ProyectoNuevo(bool binario, bool conConjunto) {
  mdt::Proyecto p;
  if (conConjunto)
    std::dynamic_pointer_cast<mdt::Eje>(p.GetAreas().at(0))->GetPerfilesDesmonte().emplace_back();
  return GuardarProyectoEnBytes(p, binario);
}

std::string ClipboardConCuentaFalsa() {
  DirectorioTemporal dir;
  EscribirPortapapeles(PortapapelesProyecto(), "vacio.bin");
  std::string b = mdt::LeerFicheroArchivo("vacio.bin");
  // The empty clipboard archive is expected to be 35 bytes with a zero count at offset 14. If the
  // format moves, these checks fail before a wrong offset is patched.
  EXPECT_EQ(b.size(), 35U);
  EXPECT_EQ(U32(b, 14), 0U);  // the count of area entries
  b.replace(14, 4, U32Bytes(kCuentaFalsa));
  return b + std::string(kRelleno, '\0');
}

std::string ProyectoBinarioConCuenta(std::size_t desplazamiento) {
  std::string b = ProyectoNuevo(true, false);
  EXPECT_EQ(b.size(), 514U);
  b.replace(desplazamiento, 4, U32Bytes(kCuentaFalsa));
  return b + std::string(kRelleno, '\0');
}

std::string ProyectoBinarioConConjuntosFalsos() {
  // The two files are expected to differ first at the set count, which reads 0 without the set and
  // 1 with it. That position is the one patched.
  const std::size_t i = PrimeraDiferencia(ProyectoNuevo(true, false), ProyectoNuevo(true, true));
  EXPECT_EQ(U32(ProyectoNuevo(true, false), i), 0U);
  EXPECT_EQ(U32(ProyectoNuevo(true, true), i), 1U);
  return ProyectoBinarioConCuenta(i);
}

std::string ProyectoTextoConConjuntosFalsos() {
  std::string t = ProyectoNuevo(false, false);
  const std::size_t i = PrimeraDiferencia(t, ProyectoNuevo(false, true));
  // In the text archive the count is a single "0" between spaces, so that one character is
  // replaced by the decimal text of the false count. The padding of "0 " tokens gives the reader
  // numbers to consume rather than an early end.
  EXPECT_EQ(t.substr(i - 1, 3), " 0 ");
  t.replace(i, 1, std::to_string(kCuentaFalsa));
  std::string relleno;
  relleno.reserve(kRelleno);
  while (relleno.size() < kRelleno) relleno += "0 ";
  return t + relleno;
}

TEST(ArchivoMemoriaTest, CraftedCountsFailWithinTheFilesSize) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    bool portapapeles;
    bool binario;
  };
  const Caso casos[] = {
      {"clipboard area entries", ClipboardConCuentaFalsa(), true, true},
      {"project areas", ProyectoBinarioConCuenta(30), false, true},
      {"trunk cut-profile sets", ProyectoBinarioConConjuntosFalsos(), false, true},
      {"trunk cut-profile sets, text", ProyectoTextoConConjuntosFalsos(), false, false},
  };
  for (const Caso& caso : casos) {
    std::string bytes = caso.bytes;
    const std::size_t tamano = bytes.size();
    // The measure starts after the bytes are copied, so the input's own buffer is in the baseline
    // and only what the load allocates counts as growth.
    const MedidaMemoria medida;
    if (caso.portapapeles) {
      EXPECT_THROW(LeerPortapapelesDeBytes(std::move(bytes)), boost::archive::archive_exception)
          << caso.nombre;
    } else {
      mdt::Proyecto p;
      EXPECT_THROW(CargarProyectoDeBytes(p, std::move(bytes), caso.binario),
                   boost::archive::archive_exception)
          << caso.nombre;
    }
    // The load may fail, but the peak it reached must stay within the input's size.
    EXPECT_LE(medida.Crecimiento(), tamano) << caso.nombre << ": " << medida.Crecimiento() << " bytes";
  }
}

}  // namespace
