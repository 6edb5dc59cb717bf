// Exceptions of the persistence layer: a failed object-database call and inconsistent data.
#pragma once

#include <stdexcept>
#include <string>

// A failed object-database call; carries the call's status.
class error_poet : public std::runtime_error {
 public:
  error_poet(const std::string& mensaje, int estado) : std::runtime_error(mensaje), estado_(estado) {}
  int ObtenerCodigo() const { return estado_; }

 private:
  int estado_;
};

// Codes of error_datos.
enum CodigoErrorDatos : int {
  kErrorAuxiliarSinDescomposicion = 1,  // an auxiliary unit without decomposition
  kErrorSinUnidadMedida = 2,            // a unit of work without unit of measure
  kErrorDescomposicionCiclica = 3,      // a decomposition that reaches its own unit again
  kErrorDatosDemasiadosParametros = 4,  // a parametric concept with more parameters than a
                                        // combination can name
  kErrorEstructuraCiclica = 5,          // a chapter or budget met again below itself
  kErrorSinBanco = 6,                   // an operation that needs the database's bank root
  kErrorCopiasEnLaPropiaBase = 7,       // the journal's copies database is the database itself
  kErrorValorFueraDeRango = 8,          // a setting given a value outside its range
  kErrorElementoSinPrecio = 9,          // an element without a price in the column asked for
  // A parametric concept whose options make more combinations than are ever enumerated.
  kErrorDatosDemasiadasCombinaciones = 10,
  kErrorPrecedenciaCiclica = 11,      // activities of a plan whose links form a cycle
  kErrorPrevisionFueraDeFechas = 12,  // a forecast that ends past the last date a plan holds
  kErrorNivelFueraDeRango = 13,       // an interval hung deeper than its level can count
  // A parametric concept with a parameter of more options than letters name apart.
  kErrorDatosDemasiadasOpciones = 14,
  kErrorCapituloConPadre = 15,  // a chapter of activities hung from a second parent
};

// Inconsistent data; its code is one of CodigoErrorDatos.
class error_datos : public std::runtime_error {
 public:
  error_datos(const std::string& mensaje, int codigo) : std::runtime_error(mensaje), codigo_(codigo) {}
  int ObtenerCodigo() const { return codigo_; }

 private:
  int codigo_;
};

// The words of a failing status of the object database (Windows-1252), for every status it
// answers; "Error en la base de datos" for one it does not know.
const char* TextoEstadoBase(int estado);

// The status check of every database call: 0 or positive answers 99; -2005 (no object at a
// position) is answered unchanged; any other negative status throws error_poet with
// "Error en la base de datos<file> 444 <status>" and the status as its code.
int ComprobarEstadoBase(int estado);
