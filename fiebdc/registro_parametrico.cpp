// Reading a ~P record: its lines, the joining, renaming and filing passes.
#include "fiebdc/registro_parametrico.h"

#include <cctype>
#include <set>
#include <string_view>

#include "fiebdc/lector_fiebdc.h"

namespace {

// Each description field ends at a bar, a subfield "\" or a line end; Leer puts the "\" back
// between the pieces of one line, so only a line end separates lines.
constexpr std::string_view kSeparadoresLinea = "|\\\n";

// An empty prefix matches any text; a text shorter than the prefix never matches, since substr
// then gives the whole shorter text.
bool Empieza(std::string_view texto, std::string_view prefijo) {
  return texto.substr(0, prefijo.size()) == prefijo;
}

bool EsBlanco(char c) { return c == ' ' || c == '\t'; }

// A line that goes on with the next one.
bool Continua(const std::string& linea) {
  // An empty line never continues; the rules below are tried in order.
  if (linea.empty()) return false;
  const char ultimo = linea.back();
  // A named line stays open until it ends in "\": "\T\Hola" goes on, "\T\Hola\" does not, and a
  // line that is just "\" counts as closed.
  if (linea.front() == '\\' && ultimo != '\\') return true;
  // A "%" or "$" line ending in a comma, or any line ending in an operator character such as "+"
  // or "=", waits for the rest on the next line.
  if ((linea.front() == '%' || linea.front() == '$') && ultimo == ',') return true;
  if (std::string_view("+-*^/@&<>=!").find(ultimo) != std::string_view::npos) return true;
  // Last, an expression with an unclosed double quote goes on; ComillasAbiertas is false for every
  // line starting with "\".
  return RegistroParametrico::ComillasAbiertas(linea);
}

// Whether the line is a named text line whose continuations keep their line breaks.
bool LineaDeTexto(const std::string& linea) {
  // Nine characters hold the longest name, "\RESUMEN\"; names match in any case, so "\texto\" is a
  // text line too.
  std::string cabeza = linea.substr(0, 9);
  for (char& c : cabeza) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::string_view nombre : {"\\TEXTO\\", "\\T\\", "\\PLIEGO\\", "\\P\\", "\\RESUMEN\\", "\\R\\"})
    if (Empieza(cabeza, nombre)) return true;
  return false;
}

// An assignment line: no named, "%%:", "%:" or "::" line, with its first "=" before any ":".
bool EsAsignacion(const std::string& linea) {
  if (Empieza(linea, "\\") || Empieza(linea, "%%:") || Empieza(linea, "%:") || Empieza(linea, "::"))
    return false;
  const std::size_t igual = linea.find('=');
  const std::size_t dosPuntos = linea.find(':');
  // Example: "A=B:C" is an assignment, "A:B=C" is not, and a line with no "=" is none.
  return igual != std::string::npos && (dosPuntos == std::string::npos || igual < dosPuntos);
}

// The two-character variable an assignment line assigns, or empty when it assigns none that may
// be renamed: a second character "E" (the error statements) or a name of one character.
std::string VariableAsignada(const std::string& linea) {
  std::size_t i = 0;
  while (i < linea.size() && EsBlanco(linea[i])) ++i;
  // Leading blanks are skipped; fewer than two characters after them name no variable.
  if (i + 2 > linea.size()) return {};
  const std::string variable = linea.substr(i, 2);
  // A one-character name shows as "=" in second place ("A=3"), since UnirLineas has already
  // dropped the blanks of expressions; such names and "xE" names are never renamed.
  if (variable[1] == 'E' || variable[1] == '=') return {};
  return variable;
}

void ReemplazarTodo(std::string& linea, const std::string& anterior, const std::string& nuevo) {
  // An empty old text would match everywhere and an equal new one changes nothing, so both return
  // at once.
  if (anterior.empty() || anterior == nuevo) return;
  // The search resumes after the inserted text, so a new name that contains the old one is not
  // replaced again.
  for (std::size_t p = linea.find(anterior); p != std::string::npos;
       p = linea.find(anterior, p + nuevo.size()))
    linea.replace(p, anterior.size(), nuevo);
}

// The folder of a file name with its closing "/"; empty when the name has none.
std::string Carpeta(const std::string& fichero) {
  // Only "/" separates folders: "a/b/c.dll" gives "a/b/", while a name with only "\" separators
  // gives empty.
  const std::size_t barra = fichero.rfind('/');
  return barra == std::string::npos ? std::string() : fichero.substr(0, barra + 1);
}

}  // namespace

RegistroParametrico::RegistroParametrico(PtBase* base) : base_(base) {}

