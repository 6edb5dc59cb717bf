// The error manager: appends entries to the error log "error.err", shows unrecoverable errors in
// the toolkit's error box, and ends the program when an error cannot be handled.
#pragma once

#include <exception>
#include <memory>
#include <string>

class ZafErrorSystem;

class GestorErrores {
 public:
  // The main manager over a file of the working directory (its full path, whatever its length):
  // while no other main manager exists it
  // installs the handler of unexpected exceptions and a toolkit error system of its own, both put
  // back when the last manager goes.
  explicit GestorErrores(const std::string& fichero);
  // A secondary manager writing to the main manager's file. Without a main manager the program
  // cannot go on: it logs and shows that the main manager is missing and exits with code 1.
  GestorErrores();
  ~GestorErrores();
  GestorErrores(const GestorErrores&) = delete;
  GestorErrores& operator=(const GestorErrores&) = delete;

  // Appends one entry (header, date and time, the text, trailer); true when it was written whole.
  // A file that the system refuses to open or write (a path it cannot hold, a folder that is
  // gone) takes nothing and answers false; nothing is raised.
  bool Escribir(const std::string& texto) const;
  bool EscribirExcepcion(const std::exception& excepcion) const;
  // An entry with the exception's text, the time and the place in this module.
  bool EscribirExcepcionLocalizada(const std::exception& excepcion) const;
  bool EscribirExcepcionNoEsperada() const;
  // Shows the text in the toolkit's error box titled "Error" (nothing when there is no error
  // system).
  void Notificar(const std::string& texto) const;

  const std::string& Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

// Whether a main manager exists.
bool HayGestorErroresPrincipal();

// The main manager on "error.err" of the working directory, for the program's start-up: created
// first thing in the main routine and kept until it returns, so that a missing text or an
// unexpected exception is logged and shown instead of ending the program unannounced.
std::unique_ptr<GestorErrores> CrearGestorErroresPrincipal();

// The handler of exceptions that nothing caught: logs and shows the error, then exits with 1.
[[noreturn]] void ManejarExcepcionNoEsperada();

// Holds the toolkit's error-system pointer for a report made while the program cannot go on:
// taking it clears the pointer; the system installed here is deleted when replaced or when the
// holder goes, which leaves the pointer null.
class GuardaSistemaErrores {
 public:
  GuardaSistemaErrores();
  ~GuardaSistemaErrores();
  GuardaSistemaErrores(const GuardaSistemaErrores&) = delete;
  GuardaSistemaErrores& operator=(const GuardaSistemaErrores&) = delete;
  void Poner(ZafErrorSystem* sistema);

 private:
  ZafErrorSystem* instalado_ = nullptr;
};
