// Decimals and currency settings of a price bank or of a checked FIEBDC-3 file: one set of decimal
// counts per currency, the set in use, the percentages of the ~K record and the record's text.
#pragma once

#include <string>

#include "core/decimales_divisa.h"
#include "core/lista_acotada.h"

// Revision indexes of the ~K record: "95" 0, "98" 1, "2002" 2, "2004" 3, "2007" 4, "2012" 5,
// "2016" 6, "2020" 7.
inline constexpr int kVersionesRegistroK = 8;

// Word of a revision index; nullptr outside 0..7.
const char* PalabraVersionRegistroK(int version);

// Index of a revision word; -1 when the word is none of the eight.
int IndiceVersionRegistroK(const std::string& palabra);

// Descriptions of the twelve counts that the options dialog shows, one per row, in Windows-1252:
// DN, DD, DS, DSP, DFS, DC, DRS, DI, DUO, DEC, DES, DRC.
inline constexpr int kFilasDecimales = 12;
extern const char* const DescripcionesDecimales[kFilasDecimales];
// The description of a row in the running language (the Spanish tables hold the texts above); ""
// for a row outside 0..11.
std::string DescripcionDecimalesIdioma(int fila);

class DecimalesFiebdc {
 public:
  // One default set (the file-mode defaults in file mode), version 3 ("2004"), CI 6, GG 13, BI 6,
  // BAJA 1, IVA 16. Outside file mode the text is the exchange form for "2004"; in file mode it stays
  // empty. Building from a bank is done by the bank, which parses its stored text into the object.
  explicit DecimalesFiebdc(bool modoFichero = false);

  // ~K record text (see registro_k.cpp for its layouts).

  // Stores the version index and rebuilds the text: the stored form (version word, every set, the
  // real CI and the trailer) or the exchange form (current set only, CI "0" from "2002" on).
  void EscribirRegistroK(int version, bool formaAlmacenada);

  // Replaces the sets, percentages and flags from the text. Answers false when a separator that the
  // layout requires is missing (what was read before stays); a missing separator in the trailer is
  // ignored. The version is used when the text carries no known version word. The object always
  // keeps at least one set and a current index in range.
  bool LeerRegistroK(const std::string& texto, int version, bool modoFichero);

  // Stores the text and parses it for the object's version outside file mode; the result is dropped.
  void AsignarRegistroK(const std::string& texto);

  // A copy of the record text last written or parsed.
  std::string CopiarPtString() const { return registro_; }

  // Counts of the current set.
  int DecimalesDN() const { return Actual().dn; }
  int DecimalesDD() const { return Actual().dd; }
  int DecimalesDS() const { return Actual().ds; }
  int DecimalesDR() const { return Actual().dr; }
  int DecimalesDIAntiguo() const { return Actual().diAntiguo; }
  int DecimalesDP() const { return Actual().dp; }
  int DecimalesDCAntiguo() const { return Actual().dcAntiguo; }
  int DecimalesDM() const { return Actual().dm; }
  std::string Divisa() const { return Actual().divisa; }
  int DecimalesDRC() const { return Actual().drc; }
  int DecimalesDC() const { return Actual().dc; }
  int DecimalesTercerCampo() const { return Actual().tercerCampo; }
  int DecimalesDFS() const { return Actual().dfs; }
  int DecimalesDRS() const { return Actual().drs; }
  int DecimalesSextoCampo() const { return Actual().sextoCampo; }
  int DecimalesDUO() const { return Actual().duo; }
  int DecimalesDI() const { return Actual().di; }
  int DecimalesDES() const { return Actual().des; }
  int DecimalesDSP() const { return Actual().dsp; }
  int DecimalesDEC() const { return Actual().dec; }
  int DecimalesUltimo() const { return Actual().ultimo; }

