// Reading and writing an earthworks text model file of a large study: 20 axes of 200 fill rows and
// 200 cut rows each, 20 000 movements with five-node paths and two layers each. The file is made
// by the benchmark itself, in a scratch folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "mdt/modelo_texto.h"

namespace {

// Every axis holds kFilas fill rows and kFilas cut rows, and each cut carries two layers, so the
// axes section alone writes 20 × 200 × 2 rows.
constexpr int kEjes = 20;
constexpr int kFilas = 200;
constexpr int kMovimientos = 20000;

// The six coefficients are set by their 1-based index: the fourth gets 1.1 and the other five get
// 0.1.
MaterialMT Material(const std::string& codigo, std::int32_t clase, std::int32_t numero) {
  MaterialMT material;
  material.SetCodigo(codigo);
  material.SetClase(clase);
  for (int i = 1; i <= 6; ++i) {
    material.SetCoeficiente(i, i == 4 ? 1.1 : 0.1);
  }
  material.SetNumero(numero);
  return material;
}

// Axis 0 is the trunk, "TR", and the rest are "EJE1" to "EJE19". The same code names the axis, its
// single stretch and the end nodes of the movements' paths, so each path ends on an axis the model
// holds.
std::string EjeCodigo(int eje) { return eje == 0 ? std::string("TR") : "EJE" + std::to_string(eje); }

// The materials are added first because the cut and movement layers use the earth and rock copies
// made here.
void LlenarModelo(ModeloTextoMT& modelo) {
  const MaterialMT tierra = Material("TIERRA", 1, 1);
  const MaterialMT roca = Material("ROCA", 3, 2);
  modelo.AnadirMaterial(tierra);
  modelo.AnadirMaterial(roca);
  modelo.AnadirMaterial(Material("TRANSITO", 2, 3));
  DatosGeneralesMT datos;
  datos.SetNombre("Autovia");
  modelo.SetDatosGenerales(datos);
  for (int e = 0; e < kEjes; ++e) {
    EjeMT eje(&modelo);
    eje.SetCabecera(e == 0 ? "**TR" : "**EJE" + std::to_string(e));
    eje.SetTroncal(e == 0);
    eje.SetTipo("Ejes");
    eje.SetCodigo(EjeCodigo(e));
    eje.AnadirTramo(EjeCodigo(e));
    for (int f = 0; f < kFilas; ++f) {
      TerraplenMT terraplen;
      terraplen.SetVolumen(100.0 + f);
      terraplen.SetVolumenActual(90.0 + f);
      terraplen.SetNombre("T_" + std::to_string(e) + "_" + std::to_string(f));
      // Fills sit at 10, 30, ..., 3990 and cuts at 0.5, 20.5, ..., 3980.5, so on each axis the two
      // kinds alternate every 10.
      terraplen.SetEstacion(20.0 * f + 10.0);
      eje.AnadirTerraplen(terraplen);
      DesmonteMT desmonte;
      desmonte.SetVolumen(200.0 + f);
      desmonte.SetVolumenActual(150.0 + f);
      desmonte.SetNombre("D_" + std::to_string(e) + "_" + std::to_string(f));
      desmonte.SetEstacion(20.0 * f + 0.5);
      // A single layer object is filled twice, earth 120 then rock 80, with each version added
      // before it changes.
      CapaMT capa;
      capa.SetMaterial(tierra);
      capa.SetVolumen(120.0);
      desmonte.AnadirCapa(capa);
      capa.SetMaterial(roca);
      capa.SetVolumen(80.0);
      desmonte.AnadirCapa(capa);
      eje.AnadirDesmonte(desmonte);
    }
    modelo.AnadirEje(eje);
  }
  // The fixed seed makes every run build the same file. Each movement takes four draws in a fixed
  // order: origin axis, destination axis, origin station and destination station.
  std::mt19937 azar(72);
  for (int m = 0; m < kMovimientos; ++m) {
    const int origen = static_cast<int>(azar() % kEjes);
    const int destino = static_cast<int>(azar() % kEjes);
    // The origin station is a multiple of 20 in [0, 3980], which is 0.5 before a cut. The
    // destination is 10 past a multiple of 20, which is exactly a fill station.
    const double estacionOrigen = 20.0 * static_cast<double>(azar() % kFilas);
    const double estacionDestino = 20.0 * static_cast<double>(azar() % kFilas) + 10.0;
    MovimientoMT movimiento;
    // Every 17th movement is direct (m = 0, 17, 34, ...).
    movimiento.SetDirecto(m % 17 == 0);
    movimiento.SetSegundaCantidad(0.0);
    movimiento.SetEstacionOrigen(estacionOrigen);
    movimiento.SetEstacionInicialOrigen(estacionOrigen - 10.0);
    movimiento.SetEstacionFinalOrigen(estacionOrigen + 10.0);
    movimiento.SetEstacionDestino(estacionDestino);
    movimiento.SetEstacionInicialDestino(estacionDestino - 10.0);
    movimiento.SetEstacionFinalDestino(estacionDestino + 10.0);
    movimiento.SetEstacionAcarreoOrigen(estacionOrigen);
    movimiento.SetEstacionAcarreoDestino(estacionDestino);
    // The path length cycles through 1500 to 4499 as m runs up to 20 000.
    CaminoMT camino{1500.0 + m % 3000, {}};
    for (int n = 0; n < 5; ++n) {
      NodoMT nodo;
      // Node 0 names the destination axis and holds the destination station. Node 4 names the
      // origin axis, and nodes 1 to 3 are "N1" to "N3". Every node but the first holds the origin
      // station.
      nodo.SetNombre(n == 0 ? EjeCodigo(destino) : n == 4 ? EjeCodigo(origen) : "N" + std::to_string(n));
      nodo.SetValor(n == 0 ? estacionDestino : estacionOrigen);
      camino.nodos.push_back(nodo);
    }
    movimiento.SetCamino(camino);
    CapaMT capa(&movimiento);
    capa.SetMaterial(tierra);
    capa.SetVolumen(60.0 + m % 50);
    movimiento.AnadirCapa(capa);
    capa.SetMaterial(roca);
    capa.SetVolumen(20.0 + m % 30);
    movimiento.AnadirCapa(capa);
    modelo.AnadirMovimiento(movimiento);
  }
  // The movements are sorted once, after all of them have been added.
  modelo.OrdenarMovimientos();
}

// The generated file, written once into a scratch folder that lives as long as the process.
class Fichero {
 public:
  Fichero() {
    // A random number goes into the folder name so that two runs at the same time write to
    // different folders.
    carpeta_ = std::filesystem::temp_directory_path() /
               ("bench_mdt_modelo_texto_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(carpeta_);
    ruta_ = (carpeta_ / "modelo.txt").string();
    ModeloTextoMT modelo;
    LlenarModelo(modelo);
    std::ofstream salida(ruta_, std::ios::binary);
    EscribirModeloMT(salida, modelo);
  }
  // The non-throwing overload is used, and a failed removal is ignored.
  ~Fichero() {
    std::error_code ignorado;
    std::filesystem::remove_all(carpeta_, ignorado);
  }
  Fichero(const Fichero&) = delete;
  Fichero& operator=(const Fichero&) = delete;

  const std::string& Ruta() const { return ruta_; }
  // The write benchmark's output goes into the same scratch folder, so the destructor removes it
  // too.
  std::string Salida() const { return (carpeta_ / "escrito.txt").string(); }

 private:
  std::filesystem::path carpeta_;
  std::string ruta_;
};

// The function-local static builds the file on its first call. Each benchmark calls this before
// its timed loop, so generating the file is never timed.
const Fichero& FicheroGenerado() {
  static const Fichero fichero;
  return fichero;
}

void BM_LeerModeloTexto(benchmark::State& state) {
  const Fichero& fichero = FicheroGenerado();
  for (auto _ : state) {
    ModeloTextoMT modelo;
    // Each iteration reads into a fresh, empty model.
    modelo.LeerFichero(fichero.Ruta());
    benchmark::DoNotOptimize(modelo.NumeroMovimientos());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(fichero.Ruta())));
}
BENCHMARK(BM_LeerModeloTexto)->Unit(benchmark::kMillisecond);

// The model is read once, outside the loop, and only the writing is timed. The bytes counted are
// the size of the generated input file.
void BM_EscribirModeloTexto(benchmark::State& state) {
  const Fichero& fichero = FicheroGenerado();
  ModeloTextoMT modelo;
  modelo.LeerFichero(fichero.Ruta());
  for (auto _ : state) {
    // Opening the stream truncates the file left by the previous iteration.
    std::ofstream salida(fichero.Salida(), std::ios::binary);
    EscribirModeloMT(salida, modelo);
    // Closing inside the loop makes the final flush part of the timed work.
    salida.close();
    benchmark::DoNotOptimize(salida.good());
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(fichero.Ruta())));
}
BENCHMARK(BM_EscribirModeloTexto)->Unit(benchmark::kMillisecond);

}  // namespace
