// Small text helpers of the earthworks model (Windows-1252 bytes).
#pragma once

#include <locale>
#include <ostream>
#include <string>
#include <string_view>

namespace mdt {

// The lower-case vowels with an acute accent (bytes E1, E9, ED, F3, FA) made plain; capitals stay.
std::string SinVocalesAcentuadas(std::string texto);
// The text up to its first "_" (whole when it has none).
std::string_view HastaPrimerGuion(std::string_view texto);
// The text up to its last "_" (whole when it has none).
std::string_view HastaUltimoGuion(std::string_view texto);

// Writes through the classic locale while it lives, whatever the stream was imbued with.
class LocaleClasico {
 public:
  explicit LocaleClasico(std::ostream& salida)
      : salida_(salida), anterior_(salida.imbue(std::locale::classic())) {}
  ~LocaleClasico() { salida_.imbue(anterior_); }
  LocaleClasico(const LocaleClasico&) = delete;
  LocaleClasico& operator=(const LocaleClasico&) = delete;

 private:
  std::ostream& salida_;
  std::locale anterior_;
};

}  // namespace mdt
