// Cross-section import. Numbers read as C atof reads them, whatever the locale; names arrive in
// UTF-8 and are compared and stored in the model's Windows-1252. A name that Windows-1252 cannot
// hold matches no material and is left out of what the profile stores.
#include "mdt/perfiles_medicion.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "mdt/elemento.h"
#include "mdt/error.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/proyecto.h"
#include "mdt/valores_admitidos.h"
#include "platform/os/codepage.h"

namespace {

using ListaMateriales = std::vector<std::shared_ptr<mdt::Elemento>>;

// The error of a document whose profiles are not in station order (Windows-1252), followed by ": ",
// the station out of order, " tras " and the station before it, as the document writes them.
constexpr char kPerfilesDesordenados[] = "Perfiles fuera del orden de sus estaciones";

// Every station, area and length of the document is parsed here, so a change to how numbers are
// read reaches all of them at once.
double Numero(const pugi::xml_attribute& atributo) { return mdt::RealCampoMT(atributo.value()); }

// An empty result means the name cannot be written in Windows-1252. Callers then skip that name
// instead of comparing or storing it.
std::optional<std::string> Nombre(const pugi::xml_attribute& atributo) {
  return os::Utf8ToWindows1252(atributo.value());
}

// Every blank removed, every '_' made '-'.
std::string Normalizado(const std::string& nombre) {
  std::string r;
  // The result is never longer than the input, because characters are only dropped or swapped one
  // for one. For example, "Estrato_2 b" becomes "Estrato-2b".
  r.reserve(nombre.size());
  for (const char c : nombre) {
    if (c == ' ') continue;
    r.push_back(c == '_' ? '-' : c);
  }
  return r;
}

pugi::xml_node Mediciones(const pugi::xml_node& perfil) { return perfil.child("Mediciones"); }

// In pugixml a missing child gives an empty node and a missing attribute an empty attribute, so
// this chain needs no checks along the way.
double Global(const pugi::xml_node& perfil, const char* atributo) {
  return Numero(Mediciones(perfil).child("Globales").attribute(atributo));
}

double CurvaMasa(const pugi::xml_node& perfil, const char* a, const char* b) {
  // Sums two attributes of the same curve-of-mass node. For example, CorteEstrato2 = 3.5 and
  // CorteCajaEstrato2 = 1.5 give 5.
  const auto m = Mediciones(perfil).child("MedicionesMexicoCurvaMasa").child("Mediciones");
  return Numero(m.attribute(a)) + Numero(m.attribute(b));
}

// The "Medicion" of the profile's first material named `nombre`; 0 without one.
double MedicionMaterial(const pugi::xml_node& perfil, const std::string& nombre) {
  // The name is compared as stored in Windows-1252 and is not normalised. A later material with
  // the same name is never read.
  for (const auto& m : Mediciones(perfil).child("Materiales").children("Material")) {
    const auto n = Nombre(m.attribute("Nombre"));
    if (n && *n == nombre) return Numero(m.attribute("Medicion"));
  }
  return 0.0;
}

double MedicionExplanada(const pugi::xml_node& perfil, const char* orden) {
  // The layer is matched by its "orden" text ("1" to "3"), and its value is read from the
  // lower-case "medicion" attribute.
  for (const auto& e : Mediciones(perfil).child("Explanadas").children("Explanada"))
    if (std::string_view(e.attribute("orden").value()) == orden) return Numero(e.attribute("medicion"));
  return 0.0;
}

bool SinDetalle(const mdt::Elemento& material) {
  // Materials with these codes are left out of the per-material areas and out of the test for
  // global-only measurements.
  const std::string codigo = material.GetCodigo();
  return codigo == "Tierravegetal" || codigo == "Despalme";
}

// Average end area: a1 = 2, a2 = 4 over a length of 20 give (4 + 2) * 0.5 * 20 = 60.
double Volumen(double a1, double a2, double longitud) { return (a2 + a1) * 0.5 * longitud; }

struct Tolerancias {
  // Both limits come from the project's general values 2 and 3, in that order.
  double longitudMinima;
  double areaMinima;
  // Recorded only with one area above the minimum, a stretch above the minimum length and both
  // areas below 10 000 in absolute value (so neither is infinite or not a number), and a finite
  // volume.
  bool Pasa(double a1, double a2, double longitud) const {
    // For example, with areaMinima 0.01 and longitudMinima 0.5, the areas 0 and 0.5 over a length
    // of 20 pass. The areas 0 and 0, or -1 and -2, do not pass.
    return (a1 > areaMinima || a2 > areaMinima) && longitud > longitudMinima && std::fabs(a1) < 10000.0 &&
           std::fabs(a2) < 10000.0 && std::isfinite(Volumen(a1, a2, longitud));
  }
};

// A number of the last profile, which no range test guards: 0 when it is not finite.
double Finito(double v) { return std::isfinite(v) ? v : 0.0; }

double Estacion(const pugi::xml_node& perfil) { return Numero(perfil.attribute("Estacion")); }

// The profiles of the document whose station is a finite number, in order: one whose station is
// infinite or not a number is left out, as if the document did not hold it.
pugi::xml_node PerfilDesde(pugi::xml_node nodo) {
  while (nodo && !std::isfinite(Estacion(nodo))) nodo = nodo.next_sibling("Perfil");
  return nodo;
}
pugi::xml_node PrimerPerfil(const pugi::xml_node& documento) {
  // Every pass over the profiles walks them through these two functions, so they all see the same
  // sequence of finite stations.
  return PerfilDesde(documento.child("Perfil"));
}
pugi::xml_node SiguientePerfil(const pugi::xml_node& nodo) {
  return PerfilDesde(nodo.next_sibling("Perfil"));
}

void GrabarDesmonte(Perfil& p, const std::string& clave, double a1, double a2, double longitud) {
  // The area here, the area at the next profile and the stretch volume are all stored under the
  // same key.
  p.SetAreaDesmonte(clave, a1);
  p.SetAreaDesmonteSiguiente(clave, a2);
  p.SetVolumenDesmonte(clave, Volumen(a1, a2, longitud));
}

struct GrupoGlobal {
  // The Globales attribute to read, the key the profile stores it under, and the project material
  // name looked up for it.
  const char* atributo;
  const char* clave;
  const char* material;
};

}  // namespace

