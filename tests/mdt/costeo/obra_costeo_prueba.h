// A work whose database holds a family of named parameters, for the earthworks costing tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/bank/banco_prueba.h"
#include "works/obra.h"
#include "works/parametro_vexo.h"

using ParametrosPrueba = std::vector<std::pair<std::string, double>>;

// Stores one family with a parameter per (name, value), the second name "N<i>", and answers a
// work assigned to the base, held by the caller.
inline Obra* ObraConParametros(PtBase* base, const ParametrosPrueba& parametros) {
  auto* familia = new FamiliaParametrosVexo("MT", "Movimiento de tierras");
  EXPECT_EQ(familia->Assign(base), 0);
  int i = 0;
  for (const auto& [nombre, valor] : parametros) {
    const std::string nombre2 = "N" + std::to_string(i++);
    auto* parametro = new ParametroVexo(nombre.c_str(), nombre2.c_str(), valor, familia);
    EXPECT_EQ(parametro->Assign(base), 0);
    EXPECT_EQ(parametro->Store(0), 0);
    familia->AnadirParametro(parametro);
    parametro->Forget();
  }
  EXPECT_EQ(familia->Store(0), 0);
  familia->Forget();
  auto* obra = new Obra();
  EXPECT_EQ(obra->Assign(base), 0);
  return obra;
}

// The value of the work's parameter, or nothing when the database lacks it.
inline std::optional<double> ValorDe(Obra& obra, const std::string& nombre) {
  double valor = 0.0;
  if (!obra.ValorParametroVexo(nombre.c_str(), &valor, 0)) return std::nullopt;
  return valor;
}
