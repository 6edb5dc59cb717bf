// CapituloResiduos: a waste chapter. Classifies the bank's waste concepts into a tree with a kind
// and up to three related chapters; answers the classification codes of the two fixed tables,
// gathers its waste concepts and copies itself into another database by code.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "bank/companeros_residuos.h"
#include "persistence/iterador.h"

// Persistent members in schema order: X(number's name, field, type code[, .Key()]). Type codes:
// 11 text, 0 reference or list, 1 8-bit flag, 7 32-bit integer.
#define PT_MEMBERS_CapituloResiduos(X) \
  X(kCodigo, codigo_, 11, .Key())      \
  X(kTitulo, titulo_, 11)              \
  X(kPadre, padre_, 0)                 \
  X(kSubcapitulos, subcapitulos_, 0)   \
  X(kRelacionados, relacionados_, 0)   \
  X(kResiduos, residuos_, 0)           \
  X(kTienePadre, tienePadre_, 1)       \
  X(kTipo, tipo_, 7)                   \
  X(kTextoAdicional, textoAdicional_, 11)

class CapituloResiduos : public Turno {
  PT_CLASS(CapituloResiduos)
 public:
  // The kinds of a chapter: 0 is classified by related chapters of kinds 1 and 2; 3 has no kind.
  enum TipoCapitulo : int32_t { kTipoClasificado = 0, kTipo1 = 1, kTipo2 = 2, kSinTipo = 3 };
  static constexpr int kMaximoRelacionados = 3;
  // The fixed classification codes of kinds 1 and 2; a code's index is its position, and a code
  // outside its table (or empty) answers the table's size.
  static constexpr std::array<std::string_view, 11> kCodigosTipo1 = {
      "ZR19015", "ZR19017", "ZR19018", "ZR19019", "ZR19020", "ZR19021",
      "ZR20315", "ZR20316", "ZR20317", "ZR20318", "ZR20319"};
  static constexpr std::array<std::string_view, 3> kCodigosTipo2 = {"ZC19012", "ZC19013", "ZC19014"};
  // The collector's mode that also gathers the subchapters' concepts.
  static constexpr int kModoConSubcapitulos = 3;

  // Empty code and title, no parent, empty lists, kind 3.
  CapituloResiduos() = default;
  CapituloResiduos(const PtString& codigo, const PtString& titulo, int32_t tipo)
      : codigo_(codigo), titulo_(titulo), tipo_(tipo) {}
  CapituloResiduos(PtBase* base, const PtObjId* id, PtPtr2SurrTuple*& tupla) : Turno(base, id, tupla) {}

  // --- code, title, texts, kind ---
  // The code is stored unchanged (a leading "_" stays).
  void AsignarCodigo(const PtString& codigo) override { codigo_ = codigo; }
  PtString ObtenerCodigo() const override { return codigo_; }
  void AsignarTitulo(const PtString& titulo) override { titulo_ = titulo; }
  PtString ObtenerTitulo() const override { return titulo_; }
  void AsignarTextoAdicional(const PtString& texto) { textoAdicional_ = texto; }
  PtString TextoAdicional() const { return textoAdicional_; }
  void AsignarTipo(int32_t tipo) { tipo_ = tipo; }
  int32_t Tipo() const { return tipo_; }
  bool TienePadre() const { return tienePadre_ != 0; }

  // --- tree (nothing here stores; the caller stores both chapters) ---
  // Appends the chapter to the subchapters; it gets its flag, this chapter as parent and its kind.
  void AnadirSubcapitulo(CapituloResiduos* capitulo);
  // Takes the chapter out of the subchapters: flag cleared, no parent, kind 3. When it is not
  // listed, answers the find's status and changes nothing.
  int QuitarSubcapitulo(CapituloResiduos* capitulo);
  // Sets the parent reference and takes the parent's kind (3 for null); flag and lists unchanged.
  void PonerPadre(CapituloResiduos* padre);
  // The parent, held by the caller; null when unset or when it cannot be loaded.
  CapituloResiduos* Padre();
  CapituloResiduosOnDemandLSet& Subcapitulos() { return subcapitulos_; }
  CapituloResiduosOnDemandLSet& Relacionados() { return relacionados_; }
  ResiduoOnDemandLSet& Residuos() { return residuos_; }

  // --- related chapters and waste concepts ---
  // Appends the chapter when the list holds fewer than three and not this one.
  void AnadirRelacionado(CapituloResiduos* capitulo);
  // Answers the find's status when the chapter is not listed.
  int QuitarRelacionado(CapituloResiduos* capitulo);
  // Appends the concept unless listed and points its chapter reference here.
  void AnadirResiduo(::Residuo* residuo);
  // Takes the concept out and clears its chapter reference; the find's status when not listed.
  int QuitarResiduo(::Residuo* residuo);

  // --- classification ---
  // Kind 1 (2): its own code; kind 0: the code of the related chapter of that kind at position 0
  // or 1 (kind 1 looks at 0 first, kind 2 at 1 first); otherwise empty.
  PtString CodigoTipo1();
  PtString CodigoTipo2();
  int IndiceTipo1();
  int IndiceTipo2();

  // --- collections and copy ---
  // Adds the concepts of the chapter's database whose code begins with the chapter's code (taken
  // literally), then the listed concepts that do not; mode 3 adds the subchapters' concepts too and
  // leaves each concept in the set once. Every chapter of the tree is visited once.
  void ReunirResiduos(PtObjectSet& resultado, int modo);
  // Adds the concepts whose code begins with the chapter's code; when there are none, those of
  // each subchapter in turn. Every chapter is visited once.
  void ReunirResiduosPorCodigo(PtObjectSet& resultado);
  // The chapter of the target database with this code (held by the caller), created there when
  // absent with the parents, the related chapters and, when `soloAscendientes` is false, the
  // subchapters. A chapter met again while it is being copied gives the copy already made.
  CapituloResiduos* CopiarABase(PtBase* destino, bool soloAscendientes);

 private:
  struct Copia;
  struct Visitados;
  CapituloResiduos* CopiarABase(PtBase* destino, bool soloAscendientes, Copia& copia);
  void ReunirResiduos(PtObjectSet& resultado, int modo, Visitados& visitados);
  void ReunirResiduosPorCodigo(PtObjectSet& resultado, Visitados& visitados);
  // Adds the database's concepts whose code begins with this chapter's code.
  void ReunirPorCodigo(PtObjectSet& resultado);
  // The code of the related chapter of the kind at `primera`, else at `segunda`; empty when none.
  PtString CodigoRelacionado(int32_t tipo, int primera, int segunda);
  PtString CodigoDeTipo(int32_t tipo, int primera, int segunda);

  PtString codigo_;
  PtString titulo_;
  CapituloResiduosOnDemand padre_;
  CapituloResiduosOnDemandLSet subcapitulos_;
  CapituloResiduosOnDemandLSet relacionados_;
  ResiduoOnDemandLSet residuos_;
  uint8_t tienePadre_ = 0;
  int32_t tipo_ = kSinTipo;
  PtString textoAdicional_;
};

// Finds waste chapters by their code as stored; selects with the code as given.
using IteradorCapituloResiduos =
    IteradorDe<CapituloResiduos, CapituloResiduos::kCodigo, false, kSeleccionaCodigo>;

// Adds to the set every waste chapter of the set's database that has no parent, by ascending code.
void BuscarCapitulosResiduosRaiz(PtObjectSet& resultado);
