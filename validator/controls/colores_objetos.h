// The object-colour settings text: text and background colours given to named window objects, as
// "name\COLOR_TEXTO=n;COLOR_FONDO=n;|" entries one after the other.
#pragma once

#include <cstdint>
#include <string>

#include "core/lista_acotada.h"

// One entry: the object's name and its two logical colours.
struct ColorObjeto {
  std::string nombre;
  int32_t colorTexto = 0;
  int32_t colorFondo = 15;

  // The entry as settings text, closed by "|"; empty when both colours are 253 or 254 (the
  // platform's or the default colour: nothing of the object's own).
  std::string Escribir() const;
  bool operator==(const std::string& otro) const { return nombre == otro; }
};

class ColoresObjetos {
 public:
  // Appends an entry for every piece closed by "|"; text after the last "|" is not read. A piece
  // is the name up to its first "\" and the keys COLOR_TEXTO and COLOR_FONDO after it, each
  // "=number;"; absent keys keep 0 and 15. Numbers are decimal, read the same in every locale,
  // and held within the 32-bit range.
  void Leer(const std::string& texto);
  // The entries' texts joined in order.
  std::string Escribir() const;

  // Whether an entry has exactly that name.
  bool Existe(const std::string& nombre) const;
  // A copy of the entry of that name, or the name with the colours 0 and 15.
  ColorObjeto Buscar(const std::string& nombre) const;
  // Gives the entry of that name these colours; appends it when there is none.
  void Reemplazar(const std::string& nombre, int32_t colorTexto, int32_t colorFondo);

  const ListaAcotada<ColorObjeto>& Entradas() const { return entradas_; }
  // The text last given to Leer.
  const std::string& Texto() const { return texto_; }

 private:
  ListaAcotada<ColorObjeto> entradas_;
  std::string texto_;
};
