// The earthworks project: the root that owns the areas and axes, tasks, haulage costs, materials
// and material uses of a study, its general settings and its haul network.
#pragma once

#include <any>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mdt/area.h"
#include "mdt/costo_acarreo.h"
#include "mdt/declaraciones.h"
#include "mdt/elemento.h"
#include "mdt/red_acarreo.h"
#include "platform/toolkit/date_data.h"

namespace mdt {

class IndiceTareas;

class Proyecto {
 public:
  // Named "Proyecto", with the default trunk axis "Troncal" as its only area.
  Proyecto();
  // No area; refuses an empty name.
  Proyecto(const std::string& nombre, const std::string& texto);
  Proyecto(const Proyecto&) = delete;
  Proyecto& operator=(const Proyecto&) = delete;
  // Releases the areas, then the tasks, one at a time in order, then the rest.
  ~Proyecto();
  // Loads this project from a binary project file (CargarProyecto).
  void Cargar(const std::string& ruta);

  std::string GetNombre() const { return nombre_; }
  // Refuses an empty name, as the constructors do.
  void SetNombre(std::string nombre);
  std::string GetTexto() const { return texto_; }
  void SetTexto(std::string texto) { texto_ = std::move(texto); }
  ZafDateData GetFecha1() const { return fecha1_; }
  void SetFecha1(ZafDateData fecha) { fecha1_ = fecha; }
  ZafDateData GetFecha2() const { return fecha2_; }
  void SetFecha2(ZafDateData fecha) { fecha2_ = fecha; }
  std::vector<std::shared_ptr<Area>>& GetAreas() { return areas_; }
  std::vector<std::shared_ptr<Tarea>>& GetTareas() { return tareas_; }
  const std::vector<std::shared_ptr<Area>>& GetAreas() const { return areas_; }
  const std::vector<std::shared_ptr<Tarea>>& GetTareas() const { return tareas_; }
  std::vector<std::shared_ptr<CostoAcarreo>>& GetCostosAcarreo() { return costosAcarreo_; }
  std::vector<std::shared_ptr<Elemento>>& GetElementos() { return elementos_; }
  std::vector<std::shared_ptr<Uso>>& GetUsos() { return usos_; }
  std::string GetMoneda() const { return moneda_; }
  void SetMoneda(std::string texto) { moneda_ = std::move(texto); }
  std::string GetUnidadDistancia() const { return unidadDistancia_; }
  void SetUnidadDistancia(std::string texto) { unidadDistancia_ = std::move(texto); }
  std::string GetUnidadVolumen() const { return unidadVolumen_; }
  void SetUnidadVolumen(std::string texto) { unidadVolumen_ = std::move(texto); }
  std::string GetUnidadPeso() const { return unidadPeso_; }
  void SetUnidadPeso(std::string texto) { unidadPeso_ = std::move(texto); }
  std::string GetUnidadVolumen2() const { return unidadVolumen2_; }
  void SetUnidadVolumen2(std::string texto) { unidadVolumen2_ = std::move(texto); }
  std::string GetUnidadVolumen3() const { return unidadVolumen3_; }
  void SetUnidadVolumen3(std::string texto) { unidadVolumen3_ = std::move(texto); }
  RedAcarreo& GetRedAcarreo() { return redAcarreo_; }
  const RedAcarreo& GetRedAcarreo() const { return redAcarreo_; }
  bool GetTareasGeneradas() const { return tareasGeneradas_; }
  void SetTareasGeneradas(bool v) { tareasGeneradas_ = v; }
  double GetValorGeneral1() const { return valorGeneral1_; }
  void SetValorGeneral1(double v) { valorGeneral1_ = v; }
  double GetValorGeneral2() const { return valorGeneral2_; }
  void SetValorGeneral2(double v) { valorGeneral2_ = v; }
  double GetValorGeneral3() const { return valorGeneral3_; }
  void SetValorGeneral3(double v) { valorGeneral3_ = v; }
  double GetValorGeneral4() const { return valorGeneral4_; }
  void SetValorGeneral4(double v) { valorGeneral4_ = v; }
  int GetModo() const { return modo_; }
  void SetModo(int modo) { modo_ = modo; }
  bool GetIndicadorGeneral2() const { return indicadorGeneral2_; }
  void SetIndicadorGeneral2(bool v) { indicadorGeneral2_ = v; }
  double GetDistanciaAcarreoLibre() const { return distanciaAcarreoLibre_; }
  void SetDistanciaAcarreoLibre(double d) { distanciaAcarreoLibre_ = d; }
  bool GetIndicadorGeneral4() const { return indicadorGeneral4_; }
  void SetIndicadorGeneral4(bool v) { indicadorGeneral4_ = v; }
  bool GetIndicadorGeneral5() const { return indicadorGeneral5_; }
  void SetIndicadorGeneral5(bool v) { indicadorGeneral5_ = v; }

