// The figures of budget items remembered for the length of one computation (a chapter's
// recomputation, a percentage item's base): a percentage item sums every item before it, and a
// percentage item before it sums them again, so without it the cost doubles with each percentage
// item of a chapter. Each item's figure is computed (and stored) once and then answered again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/dinero.h"

class Partida;
class PtObject;

// The figures a computation remembers, each for a price column and a process (0-based).
enum class FiguraPartida : uint8_t {
  kImporte1,  // Partida::RecalcularImporte1 (column, process); the current ones: RecalcularImporte1Actual
  kImporte2,  // Partida::RecalcularImporte2 (column, process); the current ones: RecalcularImporte2Actual
  kImporte3,  // Partida::RecalcularImporte3 (column, process); the current ones: RecalcularImporte3Actual
  kParcial2,  // Partida::ImporteParcial2
  kParcial3,  // Partida::ImporteParcial3
};

// A computation open for the life of the object. One opened while another is open shares it (its
// figures stay until the outermost one ends); a separate one (kAparte) hides the open one until it
// ends, for a computation that values the work in another price column. Single-threaded.
class CalculoImportes {
 public:
  enum Modo { kCompartido, kAparte };

  explicit CalculoImportes(Modo modo = kCompartido);
  ~CalculoImportes();
  CalculoImportes(const CalculoImportes&) = delete;
  CalculoImportes& operator=(const CalculoImportes&) = delete;

  static bool Abierto();

  // While a computation is open: the figure last computed for the stored item, when it was for
  // this column and process; otherwise what `calcular` answers, remembered. With no computation
  // open, or for an item never stored, `calcular` every time.
  template <class Calcular>
  static Dinero Figura(Partida& partida, FiguraPartida figura, int columna, int proceso,
                       Calcular&& calcular) {
    if (const Dinero* recordada = Recordada(partida, figura, columna, proceso)) return *recordada;
    Dinero valor = std::forward<Calcular>(calcular)();
    Recordar(partida, figura, columna, proceso, valor);
    return valor;
  }

  // Amount 1 / 2 / 3 of the item for the column and process (RecalcularImporte1 / 2 / 3), through
  // the open computation: what a chapter's recomputation asks of each item.
  static Dinero Importe1(Partida& partida, int columna, int proceso);
  static Dinero Importe2(Partida& partida, int columna, int proceso);
  static Dinero Importe3(Partida& partida, int columna, int proceso);

  // The running sums of one figure over a chapter's item list, in list order: entry i is the sum,
  // with 2 decimals, of the first i items; `cortada` once the walk met an entry that is not an
  // item (the sums end there).
  struct Sumas {
    std::vector<Dinero> parciales;
    bool cortada = false;
  };
  // The running sums the open computation keeps for the stored list's owner (a chapter, or a budget
  // for its own items), figure, column and process (empty at first); null with no computation open
  // or for an owner never stored.
  static Sumas* SumasDeCapitulo(const PtObject& capitulo, FiguraPartida figura, int columna, int proceso);

  // The number of figures the open computation remembers; 0 with none open.
  static std::size_t Recordadas();

  // What a computation remembers (calculo_importes.cpp).
  struct Estado;

 private:
  static const Dinero* Recordada(const Partida& partida, FiguraPartida figura, int columna, int proceso);
  static void Recordar(const Partida& partida, FiguraPartida figura, int columna, int proceso,
                       const Dinero& valor);

  Estado* propio_ = nullptr;    // the computation this object opened; null when it shares one
  Estado* anterior_ = nullptr;  // the one open before (hidden by a separate one)
};
