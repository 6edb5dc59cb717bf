// Reading the earthworks text model file into the plain-record model: the section loop and the
// fixing-up of each movement against the axes read before it.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mdt/indice_catalogo_mt.h"
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"

namespace {

// The reading of one model file: a section's count field that names a section instead (a section
// written without its count) is kept for the section loop, which reads it next.
class LecturaSecciones {
 public:
  explicit LecturaSecciones(std::istream& ist) : ist_(ist) {}

  std::string SiguienteCampo() {
    if (pendiente_.empty()) {
      return LeerLineaModeloMT(ist_);
    }
    std::string campo;
    campo.swap(pendiente_);
    return campo;
  }

  // The number of rows a count field announces (none when it is 0 or less). A count whose next line
  // begins a section before any separator ("*Movimientos|0", a line break, "*AcarreoDistancias|")
  // ends at the line break, and that section is read next.
  std::int32_t LeerCuenta() {
    std::string campo = LeerLineaModeloMT(ist_);
    if (mdt::EsSeccionMT(campo)) {
      pendiente_ = std::move(campo);
      return 0;
    }
    const std::size_t linea = mdt::InicioUltimaLineaMT(ist_);
    if (linea > 0 && mdt::EsSeccionMT(std::string_view(campo).substr(linea))) {
      pendiente_ = campo.substr(linea);
      campo.resize(linea);
    }
    return std::max(mdt::EnteroCampoMT(campo), 0);
  }

  // Reads the `cuenta` rows of `seccion`, each through `leer` (which answers the record), and hands
  // each whole row to `aceptar`; a row that runs into the next section or the end of the input is
  // refused before it is handed over.
  template <typename Leer, typename Aceptar>
  void LeerFilas(const char* seccion, std::int32_t cuenta, Leer leer, Aceptar aceptar) {
    for (std::int32_t i = 0; i < cuenta; ++i) {
      if (mdt::FinEntradaMT(ist_)) {
        Incompleta(mdt::LineasLeidasMT(ist_) + 1, seccion, cuenta, i);
      }
      const long secciones = mdt::SeccionesLeidasMT(ist_);
      mdt::OlvidarPrimeraSeccionMT(ist_);
      auto registro = leer();
      if (mdt::SeccionesLeidasMT(ist_) != secciones) {
        Incompleta(mdt::LineaPrimeraSeccionMT(ist_), seccion, cuenta, i);
      }
      aceptar(std::move(registro));
    }
  }

  // After the rows a section announced, only empty fields may stand before the next section or the
  // end of the input: anything else is a row its count left out.
  void TerminarSeccion(const char* seccion, std::int32_t cuenta) {
    if (!pendiente_.empty()) {
      return;
    }
    for (;;) {
      std::string campo = LeerLineaModeloMT(ist_);
      if (campo.empty()) {
        continue;
      }
      if (!mdt::EsSeccionMT(campo)) {
        Sobrante(seccion, cuenta);
      }
      pendiente_ = std::move(campo);
      return;
    }
  }

  // After the rows of a group, the marker of the next one, which every writer writes there: false
  // when a section stands there instead (the section ends), an error for anything else.
  bool TerminarGrupo(const char* seccion, std::int32_t cuenta, std::string_view marca) {
    std::string campo = mdt::LeerMarcaMT(ist_, marca);
    if (campo == marca) {
      return true;
    }
    if (!mdt::EsSeccionMT(campo)) {
      Sobrante(seccion, cuenta);
    }
    pendiente_ = std::move(campo);
    return false;
  }

  // The rows of a counted section, each through `leer` and `aceptar`, then its end.
  template <typename Leer, typename Aceptar>
  void LeerSeccion(const char* seccion, Leer leer, Aceptar aceptar) {
    const std::int32_t cuenta = LeerCuenta();
    LeerFilas(seccion, cuenta, leer, aceptar);
    TerminarSeccion(seccion, cuenta);
  }

  // A counted section of plain rows, each read by `leer` into a fresh record and appended to `lista`.
  template <typename Registro, typename Lector>
  void LeerLista(const char* seccion, std::vector<Registro>& lista, Lector leer) {
    const std::int32_t cuenta = LeerGrupo(seccion, lista, leer);
    TerminarSeccion(seccion, cuenta);
  }

  // The same rows without the section's end (a group that another one follows); answers the count.
  template <typename Registro, typename Lector>
  std::int32_t LeerGrupo(const char* seccion, std::vector<Registro>& lista, Lector leer) {
    const std::int32_t cuenta = LeerCuenta();
    LeerFilas(
        seccion, cuenta,
        [&] {
          Registro registro;
          leer(ist_, registro);
          return registro;
        },
        [&lista](Registro registro) { lista.push_back(std::move(registro)); });
    return cuenta;
  }

  [[noreturn]] void FinPrematuro() const {
    throw mdt::ErrorModeloIncompletoMT(mdt::LineaSeccionMT(ist_), "el fichero termina antes de *FIN");
  }

