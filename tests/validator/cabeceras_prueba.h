// Texts the validator tests build their files from: the budget header, the coefficients record of
// the real file, and the folder of the golden reports.
#pragma once

#include <string>

// A correct budget header: FIEBDC-3/2016, ANSI, information type 2 (budget).
inline constexpr const char* kCabecera = "~V|EMPRESA|FIEBDC-3/2016|PROGRAMA 1.0|cabecera|ANSI||2|||\r\n";

// The same header for another version year.
inline std::string Cabecera(int ano) {
  return "~V|EMPRESA|FIEBDC-3/" + std::to_string(ano) + "|PROGRAMA 1.0|cabecera|ANSI||2|||\r\n";
}

// The coefficients of the real file (DFS 2 and DRS 4).
inline constexpr const char* kRegistroK =
    "~K|0\\3\\2\\4\\2\\2\\2\\2\\|0\\9\\6\\0\\21\\|2\\2\\\\2\\4\\\\2\\2\\2\\4\\3\\2\\3\\2\\EUR\\|\r\n";

inline constexpr const char* kGolden = KALVIO_SOURCE_DIR "/tests/validator/golden/";
