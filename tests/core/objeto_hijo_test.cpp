#include "core/objeto_hijo.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjetoHijoTest, NamedObjectOrNullWithoutReport) {
  ZafWindow ventana(0, 0, 20, 5);
  auto* grupo = new ZafGroup(0, 0, 10, 3);
  grupo->SetStringID(L"GRUPO");
  auto* texto = new ZafString(1, 1, 5, L"x");
  texto->SetStringID(L"TEXTO");
  grupo->Add(texto);
  ventana.Add(grupo);

  EXPECT_EQ(ObjetoHijo<>(&ventana, "TEXTO").Objeto(), texto);  // at any depth
  EXPECT_EQ(ObjetoHijoTexto(&ventana, "TEXTO").Objeto(), texto);
  EXPECT_EQ(ObjetoHijoVentana(&ventana, "GRUPO").Objeto(), grupo);
  EXPECT_EQ(ObjetoHijo<>(&ventana, "NADA").Objeto(), nullptr);
  EXPECT_EQ(ObjetoHijo<>(nullptr, "TEXTO").Objeto(), nullptr);
  // A typed handle on an object of another kind holds null rather than a wrong pointer.
  EXPECT_EQ(ObjetoHijoVentana(&ventana, "TEXTO").Objeto(), nullptr);
  EXPECT_EQ(ObjetoHijoTexto(texto).Objeto(), texto);
  EXPECT_FALSE(ObjetoHijo<>(nullptr));
}

}  // namespace
