// A ~M or ~N record of a checked file: the code path and positions of the item it measures, the
// stated total and its lines; the item lookups, the measurement set on the item and the checks of
// its lines.
//
// | # | field                 | kept in                                                       |
// |---|-----------------------|---------------------------------------------------------------|
// | 1 | parent codes \ child  | every part ended by "\" in CodigosPadre, the last in Hijo     |
// | 2 | positions             | every non-empty part                                          |
// | 3 | total measurement     | MedicionTotal                                                 |
// | 4 | lines, six sub-fields | type, comment, units, length, width, height (an entry a line) |
// | 5 | one more field        | read and discarded                                            |
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/almacen_textos.h"
#include "core/lista_acotada.h"
#include "core/reserva_listas.h"

class Banco;
class IndiceMediciones;
class LectorFiebdc;
class LineaMedicion;
class Medicion;
class Obra;
class Partida;
class PartesCampo;
class PtBase;
class Turno;
class EjecucionValidacion;

class RegistroMedicion {
 public:
  // The six sub-fields of a line as read (their blanks and line ends trimmed); the figures may be
  // rewritten as their values read once the lines are processed. Views into the record's own copy
  // of the texts: valid as long as the record lives.
  struct TextosLinea {
    std::string_view tipo, comentario, unidades, longitud, latitud, altura;
  };

  // An empty record: `sustituir` for ~M (the item's measurements are replaced), false for ~N.
  RegistroMedicion(bool sustituir, PtBase* base) : sustituir_(sustituir), base_(base) {}
  // Gives up the hold of the item found.
  ~RegistroMedicion();
  RegistroMedicion(const RegistroMedicion&) = delete;
  RegistroMedicion& operator=(const RegistroMedicion&) = delete;

  // Reads the five fields; a line type other than empty, "1", "2" or "3" appends "Tipo incorrecto "
  // and the type (the line is kept). The lines end at a type ended by anything but "\".
  void Leer(LectorFiebdc& lector, ListaAcotada<std::string>& errores);

  // Finds the item in a budget file's work (budgets by code, chapters by code, chapter positions,
  // budget positions) and, for a priced, budget or lump-sum-to-justify item, sets its measurement.
  // Answers the item (held by the record) or null.
  Partida* AplicarObra(Obra& obra, EjecucionValidacion& ejecucion);
  // The same in a price bank: budget positions, then budget codes; only priced and budget items
  // are measured.
  Partida* AplicarBanco(Banco& banco, EjecucionValidacion& ejecucion);
  // The item's quantity from the stated total when there are no lines; otherwise its
  // measurement's lines built and checked, then its quantity from its measurements. The item is
  // stored.
  void AplicarPartida(Partida& partida, EjecucionValidacion& ejecucion);
  // Kind 1 and the five titles, seven variables and seven formulas of a new measurement.
  static void CrearLineas(Medicion& medicion);
  // Builds the record's lines into the measurement and checks them (messages to the run's
  // record errors); the record's lines are rewritten as the lines are built. `decimales`: the
  // measurement's decimals when the caller has read them, else -1.
  void Procesar(Medicion& medicion, EjecucionValidacion& ejecucion, int decimales = -1);
  // The expression with every occurrence of the variable letter ("a" units, "b" length, "c" width,
  // "d" height of line k) replaced by its text, or by a neutral 0 or 1 when the text is empty.
  // With "a" and a line whose values are not all zero, the line gains the value 1.
  std::string SustituirVariable(std::string expresion, char variable, int k, LineaMedicion* linea,
                                bool distintoDeCero) const;

  // The lookups; each answers the item held by the record, or null.
  Partida* BuscarPartidaPorPresupuestos(IndiceMediciones& indice);
  Partida* BuscarPartidaPorCapitulos(IndiceMediciones& indice, EjecucionValidacion& ejecucion);
  Partida* BuscarPartidaPorPosicionCapitulos(IndiceMediciones& indice);
  Partida* BuscarPartidaPorPosicionPresupuestos(IndiceMediciones& indice);

  // Before reading: the record's lists of codes and positions take the storage a previous record
  // left in the reserve. After the record: the reserve keeps them for the next one.
  void TomarListas(ReservaListas& reserva);
  void DevolverListas(ReservaListas& reserva);

  bool Sustituir() const { return sustituir_; }
  const ListaAcotada<std::string>& CodigosPadre() const { return codigosPadre_; }
  const std::string& CodigoHijo() const { return codigoHijo_; }
  const ListaAcotada<std::string>& Posiciones() const { return posiciones_; }
  const std::string& MedicionTotal() const { return medicionTotal_; }
  // The lines' texts in order; processing the lines gives a subtotal line with values an entry of
  // its own (its type alone) before it.
  const std::vector<TextosLinea>& Lineas() const { return lineas_; }
  int NumeroLineas() const { return static_cast<int>(lineas_.size()); }
  Partida* PartidaEncontrada() const { return partida_; }
  // The figures of each line as its texts read (units, length, width, height), in step with the
  // lists once the lines are processed; empty before.
  const std::vector<std::array<double, 4>>& Cifras() const { return cifras_; }

 private:
  friend class ProcesoLineasMedicion;

  // "Tipo incorrecto " and the type to `errores` when the type is not one of the admitted ones.
  static void ComprobarTipo(std::string_view tipo, ListaAcotada<std::string>& errores);
  // Checks the type and appends a line with it (a text in the record's texts).
  void AnadirTipo(std::string_view tipo, ListaAcotada<std::string>& errores);
  // Fills the last line and appends the next ones from parts read in one go after a type (the
  // parts already in the record's texts): answers true when they end with a type (which closes the
  // lines), false when with a height.
  bool AnadirLineas(PartesCampo& partes, ListaAcotada<std::string>& errores);
  // Keeps the item found (the record takes over the caller's hold).
  Partida* Tomar(Turno* objeto);

  bool sustituir_;
  ListaAcotada<std::string> codigosPadre_;
  std::string codigoHijo_;
  ListaAcotada<std::string> posiciones_;
  std::string medicionTotal_;
  // The texts the lines' views point into: the lines field copied once, the figures rewritten.
  AlmacenTextos textos_;
  std::vector<TextosLinea> lineas_;
  std::vector<std::array<double, 4>> cifras_;
  PtBase* base_;
  Partida* partida_ = nullptr;
};
