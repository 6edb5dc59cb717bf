// A fresh working directory with the object database started, a manager that exposes its status
// and bank root, and helpers to fill, count and damage databases.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include "persistence/base_gbd.h"
#include "tests/persistence/base_prueba.h"
#include "tests/support/directorio_temporal.h"

class GestorPrueba : public BaseGBD {
 public:
  using BaseGBD::BaseGBD;
  void PonerEstado(int estado) { estado_ = estado; }
  void PonerBanco(Turno* banco) { banco_ = banco; }
};

class GestorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Stores objects with the codes given in the manager's data base.
  static void Guardar(BaseGBD& gestor, std::initializer_list<const char*> codigos);
  // The codes of every test concept of the manager's data base.
  static std::set<std::string> Codigos(BaseGBD& gestor);
  // Sets the stored version of every class of a closed database's data file.
  static void VersionAlmacenada(const std::string& carpeta, int version);
  // Every path under the working directory.
  static std::set<std::string> Contenido();

  DirectorioTemporal directorio_;
};

// Runs a statement and answers the error_poet it raised (message, code); fails when none.
template <class Sentencia>
std::pair<std::string, int> ErrorPoet(Sentencia sentencia) {
  try {
    sentencia();
  } catch (const error_poet& e) {
    return {e.what(), e.ObtenerCodigo()};
  }
  ADD_FAILURE() << "no error_poet";
  return {"", 0};
}
