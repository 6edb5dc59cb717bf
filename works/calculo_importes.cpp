// CalculoImportes: the open computation and its remembered figures, by database, object identity
// and figure.
#include "works/calculo_importes.h"

#include <memory>
#include <unordered_map>

#include "core/recuerdos_objetos.h"
#include "works/obras.h"

struct CalculoImportes::Estado {
  struct Figura {
    FiguraPartida figura;
    bool operator==(const Figura&) const = default;
    uint64_t Bits() const { return static_cast<uint64_t>(figura); }
  };
  struct Valor {
    int columna;
    int proceso;
    Dinero importe;
  };
  RecuerdosObjetos<Figura, Valor> figuras;
  // By chapter; the column and process go into the figure's place of the key.
  struct ClaveSumas {
    const PtBase* base;
    uint64_t capitulo;
    FiguraPartida figura;
    int columna;
    int proceso;
    bool operator==(const ClaveSumas&) const = default;
  };
  struct HashSumas {
    size_t operator()(const ClaveSumas& c) const {
      const size_t h = std::hash<uint64_t>()(c.capitulo) ^ (std::hash<const void*>()(c.base) << 1) ^
                       (static_cast<size_t>(c.figura) << 3);
      return h ^ (static_cast<size_t>(c.columna) << 7) ^ (static_cast<size_t>(c.proceso) << 11);
    }
  };
  // Node-based: a chapter's sums stay where they are while others are added.
  std::unordered_map<ClaveSumas, Sumas, HashSumas> sumas;
};

namespace {

// The computation open now; null when none.
CalculoImportes::Estado* abierto = nullptr;

// The last computation ended, emptied, kept for the next one: a chapter's recomputation opens one
// for each first-level chapter, and each would otherwise grow its table from nothing again. Not
// kept once it remembered more figures than a computation usually does.
std::unique_ptr<CalculoImportes::Estado> libre;
constexpr std::size_t kFigurasGuardadas = std::size_t{1} << 15;

}  // namespace

CalculoImportes::CalculoImportes(Modo modo) : anterior_(abierto) {
  if (abierto == nullptr || modo == kAparte) {
    propio_ = libre ? libre.release() : new Estado();
    abierto = propio_;
  }
}

CalculoImportes::~CalculoImportes() {
  if (propio_ == nullptr) return;
  abierto = anterior_;
  std::unique_ptr<Estado> estado(propio_);
  if (libre || estado->figuras.Numero() > kFigurasGuardadas) return;
  estado->figuras.Olvidar();
  estado->sumas.clear();
  libre = std::move(estado);
}

bool CalculoImportes::Abierto() { return abierto != nullptr; }

size_t CalculoImportes::Recordadas() { return abierto ? abierto->figuras.Numero() : 0; }

const Dinero* CalculoImportes::Recordada(const Partida& partida, FiguraPartida figura, int columna,
                                         int proceso) {
  if (abierto == nullptr || !partida.IsStored()) return nullptr;
  const Estado::Valor* valor =
      abierto->figuras.Buscar(partida.GetBase(), partida.GetObjId().Value(), {figura});
  if (valor == nullptr || valor->columna != columna || valor->proceso != proceso) return nullptr;
  return &valor->importe;
}

void CalculoImportes::Recordar(const Partida& partida, FiguraPartida figura, int columna, int proceso,
                               const Dinero& valor) {
  if (abierto == nullptr || !partida.IsStored()) return;
  abierto->figuras.Poner(partida.GetBase(), partida.GetObjId().Value(), {figura},
                         Estado::Valor{columna, proceso, valor});
}

CalculoImportes::Sumas* CalculoImportes::SumasDeCapitulo(const PtObject& capitulo, FiguraPartida figura,
                                                         int columna, int proceso) {
  if (abierto == nullptr || !capitulo.IsStored()) return nullptr;
  return &abierto->sumas[{capitulo.GetBase(), capitulo.GetObjId().Value(), figura, columna, proceso}];
}

Dinero CalculoImportes::Importe1(Partida& partida, int columna, int proceso) {
  return Figura(partida, FiguraPartida::kImporte1, columna, proceso,
                [&] { return partida.RecalcularImporte1(columna, proceso); });
}

Dinero CalculoImportes::Importe2(Partida& partida, int columna, int proceso) {
  return Figura(partida, FiguraPartida::kImporte2, columna, proceso,
                [&] { return partida.RecalcularImporte2(columna, proceso); });
}

Dinero CalculoImportes::Importe3(Partida& partida, int columna, int proceso) {
  return Figura(partida, FiguraPartida::kImporte3, columna, proceso,
                [&] { return partida.RecalcularImporte3(columna, proceso); });
}
