// LineaMedicion: deletion from every measurement that lists it, copies into another line and the
// journal copies into other databases.
#include "persistence/nuevo_en_base.h"
#include "persistence/operacion.h"
#include "persistence/retenido.h"
#include "works/linea_medicion.h"

// Inside one transaction, a stored line is first removed from every measurement whose line list
// holds it, and each such measurement is stored; only then is the object itself deleted and the
// transaction committed, so no measurement keeps an entry of the deleted line.
int LineaMedicion::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtTransaction grupo(GetBase());
  if (IsStored()) {
    MedicionAllSet mediciones(GetBase());
    MedicionQuery consulta;
    consulta.CondicionLinea(this);
    PtOnDemandSet usuarias(GetBase());
    const int hallado = mediciones.Query(&consulta, &usuarias);
    // A query that finds nothing is not checked as a failure; the loop below then runs only when
    // the status is zero or more.
    if (hallado != pt::kNothingFound) Comprobar(hallado);
    for (int i = 0; hallado >= 0 && i < usuarias.GetNum(); ++i) {
      PtObject* objeto = nullptr;
      Comprobar(usuarias.Get(objeto, i, 0));
      Retenido<Medicion> medicion(static_cast<Medicion*>(objeto));
      // Removes every entry of this line, not just the first, before the measurement is stored.
      medicion->QuitarLinea(this);
      medicion->Comprobar(medicion->Store(0));
    }
  }
  // The base deletion's status is what the caller gets back, after the commit.
  const int estado = Comprobar(PtObject::Delete(profundidad, bloqueo, vigilancia));
  Comprobar(grupo.Commit());
  return estado;
}

// Copies only the code, comment, flags and partial; values and the texts are left to the callers.
void LineaMedicion::CopiarDatosDe(const LineaMedicion& otra) {
  AsignarCodigo(otra.ObtenerCodigo());
  comentario_ = otra.comentario_;
  banderas_ = otra.banderas_;
  parcial_ = otra.parcial_;
}

void LineaMedicion::CopiarEn(LineaMedicion* destino) {
  destino->CopiarDatosDe(*this);
  destino->AsignarCadena1(ObtenerCadena1Generica());
  destino->PonerClaveUnica(PrimeraClave());
  // Values are appended, so any values the destination already holds stay before these ones.
  for (double valor : valores_.Items()) destino->Comprobar(destino->valores_.Append(valor));
  destino->AsignarCadena1(ObtenerCadena1Generica());
  destino->AsignarCadena2(ObtenerCadena2());
  destino->AsignarCadena4(ObtenerCadena4());
  destino->Comprobar(destino->Store(0));
}

void LineaMedicion::RegistrarCopia(PtBase* base, int modo) {
  // Only mode 2 writes journal entries: a copy entry for the line and, when it has a measurement,
  // a modification entry for that measurement.
  if (modo != 2) return;
  (new OperacionBase(this, base, kOperacionCopia))->Forget();
  Retenido<Medicion> medicion(ObtenerMedicion());
  if (medicion) (new OperacionBase(medicion.get(), base, kOperacionModificacion))->Forget();
}

void LineaMedicion::AnadirValoresA(LineaMedicion& copia) const {
  for (double valor : valores_.Items()) {
    // The copy is stored at depth 3 after every value appended, one store per value.
    copia.AnadirValor(valor, 3);
    copia.Comprobar(copia.Store(3));
  }
}

namespace {

// A new line of the class in the base, stored (depth 3) with this line's shared members and
// identity (given first when it has none).
template <class L>
L* NuevaCopia(L& origen, PtBase* base) {
  auto* copia = NuevoEnBase<L>(base);
  Retenido<L> guardia(copia);
  // The new object is stored before the shared members and identity are copied into it.
  copia->Comprobar(copia->Store(3));
  copia->CopiarCamposTurno(origen);
  // Gives the source an identifier first when it has none, so the copy always receives one.
  origen.Comprobar(origen.AsegurarIdentificador());
  copia->AsignarIdentificador(origen.ObtenerIdentificador());
  return guardia.Liberar();
}

}  // namespace

// The journal is written before the copy is made; the copy gets the shared members and identity,
// then this line's data and values, and is stored again.
Turno* LineaMedicion::CopiarEnBaseRegistrando(PtBase* base, int modo) {
  RegistrarCopia(base, modo);
  Retenido<LineaMedicion> copia(NuevaCopia(*this, base));
  copia->CopiarDatosDe(*this);
  AnadirValoresA(*copia);
  copia->Comprobar(copia->Store(3));
  return copia.Liberar();
}

// Unlike CopiarEnBaseRegistrando, the copy gets no line data and no values, and nothing is
// journalled.
Turno* LineaMedicion::CopiarEnBase(PtBase* base) {
  Retenido<LineaMedicion> copia(NuevaCopia(*this, base));
  copia->Comprobar(copia->Store(3));
  return copia.Liberar();
}

void LineaMedicion::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  const auto* otra = dynamic_cast<const LineaMedicion*>(&otro);
  // A source that is not a measurement line gets only the Turno part copied.
  if (!otra) return;
  CopiarDatosDe(*otra);
  const auto& suyos = otra->valores_.Items();
  // Values are set position by position, so position i of the source lands at position i here.
  for (size_t i = 0; i < suyos.size(); ++i) PonerValor(suyos[i], static_cast<int>(i), 3);
}

// A new object of this line's class is assigned to the base, filled from this line, given the
// identifier passed rather than this line's, and stored.
Turno* LineaMedicion::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  Retenido<Turno> nuevo(NuevoDeMismaClase());
  nuevo->Comprobar(nuevo->Assign(base));
  nuevo->CopiarDesde(*this);
  nuevo->AsignarIdentificador(identificador);
  nuevo->Comprobar(nuevo->Store(0));
  return nuevo.Liberar();
}

// Null for a null base, an empty journal, a failed read, an entry that is not an OperacionBase, a
// deletion entry, or an object found that is not a measurement line.
LineaMedicion* LineaMedicionDeUltimaOperacion(PtBase* base) {
  if (!base) return nullptr;
  OperacionAllSet operaciones(base);
  const int numero = operaciones.GetNum();
  if (numero == 0) return nullptr;
  Operacion* ultima = nullptr;
  if (operaciones.Get(ultima, 0, 2) < 0 || !ultima) return nullptr;
  Retenido<Operacion> guardia(ultima);
  auto* entrada = dynamic_cast<OperacionBase*>(ultima);
  if (!entrada || entrada->ObtenerTipo() == kOperacionBorrado) return nullptr;
  LineaMedicionAllSet lineas(base);
  Retenido<Turno> hallado(entrada->BuscarObjetoEn(lineas));
  auto* linea = dynamic_cast<LineaMedicion*>(hallado.get());
  if (!linea) return nullptr;
  // Released so that the line returned stays held by the caller.
  hallado.Liberar();
  return linea;
}
