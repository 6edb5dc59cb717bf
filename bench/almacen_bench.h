// What the benchmarks over a real store share: a fresh store in a folder of its own under the
// temporary directory, open while the object lives and removed with it, reopened on request (so a
// timing starts with nothing loaded); and the seconds elapsed since a moment.
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bank/banco.h"
#include "bank/registro_clases_modelos.h"
#include "works/obras.h"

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
  void PonerBanco(int tipoMoneda) {
    auto* banco = new Banco();
    banco->Assign(base);
    banco->PonerTipoMoneda(tipoMoneda);
    banco->Store(0);
    banco->Forget();
  }
  ~AlmacenBench() {
    PtBase::POET()->UngetBase(base);
    DeinitPOET();
    std::filesystem::remove_all(carpeta);
  }
};

inline double SegundosDesde(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}
