// The reduction factor from the work's current certification.
#include "works/baja_obra.h"

#include "core/decimales_fiebdc.h"
#include "persistence/retenido.h"
#include "works/certificaciones_comunes.h"
#include "works/obra.h"
#include "works/obras.h"

void CargarBajaDeObra(DecimalesFiebdc& decimales, Obra& obra) {
  Retenido<Presupuesto> pem(obra.PresupuestoEjecucionMaterial());
  if (!pem) return;
  Retenido<Certificacion> certificacion(CertificacionVigente(*pem));
  // Without a current certification, PonerBaja is not called, so the decimals keep whatever BAJA
  // they held before, possibly one set from an earlier work.
  if (certificacion) decimales.PonerBaja(certificacion->Factor());
}
