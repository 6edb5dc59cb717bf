// Every record kind in a small budget, whole and without its optional trailing fields, and the
// report's messages under one record: shared by the tests of how a record ends.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace formas_registro {

inline constexpr const char* kFaltaTerminador = "Falta el terminador del registro.";

// A budget with a root, an element and a unit: every record kind below can name them.
inline std::string Base(const std::string& finLinea) {
  std::string base = std::string("~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||") + finLinea;
  for (const char* registro : {"~C|R##||Raiz|2|010116|0|", "~C|E|m|Elem|1|010116|3|",
                               "~C|U|m|Unidad|2|010116|0|", "~D|R##|E\\1\\2\\|"})
    base += std::string(registro) + finLinea;
  return base;
}

// Each record kind whole, then without its optional trailing fields.
inline const char* const kRegistros[] = {
    "~K|0\\3\\2\\4\\2\\2\\2\\2\\|0\\9\\6\\0\\21\\|2\\2\\\\2\\4\\\\2\\2\\2\\4\\3\\2\\3\\2\\EUR\\|",
    "~C|X|u|equis|1|010116|0|",
    "~C|X|",
    "~D|U|E\\1\\2\\|E\\1\\2\\\\|",
    "~D|U|E\\1\\2\\|",
    "~Y|U|E\\1\\1\\|E\\1\\1\\\\|",
    "~Y|U|E\\1\\1\\|",
    "~R|U|1\\E\\|",
    "~R|U|",
    "~T|E|texto|",
    "~T|E|",
    "~P|uno|",
    "~L|E|S\\texto\\|S\\t.rtf\\|S\\t.htm\\|",
    "~L|E|S\\texto\\|",
    "~L|E|x|",
    "~L||S\\Seccion\\|",
    "~L||",
    "~Q|E|S\\P\\A;\\|",
    "~Q|E|",
    "~J|P|texto|t.rtf|t.htm|",
    "~J|P|texto|",
    "~W|A\\uno\\|",
    "~W|",
    "~A|E|K1\\K2\\|",
    "~A|E|",
    "~B|E|E2|",
    "~F|E|1\\f.pdf\\d\\|http://x|",
    "~F|E|1\\f.pdf\\d\\|",
    "~G|E|a.jpg\\|http://x|",
    "~G|E|a.jpg\\|",
    "~E|ENT|res|nom|C\\1\\2\\3\\4\\5\\6\\a\\b\\c\\|cif\\web\\mail\\|",
    "~E|ENT|res|nom|",
    "~E|ENT|",
    "~O|R#E||F1\\ENT#C1\\|",
    "~O|R#E|",
    "~X|E|IT\\v\\|",
    "~X|E|",
    "~X||IT\\d\\um\\|",
    "~I|a.bc3\\|",
    "~M|R##\\E|1\\1\\|2|\\x\\1\\1\\2\\|etiqueta|",
    "~M|R##\\E|1\\1\\|2|\\x\\1\\1\\2\\|",
    "~M|R##\\E|1\\1\\|2|",
    "~N|R##\\E|1\\1\\|2|\\x\\1\\1\\2\\|etiqueta|",
    "~N|R##\\E|1\\1\\|2|\\x\\1\\1\\2\\|",
    "~N|R##\\E|1\\1\\|2|",
};