void RegistroParametrico::Leer(LectorFiebdc& lector, ListaAcotada<std::string>& errores) {
  codigo_ = lector.LeerCampo("|", RecorteAmbos);
  // An empty code means the record names the parametric library; a code ended by anything but "|"
  // leaves the description unread.
  if (codigo_.Narrow().empty()) {
    LeerLibreria(lector, errores);
  } else if (lector.CaracterActual() == '|') {
    std::vector<std::string> lineas;
    for (;;) {
      // Each field is trimmed at both ends, so the blanks around every "\" are gone before
      // NormalizarLinea sees the line.
      std::string linea = lector.LeerCampo(kSeparadoresLinea, RecorteAmbos);
      // The next record on a line after the description's: this one was cut short, and the
      // reader stands at that record's "~".
      if (!lineas.empty() && linea.empty() && lector.CaracterActual() == '~') break;
      while (lector.CaracterActual() == '\\') {
        linea += '\\';
        linea += lector.LeerCampo(kSeparadoresLinea, RecorteAmbos);
      }
      lineas.push_back(std::move(linea));
      // Only a line end goes on: "|" closes the description, and the next record or the end of
      // the file cut it short.
      if (lector.CaracterActual() != '\n') break;
    }
    // Renaming needs whole lines with their blanks dropped, and filing needs the renamed texts.
    UnirLineas(lineas);
    RenombrarVariables(lineas);
    ClasificarLineas(lineas);
  }
  // The count covers every message in the list, also any there before this record was read;
  // AplicarBanco does nothing for an invalid record.
  if (errores.Numero() != 0) valido_ = 0;
}

void RegistroParametrico::LeerLibreria(LectorFiebdc& lector, ListaAcotada<std::string>& errores) {
  codigo_ = "DLLDLL$";
  // The field after the empty code is skipped; the one after it is the library's file name.
  if (lector.CaracterActual() == '|') lector.LeerCampo("|", RecorteAmbos);
  std::string nombre;
  if (lector.CaracterActual() == '|') nombre = lector.LeerCampo("|", RecorteAmbos);
  const std::size_t barra = nombre.rfind('/');
  if (barra == std::string::npos) {
    // A bare name stands in the folder of the file being read.
    texto_ = nombre;
    // Example: "lib.dll" read from "/datos/obra.bc3" stores "/datos/lib.dll"; a current path with
    // no "/" leaves the bare name.
    comentario_ = nombre.empty() ? std::string() : Carpeta(lector.RutaActual()) + nombre;
  } else {
    texto_ = nombre.substr(barra + 1);
    comentario_ = nombre;
  }
  if (comentario_.Narrow().empty()) errores.Anadir("No hay nombre de fichero param\xE9trico DLL.");
}

// Example: `A = "x #y" # nota` as an expression gives `A="x #y"`; `\T\Hola   mundo \` as text
// gives `\T\Hola mundo\`.
std::string RegistroParametrico::NormalizarLinea(const std::string& linea, bool modoTexto) {
  std::string salida;
  salida.reserve(linea.size());
  const std::size_t n = linea.size();
  for (std::size_t i = 0; i < n;) {
    const char c = linea[i];
    // A run of blanks becomes one blank in text mode and none in an expression; text mode also
    // drops a run at the end or before "\".
    if (EsBlanco(c)) {
      while (i < n && EsBlanco(linea[i])) ++i;
      if (modoTexto && i < n && linea[i] != '\\') salida += ' ';
    } else if (c == '"') {
      salida += c;
      ++i;
      // In an expression the quoted text is copied as it stands up to its closing quote, blanks
      // and "#" included, or to the line end when none closes it; text mode gives quotes no
      // meaning.
      if (!modoTexto) {
        const std::size_t cierre = linea.find('"', i);
        const std::size_t fin = cierre == std::string::npos ? n : cierre + 1;
        salida.append(linea, i, fin - i);
        i = fin;
      }
    } else if (c == '#') {
      // Everything from "#" on is dropped, in text mode too, so a "#" cuts a text line.
      break;
    } else if (c == '\\') {
      // Blanks after "\" are dropped in both modes, so no subfield starts with one.
      salida += c;
      ++i;
      while (i < n && EsBlanco(linea[i])) ++i;
    } else {
      salida += c;
      ++i;
    }
  }
  return salida;
}

bool RegistroParametrico::ComillasAbiertas(const std::string& linea) {
  // Named lines never count as open, so their text may carry a single double quote.
  if (Empieza(linea, "\\")) return false;
  std::size_t comillas = 0;
  for (char c : linea)
    if (c == '"') ++comillas;
  return comillas % 2 != 0;
}

void RegistroParametrico::UnirLineas(std::vector<std::string>& lineas) const {
  std::vector<std::string> salida;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    // Lines starting with "\" are normalized as text, the others as expressions.
    std::string pendiente = NormalizarLinea(lineas[i], Empieza(lineas[i], "\\"));
    // A line left empty, such as one holding only a "#" note, is dropped.
    if (pendiente.empty()) continue;
    // Continua is checked again on the joined text, so a named line takes lines until one ends it
    // with "\"; a line still open at the last line is kept as it is.
    while (Continua(pendiente) && i + 1 < lineas.size()) {
      ++i;
      // Text lines keep their breaks as "\r\n": "\T\Uno" and "dos\" give "\T\Uno\r\ndos\"; other
      // continuations lose their blanks as expressions.
      if (LineaDeTexto(pendiente)) {
        pendiente += "\r\n";
        pendiente += NormalizarLinea(lineas[i], true);
      } else {
        pendiente += NormalizarLinea(lineas[i], false);
      }
    }
    salida.push_back(std::move(pendiente));
  }
  lineas = std::move(salida);
}

