// Steps shared by the copies of the bank's concepts.
#include "bank/copias_comunes.h"

#include "bank/acceso_banco.h"
#include "bank/conversion_moneda.h"
#include "bank/documento.h"

// Entries and keywords are appended after the target's own, none replaced; a document that is
// missing, is not a Documento or gives no copy is skipped.
void CopiarCadenasClavesDocumentos(Turno& origen, Turno& destino) {
  for (const PtString& s : origen.ObtenerPrimeraLista().Items()) destino.AnadirCadenaPrimeraLista(s);
  for (const PtString& s : origen.ObtenerClaves().Items()) destino.AnadirClave(s);
  TurnoOnDemandLSet& documentos = origen.ObtenerDocumentos();
  const int total = documentos.GetNum();
  for (int k = 0; k < total; ++k) {
    Turno* objeto = nullptr;
    const int estado = documentos.Get(objeto, k);
    // A missing object is skipped before Comprobar, so only other failing statuses reach it.
    if (estado == pt::kNoSuchObject || !objeto) continue;
    origen.Comprobar(estado);
    auto* documento = dynamic_cast<Documento*>(objeto);
    Documento* copia = documento ? documento->CopiarABase(destino.GetBase()) : nullptr;
    // The loaded document is given back whether or not a copy was made; the copy is given up once
    // the target has added it.
    documentos.Unget(objeto);
    if (!copia) continue;
    destino.AnadirDocumento(copia);
    copia->Forget();
  }
}

bool GuardaEnPesetas(PtBase* base) {
  // Without a base this is false, as it is for a bank of another currency.
  return base && MonedaBancoTipoEuro(base) && !MonedaBancoDistintaPesetaEuro(base);
}

bool MismaUnidadDeGuardado(PtBase* a, PtBase* b) { return GuardaEnPesetas(a) == GuardaEnPesetas(b); }

PasoPrecio PasoPrecioElemento(PtBase* origen, PtBase* destino) {
  const bool origenOtra = MonedaBancoDistintaPesetaEuro(origen);
  const bool destinoOtra = MonedaBancoDistintaPesetaEuro(destino);
  // Both peseta-or-euro or both other-currency: the stored amount crosses as it is.
  if (origenOtra == destinoOtra) return PasoPrecio::kComoGuardado;
  // Into an other-currency bank, a euro source's reading is already in euros; a peseta source's is
  // converted.
  if (destinoOtra) return GuardaEnPesetas(origen) ? PasoPrecio::kLeido : PasoPrecio::kLeidoAEuros;
  // From an other-currency bank: into pesetas for a peseta bank (or none), read into a euro bank.
  return GuardaEnPesetas(destino) ? PasoPrecio::kLeido : PasoPrecio::kLeidoAPesetas;
}

PasoPrecio PasoPrecioUnidad(PtBase* origen, PtBase* destino) {
  const bool destinoOtra = MonedaBancoDistintaPesetaEuro(destino);
  const bool origenOtra = MonedaBancoDistintaPesetaEuro(origen);
  const bool origenEuro = MonedaBancoTipoEuro(origen);
  // The checks run in order and the first that holds decides, so reordering them changes the
  // answer for databases that satisfy several.
  if (destinoOtra && origenOtra) return PasoPrecio::kComoGuardado;
  if (destinoOtra && origenEuro) return PasoPrecio::kLeido;
  if (!MonedaBancoTipoEuro(destino) && origenOtra) return PasoPrecio::kLeidoAPesetas;
  if (!destinoOtra && !origenOtra) return PasoPrecio::kComoGuardado;
  if (destinoOtra) return PasoPrecio::kLeidoAEuros;
  return PasoPrecio::kLeido;
}

Precio ConvertirPorPaso(PasoPrecio paso, const Precio& leido, PtBase* origen, PtBase* destino) {
  // Conversion to euros uses the source's bank and to pesetas the target's, so a database without
  // a bank leaves the price unchanged.
  switch (paso) {
    case PasoPrecio::kLeidoAEuros:
      return ConvertirPrecioAEuros(leido, origen);
    case PasoPrecio::kLeidoAPesetas:
      return ConvertirPrecioAPesetas(leido, destino);
    default:
      return leido;
  }
}

Turno* ReferidoEnBase(Turno* objeto, PtBase* base) {
  if (!objeto) return nullptr;
  if (objeto->GetBase() == base) {
    objeto->Remember();
    return objeto;
  }
  // The identity string must exist before the copy, since ReferidoDesde finds the original by it.
  objeto->Comprobar(objeto->AsegurarIdentificador());
  // An object of the same class (typed references take no other) with the shared members and the
  // identity string only.
  Turno* sustituto = objeto->Turno::CopiarEnBase(base);
  GuardarNuevo(*objeto, *sustituto, 0);
  return sustituto;
}

Turno* ReferidoDesde(Turno* referido, PtBase* base) {
  if (!referido) return nullptr;
  if (referido->GetBase() == base) {
    referido->Remember();
    return referido;
  }
  return referido->BuscarEnBase(base);
}

void BorrarSustituto(Turno* referido, PtBase* base) {
  // Only a stored object of another database is deleted.
  if (!referido || referido->GetBase() == base || !referido->IsStored()) return;
  referido->Comprobar(referido->Delete(0));
}
