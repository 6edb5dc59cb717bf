// The database fixture of the bank and works benchmarks over a real store: a fresh store in a folder
// of its own under the temporary directory, open while the object lives and removed with it (the
// base closed and the object database ended first; ending it twice is harmless), reopened on request
// (so a timing starts with nothing loaded); a bank root in it on request; and the seconds elapsed
// since a moment.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "models/registro_clases_modelos.h"
#include "works/obras.h"

// Stores a bank root of that currency kind (and code, when given) in the store.
inline void GuardarBanco(PtBase* base, int tipoMoneda, const char* codigo) {
  auto* banco = new Banco();
  if (codigo) banco->AsignarCodigo(codigo);
  banco->Assign(base);
  banco->PonerTipoMoneda(tipoMoneda);
  banco->Store(0);
  banco->Forget();
}

// A euro bank "BANCO" and `numero` units "U0", "U1"... with a stored price of column 1 (10.00, then
// 1.37 more each), stored and held by the caller.
inline std::vector<UnidadDeObra*> BancoYUnidadesConPrecio(PtBase* base, int numero) {
  GuardarBanco(base, kMonedaEuro, "BANCO");
  std::vector<UnidadDeObra*> unidades;
  for (int u = 0; u < numero; ++u) {
    auto* unidad = new UnidadDeObra();
    unidad->Assign(base);
    unidad->AsignarCodigo(PtString("U" + std::to_string(u)));
    unidad->AsignarPrecioGuardado(0, Precio(Dinero(10.0 + u * 1.37, 2)));
    unidad->Store(0);
    unidades.push_back(unidad);
  }
  return unidades;
}

struct AlmacenBench {
  PtBase* base = nullptr;
  std::filesystem::path carpeta;
  std::string ruta;

  explicit AlmacenBench(const std::string& nombre) {
    carpeta =
        std::filesystem::temp_directory_path() / (nombre + "_" + std::to_string(std::random_device()()));
    RegistrarClasesModelos();
    InitPOET();
    PtDictionary* diccionario = nullptr;
    PtBase::POET()->GetDictionary("LOCAL", "dict", diccionario);
    ruta = (carpeta / "obra").string();
    if (diccionario->CreateBase(ruta.c_str()) != 0) std::abort();
    Abrir();
  }
  AlmacenBench(const AlmacenBench&) = delete;
  AlmacenBench& operator=(const AlmacenBench&) = delete;
  void Abrir() {
    if (PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base, 2) != 0) std::abort();
  }
  void Reabrir() {
    PtBase::POET()->UngetBase(base);
    Abrir();
  }
  // Stores a bank root of that currency kind in the store.
  void PonerBanco(int tipoMoneda) { GuardarBanco(base, tipoMoneda, nullptr); }
  ~AlmacenBench() {
    PtBase::POET()->UngetBase(base);
    DeinitPOET();
    std::filesystem::remove_all(carpeta);
  }
};

inline double SegundosDesde(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}