void RegistroParametrico::RenombrarVariables(std::vector<std::string>& lineas) {
  std::set<std::string> usados;
  for (std::size_t l = 0; l < lineas.size(); ++l) {
    // Only assignments are scanned; the first assignment of each variable keeps its name and marks
    // it as taken.
    if (!EsAsignacion(lineas[l])) continue;
    const std::string variable = VariableAsignada(lineas[l]);
    if (variable.empty()) continue;
    if (usados.insert(variable).second) continue;  // its first assignment
    const int linea = static_cast<int>(l);
    // A reassignment closes the variable's open renaming at this line and opens a new one here, so
    // each renaming covers the lines up to the next reassignment.
    for (int r = 0; r < renombres_.Numero(); ++r) {
      Renombre& abierto = renombres_[r];
      if (abierto.lineaCierre == -1 && abierto.anterior.Narrow() == variable) {
        abierto.lineaCierre = linea;
        break;
      }
    }
    renombres_.Anadir(Renombre{variable, variable, linea, -1});
  }

  // The new name keeps the first character and takes the first letter here that no assigned
  // variable or chosen new name uses; with every letter taken the name stays and nothing is
  // replaced.
  static constexpr std::string_view kLetras = "FGHIJKLMNSTUVWXYZ";
  for (int r = 0; r < renombres_.Numero(); ++r) {
    Renombre& renombre = renombres_[r];
    const std::string& anterior = renombre.anterior.Narrow();
    for (char letra : kLetras) {
      std::string candidato{anterior[0], letra};
      if (usados.insert(candidato).second) {
        renombre.nuevo = candidato;
        break;
      }
    }
    const std::size_t fin =
        renombre.lineaCierre == -1 ? lineas.size() : static_cast<std::size_t>(renombre.lineaCierre);
    for (std::size_t l = static_cast<std::size_t>(renombre.primeraLinea); l < fin && l < lineas.size(); ++l)
      ReemplazarTodo(lineas[l], anterior, renombre.nuevo.Narrow());
  }
}

void RegistroParametrico::ClasificarLineas(const std::vector<std::string>& lineas) {
  for (const std::string& linea : lineas) {
    if (Empieza(linea, "\\")) {
      // The name is the text between the first two "\", compared in upper case; a line without a
      // second "\" is all name, with no value.
      const std::size_t segunda = linea.find('\\', 1);
      const std::string escrito =
          linea.substr(1, segunda == std::string::npos ? std::string::npos : segunda - 1);
      std::string nombre = escrito;
      for (char& c : nombre) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      std::string resto, valor;
      if (segunda != std::string::npos) {
        resto = linea.substr(segunda + 1);
        // A known name takes only its first subfield: "\R\Muro\x\" gives "Muro".
        valor = resto.substr(0, resto.find('\\'));
      }
      // Each known name has a long and a one-letter form; a later line with the same name replaces
      // the earlier value.
      if (nombre == "RESUMEN" || nombre == "R") {
        resumen_ = valor;
      } else if (nombre == "TEXTO" || nombre == "T") {
        texto_ = valor;
      } else if (nombre == "CLAVES" || nombre == "K") {
        claves_ = valor;
      } else if (nombre == "PLIEGO" || nombre == "P") {
        pliego_ = valor;
      } else if (nombre == "COMENTARIO" || nombre == "C") {
        comentario_ = valor;
      } else if (nombre == "COMERCIAL" || nombre == "F") {
        comercial_ = valor;
      } else {
        // Other names keep their written case, and their value keeps every subfield after the
        // name, separators included.
        nombres_.Anadir(escrito);
        valores_.Anadir(resto);
      }
    } else if (Empieza(linea, "%%:") || Empieza(linea, "%:")) {
      // Only the last "%:" or "%%:" line is kept whole, and only the last "::" line without its
      // "::".
      lineaPorcentaje_ = linea;
    } else if (Empieza(linea, "::")) {
      lineaDosPuntos_ = linea.substr(2);
    } else {
      const std::size_t dosPuntos = linea.find(':');
      const std::size_t igual = linea.find('=');
      // A ":" before any "=" makes a condition; any other line, even one with no "=", is an
      // assignment.
      if (dosPuntos != std::string::npos && (igual == std::string::npos || dosPuntos < igual))
        condiciones_.Anadir(linea);
      else
        asignaciones_.Anadir(linea);
    }
  }
}
