// The parametric-library tests' fixture: a folder of parametric libraries in the working directory
// (set in the configuration), the test libraries copied into it, the message boxes collected and
// answered, the file selector answered from a list, and the test libraries' call logs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/gestor_errores.h"
#include "specs/interfaz_dll_parametrica.h"
#include "tests/specs/parametrico_prueba.h"

struct MensajeDll {
  std::string titulo;
  std::string texto;
};

class DllPruebaTest : public ParametricoTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // The folder of parametric libraries (absolute).
  std::string Carpeta() const;
  // Copies the test library `fichero` to `destino` (absolute) or into the folder as `nombre`.
  static void Copiar(const std::string& fichero, const std::string& destino);
  std::string Instalar(const std::string& fichero, const std::string& nombre = "");
  // A bank in a new database whose "DLLDLL$" record holds the comment and the file name.
  Banco* BancoConDll(const std::string& base, const std::string& comentario, const std::string& texto);

  // Message boxes seen, and the answer the next ones get (ZAF_DIALOG_OK by default).
  static std::vector<MensajeDll>& Mensajes();
  static int& Respuesta();
  // Answers of the file selector, in order; when they run out it cancels. How often it ran.
  static std::vector<std::string>& Elecciones();
  static int& VecesSelector();

  // The test library's log, call counts and open handles.
  static std::string Registro(const InterfazDllParametrica& interfaz);
  static void VaciarRegistro(const InterfazDllParametrica& interfaz);
  static int Llamadas(const InterfazDllParametrica& interfaz, const char* nombre);
  static int Abiertos(const InterfazDllParametrica& interfaz);

 private:
  std::unique_ptr<GestorErrores> gestor_;
};
