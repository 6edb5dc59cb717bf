// Banco: items, measurements and measurement lines found by Turno's member 13. The text is
// compared exactly: a "*" in it, a pattern to the object database, is compared again literally.
#include "bank/banco.h"
#include "works/linea_medicion.h"
#include "works/medicion.h"
#include "works/partida.h"

namespace {

// Adds to `resultado` the objects of class T of the database whose member 13 is the text; with
// `primero`, stops after the first and answers it held for the caller.
template <class T>
PtObject* PorCadena13(PtBase* base, const PtString& texto, PtObjectSet* resultado, bool primero) {
  if (!base) return nullptr;
  PtAllSetOf<T> extension(base);
  ConsultaTurnoDe<T> consulta(base);
  consulta.FiltrarCadena13(texto, 1);
  PtObjectSet encontrados(base);
  const int estado = extension.Query(&consulta, &encontrados);
  if (estado == pt::kNothingFound) return nullptr;
  ComprobarEstadoBase(estado);
  for (int k = 0; k < encontrados.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (encontrados.Get(objeto, k, 0) < 0 || !objeto) continue;
    auto* turno = dynamic_cast<Turno*>(objeto);
    if (turno && turno->ObtenerCadena13() == texto) {
      if (primero) return objeto;  // the hold of Get passes to the caller
      if (resultado) resultado->Append(objeto);
    }
    encontrados.Unget(objeto);
  }
  return nullptr;
}

}  // namespace

PtObject* Banco::BuscarPartidaPorCadena13(const PtString& texto) {
  return PorCadena13<Partida>(GetBase(), texto, nullptr, true);
}
PtObject* Banco::BuscarMedicionPorCadena13(const PtString& texto) {
  return PorCadena13<Medicion>(GetBase(), texto, nullptr, true);
}
PtObject* Banco::BuscarLineaMedicionPorCadena13(const PtString& texto) {
  return PorCadena13<LineaMedicion>(GetBase(), texto, nullptr, true);
}

PtObject* Banco::BuscarPorCadena13(const PtString& texto) {
  if (PtObject* partida = BuscarPartidaPorCadena13(texto)) return partida;
  if (PtObject* medicion = BuscarMedicionPorCadena13(texto)) return medicion;
  return BuscarLineaMedicionPorCadena13(texto);
}

void Banco::PartidasPorCadena13(const PtString& texto, PtObjectSet& resultado) {
  PorCadena13<Partida>(GetBase(), texto, &resultado, false);
}
void Banco::MedicionesPorCadena13(const PtString& texto, PtObjectSet& resultado) {
  PorCadena13<Medicion>(GetBase(), texto, &resultado, false);
}
void Banco::LineasMedicionPorCadena13(const PtString& texto, PtObjectSet& resultado) {
  PorCadena13<LineaMedicion>(GetBase(), texto, &resultado, false);
}

void Banco::TodosPorCadena13(const PtString& texto, PtObjectSet& resultado) {
  PartidasPorCadena13(texto, resultado);
  MedicionesPorCadena13(texto, resultado);
  LineasMedicionPorCadena13(texto, resultado);
}
