// Pattern equality of texts in expressions.
#include "calculator/patron_texto.h"

#include <utility>
#include <vector>

namespace {

// One position of a pattern: the code units it holds, as ranges, and its negation flag.
struct Posicion {
  // Each pair holds inclusive bounds. A plain pattern character is the single pair (c, c).
  std::vector<std::pair<wchar_t, wchar_t>> rangos;
  bool negada = false;

  bool Coincide(wchar_t c) const {
    bool contiene = false;
    for (const auto& [desde, hasta] : rangos) {
      if (c >= desde && c <= hasta) contiene = true;
    }
    // The flag inverts the range test. For "[^0-9]" and '5', contiene is true and negada is true,
    // so '5' does not match.
    return contiene != negada;
  }
};

// Reads the pattern as positions; answers whether a "[" occurred.
bool LeerPosiciones(const std::wstring& patron, std::vector<Posicion>& posiciones) {
  bool corchete = false;
  const std::size_t n = patron.size();
  std::size_t i = 0;
  while (i < n) {
    if (patron[i] != L'[') {
      posiciones.push_back(Posicion{{{patron[i], patron[i]}}, false});
      ++i;
      continue;
    }
    corchete = true;
    // A "[" as the last unit ends the reading and adds no position. The result still reports a
    // bracket.
    if (i + 1 == n) break;
    Posicion clase;
    ++i;
    if (patron[i] == L'^') {
      clase.negada = true;
      ++i;
    }
    bool hayAnterior = false;
    wchar_t anterior = 0;
    while (i < n && patron[i] != L']') {
      const wchar_t c = patron[i];
      // A "-" makes a range only after a member and before another unit, so a leading or final "-"
      // is literal. The range starts at anterior + 1 because anterior was already added: "[a-c]"
      // gives (a,a) and (b,c). A reversed "[c-a]" adds nothing beyond 'c'.
      if (c == L'-' && hayAnterior && i + 1 < n) {
        const wchar_t hasta = patron[i + 1];
        if (anterior < hasta) clase.rangos.emplace_back(static_cast<wchar_t>(anterior + 1), hasta);
        anterior = hasta;
        i += 2;
        continue;
      }
      clase.rangos.emplace_back(c, c);
      anterior = c;
      hayAnterior = true;
      ++i;
    }
    // An unclosed class takes the rest of the pattern.
    if (i < n) ++i;  // the "]"
    posiciones.push_back(std::move(clase));
  }
  return corchete;
}

}  // namespace

bool CoincidePatron(const std::wstring& texto, const std::wstring& patronOriginal) {
  if (texto == patronOriginal) return true;
  if (texto.empty() || patronOriginal.empty()) return false;
  std::wstring patron = patronOriginal;
  bool alPrincipio;
  // A "^" prefix wins over a "$" suffix, so "^ab$" compares its "$" as a plain character.
  if (patron.front() == L'^') {
    patron.erase(0, 1);
    alPrincipio = true;
  } else if (patron.back() == L'$') {
    patron.pop_back();
    alPrincipio = false;
  } else {
    // Without an anchor, "*", ".", "?" and "+" are dropped and the rest may occur anywhere: "a*b"
    // matches "xaby". A pattern made only of those characters finds the empty text, so it matches
    // any non-empty text.
    std::wstring resto;
    for (wchar_t c : patron) {
      if (c != L'*' && c != L'.' && c != L'?' && c != L'+') resto += c;
    }
    return texto.find(resto) != std::wstring::npos;
  }

  std::vector<Posicion> posiciones;
  if (!LeerPosiciones(patron, posiciones)) {
    if (texto.size() < patron.size()) return false;
    if (alPrincipio) return texto.compare(0, patron.size(), patron) == 0;
    return texto.compare(texto.size() - patron.size(), patron.size(), patron) == 0;
  }
  const std::size_t n = posiciones.size();
  if (texto.size() < n) return false;
  // Each position compares one code unit, either from the start or over the last n units: "[0-9]$"
  // against "abc7" gives n = 1 and desde = 3.
  const std::size_t desde = alPrincipio ? 0 : texto.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    if (!posiciones[i].Coincide(texto[desde + i])) return false;
  }
  return true;
}