  // Searches: the first match in vector order; areas, materials and records by equal text,
  // tasks by a code that contains the text.
  std::shared_ptr<Area> BuscarArea(const std::string& codigo) const;
  std::shared_ptr<Elemento> BuscarElemento(const char* codigo, std::size_t longitud) const;
  std::shared_ptr<Elemento> BuscarElemento(const std::string& codigo) const {
    return BuscarElemento(codigo.data(), codigo.size());
  }
  std::shared_ptr<Elemento> BuscarElementoPorNombre(const std::string& nombre) const;
  unsigned NumeroElemento(const std::string& codigo) const;
  // The number of the project's material of the same code; 0 without one.
  unsigned NumeroElementoIgual(const Elemento& elemento) const;
  std::shared_ptr<Desmonte> BuscarDesmonte(const std::string& clave) const;
  std::shared_ptr<Explanada> BuscarExplanada(const std::string& clave) const;
  std::shared_ptr<Terraplen> BuscarTerraplen(const std::string& clave) const;
  std::shared_ptr<Tarea> BuscarTarea(const std::string& texto) const;
  std::shared_ptr<Tarea> BuscarTareaPorTexto(const std::string& texto) const { return BuscarTarea(texto); }
  int ListarTareasPorTexto(const std::string& texto, std::vector<std::shared_ptr<Tarea>>& tareas) const;

  bool EsAreaTroncal(const std::string& codigo) const;
  bool EsAreaPrestamo(const std::string& codigo) const;
  bool EsAreaVertedero(const std::string& codigo) const;
  bool EsAreaAcopio(const std::string& codigo) const;
  bool EsAreaSinMarcas(const std::string& codigo) const;

  // Figures of the trunk axis's profiles; 0 without a trunk axis.
  double MaximoPerfilesEjeTroncal() const;
  double ExtremoPerfilesEjeTroncal() const;
  double MayorPerfilesEjeTroncal() const;

  std::string ObtenerCodigoAreaPorTipo(const std::string& tipo) const;
  std::string ObtenerTipoEjeOTroncal(const std::string& tipo) const;
  void ListarEjes(std::vector<std::shared_ptr<Eje>>& ejes) const;
  void ListarAreasTroncalOSinMarcas(std::vector<std::shared_ptr<Area>>& areas) const;

  // Totals over the axes among the trunk-or-unmarked areas (proyecto_totales.cpp).
  double TotalDesmonteA() const;
  double TotalDesmonteB() const;
  double TotalDesmonteC() const;
  double TotalTerraplen() const;
  double TotalTierraVegetal() const;
  // TotalDesmonteA shared over n periods.
  double TotalDesmonteAPorPeriodo(int n) const { return TotalDesmonteA() / n; }
  // With the project's free-haul distance.
  double VolumenAcarreoLibre() const;
  int ContarPerfilesAcarreoLibre() const;
  // Over every area.
  double CantidadActualDesmontes() const;
  double CantidadActualTerraplenes() const;
  // Whether the cut tasks of unsuitable material hold more than 2 (without tasks, the axes' cut of
  // materials with a use).
  bool HayDesmonteInadecuado() const;
  void ListarEjesAny(std::vector<std::any>& ejes) const;
  std::shared_ptr<Area> BuscarEjeTroncal() const;
  void ListarElementosMarcados(std::vector<std::pair<std::string, double>>& marcados) const;
  // Appends the uses of the code; answers the vector's size.
  int BuscarUso(const char* codigo, std::size_t longitud, std::vector<std::shared_ptr<Uso>>& usos) const;

