// Reading the earthworks text model file into the plain-record model: the section loop and the
// fixing-up of each movement against the axes read before it.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"

namespace {

// The number of rows a count field announces (none when it is 0 or less).
std::int32_t LeerCuenta(std::istream& ist) { return std::max(mdt::LeerEnteroMT(ist), 0); }

template <typename Registro, typename Lector>
void LeerFilas(std::istream& ist, std::vector<Registro>& lista, Lector leer) {
  const std::int32_t cuenta = LeerCuenta(ist);
  for (std::int32_t i = 0; i < cuenta && !mdt::FinEntradaMT(ist); ++i) {
    Registro registro;
    leer(ist, registro);
    lista.push_back(std::move(registro));
  }
}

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

// The model's totals for the cut-row shares, computed once per state of the movement list.
class TotalesCuotas {
 public:
  explicit TotalesCuotas(const ModeloTextoMT& modelo) : modelo_(modelo) {}
  void Invalidar() { totales_.reset(); }
  const TotalesCuotasMT& Totales() {
    if (!totales_) {
      totales_ = TotalesCuotasMT{modelo_.VolumenTierra(), modelo_.VolumenRocaPrecorte()};
    }
    return *totales_;
  }

 private:
  const ModeloTextoMT& modelo_;
  std::optional<TotalesCuotasMT> totales_;
};

}  // namespace

std::istream& LeerModeloMT(std::istream& ist, ModeloTextoMT& modelo) {
  IndiceEjes indice(modelo.ejes_);
  TotalesCuotas totales(modelo);
  for (;;) {
    const std::string campo = LeerLineaModeloMT(ist);
    if (campo == "*Version") {
      LeerVersionModeloMT(ist, modelo.version_);
    } else if (campo == "*CatalogoMateriales") {
      LeerFilas(ist, modelo.materiales_, LeerMaterialMT);
      modelo.HacerCatalogoActual();
    } else if (campo == "*DatosGenerales") {
      LeerDatosGeneralesMT(ist, modelo.datosGenerales_);
    } else if (campo == "*Ejes") {
      const std::int32_t cuenta = LeerCuenta(ist);
      for (std::int32_t i = 0; i < cuenta && !mdt::FinEntradaMT(ist); ++i) {
        EjeMT eje(&modelo);
        eje.SetCabecera(LeerLineaModeloMT(ist));
        eje.SetTroncal(eje.GetCabecera() == "**TR");
        LeerEjeMT(ist, eje, totales.Totales());
        modelo.ejes_.push_back(std::move(eje));
      }
    } else if (campo == "*ConexionesCortes") {
      LeerLineaModeloMT(ist);
      LeerFilas(ist, modelo.conexiones_, LeerConexionMT);
      LeerLineaModeloMT(ist);
      LeerFilas(ist, modelo.cortes_, LeerCorteMT);
    } else if (campo == "*Movimientos") {
      const std::int32_t cuenta = LeerCuenta(ist);
      for (std::int32_t i = 0; i < cuenta && !mdt::FinEntradaMT(ist); ++i) {
        MovimientoMT movimiento;
        LeerMovimientoMT(ist, movimiento, modelo.materiales_);
        const std::string ultimo = movimiento.NombreUltimoNodo();
        const std::string primero = movimiento.NombrePrimerNodo();
        movimiento.SetNombreDesmonte(indice.NombreDesmonte(ultimo, movimiento.GetEstacionOrigen()));
        movimiento.SetNombreTerraplen(indice.NombreTerraplen(primero, movimiento.GetEstacionDestino()));
        movimiento.SetTroncal(indice.NombraTroncal(ultimo) || indice.NombraTroncal(primero));
        movimiento.SetNombreProyecto(modelo.datosGenerales_.GetNombre());
        modelo.movimientos_.push_back(std::move(movimiento));
      }
      totales.Invalidar();
    } else if (campo == "*AcarreoDistancias") {
      LeerFilas(ist, modelo.acarreosDistancia_, LeerAcarreoDistanciaMT);
    } else if (campo == mdt::kFinModeloMT) {
      return ist;
    }
  }
}
