// The measurement lines of a checked file, as the views after a run show them under the
// decomposition lines of its concepts. A run keeps only where each ~M or ~N record stands in its
// file (and a hash of its bytes); the lines are read again from the file when a view asks for
// them, as the record built them then. A file changed since the run gives an error, never other
// lines.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/lista_acotada.h"
#include "fiebdc/lector_fiebdc.h"
#include "fiebdc/registros_fiebdc.h"

class RegistroMedicion;

class MedicionesFichero {
 public:
  // The record `registro`, just read by `lector` from the state `inicio` (its fields' start, with
  // the ANSI flag it was read in), hangs its lines under line `linea` of the concept at
  // `posicion`. When the reader no longer holds its bytes, or they run into the next file, the
  // lines are kept as built instead.
  void Anotar(int posicion, int linea, LectorFiebdc& lector, const EstadoLectorFiebdc& inicio, bool ansi,
              const RegistroMedicion& registro);
  // The lines hung under that line in the order their records came, numbered from 0. Raises
  // error_fichero_apertura when a file cannot be read, error_fichero when it changed since.
  ListaAcotada<LineaMedicionFiebdc> Lineas(int posicion, int linea) const;
  // Forgets every record noted.
  void Vaciar();

  // Appends the lines of the record as the run built them: as its processing left them (a subtotal
  // line with figures has an entry of its own, the type alone, before it) or, when its lines were
  // not processed, as read.
  static void AnadirLineas(const RegistroMedicion& registro, LineaDescompuestoFiebdc& destino);
  // The same from a record only read, whose lines the run processed or not (`procesadas`).
  static void AnadirLeidas(const RegistroMedicion& registro, bool procesadas,
                           LineaDescompuestoFiebdc& destino);

 private:
  struct Fichero {
    std::string nombre;
    int64_t tamano = 0;
  };
  struct Registro {
    int32_t posicion = 0;
    int32_t linea = 0;
    int32_t fichero = 0;  // in the reader's list
    char actual = 0;      // the reader's state at the fields' start
    char ultimoSignificativo = 0;
    bool ansi = false;
    bool procesadas = false;
    int64_t desde = 0;    // the fields' first byte in the file
    uint32_t bytes = 0;   // bytes read again: the record and the few after it its reading looks at
    uint32_t final = 0;   // where the record's reading ended, from `desde`
    uint64_t huella = 0;  // hash of those bytes
    std::unique_ptr<ListaAcotada<LineaMedicionFiebdc>> lineas;  // when the bytes cannot be read again
  };

  // Reads the record again into `destino`.
  void Releer(const Registro& registro, LineaDescompuestoFiebdc& destino) const;

  std::vector<Fichero> ficheros_;
  std::vector<Registro> registros_;
  // The records by concept and line, then order: made at the first question after a record was
  // noted.
  mutable std::vector<std::pair<uint64_t, uint32_t>> indice_;
};
