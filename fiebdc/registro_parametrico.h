// RegistroParametrico: the reader of a ~P record, the parametric description of a concept family,
// which it turns into a parametric concept of a price bank; the record without code names the
// parametric library of the whole file (kept as the concept "DLLDLL$").
//
// The description is a sequence of lines, each of subfields separated by "\". Reading joins the
// lines that continue on the next one, gives a variable assigned more than once a new name from
// its second assignment on, and files every line: named lines ("\NAME\value\"), the "%:" and
// "::" lines, conditions (a ":" before any "=") and assignments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/lista_acotada.h"
#include "persistence/turno.h"

class Banco;
class LectorFiebdc;

class RegistroParametrico {
 public:
  // One renaming of a variable: its lines run from `primeraLinea` up to `lineaCierre` (excluded),
  // or to the end while `lineaCierre` is -1.
  struct Renombre {
    PtString anterior;
    PtString nuevo;
    int32_t primeraLinea = 0;
    int32_t lineaCierre = -1;
  };

  explicit RegistroParametrico(PtBase* base);
  ~RegistroParametrico() = default;
  RegistroParametrico(const RegistroParametrico&) = delete;
  RegistroParametrico& operator=(const RegistroParametrico&) = delete;

  // Reads the record from its code on (the reader stands on the "|" after the letter). A record
  // cut short (the next record or the end of the file before its closing "|") ends there. Any
  // message in `errores` afterwards leaves the record invalid.
  void Leer(LectorFiebdc& lector, ListaAcotada<std::string>& errores);

  // The three passes over the description lines, in this order.
  void UnirLineas(std::vector<std::string>& lineas) const;
  void RenombrarVariables(std::vector<std::string>& lineas);
  void ClasificarLineas(const std::vector<std::string>& lineas);

  // The line with blanks folded (one blank in text mode, none in an expression outside double
  // quotes), blanks after "\" dropped and everything from "#" on dropped (but inside double
  // quotes of an expression).
  static std::string NormalizarLinea(const std::string& linea, bool modoTexto);
  // Whether a line that is no named line holds an odd number of double quotes.
  static bool ComillasAbiertas(const std::string& linea);

  // Creates the bank's parametric concept of the code, or updates the one there is (its lists
  // are emptied and filled again). Nothing while the record is invalid. A failed store raises
  // error_poet.
  void AplicarBanco(Banco& banco);

  bool Valido() const { return valido_ != 0; }
  const PtString& Codigo() const { return codigo_; }
  const PtString& Resumen() const { return resumen_; }
  const PtString& Texto() const { return texto_; }
  const PtString& Claves() const { return claves_; }
  const PtString& Pliego() const { return pliego_; }
  const PtString& Comentario() const { return comentario_; }
  const PtString& Comercial() const { return comercial_; }
  const ListaAcotada<PtString>& Nombres() const { return nombres_; }
  const ListaAcotada<PtString>& Valores() const { return valores_; }
  const ListaAcotada<PtString>& Asignaciones() const { return asignaciones_; }
  const ListaAcotada<PtString>& Condiciones() const { return condiciones_; }
  const ListaAcotada<Renombre>& Renombres() const { return renombres_; }
  const PtString& LineaPorcentaje() const { return lineaPorcentaje_; }
  const PtString& LineaDosPuntos() const { return lineaDosPuntos_; }

 private:
  void LeerLibreria(LectorFiebdc& lector, ListaAcotada<std::string>& errores);

  int32_t valido_ = 1;
  PtString codigo_;
  PtString resumen_;
  PtString texto_;
  PtString claves_;
  PtString pliego_;
  PtString comentario_;
  PtString comercial_;
  ListaAcotada<PtString> nombres_;
  ListaAcotada<PtString> valores_;
  ListaAcotada<PtString> asignaciones_;
  ListaAcotada<PtString> condiciones_;
  ListaAcotada<Renombre> renombres_;
  PtString lineaPorcentaje_;
  PtString lineaDosPuntos_;
  PtBase* base_;
};