  void PonerDecimalesDN(int n) { Actual().dn = n; }
  void PonerDecimalesDD(int n) { Actual().dd = n; }
  void PonerDecimalesDS(int n) { Actual().ds = n; }
  void PonerDecimalesDR(int n) { Actual().dr = n; }
  void PonerDecimalesDIAntiguo(int n) { Actual().diAntiguo = n; }
  void PonerDecimalesDP(int n) { Actual().dp = n; }
  void PonerDecimalesDCAntiguo(int n) { Actual().dcAntiguo = n; }
  void PonerDecimalesDM(int n) { Actual().dm = n; }
  void PonerDecimalesDRC(int n) { Actual().drc = n; }
  void PonerDecimalesDC(int n) { Actual().dc = n; }
  void PonerDecimalesTercerCampo(int n) { Actual().tercerCampo = n; }
  void PonerDecimalesDFS(int n) { Actual().dfs = n; }
  void PonerDecimalesDRS(int n) { Actual().drs = n; }
  void PonerDecimalesSextoCampo(int n) { Actual().sextoCampo = n; }
  void PonerDecimalesDUO(int n) { Actual().duo = n; }
  void PonerDecimalesDI(int n) { Actual().di = n; }
  void PonerDecimalesDES(int n) { Actual().des = n; }
  void PonerDecimalesDSP(int n) { Actual().dsp = n; }
  void PonerDecimalesDEC(int n) { Actual().dec = n; }
  void PonerDecimalesUltimo(int n) { Actual().ultimo = n; }

  // The count of the current set that a row of the options dialog shows (rows as in
  // DescripcionesDecimales); -1 for a row outside 0..11.
  int DecimalesDeFila(int fila) const;

  // Makes the set of the code current, adding one with the currency's defaults when no set has it.
  // "EURO" and "EUR" find each other's set. In file mode a current set without currency takes the code.
  void PonerDivisa(const std::string& codigo);

  // Selects the currency of a bank's currency kind; a kind without a code changes nothing.
  void PonerMoneda(int tipoMoneda);

  double PorcentajeCI() const { return ci_; }
  void PonerPorcentajeCI(double valor) { ci_ = valor; }
  double PorcentajeGG() const { return gg_; }
  double PorcentajeBI() const { return bi_; }
  double Baja() const { return baja_; }
  void PonerBaja(double valor) { baja_ = valor; }
  double PorcentajeIVA() const { return iva_; }

  int Version() const { return version_; }
  // Stores the version index without rewriting the text.
  void PonerVersion(int version) { version_ = version; }

  bool Modificado() const { return modificado_ != 0; }
  void PonerModificado(bool valor) { modificado_ = valor ? 1 : 0; }

  bool Marca() const { return marca_ != 0; }
  // When the value changes, rewrites the text in the stored form for the current version.
  void PonerMarca(bool valor);

  // Amount and price decimals that the last parse found for the previous currency; -1 when none.
  int DecimalesImporteBanco() const { return decimalesImporteBanco_; }
  int DecimalesPrecioBanco() const { return decimalesPrecioBanco_; }

  bool ModoFichero() const { return modoFichero_ != 0; }

  // The sets in list order and the index of the current one.
  const ListaAcotada<DecimalesDivisa>& Divisas() const { return divisas_; }
  int IndiceActual() const { return actual_; }

 private:
  DecimalesDivisa& Actual();
  const DecimalesDivisa& Actual() const;
  // A set with the program defaults, or the file-mode defaults when asked.
  static DecimalesDivisa DivisaPorDefecto(bool modoFichero);

  std::string registro_;
  int version_ = 3;
  int actual_ = 0;
  ListaAcotada<DecimalesDivisa> divisas_;
  double ci_ = 6.0;
  double gg_ = 13.0;
  double bi_ = 6.0;
  double baja_ = 1.0;
  double iva_ = 16.0;
  int decimalesImporteBanco_ = -1;
  int decimalesPrecioBanco_ = -1;
  unsigned char modificado_ = 0;
  unsigned char marca_ = 0;
  unsigned char modoFichero_ = 0;
};
