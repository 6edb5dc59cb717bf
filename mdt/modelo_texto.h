// The plain-record earthworks text model: a whole text model file held as value records, read from
// and written to the file's field grammar (modelo_texto_campos.h).
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "mdt/modelo_texto_registros.h"

class ModeloTextoMT;

std::istream& LeerModeloMT(std::istream& ist, ModeloTextoMT& modelo);
std::ostream& EscribirModeloMT(std::ostream& ost, const ModeloTextoMT& modelo);

class ModeloTextoMT {
 public:
  ModeloTextoMT() = default;
  // The current catalogue is cleared when it is this model's.
  ~ModeloTextoMT();
  // The current catalogue refers to one model's list: a model is neither copied nor moved.
  ModeloTextoMT(const ModeloTextoMT&) = delete;
  ModeloTextoMT& operator=(const ModeloTextoMT&) = delete;
  ModeloTextoMT(ModeloTextoMT&&) = delete;
  ModeloTextoMT& operator=(ModeloTextoMT&&) = delete;

  // Reads a file into the model (appending to the lists it holds), then sorts the movements by
  // origin station. Throws std::runtime_error "No se puede abrir el fichero." and the name when the
  // file does not open (the model keeps what it held), "ist is bad" on a read error.
  void LeerFichero(std::string_view nombre);

  std::int32_t GetVersionMayor() const { return version_[0]; }
  void SetVersionMayor(std::int32_t numero) { version_[0] = numero; }
  std::int32_t GetVersionMenor() const { return version_[1]; }
  void SetVersionMenor(std::int32_t numero) { version_[1] = numero; }
  std::int32_t GetVersionRevision() const { return version_[2]; }
  void SetVersionRevision(std::int32_t numero) { version_[2] = numero; }
  const std::array<std::int32_t, 3>& GetVersion() const { return version_; }

  // Factors 1 to 9 (`indice` 1 to 9), 1.0 until set.
  double GetFactor(int indice) const { return factores_.at(static_cast<std::size_t>(indice - 1)); }
  void SetFactor(int indice, double valor) { factores_.at(static_cast<std::size_t>(indice - 1)) = valor; }

  const DatosGeneralesMT& GetDatosGenerales() const { return datosGenerales_; }
  void SetDatosGenerales(const DatosGeneralesMT& datos) { datosGenerales_ = datos; }

  std::vector<MaterialMT>& GetMateriales() { return materiales_; }
  const std::vector<MaterialMT>& GetMateriales() const { return materiales_; }
  void AnadirMaterial(const MaterialMT& material) { materiales_.push_back(material); }
  void InsertarMaterial(const MaterialMT& material) { materiales_.insert(materiales_.begin(), material); }
  void QuitarUltimoMaterial() { QuitarUltimo(materiales_); }
  std::size_t NumeroMateriales() const { return materiales_.size(); }

  std::vector<ConexionMT>& GetConexiones() { return conexiones_; }
  const std::vector<ConexionMT>& GetConexiones() const { return conexiones_; }
  void AnadirConexion(const ConexionMT& conexion) { conexiones_.push_back(conexion); }
  void InsertarConexion(const ConexionMT& conexion) { conexiones_.insert(conexiones_.begin(), conexion); }
  void QuitarUltimaConexion() { QuitarUltimo(conexiones_); }
  std::size_t NumeroConexiones() const { return conexiones_.size(); }

  std::vector<CorteMT>& GetCortes() { return cortes_; }
  const std::vector<CorteMT>& GetCortes() const { return cortes_; }
  void AnadirCorte(const CorteMT& corte) { cortes_.push_back(corte); }
  void InsertarCorte(const CorteMT& corte) { cortes_.insert(cortes_.begin(), corte); }
  void QuitarUltimoCorte() { QuitarUltimo(cortes_); }
  std::size_t NumeroCortes() const { return cortes_.size(); }

  std::vector<AcarreoDistanciaMT>& GetAcarreosDistancia() { return acarreosDistancia_; }
  const std::vector<AcarreoDistanciaMT>& GetAcarreosDistancia() const { return acarreosDistancia_; }
  void AnadirAcarreoDistancia(const AcarreoDistanciaMT& fila) { acarreosDistancia_.push_back(fila); }
  void InsertarAcarreoDistancia(const AcarreoDistanciaMT& fila) {
    acarreosDistancia_.insert(acarreosDistancia_.begin(), fila);
  }
  void QuitarUltimoAcarreoDistancia() { QuitarUltimo(acarreosDistancia_); }
  std::size_t NumeroAcarreosDistancia() const { return acarreosDistancia_.size(); }

  // The current material catalogue: the material list of the model that read a catalogue section
  // last, while that model lives (none before, or once it is destroyed).
  static const std::vector<MaterialMT>* CatalogoActual();
  // Append, insert at the front, remove the last: nothing happens without a current catalogue.
  static void AnadirMaterialCatalogo(const MaterialMT& material);
  static void InsertarMaterialCatalogo(const MaterialMT& material);
  static void QuitarUltimoMaterialCatalogo();
  static std::size_t NumeroMaterialesCatalogo();
  // A copy of the first material of the code (equal bytes), or the default material.
  static MaterialMT BuscarMaterialCatalogo(std::string_view codigo);
  // A copy of the last material of the soil class, or the default material.
  static MaterialMT BuscarMaterialClaseCatalogo(std::int32_t clase);
  // The index of the first material of the code, or of the soil class, in `materiales` (-1: none).
  static int IndiceMaterial(const std::vector<MaterialMT>& materiales, std::string_view codigo);
  static int IndiceMaterialClase(const std::vector<MaterialMT>& materiales, std::int32_t clase);

  // Makes this model's material list the current catalogue.
  void HacerCatalogoActual();

 private:
  friend std::istream& LeerModeloMT(std::istream& ist, ModeloTextoMT& modelo);

  template <typename T>
  static void QuitarUltimo(std::vector<T>& lista) {
    if (!lista.empty()) {
      lista.pop_back();
    }
  }

  std::array<std::int32_t, 3> version_{1, 1, 0};
  std::vector<MaterialMT> materiales_;
  DatosGeneralesMT datosGenerales_;
  std::vector<ConexionMT> conexiones_;
  std::vector<CorteMT> cortes_;
  std::vector<AcarreoDistanciaMT> acarreosDistancia_;
  std::array<double, 9> factores_{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
};