 private:
  // The field just read stands where the section's (or group's) `cuenta` rows should have ended.
  [[noreturn]] void Sobrante(const char* seccion, std::int32_t cuenta) const {
    throw mdt::ErrorModeloIncompletoMT(
        mdt::LineaCampoMT(ist_),
        std::string("la seccion ") + seccion + " anuncia " + std::to_string(cuenta) + " filas y tiene mas");
  }

  // Row `fila` (from 0) of the section did not end before the next section or the input.
  [[noreturn]] static void Incompleta(long linea, const char* seccion, std::int32_t cuenta,
                                      std::int32_t fila) {
    throw mdt::ErrorModeloIncompletoMT(linea, std::string("la seccion ") + seccion + " anuncia " +
                                                  std::to_string(cuenta) + " filas y la fila " +
                                                  std::to_string(fila + 1) + " no esta completa");
  }

  std::istream& ist_;
  std::string pendiente_;
};

// What the fixing-up asks of the axes, answered through indexes that grow with the axes (which a
// reading only appends, each whole): the first axis of a code, the first cut and fill rows at a
// station (the cut rows by the version rule of the axis's model), and whether a node name names the
// trunk axis. The work stays in proportion to the file, whatever the axes and names it holds.
class IndiceEjes {
 public:
  explicit IndiceEjes(const std::vector<EjeMT>& ejes) : ejes_(ejes) {}

  // The name of the cut row at the origin station on the axis of the code (empty when none).
  std::string NombreDesmonte(const std::string& codigo, double estacion) {
    const std::optional<std::size_t> eje = Eje(codigo);
    if (!eje || std::isnan(estacion)) {
      return {};
    }
    const ModeloTextoMT* modelo = ejes_[*eje].GetModelo();
    if (modelo == nullptr || modelo->GetVersionMayor() != 1) {
      return {};
    }
    const Filas& filas = FilasDe(*eje);
    if (modelo->GetVersionMenor() == 1) {
      return Nombre(filas.desmontesTruncados, estacion, ejes_[*eje].GetDesmontes());
    }
    if (modelo->GetVersionMenor() == 0) {
      return Nombre(filas.desmontes, estacion, ejes_[*eje].GetDesmontes());
    }
    return {};
  }

  std::string NombreTerraplen(const std::string& codigo, double estacion) {
    const std::optional<std::size_t> eje = Eje(codigo);
    if (!eje || std::isnan(estacion)) {
      return {};
    }
    return Nombre(FilasDe(*eje).terraplenes, estacion, ejes_[*eje].GetTerraplenes());
  }

  // "TR" and "**TR" name the trunk axis; another name when the first axis whose code begins with it
  // is the trunk axis.
  bool NombraTroncal(const std::string& nombre) {
    if (nombre == "TR" || nombre == "**TR") {
      return true;
    }
    Indexar();
    // The first axis found for a name stays the first as axes are appended; a name without axis
    // is looked up again once there are more.
    auto [memoria, nueva] = primeroConPrefijo_.try_emplace(nombre, Prefijo{});
    Prefijo& prefijo = memoria->second;
    if (!prefijo.eje && (nueva || prefijo.ejesVistos < ejes_.size())) {
      for (auto codigo = porOrden_.lower_bound(nombre);
           codigo != porOrden_.end() && codigo->first.starts_with(nombre); ++codigo) {
        if (!prefijo.eje || codigo->second < *prefijo.eje) {
          prefijo.eje = codigo->second;
        }
      }
      prefijo.ejesVistos = ejes_.size();
    }
    return prefijo.eje && ejes_[*prefijo.eje].GetTroncal();
  }

 private:
  // Station -> index of the first row at it (stations that are not numbers are left out).
  using PorEstacion = std::map<double, std::size_t>;
  struct Filas {
    PorEstacion desmontes;
    PorEstacion desmontesTruncados;
    PorEstacion terraplenes;
  };
  struct Prefijo {
    std::optional<std::size_t> eje;
    std::size_t ejesVistos = 0;
  };

  // Takes in the axes appended since the last look.
  void Indexar() {
    for (; indexados_ < ejes_.size(); ++indexados_) {
      porCodigo_.emplace(ejes_[indexados_].GetCodigo(), indexados_);
      porOrden_.emplace(ejes_[indexados_].GetCodigo(), indexados_);
    }
  }

  std::optional<std::size_t> Eje(const std::string& codigo) {
    Indexar();
    const auto eje = porCodigo_.find(codigo);
    return eje == porCodigo_.end() ? std::nullopt : std::optional<std::size_t>(eje->second);
  }

  const Filas& FilasDe(std::size_t indice) {
    const auto hecho = filas_.find(indice);
    if (hecho != filas_.end()) {
      return hecho->second;
    }
    Filas& filas = filas_[indice];
    const EjeMT& eje = ejes_[indice];
    for (std::size_t i = 0; i < eje.GetDesmontes().size(); ++i) {
      const double estacion = eje.GetDesmontes()[i].GetEstacion();
      if (!std::isnan(estacion)) {
        filas.desmontes.emplace(estacion, i);
        filas.desmontesTruncados.emplace(std::trunc(estacion), i);
      }
    }
    for (std::size_t i = 0; i < eje.GetTerraplenes().size(); ++i) {
      const double estacion = eje.GetTerraplenes()[i].GetEstacion();
      if (!std::isnan(estacion)) {
        filas.terraplenes.emplace(estacion, i);
      }
    }
    return filas;
  }

