// The work root of a database and the chapters of one code, for the certification look-ups.
#include "works/certificaciones_comunes.h"

#include "persistence/retenido.h"
#include "works/obra.h"
#include "works/obras.h"

// Reads entry 0 of the database's work extent. A null base, an empty extent or a failed read each
// give null instead of raising.
Obra* ObraDeLaBase(PtBase* base) {
  if (!base) return nullptr;
  ObraAllSet obras(base);
  if (obras.GetNum() == 0) return nullptr;
  Obra* obra = nullptr;
  if (obras.Get(obra, 0) < 0) return nullptr;
  return obra;
}

void CapitulosDeCodigo(Turno& duenio, const PtString& codigo, PtOnDemandSet& resultado) {
  CapituloPresupuestoAllSet extension(duenio.GetBase());
  CapituloPresupuestoQuery consulta;
  consulta.CondicionMiembro0(codigo);
  PtOnDemandSetOf<CapituloPresupuesto> hallados(duenio.GetBase());
  const int estado = extension.Query(&consulta, &hallados);
  // No match is a normal outcome and returns with the result untouched; any other status goes
  // through Comprobar.
  if (estado == pt::kNothingFound) return;
  duenio.Comprobar(estado);
  for (int i = 0; i < hallados.GetNum(); ++i) {
    Retenido<CapituloPresupuesto> capitulo;
    // An entry that fails to load is skipped.
    if (hallados.Get(capitulo.Recibir(), i) < 0) continue;
    // The query reads "*" as a pattern, so a code such as "C*" would also bring "C1". Only exact
    // equals are appended, and a failed append is checked through the owner.
    if (capitulo->ObtenerCodigo() == codigo) duenio.Comprobar(resultado.Append(capitulo.get()));
  }
}

Certificacion* CertificacionVigente(Presupuesto& presupuesto) {
  CertificacionOnDemandLSet& lista = presupuesto.Certificaciones();
  // Walks from the last entry down, so the newest loadable certification wins. Entries whose
  // object is gone are skipped; any other failed read is checked through the budget.
  for (int i = lista.GetNum() - 1; i >= 0; --i) {
    Certificacion* certificacion = nullptr;
    const int estado = lista.Get(certificacion, i);
    if (estado == pt::kNoSuchObject) continue;
    presupuesto.Comprobar(estado);
    if (certificacion) return certificacion;
  }
  return nullptr;
}

int32_t NumeroCertificacionVigente(Presupuesto* presupuesto) {
  if (!presupuesto) return 0;
  Retenido<Certificacion> certificacion(CertificacionVigente(*presupuesto));
  return certificacion ? certificacion->Numero() : 0;
}