bool TieneTierraVegetal(const pugi::xml_node& perfil) { return Global(perfil, "TierraVegetal") > 0.0; }

bool SoloMedicionesGlobales(const pugi::xml_node& documento, const ListaMateriales& materiales) {
  // Returns false at the first stretch where a detailed material has a positive volume. Fewer than
  // two profiles, or no such material, give true.
  for (auto p = PrimerPerfil(documento); p; p = SiguientePerfil(p)) {
    const auto siguiente = SiguientePerfil(p);
    // The last profile starts no stretch, so the walk ends there.
    if (!siguiente) break;
    const double longitud = Estacion(siguiente) - Estacion(p);
    for (const auto& m : materiales) {
      if (!m || SinDetalle(*m)) continue;
      const double a1 = MedicionMaterial(p, m->GetNombre());
      const double a2 = MedicionMaterial(siguiente, m->GetNombre());
      if ((a1 > 0.0 || a2 > 0.0) && longitud > 0.0 && Volumen(a1, a2, longitud) > 0.0) return false;
    }
  }
  return true;
}

bool EsMedicionCurvaMasa(const pugi::xml_node& documento) {
  int limite = 2;
  // Unlike the other passes, this walk covers every Perfil child, including those whose station is
  // not finite.
  for (const auto& p : documento.children("Perfil")) {
    // The limit is never reset, so it grows across the document. If the first and third profiles
    // have topsoil, the third may hold up to 4 materials.
    if (TieneTierraVegetal(p)) ++limite;
    int materiales = 0;
    // Only element children count, so text or comment nodes never raise the count.
    for (const auto& m : Mediciones(p).child("Materiales").children())
      if (m.type() == pugi::node_element) ++materiales;
    if (materiales > limite) return false;
    int explanadas = 0;
    for (const auto& e : Mediciones(p).child("Explanadas").children()) {
      if (e.type() != pugi::node_element) continue;
      const std::string_view nombre = e.attribute("nombre").value();
      // A single layer named anything other than these two rules out the curve-of-mass reading for
      // the whole document.
      if (nombre != "Subrasante" && nombre != "Subyacente") return false;
      ++explanadas;
    }
    if (explanadas > 2) return false;
  }
  return true;
}

