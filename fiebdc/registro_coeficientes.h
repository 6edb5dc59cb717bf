// The ~K record of a checked file: its decimals, currency and percentages, read from the record's
// first line and applied to the working database's bank and work.
#pragma once

#include <string>

#include "core/decimales_fiebdc.h"
#include "core/lista_acotada.h"

class Banco;
class LectorFiebdc;
class ObraGBD;

class RegistroCoeficientes {
 public:
  // File-mode settings with one default set.
  RegistroCoeficientes();
  ~RegistroCoeficientes() = default;
  RegistroCoeficientes(const RegistroCoeficientes&) = delete;
  RegistroCoeficientes& operator=(const RegistroCoeficientes&) = delete;

  // Reads the rest of the record's first line, up to the line end or to the next record when one
  // starts on that line after the record's bar (the reader stands on the "|" after the letter and
  // is left on that line end or on the next record's "~"), and parses it for the version year; a
  // record that ends there without its closing "|" (only blanks and line ends before the next
  // record or the end of the files) is parsed as if the bar closed it. Appends "El numero de
  // decimales del campo 3 es incorrecto" when, from 2007 on, the "\" of the third field are not a
  // whole number of 15-place sets. The program name is not used.
  void Leer(LectorFiebdc& lector, int version, std::string programa, ListaAcotada<std::string>& errores);

  // Writes the parsed currency, decimals, percentages and the stored record text into the bank
  // (creating "%CI" when it has none) and stores what it changed. Raises error_poet.
  void Aplicar(Banco& banco);
  // Aplicar on the database's bank, then the bank's currency given again through the work; nothing
  // when the record could not be parsed.
  void AplicarObra(ObraGBD& base);
  // Aplicar when the record could be parsed.
  void AplicarBanco(Banco& banco);

  // The revision index of the decimals settings for a version year (4 for any year not listed).
  static int IndiceVersion(int ano);

  bool Aplicable() const { return aplicable_; }
  bool ConCostesIndirectos() const { return costesIndirectos_; }
  bool DivisaEuroOPeseta() const { return divisaEuroOPeseta_; }
  const DecimalesFiebdc& Decimales() const { return decimales_; }
  const std::string& Texto() const { return texto_; }

 private:
  DecimalesFiebdc decimales_;
  std::string texto_;
  bool aplicable_ = true;
  bool divisaEuroOPeseta_ = true;
  bool costesIndirectos_ = false;
};

// The settings reset for a record of that revision index when no work gives them: the index
// stored and CI 0.
void CargarDeObra(DecimalesFiebdc& decimales, int version);
