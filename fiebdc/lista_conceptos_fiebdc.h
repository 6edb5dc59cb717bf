// The list of the concepts read from a file, with an index from code to position: a find by code
// answers what a walk of the list answers (the first concept of exactly that code) in one probe.
// Roots and chapters are inserted at the front or right after the front ones, other concepts
// appended; both keep the index without renumbering. An insertion anywhere else rebuilds it.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/lista_acotada.h"
#include "core/tabla_codigos.h"
#include "fiebdc/registros_fiebdc.h"

class ListaConceptosFiebdc {
 public:
  // Appends the concept; answers 1.
  int Anadir(const ConceptoFiebdc& concepto);
  // Puts the concept before the one at the position (0 up to Numero()); answers 1, or 0 for a
  // position outside the list.
  int Insertar(int posicion, const ConceptoFiebdc& concepto);
  // Position of the first concept of that code (bytes compared exactly), or kNoEncontrado.
  int Buscar(std::string_view codigo) const;
  // The same for a code whose HashCodigo the caller has already.
  int Buscar(std::string_view codigo, uint64_t hash) const {
    const Lugar* lugar = indice_.Buscar(codigo, hash);
    return lugar ? PosicionDe(*lugar) : kNoEncontrado;
  }
  // Asks the processor for the index's slot where a find of a code of that HashCodigo starts, for a
  // find made after other work that hides the wait for it. Changes nothing.
  void Anticipar(uint64_t hash) const { indice_.AnticiparHueco(hash); }
  // What Buscar answers for each of the codes `codigo(0)` up to `codigo(numero - 1)`, put into
  // `posiciones`, with the kind (`Tipo()`) of each concept found put into `tipos` (ConceptoOtro for a
  // code not found) and each code's HashCodigo put into `hashes`. The index's slots of all the codes
  // are asked for first, then the entries they hold, then the finds are made: the finds of a
  // record's lines wait for memory about once, not once each. The kinds are read from the index,
  // so that no concept itself is read.
  template <class Codigo>
  void BuscarVarios(std::size_t numero, Codigo codigo, std::vector<int>& posiciones,
                    std::vector<int32_t>& tipos, std::vector<uint64_t>& hashes) const {
    hashes.resize(numero);
    posiciones.resize(numero);
    tipos.resize(numero);
    for (std::size_t j = 0; j < numero; ++j) {
      hashes[j] = HashCodigo(codigo(j));
      indice_.AnticiparHueco(hashes[j]);
    }
    for (const uint64_t hash : hashes) indice_.AnticiparEntrada(hash);
    for (std::size_t j = 0; j < numero; ++j) {
      const Lugar* lugar = indice_.Buscar(codigo(j), hashes[j]);
      posiciones[j] = lugar ? PosicionDe(*lugar) : kNoEncontrado;
      tipos[j] = lugar ? lugar->tipo : ConceptoOtro;
    }
  }
  // Makes room in the index, and in an empty list, for that many concepts.
  void Reservar(std::size_t numero) {
    indice_.Reservar(numero);
    resto_.Reservar(static_cast<int>(std::min<std::size_t>(numero, INT_MAX)));
  }
  // Empties every concept's decomposition, then the list.
  void Vaciar();

  int Numero() const { return frente_.Numero() + resto_.Numero(); }
  // The concept at a position below Numero(), to read or change in place; its code and its kind
  // never change.
  ConceptoFiebdc& operator[](int posicion) {
    return posicion < frente_.Numero() ? frente_[posicion] : resto_[posicion - frente_.Numero()];
  }
  const ConceptoFiebdc& operator[](int posicion) const {
    return posicion < frente_.Numero() ? frente_[posicion] : resto_[posicion - frente_.Numero()];
  }
  // A copy of the whole list in order (its lines without their measurement lines).
  ListaAcotada<ConceptoFiebdc> Lista() const;

  static constexpr int kNoEncontrado = ListaAcotada<ConceptoFiebdc>::kNoEncontrado;

 private:
  // Where a concept stands: in the front part, counted from frenteInicio_, or in the rest, counted
  // after the front part; and its kind, which never changes either.
  struct Lugar {
    bool frente;
    int orden;
    int32_t tipo;
  };

  int PosicionDe(const Lugar& lugar) const;
  int TamanoFrente() const { return frenteFin_ - frenteInicio_; }
  // Moves the front part to the start of the rest: one list, for an insertion anywhere else.
  void Juntar();
  // Records the concept's place unless an earlier concept has its code.
  void Indexar(const std::string& codigo, const Lugar& lugar);
  void Reconstruir();

  // Roots and chapters stand apart from the other concepts, so that inserting one at the front
  // moves no other concept.
  ListaAcotada<ConceptoFiebdc> frente_;
  ListaAcotada<ConceptoFiebdc> resto_;
  TablaCodigos<Lugar> indice_;
  int frenteInicio_ = 0;  // the front part holds the orders [frenteInicio_, frenteFin_)
  int frenteFin_ = 0;
  int cuentaResto_ = 0;  // concepts after the front part
};