  // Removals (by equal code) and emptying.
  void QuitarArea(const std::string& codigo);
  void QuitarAreaIgual(const Area& area);
  void QuitarAreasMarcadas();
  // Removes the tasks of the area's locations from the project and empties its locations
  // (proyecto_vaciado.cpp).
  void VaciarUbicacionesArea(const std::shared_ptr<Area>& area);
  // Every area's locations, then the site areas themselves; the tasks-generated flag is cleared.
  void VaciarUbicaciones();
  // The locations of the trunk-or-unmarked areas only; the sites stay. Clears the flag.
  void VaciarUbicacionesEjes();
  // Task generation from the axes' profile sets (proyecto_generacion.cpp): it only appends tasks
  // and their locations. `forzar` keeps the quantities of unsuitable cut material.
  void GenerarTareasArea(const std::shared_ptr<Area>& area, bool forzar);
  // Every area (or the trunk-or-unmarked ones), then sets the tasks-generated flag.
  void GenerarTareas(bool forzar);
  void GenerarTareasTroncalOSinMarcas(bool forzar);
  void GenerarTerraplenes(const std::shared_ptr<Area>& area);
  void GenerarExplanadas1(const std::shared_ptr<Area>& area);
  void GenerarExplanadas2(const std::shared_ptr<Area>& area);
  void GenerarExplanadas3(const std::shared_ptr<Area>& area);
  void GenerarDesmontes(const std::shared_ptr<Area>& area, bool forzar);
  void GenerarSaneos(const std::shared_ptr<Area>& area, bool forzar);
  // Clears the generated tasks and generates them again: of every area (the sites are removed), of
  // the trunk-or-unmarked areas, or of one area (only while the tasks-generated flag is set).
  void RegenerarTareas();
  void RegenerarTareasEjes(bool forzar);
  void RegenerarTareasArea(const std::shared_ptr<Area>& area, bool forzar);
  void QuitarTareaPorCodigo(const std::string& codigo);
  void QuitarTarea(const Tarea& tarea);
  void QuitarCostoAcarreo(const std::shared_ptr<CostoAcarreo>& costo);
  // The entries of the same code (and, for a use, the same kind text).
  void QuitarElemento(const Elemento& elemento);
  void QuitarUso(const Uso& uso);
  void VaciarAreas();
  void VaciarTareas();
  void VaciarCostosAcarreo();
  void VaciarElementos();
  void VaciarUsos();
  // Empties the areas, materials, uses and haul costs; the tasks stay.
  bool Vaciar();
  // "TR" for the trunk axis, "1", "2", ... for the other axes.
  void NumerarEjes();
  void MarcarEjes();

  void AgregarArea(std::shared_ptr<Area> area) { areas_.push_back(std::move(area)); }
  void AgregarTarea(std::shared_ptr<Tarea> tarea) { tareas_.push_back(std::move(tarea)); }
  void AgregarElemento(const Elemento& elemento) {
    elementos_.push_back(std::make_shared<Elemento>(elemento));
  }
  void AgregarCostoAcarreo(const CostoAcarreo& costo) {
    costosAcarreo_.push_back(std::make_shared<CostoAcarreo>(costo));
  }
  // Unless a use of the same code and kind is registered.
  void AgregarUso(const Uso& uso);
  bool BuscarUsoDeElemento(const Uso& uso) const;
  bool HayElementoInadecuadoMarcado() const;
  double EstacionInicialEjeTroncal() const;
  double EstacionFinalEjeTroncal() const;
  std::string ObtenerTipoEje(const std::string& codigo) const;

  // Exact lookups of tasks by code (indice_tareas.h): the first task of that code, from the open
  // index while an IndiceTareasAbierto lives, else by walking the tasks.
  std::shared_ptr<Tarea> BuscarTareaDeCodigo(const std::string& codigo) const;
  void AbrirIndiceTareas() const;
  void CerrarIndiceTareas() const;

