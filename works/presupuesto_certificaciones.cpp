// Presupuesto: its one certification, replaced by a new one or created on first use.
#include "works/obras.h"

// Certifications other than the given one are deleted from the database. The list then holds only
// the given one. Entries already gone, or whose deletion finds them gone, are passed over.
void Presupuesto::AnadirCertificacion(Certificacion* certificacion) {
  for (int i = 0; i < certificaciones_.GetNum(); ++i) {
    Certificacion* vieja = nullptr;
    const int estado = certificaciones_.Get(vieja, i);
    if (estado == pt::kNoSuchObject) continue;  // already gone from the database
    Comprobar(estado);
    if (vieja == nullptr) continue;
    // The given certification gets status 0 and is never deleted, even if it is already listed.
    const int borrado = vieja == certificacion ? 0 : vieja->Delete(1);
    certificaciones_.Unget(vieja);
    if (borrado != pt::kNoSuchObject) Comprobar(borrado);
  }
  Comprobar(certificaciones_.Clear());
  Comprobar(certificaciones_.Append(certificacion));
}

// References to certifications no longer in the database are dropped from the front until one
// loads. The budget is stored only if any were dropped. When none remain, a certification numbered
// 0 is created, stored and attached.
Certificacion* Presupuesto::CertificacionActual() {
  bool reparado = false;
  while (certificaciones_.GetNum() > 0) {
    Certificacion* ultima = nullptr;
    const int estado = certificaciones_.Get(ultima, 0, 2);
    if (estado != pt::kNoSuchObject) {
      Comprobar(estado);
      if (reparado) Comprobar(Store(0));
      return ultima;
    }
    Comprobar(certificaciones_.Delete());
    reparado = true;
  }
  auto* nueva = new Certificacion();
  try {
    Comprobar(nueva->Assign(GetBase()));
    nueva->PonerNumero(0);
    Comprobar(nueva->Store(0));
    AnadirCertificacion(nueva);
    Comprobar(Store(0));
  } catch (...) {
    nueva->Forget();
    throw;
  }
  return nueva;
}
