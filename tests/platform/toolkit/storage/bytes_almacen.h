// Hand-built bytes of storage files for the tests: header, texts and directory records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline void Anadir(Bytes& b, const Bytes& mas) { b.insert(b.end(), mas.begin(), mas.end()); }

inline Bytes Corto(std::uint16_t v) {
  return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
}

inline Bytes Entero(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
          static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
}

// A text in the one-byte form.
inline Bytes Texto(const std::string& s) {
  Bytes b = Corto(static_cast<std::uint16_t>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
  return b;
}

// The 72-byte header with the directory offset.
inline Bytes Cabecera(std::int32_t directorio) {
  const std::string texto = "Zinc Data File Version 5.1U";
  Bytes b(texto.begin(), texto.end());
  b.push_back(0x1A);
  b.resize(64, 0);
  Anadir(b, {5, 6, 0xAF, 0x05});
  Anadir(b, Entero(directorio));
  return b;
}

// The fields of a record up to its children.
inline Bytes Registro(const std::string& nombre, const std::string& stringID, std::uint16_t numberID,
                      std::int32_t desplazamiento, std::int32_t longitud, std::uint16_t banderas) {
  Bytes b = Texto(nombre);
  Anadir(b, Texto(stringID));
  Anadir(b, Corto(numberID));
  Anadir(b, Entero(desplazamiento));
  Anadir(b, Entero(longitud));
  Anadir(b, Corto(banderas));
  return b;
}

inline const Bytes kFin = {0, 0};  // the empty text that ends a list of children

// The saved empty storage: 91 bytes.
inline Bytes AlmacenVacio() {
  Bytes b = Cabecera(72);
  Anadir(b, Registro("~", "", 0, -1, 0, 1));
  Anadir(b, kFin);
  return b;
}

// A directory "A" holding the object "x" (string ID "x") with the 32-bit integer 7, then a
// directory "B" with the object "y" holding the text "hola".
inline Bytes AlmacenPequeno() {
  Bytes datos = Entero(7);       // x at 72
  Anadir(datos, Texto("hola"));  // y at 76, 6 bytes
  Bytes b = Cabecera(72 + static_cast<std::int32_t>(datos.size()));
  Anadir(b, datos);
  Anadir(b, Registro("~", "", 0, -1, 0, 1));
  Anadir(b, Registro("A", "", 0, -1, 0, 1));
  Anadir(b, Registro("x", "x", 0, 72, 4, 0));
  Anadir(b, kFin);  // x
  Anadir(b, kFin);  // A
  Anadir(b, Registro("B", "", 0, -1, 0, 1));
  Anadir(b, Registro("y", "", 0, 76, 6, 0));
  Anadir(b, kFin);  // y
  Anadir(b, kFin);  // B
  Anadir(b, kFin);  // ~
  return b;
}