  // Sums over the tasks by material and kind, balances and additional values
  // (proyecto_sumas.cpp).
  double SumarCantidadInicialTierra() const;
  double SumarCantidadInicialRoca() const;
  double SumarCantidadInicialTransito() const;
  double SumarCantidadInicialDesmonteGrupoA() const;
  double SumarCantidadInicialDesmontes() const;
  double SumarCantidadInicialConvertidaDesmontes() const;
  double SumarValorAdicionalPrestamos() const;
  double SumarValorAdicionalVertederos() const;
  double BalanceDesmonteTerraplen() const;
  double CalcularBalance() const;
  double BalanceEjeTroncal() const;
  double TotalToneladasKilometroConAdicionales() const;
  double TotalDesmonteInadecuado() const;
  double TotalTerraplenTareas() const;
  double ValorNulo1() const { return 0.0; }
  double ValorNulo2() const { return 0.0; }
  double ValorNulo3() const { return 0.0; }
  bool IndicadorVerdadero() const { return true; }

  // Movement selections (proyecto_movimientos.cpp): tasks with haulage in order, each one's
  // movements in order. Collectors append to the caller's vector and answer its whole size.
  using Movimientos = std::vector<std::shared_ptr<Movimiento>>;
  int ContarMovimientosConRuta() const;
  int ContarMovimientosMaterialSinUso() const;
  int ContarMovimientosIndirectosMaterialConUso() const;
  int ContarMovimientosNoDirectosOSinRuta() const;
  int ListarMovimientos(Movimientos& movimientos) const;
  int ListarMovimientosAAcopios(Movimientos& movimientos) const;
  int ListarMovimientosAExplanadas(Movimientos& movimientos) const;
  int ListarMovimientosATerraplenes(Movimientos& movimientos) const;
  int ListarMovimientosAVertederos(Movimientos& movimientos) const;
  int ListarMovimientosSegundoIndicador(Movimientos& movimientos) const;
  int ListarMovimientosDesdePrestamos(Movimientos& movimientos) const;
  int ListarMovimientosDePrestamosAExplanadas(Movimientos& movimientos) const;
  int ListarMovimientosInternos(Movimientos& movimientos) const;
  int ListarMovimientosInternosAExplanadas(Movimientos& movimientos) const;
  int ListarMovimientosDirectos(Movimientos& movimientos) const;
  int ListarMovimientosIndirectos(Movimientos& movimientos) const;
  int ListarMovimientosConRuta(Movimientos& movimientos) const;
  int ListarMovimientosSecundarios(Movimientos& movimientos) const;
  int ListarMovimientosIndirectosConRuta(Movimientos& movimientos) const;
  int ListarMovimientosRoca(Movimientos& movimientos) const;
  int ListarMovimientosTierra(Movimientos& movimientos) const;
  int ListarMovimientosTransito(Movimientos& movimientos) const;
  int ListarMovimientosRocaAny(std::vector<std::any>& movimientos) const;
  int ListarMovimientosTierraAny(std::vector<std::any>& movimientos) const;
  int ListarMovimientosTransitoAny(std::vector<std::any>& movimientos) const;
  int ListarMovimientosNoDirectosOSinRuta(Movimientos& movimientos) const;
  int ListarMovimientosNoDirectosOSinRutaAny(std::vector<std::any>& movimientos) const;
  // std::out_of_range on a non-direct movement whose destination code is empty or "E".
  int ListarMovimientosAExplanada1(Movimientos& movimientos) const;
  int ListarMovimientosAExplanada2(Movimientos& movimientos) const;
  int ListarMovimientosAExplanada3(Movimientos& movimientos) const;
  // std::out_of_range on a non-direct movement whose destination code is empty.
  int ListarMovimientosNoExplanada(Movimientos& movimientos) const;
  bool HayMovimientosConRuta() const;
  bool SinMovimientosConRuta() const;
  // Sets the fourth flag of each run of consecutive movements with the same destination task and
  // origin stretch.
  void MarcarMovimientosConsecutivos(const Movimientos& movimientos);
  // Period k to the routed movements whose running quantity lies in the k-th of n equal parts w of
  // TotalDesmonteA: (k·w, (k+1)·w], the first part from 0 inclusive, the last up to the total, so
  // that a movement on a boundary belongs to one part only.
  void AsignarPeriodoMovimientos(int n, int k);
  // Carries out every task's list of movements, in task order, as one list: all or none
  // (Movimiento::EjecutarLista); the sum of what was carried out.
  double EjecutarMovimientos();

