// The user's configuration: one storage file "config." + user initials in the working directory,
// read and written through typed accessors addressed by section and key. Nothing is cached: every
// call opens the file, does its work and closes it; readers answer their default when anything
// fails and writers never raise.
//
// Layout inside the storage: a section is a directory hanging from the root ("A~B" is B inside A);
// a key is an object of that directory whose name and string ID are the key text. Values:
//   integer  one signed 32-bit integer          double  one 64-bit floating-point value
//   boolean  the integer 1 or 0                 text    the one-byte text form (length + 2 bytes)
#pragma once

#include <string>
#include <string_view>

class ZafStorage;

class FicheroConfiguracion {
 public:
  // Over "config." + SiglasUsuario(). Deletes a file that is empty, larger than 200000 bytes or
  // not a readable storage file, and creates an empty one when none is there; raises
  // error_fichero_apertura when it cannot be created.
  FicheroConfiguracion();
  // The same over another file name.
  explicit FicheroConfiguracion(const std::string& nombreFichero);
  ~FicheroConfiguracion() = default;
  FicheroConfiguracion(const FicheroConfiguracion&) = delete;
  FicheroConfiguracion& operator=(const FicheroConfiguracion&) = delete;

  // Deletes the file when it is empty or larger than 200000 bytes; when this is the process-wide
  // object, it is destroyed too (the caller must not use it afterwards).
  void ComprobarTamano();
  std::string NombreFichero() const { return nombre_; }
  void PonerPlantillasMdt(bool plantillas) { plantillasMdt_ = plantillas; }
  bool PlantillasMdt() const { return plantillasMdt_; }

  int LeerEntero(std::wstring_view seccion, std::wstring_view clave, int defecto) const;
  double LeerReal(std::wstring_view seccion, std::wstring_view clave, double defecto) const;
  bool LeerLogico(std::wstring_view seccion, std::wstring_view clave, bool defecto) const;
  // Only a non-empty text in the one-byte form is taken.
  std::string LeerTexto(std::wstring_view seccion, std::wstring_view clave, const std::string& defecto) const;
  void EscribirEntero(std::wstring_view seccion, std::wstring_view clave, int valor) const;
  void EscribirReal(std::wstring_view seccion, std::wstring_view clave, double valor) const;
  void EscribirLogico(std::wstring_view seccion, std::wstring_view clave, bool valor) const;
  // A text holding a character above U+00FF once widened (such as the euro sign) is not stored.
  void EscribirTexto(std::wstring_view seccion, std::wstring_view clave, const std::string& valor) const;
  std::string Texto(std::wstring_view seccion, std::wstring_view clave) const {
    return LeerTexto(seccion, clave, "");
  }
  void PonerTexto(std::wstring_view seccion, std::wstring_view clave, const std::string& valor) const {
    EscribirTexto(seccion, clave, valor);
  }

  // Writes a copy of the whole file under another name (".znc" added when it has no extension).
  void GuardarComo(const std::string& nombreFichero) const;
  // Copies every section and key of another configuration file into this one.
  void Importar(const std::string& nombreFichero) const;
  // Copies the entries of the source's current directory into the target's, recursively.
  void CopiarDirectorio(ZafStorage& origen, ZafStorage& destino) const;
  // Removes a section with everything under it; false only when the file does not open.
  bool BorrarSeccion(std::wstring_view seccion) const;

  // Settings outside the file. The setters work only while no process-wide object exists
  // (std::domain_error otherwise); initials are at most 3 characters (std::invalid_argument).
  static std::string SiglasUsuario();
  static void PonerSiglasUsuario(const std::string& siglas);
  static std::string SiglasPropietario();
  static void PonerSiglasPropietario(const std::string& siglas);
  static std::string DirectorioDiccionario();
  static void PonerDirectorioDiccionario(const std::string& directorio);

  // Language and country: the family's INI profile in the working directory first, then the key
  // of section "OPCIONES" with a default taken from the system locale name.
  std::string Idioma() const;
  void PonerIdioma(const std::string& codigo) const;
  std::string Pais() const;
  void PonerPais(const std::string& codigo) const;

 private:
  friend FicheroConfiguracion* ObtenerConfiguracion();
  friend void LiberarConfiguracion();

  void Instalar();
  // The file's name for the storage classes: always in the working directory.
  std::wstring Ruta() const;

  std::string nombre_;
  bool plantillasMdt_ = false;
};

// The process-wide configuration, created when needed; raises std::runtime_error when the file
// cannot be created. Callers keep no pointer across calls: it may be replaced.
FicheroConfiguracion* ObtenerConfiguracion();
void LiberarConfiguracion();
