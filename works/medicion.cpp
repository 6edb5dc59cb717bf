// Medicion: columns, lines, the four keyword-list figures, the source reference and the figures
// asked of the item measured.
#include "works/medicion.h"

#include <cmath>
#include <limits>

#include "bank/banco.h"
#include "bank/cache_banco.h"
#include "core/texto_numerico.h"
#include "persistence/retenido.h"
#include "works/clases_obras.h"

KALVIO_CLASE(Medicion, Turno);

// Replaces the keyword list with kDatosEnClaves texts "0", so positions 0 to 3 exist for DatoReal
// and DatoEntero.
Medicion::Medicion() { ObtenerClaves().Items().assign(kDatosEnClaves, PtString("0")); }

void Medicion::QuitarUltima(PtStringLSet& lista) {
  if (!lista.Items().empty()) lista.Items().pop_back();
}

// --- lines ---

void Medicion::AnadirLinea(LineaMedicion* linea) {
  Comprobar(lineas_.Append(linea));
  // The owner is set only after the append has been checked.
  linea->PonerMedicion(this);
}

void Medicion::ReservarLineas(int numero) {
  if (numero > 0) lineas_.Entries().reserve(static_cast<size_t>(numero));
}

void Medicion::InsertarLinea(LineaMedicion* linea, int posicion) {
  // A position equal to the count is rejected, so this never appends: with 3 lines, positions 0 to
  // 2 are taken and 3 is ignored.
  if (posicion < 0 || posicion >= lineas_.GetNum()) return;
  Comprobar(lineas_.Seek(posicion, 0));
  Comprobar(lineas_.Insert(linea));
}

void Medicion::QuitarLinea(LineaMedicion* linea) {
  while (lineas_.Find(linea) == 0) Comprobar(lineas_.Delete());
}

bool Medicion::EstaVacia() {
  const int numero = lineas_.GetNum();
  if (numero == 0) return true;
  if (numero > 1) return false;
  Retenido<LineaMedicion> linea;
  const int estado = lineas_.Get(linea.Recibir(), 0, 0);
  // A single entry whose line was deleted counts as an empty measurement.
  if (estado == pt::kNoSuchObject) return true;
  Comprobar(estado);
  return linea->EstaVacia();
}

// --- the item measured ---

void Medicion::PonerPartida(::Partida* partida) { partida_.SetReference(partida); }

::Partida* Medicion::Partida() {
  // An unset reference gives null without a read.
  if (partida_.IsInvalid()) return nullptr;
  ::Partida* partida = nullptr;
  const int estado = partida_.Get(partida);
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return partida;
}

::Partida* Medicion::PartidaSinComprobar() {
  ::Partida* partida = nullptr;
  // Any negative status gives null, with no check raised.
  if (partida_.IsInvalid() || partida_.Get(partida) < 0) return nullptr;
  return partida;
}

uint8_t Medicion::ObtenerDecimales() const {
  // With no readable item, the default line decimals are used instead of raising an error.
  Retenido<::Partida> partida(const_cast<Medicion*>(this)->PartidaSinComprobar());
  return partida ? partida->ObtenerDecimales() : LineaMedicion::kDecimalesPorDefecto;
}

bool Medicion::ListadaPorSuPartida() {
  Retenido<::Partida> partida(Partida());
  // A measurement without item counts as listed.
  if (!partida) return true;
  MedicionOnDemandLSet* conjunto = partida->Mediciones();
  return conjunto && conjunto->Find(this) == 0;
}

bool Medicion::EsUltimaDeUltimaPartida() {
  Retenido<::Partida> partida(Partida());
  if (!partida || !partida->EsUltimaDelCapitulo()) return false;
  MedicionOnDemandLSet* conjunto = partida->Mediciones();
  if (!conjunto || conjunto->GetNum() == 0) return false;
  Retenido<Medicion> ultima;
  if (conjunto->Get(ultima.Recibir(), 0, 2) < 0) return false;
  // True only when this is the entry read from the item's measurement list, and the item is the
  // last of its chapter.
  return ultima.get() == this;
}

Dinero Medicion::ImporteCapitulo(int columna) {
  const Banco* banco = BancoEnCache(GetBase());
  // The decimals come from the bank cached for this base, or from the Fiebdc defaults when there
  // is none.
  const int dc = banco ? banco->Decimales().DecimalesDC() : DecimalesFiebdc().DecimalesDC();
  Dinero importe(0.0, static_cast<uint8_t>(dc));
  Retenido<::Partida> partida(Partida());
  if (!partida) return importe;
  // Any column other than 1 or 2 reads the third chapter amount.
  const Dinero capitulo = columna == 1   ? partida->ImporteCapitulo1()
                          : columna == 2 ? partida->ImporteCapitulo2()
                                         : partida->ImporteCapitulo3();
  importe.Asignar(capitulo);
  return importe;
}

Dinero Medicion::ImporteCapitulo1() { return ImporteCapitulo(1); }
Dinero Medicion::ImporteCapitulo2() { return ImporteCapitulo(2); }
Dinero Medicion::ImporteCapitulo3() { return ImporteCapitulo(3); }

PtString Medicion::TextoConceptoPartida() {
  Retenido<::Partida> partida(Partida());
  return partida ? partida->TextoExtraConcepto() : PtString();
}

int Medicion::CocienteTotal() {
  double divisor = 1.0;
  {
    Retenido<::Partida> partida(Partida());
    if (partida) divisor = partida->CantidadProceso();
  }
  // CalcularTotal recalculates the lines and sets the total first; the divisor is 1 without item.
  // A total of 7.9 over 2 gives 3, and -7.9 over 2 gives -3; a zero divisor gives infinity,
  // clamped below, or NaN, returned as 0.
  const double cociente = std::trunc(CalcularTotal() / divisor);
  if (std::isnan(cociente)) return 0;
  if (cociente >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (cociente <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(cociente);
}

// --- source ---

bool Medicion::OrigenNoAdmitido(Medicion* origen) {
  if (!origen) return false;
  // Null is admissible; rejecting measurements that have their own source keeps sources one level
  // deep.
  return origen == this || origen->TieneOrigen();
}

void Medicion::PonerOrigen(Medicion* origen) {
  if (!origen) {
    origen_.Clear();
    return;
  }
  // An inadmissible source is ignored and the current reference stays.
  if (!OrigenNoAdmitido(origen)) origen_.SetReference(origen);
}

Medicion* Medicion::Origen() {
  if (origen_.IsInvalid()) return nullptr;
  Medicion* origen = nullptr;
  const int estado = origen_.Get(origen);
  if (estado == pt::kNoSuchObject) return nullptr;
  Comprobar(estado);
  return origen;
}

// --- the four figures of the keyword list ---

double Medicion::DatoReal(int i) {
  PtString texto;
  // A missing position or failed read gives 0; only the leading number of the text is read.
  if (ObtenerClaves().Get(texto, i, 0) < 0) return 0.0;
  return DecimalInicial(texto.Narrow());
}

int Medicion::DatoEntero(int i) {
  PtString texto;
  if (ObtenerClaves().Get(texto, i, 0) < 0) return 0;
  return EnteroInicial(texto.Narrow());
}

void Medicion::PonerDato(int i, double valor, bool entero) {
  PtStringLSet& claves = ObtenerClaves();
  while (claves.GetNum() < kDatosEnClaves) claves.Append(PtString("0"));
  // Integer figures are cast to long long first, so 2.9 is written as "2".
  const std::string texto = entero ? TextoEntero(static_cast<long long>(valor)) : TextoDecimal(valor);
  claves.Items()[static_cast<size_t>(i)] = PtString(texto);
}