  // Totals over the movements (proyecto_totales_movimientos.cpp).
  double TotalMovidoAAcopios() const;
  double TotalMovidoAExplanadas() const;
  double TotalMovidoAVertederos() const;
  double TotalMovidoDesdePrestamos() const;
  double TotalMovidoDePrestamosAExplanadas() const;
  double TotalMovidoSegundoIndicador() const;
  double TotalCantidadPorDistanciaSegundoIndicador() const;
  double TotalMovidoHasta100m() const;
  double TotalMovidoHasta1000m() const;
  double TotalMovidoHasta2000m() const;
  double TotalMovidoHasta100mHm() const;
  double TotalMovidoConRuta() const;
  double TotalCantidadPorEstaciones20m() const;
  double TotalCantidadPorKmHasta1000m() const;
  double TotalCantidadPorKmHasta2000m() const;
  double TotalCantidadPorHmHasta100m() const;
  double TotalCantidadPorKm() const;
  double TotalMovidoInterno() const;
  double TotalMovidoInternoAExplanadas() const;
  double TotalMovidoIndirecto() const;
  double TotalMovidoDirecto() const;
  double TotalMovidoIndirectoEntreDistancias(double desde, double hasta) const;
  // Means weighted by quantity; 0 when the quantities add up to 0.
  double DistanciaMediaAExplanadas() const;
  double DistanciaMediaAExplanadas2() const { return DistanciaMediaAExplanadas(); }
  double DistanciaMediaAAcopios() const;
  double DistanciaMediaAVertederos() const;
  double DistanciaMediaDesdePrestamos() const;
  double DistanciaMediaDePrestamosAExplanadas() const;
  double DistanciaMediaIndirectos() const;
  double DistanciaMediaInternos() const;
  double DistanciaMediaInternosAExplanadas() const;
  double TotalEstaciones20m() const;
  double TotalHectometrosHasta100m() const;
  double TotalKilometrosHasta1000m() const;
  double TotalKilometrosHasta2000m() const;
  double TotalKilometros() const;
  double TotalDistanciaSegundoIndicador() const;

  // Collections of tasks and members, checks (proyecto_colecciones.cpp).
  int ListarAcopios(std::vector<std::shared_ptr<Vertedero>>& acopios) const;
  int ListarAcopiosAny(std::vector<std::any>& acopios) const;
  int ListarVertederos(std::vector<std::shared_ptr<Vertedero>>& vertederos) const;
  int ListarVertederosYAcopiosAny(std::vector<std::any>& vertederos) const;
  int ListarPrestamos(std::vector<std::shared_ptr<Prestamo>>& prestamos) const;
  int ListarPrestamosAny(std::vector<std::any>& prestamos) const;
  int ListarElementos(std::vector<std::shared_ptr<Elemento>>& elementos) const;
  int ListarConexiones(std::vector<std::shared_ptr<Conexion>>& conexiones) const;
  int ListarCortes(std::vector<std::shared_ptr<Corte>>& cortes) const;
  int IndiceUltimaArea() const { return areas_.empty() ? 0 : static_cast<int>(areas_.size()) - 1; }
  bool HayVolumenesAMover() const;
  bool HayVolumenesSinMovimientosATerraplen() const;
  bool HayVolumenesSinMovimientosATerraplen2() const { return HayVolumenesSinMovimientosATerraplen(); }
  bool HayDesmonteInadecuadoYVertederos() const;
  bool HayDesmonteCSinDesmonteB() const;

  // Sites (proyecto_sitios.cpp): a borrow pit, spoil tip or stockpile with its area, task, location
  // and connection; its new code. The project is left unchanged when a value is refused.
  std::string AgregarPrestamo(const std::string& codigoConexion, double cantidad,
                              const std::string& descripcion, double canon, double valorAdicional,
                              const std::string& nombreMaterial, double estacion, double distancia,
                              bool conPosicion, Point posicion);
  std::string AgregarVertedero(const std::string& codigoConexion, double cantidad,
                               const std::string& descripcion, double canon, double valorAdicional,
                               double estacion, double distancia, bool conPosicion, Point posicion);
  std::string AgregarAcopio(const std::string& codigoConexion, double cantidad,
                            const std::string& descripcion, double canon, double valorAdicional,
                            double estacion, double distancia, bool conPosicion, Point posicion);
  // A connection on the trunk axis between two areas, stations within their bounds; its code, or
  // an empty text when nothing was added.
  std::string AgregarConexion(const std::string& origen, const std::string& destino,
                              const std::string& codigo, const std::string& texto, double estacionOrigen,
                              double estacionDestino, double distancia, bool indicador);
  int ContarPrestamos() const;
  int ContarVertederos() const;
  int ContarAcopios() const;