  template <typename Fila>
  static std::string Nombre(const PorEstacion& indice, double estacion, const std::vector<Fila>& filas) {
    const auto fila = indice.find(estacion);
    return fila == indice.end() ? std::string() : filas[fila->second].GetNombre();
  }

  const std::vector<EjeMT>& ejes_;
  std::size_t indexados_ = 0;
  std::unordered_map<std::string, std::size_t> porCodigo_;
  std::map<std::string, std::size_t> porOrden_;
  std::unordered_map<std::size_t, Filas> filas_;
  std::unordered_map<std::string, Prefijo> primeroConPrefijo_;
};

// The model's totals for the cut-row shares, kept as the movements are read: each movement's layers
// are added once, in the order a sum over the whole list takes them.
class TotalesCuotas {
 public:
  explicit TotalesCuotas(const ModeloTextoMT& modelo)
      : totales_{modelo.VolumenTierra(), modelo.VolumenRocaPrecorte()} {}
  void Anadir(const MovimientoMT& movimiento) {
    for (const CapaMT& capa : movimiento.GetCapas()) {
      if (capa.GetMaterial().GetClase() == 1) {
        totales_.tierra += capa.VolumenAjustado();
      }
      if (capa.EsRocaPrecorte()) {
        totales_.rocaPrecorte += capa.VolumenAjustado();
      }
    }
  }
  const TotalesCuotasMT& Totales() const { return totales_; }

 private:
  TotalesCuotasMT totales_;
};

}  // namespace

std::istream& LeerModeloMT(std::istream& ist, ModeloTextoMT& modelo) {
  IndiceEjes indice(modelo.ejes_);
  const IndiceCatalogoMT catalogo(modelo.materiales_);
  TotalesCuotas totales(modelo);
  LecturaSecciones lectura(ist);
  for (;;) {
    const std::string campo = lectura.SiguienteCampo();
    if (campo == "*Version") {
      LeerVersionModeloMT(ist, modelo.version_);
    } else if (campo == "*CatalogoMateriales") {
      lectura.LeerLista("*CatalogoMateriales", modelo.materiales_, LeerMaterialMT);
      modelo.HacerCatalogoActual();
    } else if (campo == "*DatosGenerales") {
      LeerDatosGeneralesMT(ist, modelo.datosGenerales_);
    } else if (campo == "*Ejes") {
      lectura.LeerSeccion(
          "*Ejes",
          [&] {
            EjeMT eje(&modelo);
            eje.SetCabecera(LeerLineaModeloMT(ist));
            eje.SetTroncal(eje.GetCabecera() == "**TR");
            LeerEjeMT(ist, eje, totales.Totales(), catalogo);
            return eje;
          },
          [&modelo](EjeMT eje) { modelo.ejes_.push_back(std::move(eje)); });
    } else if (campo == "*ConexionesCortes") {
      // Two counted groups, each after its marker; the section ends after the second.
      mdt::LeerMarcaMT(ist, mdt::kMarcaConexionesMT);
      const std::int32_t conexiones =
          lectura.LeerGrupo("*ConexionesCortes", modelo.conexiones_, LeerConexionMT);
      if (lectura.TerminarGrupo("*ConexionesCortes", conexiones, mdt::kMarcaCortesMT)) {
        lectura.LeerLista("*ConexionesCortes", modelo.cortes_, LeerCorteMT);
      }
    } else if (campo == "*Movimientos") {
      lectura.LeerSeccion(
          "*Movimientos",
          [&] {
            MovimientoMT movimiento;
            LeerMovimientoMT(ist, movimiento, catalogo);
            return movimiento;
          },
          [&](MovimientoMT movimiento) {
            const std::string ultimo = movimiento.NombreUltimoNodo();
            const std::string primero = movimiento.NombrePrimerNodo();
            movimiento.SetNombreDesmonte(indice.NombreDesmonte(ultimo, movimiento.GetEstacionOrigen()));
            movimiento.SetNombreTerraplen(indice.NombreTerraplen(primero, movimiento.GetEstacionDestino()));
            movimiento.SetTroncal(indice.NombraTroncal(ultimo) || indice.NombraTroncal(primero));
            movimiento.SetNombreProyecto(modelo.datosGenerales_.GetNombre());
            totales.Anadir(movimiento);
            modelo.movimientos_.push_back(std::move(movimiento));
          });
    } else if (campo == "*AcarreoDistancias") {
      lectura.LeerLista("*AcarreoDistancias", modelo.acarreosDistancia_, LeerAcarreoDistanciaMT);
    } else if (campo == mdt::kFinModeloMT) {
      if (mdt::FinPrematuroMT(ist)) {
        lectura.FinPrematuro();
      }
      return ist;
    }
  }
}
