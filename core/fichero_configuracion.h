// The user's configuration: one storage file "config." + user initials in the working directory,
// read and written through typed accessors addressed by section and key. Nothing is cached: every
// call opens the file, does its work and closes it; readers answer their default when anything
// fails and writers never raise: they answer the storage's status (0 when stored).
//
// Layout inside the storage: a section is a directory hanging from the root ("A~B" is B inside A);
// a key is an object of that directory whose name and string ID are the key text. Values:
//   integer  one signed 32-bit integer          double  one 64-bit floating-point value
//   boolean  the integer 1 or 0                 text    the one-byte text form (length + 2 bytes)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/lista_acotada.h"
#include "core/valores_configuracion.h"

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
  // Only a non-empty text read whole is taken (either of the storage's text forms).
  std::string LeerTexto(std::wstring_view seccion, std::wstring_view clave, const std::string& defecto) const;
  // Writers: 0 when the value is stored; otherwise the storage's status (14 the file does not open,
  // 16 a text longer than 32767 characters, 17 a write refused) and the file is left as it was.
  int EscribirEntero(std::wstring_view seccion, std::wstring_view clave, int valor) const;
  int EscribirReal(std::wstring_view seccion, std::wstring_view clave, double valor) const;
  int EscribirLogico(std::wstring_view seccion, std::wstring_view clave, bool valor) const;
  // Every Windows-1252 text reads back byte for byte; one holding a character above U+00FF once
  // widened (the euro sign and the others of 0x80-0x9F) is kept in the storage's 16-bit form.
  int EscribirTexto(std::wstring_view seccion, std::wstring_view clave, const std::string& valor) const;
  std::string Texto(std::wstring_view seccion, std::wstring_view clave) const {
    return LeerTexto(seccion, clave, "");
  }
  int PonerTexto(std::wstring_view seccion, std::wstring_view clave, const std::string& valor) const {
    return EscribirTexto(seccion, clave, valor);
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

  // ---- Fixed keys (the catalogue in claves_configuracion.def, which spells both names): a getter
  // answering the default listed there when anything fails, and a setter; text setters answer the
  // storage's status as EscribirTexto does.
#define CLAVE_LOGICA(Nombre, PonerNombre, seccion, clave, defecto) \
  bool Nombre() const;                                             \
  void PonerNombre(bool valor) const;
#define CLAVE_ENTERA(Nombre, PonerNombre, seccion, clave, defecto) \
  int Nombre() const;                                              \
  void PonerNombre(int valor) const;
#define CLAVE_REAL(Nombre, PonerNombre, seccion, clave, defecto) \
  double Nombre() const;                                         \
  void PonerNombre(double valor) const;
#define CLAVE_TEXTO(Nombre, PonerNombre, seccion, clave, defecto) \
  std::string Nombre() const;                                     \
  int PonerNombre(const std::string& valor) const;
#define CLAVE_ENTERA_LECTURA(Nombre, seccion, clave, defecto) int Nombre() const;
#define CLAVE_DIRECTORIO(Nombre, PonerNombre, seccion, clave, subcarpeta) \
  CLAVE_TEXTO(Nombre, PonerNombre, seccion, clave, "")
#include "core/claves_configuracion.def"
#undef CLAVE_LOGICA
#undef CLAVE_ENTERA
#undef CLAVE_REAL
#undef CLAVE_TEXTO
#undef CLAVE_ENTERA_LECTURA
#undef CLAVE_DIRECTORIO

  // ---- Fixed keys with a rule of their own.
  // "OPCIONES": the positions are at most 100 (a larger value is stored and read as 100).
  int PosicionMediciones() const;
  void PonerPosicionMediciones(int valor) const;
  int PosicionMedicionesPresupuesto() const;
  void PonerPosicionMedicionesPresupuesto(int valor) const;
  // "UTILIZAR_EXCEL" is written, but the program never uses a spreadsheet: it always reads false.
  bool UtilizarExcel() const { return false; }
  void PonerUtilizarExcel(bool valor) const;
  int DecimalesFijos() const { return 3; }
  // "BLANCOS_CODIGOS" is also held in memory, true at start: BlancosCodigos answers that copy,
  // CargarBlancosCodigos reloads it from the file, PonerBlancosCodigos sets both.
  static bool BlancosCodigos();
  static void CargarBlancosCodigos();
  static void PonerBlancosCodigos(bool valor);

  // ---- Folders. The templates folder is the program's folder followed by "PLANTILLAS",
  // "TEMPLATES" (language "en") or "MODELOS" ("pt"), or by the earthworks folders
  // "plantillas_mdt" / "plantillas_mdt_mx" (country "MX") while PonerPlantillasMdt is set.
  std::string DirectorioPlantillas() const;
  std::string DirectorioListados() const;  // default: DirectorioPlantillas()
  void PonerDirectorioListados(const std::string& directorio) const;
  // The folder of parametric libraries: the only one libraries are loaded from. Default: the
  // program's folder followed by "PARAMETRICAS".
  std::string DirectorioDllParametricas() const;
  void PonerDirectorioDllParametricas(const std::string& directorio) const;
  // Bank and work families: slot 0 is the one in use (defaults: the working directory, "01" or
  // "0001", "LOCAL"); slots 1 to 10 are the recently used ones (default empty).
  std::string DirectorioBanco(int n = 0) const;
  void PonerDirectorioBanco(const std::string& directorio, int n = 0) const;
  std::string NumeroBanco(int n = 0) const;
  void PonerNumeroBanco(const std::string& numero, int n = 0) const;
  std::string ServidorBanco(int n = 0) const;
  void PonerServidorBanco(const std::string& servidor, int n = 0) const;
  std::string DirectorioObra(int n = 0) const;
  void PonerDirectorioObra(const std::string& directorio, int n = 0) const;
  std::string NumeroObra(int n = 0) const;
  void PonerNumeroObra(const std::string& numero, int n = 0) const;
  std::string ServidorObra(int n = 0) const;
  void PonerServidorObra(const std::string& servidor, int n = 0) const;
  // Puts a bank (work) into slot 1, moving the others down; the one in slot 10 drops out.
  void AnadirBancoReciente(const std::string& directorio, const std::string& numero,
                           const std::string& servidor) const;
  void AnadirObraReciente(const std::string& directorio, const std::string& numero,
                          const std::string& servidor) const;
  // Empties the slot holding exactly that bank (work) and moves the later ones up; an entry that is
  // not in the list changes nothing.
  void QuitarBancoReciente(const std::string& directorio, const std::string& numero,
                           const std::string& servidor) const;
  void QuitarObraReciente(const std::string& directorio, const std::string& numero,
                          const std::string& servidor) const;

  // ---- Table columns: section a~b (older layout of the width: key b in section a).
  int AnchoColumna(std::wstring_view a, std::wstring_view b) const;  // -1 when not set
  void PonerAnchoColumna(std::wstring_view a, std::wstring_view b, int ancho) const;
  int ColorColumna(std::wstring_view a, std::wstring_view b) const;
  void PonerColorColumna(std::wstring_view a, std::wstring_view b, int color) const;
  int ColumnaAsociada(std::wstring_view a, std::wstring_view b) const;
  void PonerColumnaAsociada(std::wstring_view a, std::wstring_view b, int columna) const;
  std::string ExpresionAsociada(std::wstring_view a, std::wstring_view b) const;
  void PonerExpresionAsociada(std::wstring_view a, std::wstring_view b, const std::string& expresion) const;
  int Justificacion(std::wstring_view a, std::wstring_view b) const;
  void PonerJustificacion(std::wstring_view a, std::wstring_view b, int justificacion) const;
  // In section a~b, or a~b_<language> when the language is neither empty nor "es".
  std::string TituloColumna(std::wstring_view a, std::wstring_view b) const;
  void PonerTituloColumna(std::wstring_view a, std::wstring_view b, const std::string& titulo) const;
  int AltoCabecera(std::wstring_view seccion) const;
  void PonerAltoCabecera(std::wstring_view seccion, int alto) const;

  // ---- Colours. Table colours are keyed by kind and state ("%08X %08X", the state or'ed with
  // 0xC4); 253 means no colour chosen.
  int ColorTabla(std::uint16_t tipo, std::uint16_t estado) const;
  void PonerColorTabla(std::uint16_t tipo, std::uint16_t estado, std::uint8_t color) const;
  int ColorIfc(int n) const;  // n from 0 to 2
  void PonerColorIfc(int n, int color) const;
  int ColorFormato(int fila) const;  // rows of kFormatosColor
  void PonerColorFormato(int fila, int color) const;

  // ---- Windows and dialogs.
  TamanoVentana DimensionesVentana(std::wstring_view nombre) const;
  bool MaximizadaVentana(std::wstring_view nombre) const;
  void PonerDimensionesVentana(std::wstring_view nombre, int ancho, int alto, bool maximizada) const;
  int DimensionesDialogoPaginasX(const std::string& nombre) const;
  int DimensionesDialogoPaginasY(const std::string& nombre) const;
  bool DimensionesDialogoPaginasM(const std::string& nombre) const;
  void PonerDimensionesDialogoPaginas(const std::string& nombre, int x, int y, bool m) const;
  int DimensionesDialogoSeleccionarX(const std::string& nombre) const;
  int DimensionesDialogoSeleccionarY(const std::string& nombre) const;
  bool DimensionesDialogoSeleccionarM(const std::string& nombre) const;
  void PonerDimensionesDialogoSeleccionar(const std::string& nombre, int x, int y, bool m) const;
  int BarraHerramientas(std::wstring_view clave) const;
  void PonerBarraHerramientas(std::wstring_view clave, int valor) const;
  int ParametricoGlobal(std::wstring_view clave) const;
  void PonerParametricoGlobal(std::wstring_view clave, int valor) const;

  // ---- Fonts: keys "NOMBRE", "TAMANYO" and "FORMATO" (bit 1 bold, 2 underline, 4 italic) of a
  // section; each chart keeps one section per element, chart~element.
  FuenteLogica Fuente(std::wstring_view seccion) const;
  void PonerFuente(std::wstring_view seccion, const FuenteLogica& fuente) const;
  FuenteLogica FuenteSpo(std::wstring_view elemento) const;
  void PonerFuenteSpo(std::wstring_view elemento, const FuenteLogica& fuente) const;
  FuenteLogica FuenteDiagramaPert(std::wstring_view elemento) const;
  void PonerFuenteDiagramaPert(std::wstring_view elemento, const FuenteLogica& fuente) const;
  FuenteLogica FuenteGraficoAvances(std::wstring_view elemento) const;
  void PonerFuenteGraficoAvances(std::wstring_view elemento, const FuenteLogica& fuente) const;
  FuenteLogica FuenteGraficoInversiones(std::wstring_view elemento) const;
  void PonerFuenteGraficoInversiones(std::wstring_view elemento, const FuenteLogica& fuente) const;
  FuenteLogica FuenteGraficoLsm(std::wstring_view elemento) const;
  void PonerFuenteGraficoLsm(std::wstring_view elemento, const FuenteLogica& fuente) const;
  FuenteLogica FuenteGraficoRecursos(std::wstring_view elemento) const;
  void PonerFuenteGraficoRecursos(std::wstring_view elemento, const FuenteLogica& fuente) const;

  // ---- Charts and plans.
  double AltoCelda(int n) const;  // "SPO" "ALTO_CELDA_n": 100.0, 14.0, then 4.3
  void PonerAltoCelda(int n, double alto) const;
  double AnchoEscala(int n) const;  // "SPO" "ANCHO_ESCALA_n": 20.0, 5.0, then 1.0
  void PonerAnchoEscala(int n, double ancho) const;
  int GraficoAvances(std::wstring_view nombre) const;
  void PonerGraficoAvances(std::wstring_view nombre, int grafico) const;
  int FormatoMovimiento(const std::string& clave) const;
  void PonerFormatoMovimiento(const std::string& clave, int valor) const;

  // ---- Budgets: adjustments per concept kind (0 to 6, kTiposConcepto) and chapter expansion
  // (key a_b).
  bool Ajuste(int tipo) const;
  void PonerAjuste(int tipo, bool ajuste) const;
  bool AjusteRendimiento(int tipo) const;
  void PonerAjusteRendimiento(int tipo, bool ajuste) const;
  bool ExpansionCapitulosActividades(std::wstring_view a, std::wstring_view b) const;
  void PonerExpansionCapitulosActividades(std::wstring_view a, std::wstring_view b, bool valor) const;
  bool ExpansionCapitulosElemento(std::wstring_view a, std::wstring_view b) const;
  void PonerExpansionCapitulosElemento(std::wstring_view a, std::wstring_view b, bool valor) const;
  bool ExpansionCapitulosParametrico(std::wstring_view a, std::wstring_view b) const;
  void PonerExpansionCapitulosParametrico(std::wstring_view a, std::wstring_view b, bool valor) const;
  bool ExpansionCapitulosPresupuesto(std::wstring_view a, std::wstring_view b) const;
  void PonerExpansionCapitulosPresupuesto(std::wstring_view a, std::wstring_view b, bool valor) const;
  bool ExpansionCapitulosResiduo(std::wstring_view a, std::wstring_view b) const;
  void PonerExpansionCapitulosResiduo(std::wstring_view a, std::wstring_view b, bool valor) const;
  bool ExpansionCapitulosUnidad(std::wstring_view a, std::wstring_view b) const;
  void PonerExpansionCapitulosUnidad(std::wstring_view a, std::wstring_view b, bool valor) const;

  // ---- Spreadsheet import: sheet a, field b.
  int FilasImportarExcel(std::wstring_view a) const;
  void PonerFilasImportarExcel(std::wstring_view a, int filas) const;
  std::wstring RangoImportarExcel(std::wstring_view a) const;
  void PonerRangoImportarExcel(std::wstring_view a, const std::wstring& rango) const;
  int ColumnaImportarExcel(std::wstring_view a, std::wstring_view b) const;
  void PonerColumnaImportarExcel(std::wstring_view a, std::wstring_view b, int columna) const;
  int LineaImportarExcel(std::wstring_view a, std::wstring_view b) const;
  void PonerLineaImportarExcel(std::wstring_view a, std::wstring_view b, int linea) const;
  bool ObligatorioImportarExcel(std::wstring_view a, std::wstring_view b) const;
  void PonerObligatorioImportarExcel(std::wstring_view a, std::wstring_view b, bool obligatorio) const;

  // ---- Currency. "MONEDAS~<currency>" holds the name of its hundredth per language code.
  std::string NombreCentimo(const std::string& moneda, const std::string& idioma) const;
  void PonerNombreCentimo(const std::string& moneda, const std::string& idioma,
                          const std::string& nombre) const;
  NombresMoneda TextosMoneda(const std::string& moneda) const;
  // The code paired with the name stored in "OPCIONES" "MONEDA" (kParesMoneda), or "".
  std::string CodigoMoneda() const;
  // Stores the name paired with the code, or "" when no pair holds it.
  void PonerCodigoMoneda(const std::string& codigo) const;

  // ---- Listings: built-in listings 0 to 284 (CatalogoListados), user listings from 5000 and 6000
  // with a section "METALISTADOS_USUARIO~<n>" each, and the chosen bank and work listings.
  std::string FicheroMetalistado(int listado) const;
  void PonerFicheroMetalistado(int listado, const std::string& fichero) const;
  // The built-in template file for the country ("MX" has its own list); "" past the catalogue.
  std::string FicheroMetalistadoDefecto(int listado) const;
  // User listings only: built-in numbers answer "" or -1 and their setters do nothing. An empty
  // title removes the listing.
  std::string TituloMetalistadoUsuario(int listado) const;
  void PonerTituloMetalistadoUsuario(int listado, const std::string& titulo) const;
  int TipoMetalistadoUsuario(int listado) const;
  void PonerTipoMetalistadoUsuario(int listado, int tipo) const;
  int EstadoMetalistadoUsuario(int listado) const;
  void PonerEstadoMetalistadoUsuario(int listado, int estado) const;
  int SeleccionMetalistadoUsuario(int listado) const;
  void PonerSeleccionMetalistadoUsuario(int listado, int seleccion) const;
  // The first number from 6000 (flag set) or 5000 without a title.
  int PrimerMetalistadoUsuarioLibre(bool desde6000) const;
  // The even-numbered user listings, in the order of the file.
  ListaAcotada<int> MetalistadosUsuario() const;
  // The chosen bank or work listings; for works without a list of their own (and without an older
  // "USUARIO" section) the built-in ones by default position, then the user listings 6000 to 6998.
  ListaAcotada<int> ListadosUsuario(bool banco) const;
  void PonerListadosUsuario(const ListaAcotada<int>& listados, bool banco) const;
  // Position of a built-in listing in the older layout, -1 when not chosen.
  int PosicionListado(int listado) const;

 private:
  friend FicheroConfiguracion* ObtenerConfiguracion();
  friend void LiberarConfiguracion();

  void Instalar();
  // The file's name for the storage classes: always in the working directory.
  std::wstring Ruta() const;
  // Moves an older-layout column width (key b of section a) into section a~b, whose name it takes.
  void MoverAnchoAntiguo(std::wstring_view a, std::wstring_view b) const;

  std::string nombre_;
  bool plantillasMdt_ = false;
};

// The process-wide configuration, created when needed; raises std::runtime_error when the file
// cannot be created. Callers keep no pointer across calls: it may be replaced.
FicheroConfiguracion* ObtenerConfiguracion();
void LiberarConfiguracion();

// The validator's text colours of its data fields, kept here because the kind-8 table colours
// default to them: editable fields (states with 0x20) 2, read-only ones 4, until changed.
std::uint8_t ColorTextoValidador(bool editable);
void PonerColorTextoValidador(bool editable, std::uint8_t color);