// Record forms whose last list ends otherwise than the forms above: without a trailing "\", cut
// inside an item, a line or a group, or with an empty item; each closed by its bar. Taken without
// it, its last read stops where the bar should be, or reads on past that place.
inline const char* const kListasCortadas[] = {
    "~A|U|uno\\dos\\|",
    "~A|E|K1\\K2|",
    "~A|E|K1\\\\K2\\|",
    "~A|E|",
    "~W|ab\\Abrev\\cd\\Otra\\|",
    "~W|ab\\Abrev|",
    "~W|ab\\|",
    "~W|ab\\Abrev\\\\|",
    "~G|E|a.jpg\\b.jpg|",
    "~G|E|a.jpg\\\\|",
    "~I|a.bc3\\b.bc3|",
    "~F|E|1\\f.pdf\\|",
    "~F|E|1\\f.pdf;g.pdf|",
    "~F|E|14\\f.pdf\\d|",
    "~E|ENT|res|nom|C\\1\\2\\3\\4\\5\\6\\a\\b\\c|",
    "~E|ENT|res|nom|C\\1\\2|",
    "~E|ENT|res|nom|x\\1\\2\\3\\4\\5\\6\\a;b\\b\\c\\cif\\web|",
    "~O|R#E||F1\\ENT#C1|",
    "~O|R#E||F1\\ENT#C1\\\\|",
    "~O|R#E||F1|",
    "~L|E|S\\texto|",
    "~L|E|S\\texto\\|S\\t.rtf|",
    "~L||S|",
    "~Q|E|S\\P\\A;B|",
    "~Q|E|S\\P|",
    "~Q|E\\|",
    "~R|U|1\\E\\p\\v\\u\\|",
    "~R|U|1\\E\\p\\v\\u|",
    "~R|U|1\\E\\p\\v|",
    "~R|U|1\\E\\p|",
    "~R|U|1\\E|",
    "~X|E|IT\\v|",
    "~X|E|IT\\v\\\\w\\|",
    "~X||IT\\d\\um|",
    "~X||IT\\d|",
    "~D|U|E\\1\\2|",
    "~D|U|E\\1|",
    "~D|U|E|",
    "~D|U|E\\1\\2\\|E\\1\\2\\3|",
    "~D|U|E\\1\\2\\|E\\1|",
    "~Y|U|E\\1\\1|",
    "~M|R##\\E|1\\1\\|2|\\x\\1\\1\\2|",
    "~M|R##\\E|1\\1\\|2|\\x\\1\\1|",
    "~M|R##\\E|1\\1\\|2|\\x|",
    "~M|R##\\E|1\\1|",
    "~N|R##\\E|1\\1\\|2|\\x\\1\\1\\2|",
    "~C|X|u|equis|1\\2|010116|0|",
    "~C|X|u|equis|1\\2|",
    "~T|E|texto con \\ barra|",
    "~J|P|",
    "~K|0\\3\\2\\4\\2\\2\\2\\2\\|0\\9\\6\\0\\21\\|2\\2\\\\2\\4\\\\2\\2\\2\\4\\3\\2\\3\\2\\EUR|",
    "~K|0\\3\\2\\4\\2\\2\\2\\2\\|0\\9\\6\\0\\21\\|",
    "~K|0\\3\\2\\4\\2\\2\\2\\2\\|0\\9\\6\\0\\21|",
    // Cut inside a set or a field: not read, with its bar or without it.
    "~K|0\\3\\2\\4|",
    "~K|0\\3\\2\\4\\2\\2\\2\\2\\|0\\9\\6|",
    "~K|0\\3\\2\\4\\2\\2\\2\\2\\|0\\9\\6\\0\\21\\|2\\2\\\\2\\4|",
};

// How the file ends after its last record: CR LF, LF, nothing, and a DOS end-of-file mark.
struct Final {
  const char* nombre;
  const char* bytes;
};
inline const Final kFinales[] = {
    {"CR LF", "\r\n"}, {"LF", "\n"}, {"no line end", ""}, {"Ctrl-Z", "\r\n\x1A"}};

// The report read as its blocks: each record's first line with the messages under it, in order;
// messages under no record stand under an empty line.
inline std::vector<std::pair<std::string, std::vector<std::string>>> Bloques(const std::string& informe) {
  std::vector<std::pair<std::string, std::vector<std::string>>> bloques;
  std::size_t inicio = 0;
  while (inicio < informe.size()) {
    std::size_t fin = informe.find('\n', inicio);
    if (fin == std::string::npos) fin = informe.size();
    const std::string linea = informe.substr(inicio, fin - inicio);
    inicio = fin + 1;
    if (linea.rfind('~', 0) == 0) {
      bloques.push_back({linea, {}});
    } else if (linea.rfind("\t-", 0) == 0) {
      if (bloques.empty()) bloques.push_back({"", {}});
      bloques.back().second.push_back(linea.substr(2));
    }
  }
  return bloques;
}

// The messages under the record of that first line in the report, every block of it together.
inline std::vector<std::string> MensajesDe(const std::string& informe, const std::string& registro) {
  std::vector<std::string> mensajes;
  for (const auto& [linea, propios] : Bloques(informe))
    if (linea == registro) mensajes.insert(mensajes.end(), propios.begin(), propios.end());
  return mensajes;
}

}  // namespace formas_registro
