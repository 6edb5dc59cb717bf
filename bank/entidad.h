// Entidad: a company or organisation of the bank (the FIEBDC-3 ~E record): code and summary,
// name, tax identification, web and e-mail addresses, and its offices (Division).
#pragma once

#include <utility>

#include "bank/division.h"

class Entidad;
KALVIO_COMPANEROS_TURNO(Entidad);

// Persistent members in schema order: X(number's name, field, type code[, .Key()]). Type codes:
// 11 text, 0 list of objects.
#define PT_MEMBERS_Entidad(X)     \
  X(kCodigo, codigo_, 11, .Key()) \
  X(kResumen, resumen_, 11)       \
  X(kNombre, nombre_, 11)         \
  X(kCif, cif_, 11)               \
  X(kDivisiones, divisiones_, 0)  \
  X(kWeb, web_, 11)               \
  X(kEmail, email_, 11)

class Entidad : public Turno {
  PT_CLASS(Entidad)
 public:
  // Every text empty, no divisions.
  Entidad() = default;
  // The code and the summary; everything else empty.
  Entidad(PtString codigo, PtString resumen) : codigo_(std::move(codigo)), resumen_(std::move(resumen)) {}
  Entidad(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // Code (stored unchanged) and summary are set here only: Turno's AsignarCodigo and
  // AsignarResumen do nothing on an entity.
  void PonerCodigo(PtString codigo) { codigo_ = std::move(codigo); }
  PtString ObtenerCodigo() const override { return codigo_; }
  void PonerResumen(PtString resumen) { resumen_ = std::move(resumen); }
  PtString ObtenerResumen() const override { return resumen_; }
  void AsignarNombre(PtString texto) { nombre_ = std::move(texto); }
  PtString ObtenerNombre() const { return nombre_; }
  void AsignarCif(PtString texto) { cif_ = std::move(texto); }
  PtString ObtenerCif() const { return cif_; }
  void AsignarWeb(PtString texto) { web_ = std::move(texto); }
  PtString ObtenerWeb() const { return web_; }
  void AsignarEmail(PtString texto) { email_ = std::move(texto); }
  PtString ObtenerEmail() const { return email_; }

  // --- divisions (nothing here stores the entity) ---
  DivisionIndirectLSet& Divisiones() { return divisiones_; }
  void AnadirDivision(Division* division) { Comprobar(divisiones_.Append(division)); }
  // Takes the division out; answers the find's status and changes nothing when it is not listed.
  int QuitarDivision(Division* division);
  // Inserts before the entry at 0 <= posicion < count; any other position changes nothing (append
  // with AnadirDivision).
  void InsertarDivision(Division* division, int posicion);

 private:
  PtString codigo_;
  PtString resumen_;
  PtString nombre_;
  PtString cif_;
  DivisionIndirectLSet divisiones_;
  PtString web_;
  PtString email_;
};
