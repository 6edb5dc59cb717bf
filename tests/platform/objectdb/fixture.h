// Persistent test classes and a fresh database in a fresh working directory for each test.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "platform/objectdb/objectdb.h"
#include "platform/objectdb/testhooks.h"

// Base test class: a code with a named index, an order key, a price, keywords, a reference to
// another piece and a list of references.
#define PT_MEMBERS_Pieza(X)                         \
  X(kCodigo, codigo_, 11, .Index("codigoPiezaIX_")) \
  X(kOrden, orden_, 7, .Index("ordenPiezaIX_"))     \
  X(kPrecio, precio_, 3)                            \
  X(kClaves, claves_, 11)                           \
  X(kPadre, padre_, 0)                              \
  X(kHijas, hijas_, 0)                              \
  X(kPropias, propias_, 0)                          \
  X(kFecha, fecha_, 12)

class Pieza : public PtObject {
  PT_CLASS(Pieza)
 public:
  Pieza() = default;
  explicit Pieza(const char* codigo, int orden = 0, double precio = 0.0)
      : codigo_(codigo), orden_(orden), precio_(precio) {}
  void Activate() override { ++activaciones_; }

  PtString codigo_;
  int32_t orden_ = 0;
  double precio_ = 0.0;
  PtStringLSet claves_;
  PtOnDemandOf<Pieza> padre_;
  PtOnDemandSetOf<Pieza> hijas_;
  PtObjectSetOf<Pieza> propias_;
  PtDate fecha_;
  int activaciones_ = 0;  // transient
};

#define PT_MEMBERS_PiezaEspecial(X) X(kTexto, texto_, 11)

class PiezaEspecial : public Pieza {
  PT_CLASS(PiezaEspecial)
 public:
  PiezaEspecial() = default;
  PiezaEspecial(const char* codigo, const char* texto) : Pieza(codigo), texto_(texto) {}
  PtString texto_;
};

#define PT_MEMBERS_Otra(X) X(kNombre, nombre_, 11, .Key())

class Otra : public PtObject {
  PT_CLASS(Otra)
 public:
  Otra() = default;
  // The loading constructor, which the database prefers when a class has one.
  Otra(PtBase*, const PtObjId*, PtPtr2SurrTuple*&) : built_for_loading_(true) {}
  PtString nombre_;
  bool built_for_loading_ = false;
};

// The tests name Pieza's members unqualified.
using enum Pieza::Miembro;

// While it lives, the process may not make a file larger than the file at `path` plus `extra`
// bytes (it stands in for a full disk); a write beyond that fails instead of raising SIGXFSZ.
class FileSizeLimit {
 public:
  FileSizeLimit(const std::string& path, std::uintmax_t extra);
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit();

 private:
  struct rlimit before_ {};
  void (*signal_before_)(int) = nullptr;
};

class ObjectDbTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Closes and opens the database again (everything in memory is gone).
  void Reopen(int mode = 2);
  // Creates, stores and forgets a piece; answers nothing.
  void Add(const char* codigo, int orden = 0, double precio = 0.0);
  // Stores and forgets `count` pieces "P0", "P1", ... in `base`, each with a keyword of 1 500
  // bytes (a record larger than a page).
  static void AddLarge(PtBase* base, int count);
  std::string Folder() const { return (dir_ / "db").string(); }

  std::filesystem::path dir_;
  std::filesystem::path previous_;
  PtBase* base_ = nullptr;
};
