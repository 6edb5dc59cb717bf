// Presupuesto: the text case of its texts, the indirect-costs percentage and the frozen
// quantities of the database's items.
#include <string>

#include "bank/acceso_banco.h"
#include "bank/copias_comunes.h"
#include "bank/mayusculas_acentos.h"
#include "bank/porcentaje.h"
#include "core/cadenas.h"
#include "persistence/retenido.h"
#include "works/obras.h"

namespace {

// The database's "%CI" percentage, held by the caller; null when there is none.
Porcentaje* PorcentajeCIDe(PtBase* base) {
  return BuscarPorCodigoEnBase<Porcentaje, IteradorPorcentaje>(base, PtString("%CI"));
}

// Sentence case of a text of any width: characters beyond Windows-1252 are kept as they are.
PtString EnFrases(const PtString& texto) {
  if (!texto.IsWide()) {
    std::string narrow = texto.Narrow();
    CapitalizarFrases(narrow);
    return PtString(std::move(narrow));
  }
  std::u16string ancho = texto.Wide16();
  std::string narrow(ancho.size(), '_');
  for (size_t i = 0; i < ancho.size(); ++i)
    if (ancho[i] < 256) narrow[i] = static_cast<char>(ancho[i]);
  CapitalizarFrases(narrow);
  for (size_t i = 0; i < ancho.size(); ++i)
    if (ancho[i] < 256) ancho[i] = static_cast<unsigned char>(narrow[i]);
  return PtString(std::move(ancho));
}

// Every item of the database gets the frozen quantity that `valor` gives it and is stored, in one
// transaction; entries whose item was deleted are passed over.
template <class Valor>
void FijarCongeladas(Turno& presupuesto, Valor valor) {
  PtBase* base = presupuesto.GetBase();
  PtTransaction grupo(base);
  PartidaAllSet partidas(base);
  const int numero = partidas.GetNum();
  for (int i = 0; i < numero; ++i) {
    Retenido<Partida> partida;
    const int estado = partidas.Get(partida.Recibir(), i);
    if (estado == pt::kNoSuchObject) continue;
    presupuesto.Comprobar(estado);
    if (!partida) continue;
    partida->PonerCantidadCongelada(valor(*partida));
    partida->Comprobar(partida->Store(0));
  }
  presupuesto.Comprobar(grupo.Commit());
}

}  // namespace

void Presupuesto::PasarAMayusculas() {
  texto_ = MayusculasConAcentos(texto_);
  titulo_ = MayusculasConAcentos(titulo_);
  Comprobar(Store(0));
}

void Presupuesto::CapitalizarTextos() {
  texto_ = EnFrases(texto_);
  titulo_ = EnFrases(titulo_);
  Comprobar(Store(0));
}

void Presupuesto::EscribirPorcentajeCI(double valor) {
  Retenido<Porcentaje> ci(PorcentajeCIDe(GetBase()));
  if (!ci) return;
  ci->AsignarValor(ObtenerPrecioActual(GetBase()) - 1, valor);
  ci->Comprobar(ci->Store(3));
}

void Presupuesto::PonerPorcentajeCI(float valor) {
  EscribirPorcentajeCI(valor);
  porcentajeCI_ = valor;
}

double Presupuesto::PorcentajeCI() {
  Retenido<Porcentaje> ci(PorcentajeCIDe(GetBase()));
  if (!ci) return 0.0;
  return ci->Valor(ObtenerPrecioActual(GetBase()) - 1);
}

void Presupuesto::CongelarCantidades() {
  if (congelaciones_ >= 127) return;
  FijarCongeladas(*this, [](Partida& partida) { return partida.Cantidad1(); });
  ++congelaciones_;
}

void Presupuesto::DescongelarCantidades() {
  if (congelaciones_ == 0) return;
  FijarCongeladas(*this, [](Partida&) { return 0.0; });
  congelaciones_ = 0;
}
