// A second process for the parametric-library tests: in the working directory it is started in,
// it opens the database named by its argument, opens the derived code "ABCDEFab" of the bank's
// library and writes to "resultado.txt" whether the library loaded, whether the code opened, the
// path of the library and its global choices. No file selector is installed: a library that does
// not load stays unloaded.
#include <cstdio>
#include <fstream>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "core/gestor_errores.h"
#include "core/literales.h"
#include "models/registro_clases_modelos.h"
#include "specs/interfaz_dll_parametrica.h"
#include "specs/sesion_parametrica.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const auto gestor = CrearGestorErroresPrincipal();
  CargarLiterales("es", "ES");
  RegistrarClasesModelos();
  if (InitPOET() != 0) return 3;
  PtBase* base = nullptr;
  if (PtBase::POET()->GetBase("LOCAL", argv[1], base, 2) != 0) return 4;
  Banco* banco = ObtenerBanco(base);
  if (!banco) return 5;
  std::ofstream resultado("resultado.txt");
  {
    SesionParametrica sesion(banco);
    const bool cargada = sesion.Interfaz() && sesion.Interfaz()->Cargada();
    const bool abierta = sesion.AbrirConcepto("ABCDEFab");
    resultado << (cargada ? "cargada" : "no cargada") << "\n"
              << (abierta ? "abierta" : "cerrada") << "\n"
              << (cargada ? sesion.Interfaz()->Ruta().Narrow() : std::string()) << "\n";
    for (int j = 0; j < sesion.NumeroParametrosGlobales(); ++j)
      resultado << sesion.OpcionGlobalElegida(j) << "\n";
  }
  banco->Forget();
  PtBase::POET()->UngetBase(base);
  DeinitPOET();
  return 0;
}