bool LeerPerfilesMedicion(const pugi::xml_node& documento, const ListaMateriales& materiales,
                          std::vector<std::shared_ptr<Perfil>>& perfiles, double& estacionInicial,
                          double& estacionFinal, mdt::Proyecto& proyecto, bool incluirSinUso,
                          bool usarCurvaMasa) {
  // A finite station that an axis cannot hold, or one behind the station before it (each profile
  // measures the stretch to the next, so a profile out of order would be lost), refuses the document
  // before anything is appended.
  pugi::xml_node previo;
  // This first pass only validates the stations, so an error leaves `perfiles` untouched.
  for (auto nodo = PrimerPerfil(documento); nodo; previo = nodo, nodo = SiguientePerfil(nodo)) {
    if (!mdt::EstacionAdmitida(Estacion(nodo)))
      MDT_ERROR_DOMINIO(std::string(mdt::kEstacionNoValida) + ": " + nodo.attribute("Estacion").value());
    if (previo && Estacion(nodo) < Estacion(previo))
      MDT_ERROR_DOMINIO(std::string(kPerfilesDesordenados) + ": " + nodo.attribute("Estacion").value() +
                        " tras " + previo.attribute("Estacion").value());
  }
  // Chosen once for the whole document: either every profile reads the Globales groups, or every
  // profile reads per-material measurements and replacement cuts.
  const bool global = SoloMedicionesGlobales(documento, materiales);
  const Tolerancias tol{proyecto.GetValorGeneral2(), proyecto.GetValorGeneral3()};
  const bool estratos = proyecto.GetIndicadorGeneral2();
  // The curve-of-mass reading is considered only when the project's strata indicator is set.
  const bool curvaMasa = estratos && EsMedicionCurvaMasa(documento);
  // The first group doubles as the key for ExcavacionTeorica: "Estrato3" with strata, "Roca"
  // without.
  const std::vector<GrupoGlobal> grupos =
      estratos ? std::vector<GrupoGlobal>{{"DesmonteRoca", "Estrato3", "Estrato 3"},
                                          {"DesmonteTierra", "Estrato2", "Estrato 2"}}
               : std::vector<GrupoGlobal>{{"DesmonteRoca", "Roca", "Roca"},
                                          {"DesmonteTierra", "Tierra", "Tierra"},
                                          {"DesmonteTransito", "Tr\xE1nsito", "Tr\xE1nsito"}};

  for (auto nodo = PrimerPerfil(documento); nodo; nodo = SiguientePerfil(nodo)) {
    auto perfil = std::make_shared<Perfil>();
    Perfil& p = *perfil;
    const double estacion = Estacion(nodo);
    p.SetEstacion(estacion);
    const auto siguiente = SiguientePerfil(nodo);
    // Only a profile with a following one gets a length, volumes and a no-use flag. The last
    // profile takes the branch below.
    if (siguiente) {
      const double longitud = Estacion(siguiente) - estacion;
      // Two finite stations can still lie further apart than a double holds.
      if (longitud <= tol.longitudMinima || !std::isfinite(longitud)) continue;
      p.SetLongitud(longitud);

      bool descartado = false;
      if (global) {
        for (const auto& g : grupos) {
          const double a1 = Global(nodo, g.atributo);
          const double a2 = Global(siguiente, g.atributo);
          if (!tol.Pasa(a1, a2, longitud)) continue;
          const auto material = proyecto.BuscarElementoPorNombre(g.material);
          if (!material) continue;
          // A global material out of use, when unused materials are excluded, drops the whole
          // profile, including any groups already recorded on it.
          if (!incluirSinUso && !material->ConsultarUso()) {
            descartado = true;
            break;
          }
          GrabarDesmonte(p, g.clave, a1, a2, longitud);
          p.SetMaterialSinUso(g.clave, MaterialSinUsoPorCodigo(g.clave, materiales));
          material->SetMarcado(true);
        }
      }
      if (descartado) continue;

      const double t1 = Global(nodo, "Terraplen");
      const double t2 = Global(siguiente, "Terraplen");
      if (tol.Pasa(t1, t2, longitud)) {
        p.SetAreaTerraplen(t1);
        p.SetAreaTerraplenSiguiente(t2);
        p.SetVolumenTerraplen(Volumen(t1, t2, longitud));
      }

      const double e1 = Global(nodo, "ExcavacionTeorica");
      const double e2 = Global(siguiente, "ExcavacionTeorica");
      if (tol.Pasa(e1, e2, longitud)) {
        const GrupoGlobal& roca = grupos.front();
        GrabarDesmonte(p, roca.clave, e1, e2, longitud);
        p.SetMaterialSinUso(roca.clave, MaterialSinUsoPorCodigo(roca.clave, materiales));
        if (const auto material = proyecto.BuscarElementoPorNombre(roca.material)) material->SetMarcado(true);
      }

      if (!global) {
        std::vector<std::string> nombres;
        // Names that cannot be written in Windows-1252 are left out of the list, which is
        // normalised as it is stored.
        for (const auto& m : Mediciones(nodo).child("Materiales").children("Material"))
          if (const auto n = Nombre(m.attribute("Nombre"))) nombres.push_back(Normalizado(*n));
        p.SetNombresMateriales(nombres);

        for (const auto& m : materiales) {
          // These skips match the ones in SoloMedicionesGlobales, apart from the use test.
          if (!m || (!incluirSinUso && !m->ConsultarUso()) || SinDetalle(*m)) continue;
          const std::string nombre = m->GetNombre();
          double a1 = 0.0;
          double a2 = 0.0;
          if (curvaMasa && usarCurvaMasa) {
            // The material must have its own positive measure here: zero or NaN skips it. Type 1
            // then reads stratum 2 and type 2 reads stratum 3, and any other type is skipped.
            if (!(MedicionMaterial(nodo, nombre) > 0.0)) continue;
            if (m->EsValorTipo1()) {
              a1 = CurvaMasa(nodo, "CorteEstrato2", "CorteCajaEstrato2");
              a2 = CurvaMasa(siguiente, "CorteEstrato2", "CorteCajaEstrato2");
            } else if (m->EsValorTipo2()) {
              a1 = CurvaMasa(nodo, "CorteEstrato3", "CorteCajaEstrato3");
              a2 = CurvaMasa(siguiente, "CorteEstrato3", "CorteCajaEstrato3");
            } else {
              continue;
            }
          } else {
            a1 = MedicionMaterial(nodo, nombre);
            a2 = MedicionMaterial(siguiente, nombre);
          }
          if (!tol.Pasa(a1, a2, longitud)) continue;
          const std::string codigo = m->GetCodigo();
          GrabarDesmonte(p, codigo, a1, a2, longitud);
          if (!m->EstaMarcado()) m->SetMarcado(true);
          p.SetMaterialSinUso(codigo, MaterialSinUsoPorCodigo(codigo, materiales));
        }

        // Only the first Saneo of each profile is read. The same two areas are stored both as the
        // section area and as the stretch area.
        const auto saneo = Mediciones(nodo).child("Saneos").child("Saneo");
        const double s1 = Numero(saneo.attribute("Medicion"));
        const double s2 = Numero(Mediciones(siguiente).child("Saneos").child("Saneo").attribute("Medicion"));
        if (tol.Pasa(s1, s2, longitud)) {
          p.SetAreaSaneo(s1);
          p.SetAreaSaneoSiguiente(s2);
          const auto material = Nombre(saneo.attribute("Material"));
          // A material name that cannot be written in Windows-1252 is stored as an empty string.
          p.SetMaterialSaneo(material ? Normalizado(*material) : std::string());
          p.SetAreaSaneoTramo(s1);
          p.SetAreaSaneoTramoSiguiente(s2);
          p.SetVolumenSaneo(Volumen(s1, s2, longitud));
        }
      }

      // Indexed by formation layer minus one.
      double x1[3] = {0.0, 0.0, 0.0};
      double x2[3] = {0.0, 0.0, 0.0};
      if (curvaMasa) {
        x1[0] = CurvaMasa(nodo, "RellenoCajaSubrasante", "TerraplenSubrasante");
        x2[0] = CurvaMasa(siguiente, "RellenoCajaSubrasante", "TerraplenSubrasante");
        x1[1] = CurvaMasa(nodo, "RellenoCajaSubyacente", "TerraplenSubyacente");
        x2[1] = CurvaMasa(siguiente, "RellenoCajaSubyacente", "TerraplenSubyacente");
      } else {
        const char* ordenes[3] = {"1", "2", "3"};
        for (int k = 0; k < 3; ++k) {
          x1[k] = MedicionExplanada(nodo, ordenes[k]);
          x2[k] = MedicionExplanada(siguiente, ordenes[k]);
        }
      }
      // In the curve-of-mass reading only layers 1 and 2 are filled, so layer 3 is never stored.
      for (int k = 0; k < (curvaMasa ? 2 : 3); ++k) {
        if (!tol.Pasa(x1[k], x2[k], longitud)) continue;
        const double v = Volumen(x1[k], x2[k], longitud);
        if (k == 0) {
          p.SetAreaExplanada1(x1[k]);
          p.SetAreaExplanada1Siguiente(x2[k]);
          p.SetVolumenExplanada1(v);
        } else if (k == 1) {
          p.SetAreaExplanada2(x1[k]);
          p.SetAreaExplanada2Siguiente(x2[k]);
          p.SetVolumenExplanada2(v);
        } else {
          p.SetAreaExplanada3(x1[k]);
          p.SetAreaExplanada3Siguiente(x2[k]);
          p.SetVolumenExplanada3(v);
        }
      }
    } else {
      // The last profile keeps only its areas: it gets no length, volumes or no-use flags.
      p.SetAreaTerraplen(Finito(Global(nodo, "Terraplen")));
      // By name, as every other step reads the materials.
      for (const auto& m : materiales)
        if (m) p.SetAreaDesmonte(m->GetCodigo(), Finito(MedicionMaterial(nodo, m->GetNombre())));
      // The last finite profile always lands here, so this holds its station whenever the document
      // has at least one.
      estacionFinal = estacion;
    }
    // Set only when the caller's vector was empty. A profile dropped earlier never sets it.
    if (perfiles.empty()) estacionInicial = estacion;
    perfiles.push_back(std::move(perfil));
  }
  // Tells the caller which of the two readings the profiles were built from.
  return global;
}
