// CalculoImportes: the open computation and its remembered figures, by database, object identity
// and figure.
#include "works/calculo_importes.h"

#include <unordered_map>

#include "works/obras.h"

struct CalculoImportes::Estado {
  struct Clave {
    const PtBase* base;
    uint64_t objeto;
    FiguraPartida figura;
    bool operator==(const Clave&) const = default;
  };
  struct Hash {
    size_t operator()(const Clave& c) const {
      const size_t h = std::hash<uint64_t>()(c.objeto) ^ (std::hash<const void*>()(c.base) << 1);
      return h ^ (static_cast<size_t>(c.figura) << 3);
    }
  };
  struct Valor {
    int columna;
    int proceso;
    Dinero importe;
  };
  std::unordered_map<Clave, Valor, Hash> figuras;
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
      return Hash()({c.base, c.capitulo, c.figura}) ^ (static_cast<size_t>(c.columna) << 7) ^
             (static_cast<size_t>(c.proceso) << 11);
    }
  };
  // Node-based: a chapter's sums stay where they are while others are added.
  std::unordered_map<ClaveSumas, Sumas, HashSumas> sumas;
};

namespace {

// The computation open now; null when none.
CalculoImportes::Estado* abierto = nullptr;

}  // namespace

CalculoImportes::CalculoImportes(Modo modo) : anterior_(abierto) {
  if (abierto == nullptr || modo == kAparte) {
    propio_ = new Estado();
    abierto = propio_;
  }
}

CalculoImportes::~CalculoImportes() {
  if (propio_ == nullptr) return;
  abierto = anterior_;
  delete propio_;
}

bool CalculoImportes::Abierto() { return abierto != nullptr; }

size_t CalculoImportes::Recordadas() { return abierto ? abierto->figuras.size() : 0; }

const Dinero* CalculoImportes::Recordada(const Partida& partida, FiguraPartida figura, int columna,
                                         int proceso) {
  if (abierto == nullptr || !partida.IsStored()) return nullptr;
  const auto it = abierto->figuras.find({partida.GetBase(), partida.GetObjId().Value(), figura});
  if (it == abierto->figuras.end() || it->second.columna != columna || it->second.proceso != proceso)
    return nullptr;
  return &it->second.importe;
}

void CalculoImportes::Recordar(const Partida& partida, FiguraPartida figura, int columna, int proceso,
                               const Dinero& valor) {
  if (abierto == nullptr || !partida.IsStored()) return;
  const Estado::Clave clave{partida.GetBase(), partida.GetObjId().Value(), figura};
  // Replaced, not assigned: assigning an amount keeps the decimals it had.
  abierto->figuras.erase(clave);
  abierto->figuras.emplace(clave, Estado::Valor{columna, proceso, valor});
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
