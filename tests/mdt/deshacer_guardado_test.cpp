// Undoing movements carried out before a save: the project file keeps what each movement applied,
// so undoing after a load gives back exactly what the tasks and locations held, in both kinds of
// file; files written before the field was stored still load and undo as they always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mdt/archivo_proyecto.h"
#include "tests/mdt/proyecto_ejecutado.h"
#include "tests/support/directorio_temporal.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGoldenAnterior = KALVIO_SOURCE_DIR "/tests/mdt/golden";

std::string LeerGolden(const fs::path& ruta) {
  const auto bytes = LeerFichero(ruta);
  return {bytes.begin(), bytes.end()};
}

void DeshacerTodos(const mdt::Proyecto& p, bool alReves) {
  auto todos = MovimientosDe(p);
  if (alReves) std::reverse(todos.begin(), todos.end());
  for (const auto& m : todos) m->Deshacer();
}

class DeshacerGuardadoTest : public ::testing::TestWithParam<bool> {};

// Carry out, save, load, undo: the exact quantities from before, for factors whose converted
// quantities round, in either order of undoing, with one save or two, and with a save between
// carrying out the first movements and the last.
TEST_P(DeshacerGuardadoTest, UndoAfterALoadGivesBackExactlyWhatWasThere) {
  const bool binario = GetParam();
  for (const double factor : {1.6, 1.3, 0.7, 3.0, 1.0}) {
    for (const bool alReves : {false, true}) {
      SCOPED_TRACE(testing::Message() << "factor " << factor << (alReves ? " backwards" : ""));
      ObraEjecutada o(factor);
      const auto antes = CantidadesDe(o.proyecto);
      for (const auto& m : MovimientosDe(o.proyecto)) m->Ejecutar();
      const auto ejecutado = CantidadesDe(o.proyecto);
      ASSERT_NE(ejecutado, antes);

      mdt::Proyecto p("Q", "");
      CargarProyectoDeBytes(p, GuardarProyectoEnBytes(o.proyecto, binario), binario);
      EXPECT_EQ(CantidadesDe(p), ejecutado);
      mdt::Proyecto dos("R", "");
      CargarProyectoDeBytes(dos, GuardarProyectoEnBytes(p, binario), binario);
      DeshacerTodos(p, alReves);
      EXPECT_EQ(CantidadesDe(p), antes);
      DeshacerTodos(dos, !alReves);
      EXPECT_EQ(CantidadesDe(dos), antes);
      for (const auto& m : MovimientosDe(p)) EXPECT_FALSE(m->GetEjecutado());
    }
    // Half carried out before the save, the rest after the load.
    ObraEjecutada o(factor);
    const auto antes = CantidadesDe(o.proyecto);
    const auto todos = MovimientosDe(o.proyecto);
    for (std::size_t i = 0; i < todos.size(); i += 2) todos[i]->Ejecutar();
    mdt::Proyecto p("Q", "");
    CargarProyectoDeBytes(p, GuardarProyectoEnBytes(o.proyecto, binario), binario);
    for (const auto& m : MovimientosDe(p)) m->Ejecutar();
    DeshacerTodos(p, false);
    EXPECT_EQ(CantidadesDe(p), antes) << "factor " << factor;
  }
}

INSTANTIATE_TEST_SUITE_P(BinarioYTexto, DeshacerGuardadoTest, ::testing::Values(true, false));

// Files written before the applied changes were stored (the study at factor 1.6, every movement
// carried out) load with the same quantities, and their movements are undone by quantity and
// factor as before: 1000 -> 938 -> 1001 for D1's 100 to the spoil tip. Saved again, they keep
// undoing so.
TEST(DeshacerGuardadoTest, FilesOfTheFormerLayoutLoadAndUndoAsBefore) {
  ObraEjecutada o(1.6);
  const auto antes = CantidadesDe(o.proyecto);
  for (const auto& m : MovimientosDe(o.proyecto)) m->Ejecutar();
  const auto ejecutado = CantidadesDe(o.proyecto);
  for (const auto& [nombre, binario] :
       {std::pair{"proyecto_ejecutado_v0.bin", true}, std::pair{"proyecto_ejecutado_v0.txt", false}}) {
    SCOPED_TRACE(nombre);
    const std::string bytes = LeerGolden(kGoldenAnterior / nombre);
    mdt::Proyecto p("Q", "");
    CargarProyectoDeBytes(p, bytes, binario);
    EXPECT_EQ(CantidadesDe(p), ejecutado);
    mdt::Proyecto guardado("R", "");
    CargarProyectoDeBytes(guardado, GuardarProyectoEnBytes(p, binario), binario);
    for (mdt::Proyecto* q : {&p, &guardado}) {
      DeshacerTodos(*q, false);
      // The converted quantities round twice: D1 (100 at 1.6 to the tip) and the fill T1 (7.5 from
      // D1) come back one unit off, as they always did; the rest comes back.
      auto esperado = antes;
      for (std::size_t t = 0; t < q->GetTareas().size(); ++t) {
        const std::string codigo = q->GetTareas()[t]->GetCodigo();
        if (codigo == "D1") esperado[2 * t] = 1001;
        if (codigo == "T1") esperado[2 * t] = -501;
      }
      EXPECT_EQ(CantidadesDe(*q), esperado);
    }
  }
}

// Writes the golden files of the former layout (kept as they are: run only on the code that wrote
// them).
TEST(DeshacerGuardadoTest, DISABLED_EscribirGoldenAnterior) {
  ObraEjecutada o(1.6);
  for (const auto& m : MovimientosDe(o.proyecto)) m->Ejecutar();
  GuardarProyecto(o.proyecto, (kGoldenAnterior / "proyecto_ejecutado_v0.bin").string(), true);
  GuardarProyecto(o.proyecto, (kGoldenAnterior / "proyecto_ejecutado_v0.txt").string(), false);
}

}  // namespace
