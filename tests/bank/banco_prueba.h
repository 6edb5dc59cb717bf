// The bank tests' fixture: a fresh working directory, the models registered, the object database
// started, and helpers to create, close and reopen databases and to make a bank as the works
// database manager makes it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bank/banco.h"
#include "persistence/base_gbd.h"
#include "tests/support/directorio_temporal.h"

// A manager whose bank root a test sets.
class GestorBanco : public BaseGBD {
 public:
  using BaseGBD::BaseGBD;
  void PonerBanco(Turno* banco) { banco_ = banco; }
};

class BancoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Creates the database `nombre` in the working directory and opens it for writing.
  static PtBase* CrearBase(const std::string& nombre);
  static PtBase* AbrirBase(const std::string& nombre);
  // Gives up the base's client (the last one closes and frees it); the pointer becomes null.
  static void CerrarBase(PtBase*& base);
  // Closes the base and opens it again: nothing of it stays in memory.
  static void Reabrir(PtBase*& base);
  // A bank made as the works manager makes it: default construction, code, assigned, version
  // "11.0", stored and activated; `preparar` runs before the store. Held by the caller.
  template <class Preparar>
  static Banco* CrearBanco(PtBase* base, Preparar preparar) {
    auto* banco = new Banco();
    banco->AsignarCodigo("BANCO");
    EXPECT_EQ(banco->Assign(base), 0);
    banco->AsignarVersion("11.0");
    preparar(*banco);
    EXPECT_EQ(banco->Store(0), 0);
    banco->Activate();
    return banco;
  }
  static Banco* CrearBanco(PtBase* base) {
    return CrearBanco(base, [](Banco&) {});
  }
  // Stores a bank made as above and gives it up.
  template <class Preparar>
  static void GuardarBanco(PtBase* base, Preparar preparar) {
    CrearBanco(base, preparar)->Forget();
  }
  // The ~K text in stored form of settings changed by `cambiar` from the program defaults.
  template <class Cambiar>
  static std::string RegistroK(Cambiar cambiar) {
    DecimalesFiebdc decimales(false);
    cambiar(decimales);
    decimales.EscribirRegistroK(6, true);
    return decimales.CopiarPtString();
  }

 protected:
  DirectorioTemporal directorio_;
};
