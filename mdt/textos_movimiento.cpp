// Texts of movement and task ends.
#include "mdt/textos_movimiento.h"

#include <algorithm>

#include "mdt/proyecto.h"
#include "mdt/texto_mdt.h"

namespace {

// Only the first byte is tested, case-sensitively; an empty text is never a site.
bool EmpiezaPorSitio(const std::string& texto) {
  return !texto.empty() && (texto[0] == 'P' || texto[0] == 'V' || texto[0] == 'A');
}

// Copies the view, which points into `texto`.
std::string CortarEnUltimoGuion(const std::string& texto) {
  return std::string(mdt::HastaUltimoGuion(texto));
}

long Guiones(const std::string& texto) { return std::count(texto.begin(), texto.end(), '_'); }

}  // namespace

std::string CodigoSinSufijo(const std::string& texto) {
  return EmpiezaPorSitio(texto) ? CortarEnUltimoGuion(texto) : texto;
}

// With material "M", "D_E1_M_2" becomes "D_E1_M" and then, having two "_" and holding "M", "D_E1";
// the P, V, A test looks anywhere in the text, not only at its start.
std::string TextoZona(const std::string& texto, const std::string& codigoMaterial) {
  std::string r = CortarEnUltimoGuion(texto);
  if (Guiones(r) >= 2) {
    if (r.find(codigoMaterial) != std::string::npos || r.find_first_of("PVA") != std::string::npos)
      r = CortarEnUltimoGuion(r);
  }
  return r;
}

// A text that is not a site first loses its task code: with "M", "D_E1_M_2" gives "E1_M_2" and
// then "E1_M"; "D_E1_Z_M_2" gives "E1_Z_M_2", with three "_", so two cuts leave "E1_Z".
std::string TextoEje(const std::string& texto, const std::string& codigoMaterial) {
  std::string r = texto;
  if (!EmpiezaPorSitio(r)) {
    const auto p = r.find('_');
    if (p != std::string::npos) r.erase(0, p + 1);
  }
  const long n = Guiones(r);
  if (n == 2 && r.find(codigoMaterial) != std::string::npos)
    r = CortarEnUltimoGuion(r);
  else if (n > 2)
    r = CortarEnUltimoGuion(CortarEnUltimoGuion(r));
  return r;
}

std::string SustituirEjePorTipo(const std::string& texto, mdt::Proyecto& proyecto,
                                const std::string& codigoMaterial) {
  std::string r = texto;
  if (EmpiezaPorSitio(texto)) return r;
  const std::string t = TextoEje(texto, codigoMaterial);
  const std::string tipo = proyecto.ObtenerTipoEje(t);
  // Only the first occurrence of the axis text is replaced; when it is not found the text comes
  // back unchanged.
  if (const auto p = r.find(t); p != std::string::npos) r.replace(p, t.size(), tipo);
  return r;
}

std::string SustituirEjeDeTareaPorTipo(const std::string& texto, mdt::Proyecto& proyecto) {
  std::string r = texto;
  if (EmpiezaPorSitio(texto)) return r;
  const auto guion = texto.find('_');
  // The axis text is everything after the first "_".
  const std::string t = guion == std::string::npos ? std::string() : texto.substr(guion + 1);
  const std::string tipo = proyecto.ObtenerTipoEje(t);
  if (const auto p = r.find(t); p != std::string::npos) r.replace(p, t.size(), tipo);
  return r;
}

std::string SustituirEjeDeFilaPorTipo(const std::string& texto, mdt::Proyecto& proyecto) {
  if (EmpiezaPorSitio(texto)) return texto;
  const auto primero = texto.find('_');
  std::string t;
  if (primero != std::string::npos) {
    const auto segundo = texto.find('_', primero + 1);
    t = texto.substr(primero + 1, segundo == std::string::npos ? std::string::npos : segundo - primero - 1);
  }
  const auto p = texto.find(t);
  // The result is cut right after the axis text, dropping any suffix: "D_E1_M_2" gives "D_" plus
  // the designation of "E1".
  std::string r = texto.substr(0, p + t.size());
  r.replace(p, t.size(), proyecto.ObtenerTipoEje(t));
  return r;
}

std::string SustituirUltimoEjePorTipo(const std::string& texto, mdt::Proyecto& proyecto,
                                      const std::string& codigoMaterial) {
  std::string r = texto;
  // A text that names an area is returned whole.
  if (proyecto.BuscarArea(texto)) return r;
  const std::string t = TextoEje(texto, codigoMaterial);
  // The last occurrence of the axis text and everything after it give way to the designation: with
  // "M", "D_E1_M_2" becomes "D_" plus that of "E1_M".
  if (const auto p = r.rfind(t); p != std::string::npos)
    r = r.substr(0, p) + proyecto.ObtenerTipoEjeOTroncal(t);
  return r;
}