  // The haul network (proyecto_red.cpp). The connections into stockpiles or spoil tips are marked
  // to leave them out of a rebuild, and activated again.
  void MarcarConexionesAAcopios();
  void MarcarConexionesAVertederos();
  void ActivarConexionesAAcopio();
  void ActivarConexionesAVertedero();
  // Stores the mode and rebuilds the network, without the excluded kinds of connection.
  void RecalcularRed(int modo, bool excluirVertederos, bool excluirAcopios);
  void EscribirRedDot(const std::string& ruta) const;
  std::unique_ptr<Movimiento> RutaEntre(const std::string& origen, const std::string& destino);
  std::unique_ptr<Movimiento> RutaDesde(const std::string& origen);
  // Both whole-project passes (surpluses first when the balance is negative), then the marks of
  // consecutive movements.
  void RepartirMovimientos();
  // Undoes and removes the routed movements through the connection.
  void EliminarMovimientosPorConexion(const std::shared_ptr<Conexion>& conexion);
  void EliminarMovimientosPrestamoAVertedero();
  void AjustarDistanciaMovimientos(const std::shared_ptr<Conexion>& conexion, int incremento);
  bool ConexionEnUso(const std::shared_ptr<Conexion>& conexion) const;
  bool HayPrestamoConectadoA(const std::string& codigo) const;
  bool HayVertederoConectadoDesde(const std::string& codigo) const;
  // Sends the rest of the axes' cut volumes below the fourth general value through the network.
  void AcarrearDesmontesMenores(int modo, bool excluirVertederos, bool excluirAcopios);

  // The earthworks text model file written from the project (proyecto_modelo_texto.cpp). The
  // export writes the whole file beside `ruta` and puts it in its place only when complete; it
  // throws std::runtime_error "No se puede abrir el fichero." and the path when the file cannot be
  // created or written, leaving the previous file as it was. A text its reader refuses is not
  // written: the reader's mdt::ErrorValorModeloMT (a std::runtime_error) leaves the file as it was.
  void ExportarModeloMT(const std::string& ruta);
  // Writes every section in classic-locale numbers, reals with six decimals and LF line ends. The
  // movement count is the number of movement blocks written.
  void EscribirModeloMT(std::ostream& salida);
  void EscribirCatalogoMateriales(std::ostream& salida);
  void EscribirDatosGenerales(std::ostream& salida);
  void EscribirEjes(std::ostream& salida);

 private:
  friend class boost::serialization::access;
  template <class Archive>
  void serialize(Archive& ar, unsigned int version);

  std::string nombre_ = "Proyecto";
  std::string texto_;
  ZafDateData fecha1_;
  ZafDateData fecha2_;
  std::vector<std::shared_ptr<Area>> areas_;
  std::vector<std::shared_ptr<Tarea>> tareas_;
  std::vector<std::shared_ptr<CostoAcarreo>> costosAcarreo_;
  std::vector<std::shared_ptr<Elemento>> elementos_;
  std::vector<std::shared_ptr<Uso>> usos_;
  std::string moneda_ = "\x80";
  std::string unidadDistancia_ = "km";
  std::string unidadVolumen_ = "m3";
  std::string unidadPeso_ = "tn";
  std::string unidadVolumen2_ = "m3";
  std::string unidadVolumen3_ = "m3";
  RedAcarreo redAcarreo_;
  bool tareasGeneradas_ = false;
  double valorGeneral1_ = 0.001;
  double valorGeneral2_ = 0.001;
  double valorGeneral3_ = 0.001;
  double valorGeneral4_ = 0.0;
  int modo_ = 4;
  bool indicadorGeneral2_ = false;
  bool indicadorGeneral3_ = false;
  double distanciaAcarreoLibre_ = 20.0;
  bool indicadorGeneral4_ = true;
  bool indicadorGeneral5_ = true;
  // Not archived: the exact-code index while an IndiceTareasAbierto lives.
  mutable std::shared_ptr<const IndiceTareas> indiceTareas_;
  mutable int aperturasIndiceTareas_ = 0;
};

}  // namespace mdt
