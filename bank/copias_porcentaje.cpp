// Porcentaje: the copy into another database and the journal's copies.
#include "bank/copias_comunes.h"
#include "bank/porcentaje.h"
#include "persistence/nuevo_en_base.h"
#include "persistence/operacion.h"

// An existing percentage of the same code in base is returned unchanged. Otherwise a new one
// receives the code, texts, values and strings and is stored.
Porcentaje* Porcentaje::CopiarABase(PtBase* base) {
  if (Porcentaje* encontrado = BuscarPorCodigoEnBase<Porcentaje, IteradorPorcentaje>(base, codigo_))
    return encontrado;
  auto* nuevo = NuevoEnBase<Porcentaje>(base);
  nuevo->codigo_ = codigo_;
  nuevo->AsignarCodigo2(ObtenerCodigo2());
  nuevo->resumen_ = resumen_;
  nuevo->texto_ = texto_;
  for (double v : valores_.Items()) nuevo->Comprobar(nuevo->valores_.Append(v));
  nuevo->AsignarCadena1(ObtenerCadena1Generica());
  nuevo->AsignarCadena2(ObtenerCadena2());
  GuardarNuevo(*this, *nuevo, 0);
  return nuevo;
}

// Copies the texts and values into otro, but not the code. The values are added after the ones
// otro already has, and otro is then stored.
void Porcentaje::CopiarDatosEn(Porcentaje& otro) {
  otro.resumen_ = resumen_;
  otro.texto_ = texto_;
  for (double v : valores_.Items()) otro.AnadirValor(v);
  Comprobar(otro.Store(0));
}

Turno* Porcentaje::CopiarEnBaseRegistrando(PtBase* base, int tipo) {
  // The journal snapshot carries the code, texts and values. Its value list starts empty, so it
  // ends equal to the source's list.
  auto* copia = EmpezarCopiaDeDiario(*this, base, tipo, [base] { return NuevoEnBase<Porcentaje>(base); });
  copia->codigo_ = codigo_;
  copia->resumen_ = resumen_;
  copia->texto_ = texto_;
  for (double v : valores_.Items()) copia->Comprobar(copia->valores_.Append(v));
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

Turno* Porcentaje::CopiarEnBase(PtBase* base) {
  Comprobar(AsegurarIdentificador());
  Turno* copia = NuevaCopiaEn(base);
  GuardarNuevo(*this, *copia, 0);
  return copia;
}

// Restores from a snapshot. After the store, the processes are recalculated so that they take in
// the restored values.
void Porcentaje::CopiarDesde(const Turno& otro) {
  Turno::CopiarDesde(otro);
  const auto* fuente = dynamic_cast<const Porcentaje*>(&otro);
  if (!fuente) return;
  codigo_ = fuente->codigo_;
  resumen_ = fuente->resumen_;
  texto_ = fuente->texto_;
  // A restore replaces the values (decimals entry included) instead of appending them.
  valores_.Clear();
  for (double v : fuente->valores_.Items()) Comprobar(valores_.Append(v));
  Comprobar(Store(0));
  RecalcularProcesos();
}

Turno* Porcentaje::DuplicarEnBase(PtBase* base, const PtString& identificador) {
  return Turno::DuplicarEnBase(base, identificador);
}
