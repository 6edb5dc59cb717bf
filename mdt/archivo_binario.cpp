/*
 * Writes and reads the parts of the binary archives that differ from Boost's own binary encoding:
 * string lengths and collection counts go out as 32-bit little-endian values through Guardar32 and
 * come back through Leer32. On reading, each length or count goes through ComprobarTamano with the
 * bytes left before it is used. Booleans must be 0 or 1, and the root object's load may not leave
 * bytes behind.
 */
#include "mdt/archivo_binario.h"

#include <boost/archive/archive_exception.hpp>
#include <limits>

namespace mdt {

// The shifts by 8 * i below take a byte to hold exactly eight bits.
static_assert(std::numeric_limits<unsigned char>::digits == 8);

void ArchivoBinarioSalida::Guardar32(std::size_t valor) {
  if (valor > std::numeric_limits<std::uint32_t>::max()) {
    throw boost::archive::archive_exception(boost::archive::archive_exception::output_stream_error,
                                            "tamano mayor que 32 bits");
  }
  unsigned char bytes[4];
  // Least significant byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(valor >> (8 * i));
  save_binary(bytes, sizeof bytes);
}

void ArchivoBinarioSalida::save(const std::string& texto) {
  Guardar32(texto.size());
  if (!texto.empty()) save_binary(texto.data(), texto.size());
}

void ArchivoBinarioSalida::save(const boost::serialization::collection_size_type& cuenta) {
  Guardar32(static_cast<std::size_t>(cuenta));
}

std::uint32_t ArchivoBinarioEntrada::Leer32() {
  unsigned char bytes[4];
  load_binary(bytes, sizeof bytes);
  std::uint32_t valor = 0;
  // Rebuilding from the last byte down turns 04 03 02 01 back into 0x01020304.
  for (int i = 3; i >= 0; --i) valor = (valor << 8) | bytes[i];
  return valor;
}

void ArchivoBinarioEntrada::load_override(boost::serialization::collection_size_type& cuenta) {
  const std::uint32_t valor = Leer32();
  ComprobarTamano(valor, entrada_.Restantes());
  cuenta = boost::serialization::collection_size_type(valor);
}

void ArchivoBinarioEntrada::load(std::string& texto) {
  const std::uint32_t longitud = Leer32();
  ComprobarTamano(longitud, entrada_.Restantes());
  // The string is sized only after its length has been checked against the bytes left.
  texto.resize(longitud);
  if (longitud > 0) load_binary(texto.data(), longitud);
}

void ArchivoBinarioEntrada::ComprobarFinRaiz() const {
  // EnRaiz holds only at nesting depth 1, so nested objects never raise this error.
  if (control_.EnRaiz() && Restantes() != 0) throw ErrorFinArchivo();
}

void ArchivoBinarioEntrada::load(bool& valor) {
  unsigned char byte = 0;
  load_binary(&byte, 1);
  if (byte > 1) {
    throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                            "valor logico distinto de 0 y 1");
  }
  valor = byte == 1;
}

}  // namespace mdt
