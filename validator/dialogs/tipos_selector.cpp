// The file types and modes of the file selector. Types 0, 1, 6 and 12 add a rule of their own to
// their row (selector_archivos.cpp, PrepararTipo and Ejecutar).
#include "validator/dialogs/tipos_selector.h"

#include <array>

namespace {

using enum CarpetaTipo;
using enum ReglaNombre;

// A shared literal key that begins a filter text: the row's suffix names the format after it. For
// example, row 1 shows this key's text followed by " FDS (*.fds)". Rows 1 to 7, 9, 18 and 30 use
// it, and row 6 uses it in both of its pairs.
constexpr const char* kFormato = "L_SELEARCH_5";               // "Formato"
// The most common title. It is used alone, with no suffix, by the rows whose default name is a
// single file or pattern, such as "fichero.rtf".
constexpr const char* kSeleccionarNombres = "L_SELEARCH_6";    // "Seleccionar nombres de fichero"
// A title key that is usually followed by a suffix naming the format (" FIEBDC-3", " VEXO", "
// BORKAN MT"). Rows 34 and 35 use it with no suffix.
constexpr const char* kSeleccionarFicheros = "L_SELEARCH_15";  // "Seleccionar ficheros"
// Rows 15 and 16 build their title as this key's text, a literal " " and then a second key's text
// (claveFinal). The fallback row uses this key alone.
constexpr const char* kSeleccionar = "L_SELEARCH_16";          // "Seleccionar"
// Shared by rows 24, 25 and 33. Row 33 pairs it with the *.cnx pattern rather than *.pmt.
constexpr const char* kFicherosMt = "L_SELEARCH_42";           // "Ficheros MT"

// Every text and pattern here is "". As a row's previo, it adds no leading pair: only rows 6 and
// 24 have one. As the fallback row's own filter, it leaves just the all-files pair.
constexpr FiltroTipo kSinFiltro{};

// clang-format off
constexpr std::array kTipos{
//  type  pair before                                   own pair: key + suffix (pattern)                                     default name                  title                                                          folder read        remembered
  FilaTipoArchivo{0, kSinFiltro, {{"L_SELEARCH_3", " (*.exe)"}, "*.exe"},                           SiVacio, "winproj.exe",     {"L_SELEARCH_4"},                           Project,          Project},
  FilaTipoArchivo{1, kSinFiltro, {{kFormato, " FDS (*.fds)"}, "*.fds"},                             SiVacio, "fichero.fds",     {kSeleccionarNombres},                      Fds,              Fds},
  FilaTipoArchivo{2, kSinFiltro, {{kFormato, " FIEBDC-3 (*.bc3)"}, "*.bc3"},                        SiVacio, "*.bc3",           {kSeleccionarFicheros, " FIEBDC-3"},        Fiebdc,           Fiebdc},
  FilaTipoArchivo{3, kSinFiltro, {{kFormato, " FIE-1 (*.fi1)"}, "*.fi1"},                           Siempre, "fi1",             {kSeleccionarFicheros, " FIE-1"},           Ninguna,          Ninguna},
  FilaTipoArchivo{4, kSinFiltro, {{kFormato, " ZIP (*.zip)"}, "*.zip"},                             SiVacio, "fichero.zip",     {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{5, kSinFiltro, {{kFormato, " RTF (*.rtf)"}, "*.rtf"},                             SiVacio, "fichero.rtf",     {kSeleccionarNombres},                      Rtf,              Rtf},
  FilaTipoArchivo{6, {{kFormato, " PDF (*.pdf)"}, "*.pdf"}, {{kFormato, " PDF/A (*.pdf)"}, "*.pdf"}, SiVacio, "fichero.pdf",     {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{7, kSinFiltro, {{kFormato, " ODT (*.odt)"}, "*.odt"},                             SiVacio, "fichero.odt",     {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{8, kSinFiltro, {{"L_SELEARCH_7", " (*.prt)"}, "*.prt"},                           SiVacio, "fichero.prt",     {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{9, kSinFiltro, {{kFormato, " XML (*.xml)"}, "*.xml"},                             SiVacio, "fichero.xml",     {kSeleccionarNombres},                      Xml,              Xml},
  FilaTipoArchivo{10, kSinFiltro, {{"L_SELEARCH_8", " (*.txt)"}, "*.txt"},                          SiVacio, "fichero.txt",     {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{11, kSinFiltro, {{"", "MPP (*.mpp)"}, "*.mpp"},                                   Siempre, "*.mpp",           {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{12, kSinFiltro, {{"", "MPX (*.mpx)"}, "*.mpx"},                                   Siempre, "*.mpx",           {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{13, kSinFiltro, {{"L_SELEARCH_9", " (*.dat)"}, "*.dat"},                          Siempre, "*.dat",           {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{14, kSinFiltro, {{"L_SELEARCH_10", " (*.mvx)"}, "*.mvx"},                         Siempre, "*.mvx",           {kSeleccionarFicheros, " VEXO"},            Vexo,             Vexo},
  FilaTipoArchivo{15, kSinFiltro, {{"L_SELEARCH_12", " (*.cjs)"}, "*.cjs"},                         Siempre, "fichero.cjs",     {kSeleccionar, " ", "L_SELEARCH_12"},       ColeccionJscript, Ninguna},
  FilaTipoArchivo{16, kSinFiltro, {{"L_SELEARCH_11", " (*.dll)"}, "*.dll"},                         SiVacio, "*.dll",           {kSeleccionar, " ", "L_SELEARCH_11"},       Ninguna,          Ninguna},
  FilaTipoArchivo{17, kSinFiltro, {{"L_SELEARCH_13", " (*.znc)"}, "*.znc"},                         Siempre, "*.znc",           {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{18, kSinFiltro, {{kFormato, " HTML (*.htm)"}, "*.htm"},                           SiVacio, "fichero.htm",     {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{19, kSinFiltro, {{"L_SELEARCH_17", " (*.cvx)"}, "*.cvx"},                         Siempre, "*.cvx",           {kSeleccionarFicheros, " CIVRANEX"},        Vexo,             Vexo},
  FilaTipoArchivo{24, {{"L_SELEARCH_49", " (*.bmt)"}, "*.bmt"}, {{kFicherosMt, " (*.pmt)"}, "*.pmt"}, SiVacio, "fichero",       {kSeleccionarFicheros, " BORKAN MT"},       Vexo,             Vexo},
  FilaTipoArchivo{25, kSinFiltro, {{kFicherosMt, " (*.pmt)"}, "*.pmt"},                             Siempre, "*.pmt",           {kSeleccionarFicheros, " BORKAN MT"},       Vexo,             Vexo},
  FilaTipoArchivo{26, kSinFiltro, {{"L_SELEARCH_38", " (*.prf)"}, "*.prf"},                         Siempre, "*.prf",           {kSeleccionarFicheros, " VEXO"},            Vexo,             Vexo},
  FilaTipoArchivo{27, kSinFiltro, {{"L_SELEARCH_32", " (*.xls; *.xlsx)"}, "*.xls; *.xlsx"},         SiVacio, "fichero.xls",     {kSeleccionarNombres},                      FicherosExcel,    FicherosExcel},
  FilaTipoArchivo{28, kSinFiltro, {{"L_SELEARCH_35", " (*.bkn)"}, "*.bkn"},                         SiVacio, "config.xls",      {"L_SELEARCH_33"},                          Ninguna,          Ninguna},
  FilaTipoArchivo{30, kSinFiltro, {{kFormato, " DXF (*.dxf)"}, "*.dxf"},                            SiVacio, "fichero.dxf",     {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{32, kSinFiltro, {{"L_SELEARCH_41", " (*.avi)"}, "*.avi"},                         Siempre, "*.avi",           {kSeleccionarNombres},                      Ninguna,          Ninguna},
  FilaTipoArchivo{33, kSinFiltro, {{kFicherosMt, " (*.cnx)"}, "*.cnx"},                             Siempre, "*.cnx",           {kSeleccionarFicheros, " BORKAN MDT"},      Vexo,             Ninguna},
  FilaTipoArchivo{34, kSinFiltro, {{"L_SELEARCH_44", " (*.ifc)"}, "*.ifc"},                         Siempre, "*.ifc",           {kSeleccionarFicheros},                     Ninguna,          Ninguna},
  FilaTipoArchivo{35, kSinFiltro, {{"L_SELEARCH_48", " (*.exp)"}, "*.exp"},                         SiVacio, "expresiones.exp", {kSeleccionarFicheros},                     Ninguna,          Ninguna},
  // Every other type (20 to 23, 29, 31, 36 on): only the all-files pair.
  FilaTipoArchivo{-1, kSinFiltro, kSinFiltro,                                                     Conservar, "",                {kSeleccionar},                             Ninguna,          Ninguna},
};

using enum SeleccionMultiple;
using enum PreguntaReemplazo;

// The accept-button and folder-label keys of kModos. In the table, kGuardar always goes with
// kGuardarEn, and kCrear and kAbrir always go with kBuscarEn. The three kAbrir modes (1, 4 and 7)
// are exactly the modes whose file must exist.
constexpr const char* kCrear = "L_SELEARCH_34";     // "&Crear"
constexpr const char* kAbrir = "L_SELEARCH_26";     // "&Abrir"
constexpr const char* kGuardar = "L_SELEARCH_27";   // "&Guardar"
// The folder label of every mode whose button is not kGuardar.
constexpr const char* kBuscarEn = "L_SELEARCH_23";  // "&Buscar en:"
constexpr const char* kGuardarEn = "L_SELEARCH_24"; // "Guar&dar en:"

// Buscar answers tabla.back() for any mode it does not find, so the -1 row must stay last. A row
// added after it would become the answer for every unknown mode.
constexpr std::array kModos{
//  mode  file must exist  multiple      replace question           accept button  folder label
  FilaModo{0,  false,      Una,         SiNo,                      kCrear,        kBuscarEn},
  FilaModo{1,  true,       TiposVarios, SinPregunta,               kAbrir,        kBuscarEn},
  FilaModo{2,  false,      Una,         SiNoSalvoInicial,          kGuardar,      kGuardarEn},
  FilaModo{3,  false,      Una,         SiNoSalvoInicial,          kGuardar,      kGuardarEn},
  FilaModo{4,  true,       Varias,      SinPregunta,               kAbrir,        kBuscarEn},
  FilaModo{5,  false,      Una,         SinPregunta,               kCrear,        kBuscarEn},
  FilaModo{6,  false,      Una,         SinPregunta,               kCrear,        kBuscarEn},
  FilaModo{7,  true,       Una,         SinPregunta,               kAbrir,        kBuscarEn},
  FilaModo{8,  false,      Una,         SiNoCancelar,              kCrear,        kBuscarEn},
  FilaModo{9,  false,      Una,         SiNoCancelarSalvoInicial,  kGuardar,      kGuardarEn},
  // Every other mode.
  FilaModo{-1, false,      Una,         SinPregunta,               kGuardar,      kGuardarEn},
};
// clang-format on

template <typename Fila, std::size_t N>
const Fila& Buscar(const std::array<Fila, N>& tabla, int numero, int Fila::*campo) {
  // A linear scan, with the first match in table order winning, so duplicate numbers after the
  // first are never reached. Through the pointer to member, the same template compares tipo for
  // kTipos and modo for kModos. A negative request matches no row, so it falls through to back().
  for (const Fila& fila : tabla)
    if (fila.*campo == numero && numero >= 0) return fila;
  // This is the fallback row, the last one in each table. For example, FilaDeTipo(29) finds no row
  // numbered 29 between rows 28 and 30 and ends here.
  return tabla.back();
}

}  // namespace

// The reference points into a namespace-scope constexpr array, so it stays valid for the whole
// program. For example, FilaDeTipo(24) answers the row whose leading pair is *.bmt and whose own
// pair is *.pmt. Any type from 36 on answers the -1 row.
const FilaTipoArchivo& FilaDeTipo(int tipo) { return Buscar(kTipos, tipo, &FilaTipoArchivo::tipo); }

// For example, FilaDeModo(10) answers the -1 row. That row allows one file, asks no replace
// question, shows kGuardar and kGuardarEn, and requires only the folder to exist.
const FilaModo& FilaDeModo(int modo) { return Buscar(kModos, modo, &FilaModo::modo); }
