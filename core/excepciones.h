// The system's own exception classes for files, toolkit resources and cancelled operations.
// Their texts are looked up in the running language when they are built.
#pragma once

#include <stdexcept>
#include <string>

class error_fichero : public std::runtime_error {
 public:
  // Text: mensaje + " en fichero <" + fichero + ">".
  error_fichero(const std::string& mensaje, const std::string& fichero);
  const std::string& Fichero() const { return fichero_; }

 private:
  std::string fichero_;
};

class error_fichero_apertura : public error_fichero {
 public:
  explicit error_fichero_apertura(const std::string& fichero);
};

class zinc_error : public std::logic_error {
 public:
  explicit zinc_error(const std::string& mensaje) : std::logic_error(mensaje) {}
};

class zinc_cast_imposible : public zinc_error {
 public:
  zinc_cast_imposible(const std::string& objeto, const std::string& claseEncontrada,
                      const std::string& claseEsperada);
};

class zinc_recurso_ventana_nula : public zinc_error {
 public:
  explicit zinc_recurso_ventana_nula(const std::string& objeto);
};

class zinc_recurso_inexistente : public zinc_error {
 public:
  zinc_recurso_inexistente(const std::string& objeto, const std::string& ventana);
};

// Raised when the user cancels a long operation.
class interrupcion_proceso : public std::runtime_error {
 public:
  explicit interrupcion_proceso(const std::string& mensaje) : std::runtime_error(mensaje) {}
};
