// ObraGBD: the manager of a works database, whose roots are one work (Obra) and one price bank.
// Creating the database fills in the roots, the five standard budgets, the default percentage
// concepts, the specification document and the work plan; opening fetches the roots and makes
// sure every default percentage concept exists; closing forgets the roots; a backup copies the
// database and re-labels the copy.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/base_gbd.h"

class Obra;

class ObraGBD : public BaseGBD {
 public:
  explicit ObraGBD(std::string servidor);
  ObraGBD(std::string carpeta, std::string nombre, std::string servidor);
  ObraGBD(const ObraGBD&) = delete;
  ObraGBD& operator=(const ObraGBD&) = delete;
  // Gives the work root up, then BaseGBD's destruction. Destroy every manager before DeinitPOET.
  ~ObraGBD() override;

  // Opens (BaseGBD::Abrir), fetches the work and bank roots and, on a base open for writing,
  // creates each missing default percentage concept. False, with no roots, when there is no
  // database. Every status is checked: a failure raises error_poet.
  bool Abrir(std::uint16_t modo) override;
  // Forgets the plan, the work root and the bank root, then closes.
  void Cerrar() override;
  // Forgets the roots as Cerrar does, then throws the database away (BaseGBD::Descartar); false,
  // roots kept, when it may not be thrown away.
  bool Descartar() override;
  // Creates the database with its roots, standard budgets, default percentage concepts,
  // specification document and plan, and leaves it open for writing (ObtenerBase). Every status
  // is checked: a failure raises error_poet; what was stored before it stays.
  void Crear(std::string carpeta, std::string nombre, std::string servidor) override;
  // Copies the database into destino + "/" + name and gives the copy this manager's bank code,
  // bank title and work database name. When no copy could be made (the base is not open for
  // writing, or has other clients and the copy is not forced) raises error_poet and touches
  // nothing.
  void CopiaSeguridad(std::string destino, bool forzada) override;

  // The work root fetched by the last opening or creation; null before.
  Obra* ObtenerObra() const { return obra_; }

 protected:
  Obra* obra_ = nullptr;

 private:
  // Takes the first work and the first bank of the data base as the roots.
  void ObtenerRaices();
  // Forgets the plan, the work root and the bank root, checking each status.
  void SoltarRaices();
  void OlvidarObra();
};
