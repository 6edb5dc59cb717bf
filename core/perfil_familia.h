// The INI profile of the product family: the file "BORKAN.CFG" (the family word and ".CFG") in
// the working directory or the program's directory, read and written like a Windows profile.
#pragma once

#include <string>
#include <string_view>

class PerfilFamilia {
 public:
  // Path: the current directory (or, with the flag, the program's directory), "/" unless the
  // directory is empty or ends in a separator, the family word and ".CFG". A directory that is not
  // available leaves the bare file name, which names the file in the current directory.
  explicit PerfilFamilia(bool enDirectorioPrograma);
  // The profile of the base name followed by ".CFG".
  static PerfilFamilia PerfilConNombre(std::wstring_view base);

  const std::wstring& Ruta() const { return ruta_; }

  // The value (at most 255 characters) as narrow text, or the default when the file or key is absent.
  std::string LeerTexto(std::wstring_view seccion, std::wstring_view clave, const std::string& defecto) const;
  int LeerEntero(std::wstring_view seccion, std::wstring_view clave, int defecto) const;
  // Creates the file, the section or the key as needed; a failed write is ignored.
  void EscribirTexto(std::wstring_view seccion, std::wstring_view clave, const std::string& valor) const;
  // Writes the value as decimal text ("-12").
  void EscribirEntero(std::wstring_view seccion, std::wstring_view clave, int valor) const;

 private:
  PerfilFamilia() = default;
  std::wstring ruta_;
};

// Replaces the family word ("BORKAN" at start) for the profiles built afterwards.
void PonerNombreFamilia(std::wstring_view palabra);
