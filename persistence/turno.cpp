// Turno: declaration, member accessors, lists, documents and code helpers.
#include "persistence/turno.h"

#include "core/cadenas.h"
#include "core/decimales_fiebdc.h"
#include "persistence/conversiones_ptstring.h"
#include "persistence/registro_clases.h"

KALVIO_CLASE(Turno, PtObject);

// Every domain object goes through here: the members' destructors (mostly empty texts and lists,
// a check or two each) are laid out in place, not called one by one.
[[gnu::flatten]] Turno::~Turno() = default;

namespace {
Turno::FuenteDecimales fuenteDecimales = nullptr;
}  // namespace

void Turno::PonerFuenteDecimales(FuenteDecimales fuente) { fuenteDecimales = fuente; }

uint8_t Turno::ObtenerDecimales() const {
  const int ds = fuenteDecimales ? fuenteDecimales(GetBase()) : -1;
  if (ds >= 0) return static_cast<uint8_t>(ds);
  return static_cast<uint8_t>(DecimalesFiebdc().DecimalesDS());
}

void Turno::AsignarCadena1(const PtString& texto) {
  const std::string actual = PtStringATexto(cadena1_);
  if (!actual.empty() && actual[0] == '*') return;
  cadena1_ = texto;
}

PtString Turno::ObtenerCadena1Generica() const {
  std::string texto = PtStringATexto(cadena1_);
  if (texto.empty() || texto[0] == '*') return PtString();
  for (char& c : texto)
    if (c == '\\') c = '/';
  return PtString(texto);
}

int Turno::BorrarCadenaPrimeraLista(int posicion) {
  const int s = primeraLista_.Seek(posicion, 0);
  if (s < 0) return s;
  return Comprobar(primeraLista_.Delete());
}

int Turno::BorrarFinalPrimeraLista() {
  int s = primeraLista_.Seek(1, 2);
  if (s >= 0) s = primeraLista_.Delete();
  estado_ = s;
  return s;
}

void Turno::BorrarClave(int posicion) {
  if (claves_.Seek(posicion, 0) < 0) return;
  Comprobar(claves_.Delete());
}

int Turno::AnadirDocumento(Turno* documento) { return Comprobar(documentos_.Append(documento)); }

int Turno::QuitarDocumento(Turno* documento) {
  const int s = documentos_.Find(documento);
  if (s < 0) return s;
  return Comprobar(documentos_.Delete());
}

void Turno::InsertarDocumento(Turno* documento, int posicion) {
  if (posicion < 0 || posicion >= documentos_.GetNum()) return;
  Comprobar(documentos_.Seek(posicion, 0));
  Comprobar(documentos_.Insert(documento));
}

void Turno::ReemplazarEnCodigo(const PtString& viejo, const PtString& nuevo) {
  std::string codigo = PtStringATexto(ObtenerCodigo());
  const std::string patron = PtStringATexto(viejo);
  if (!patron.empty()) ReemplazarTodo(codigo, patron, PtStringATexto(nuevo));
  AsignarCodigo(PtString(codigo));
}

void Turno::NormalizarCodigo() {
  std::string codigo = PtStringATexto(ObtenerCodigo());
  while (!codigo.empty() && codigo[0] == '_') {
    codigo[0] = ' ';
    const size_t primero = codigo.find_first_not_of(' ');
    codigo.erase(0, primero == std::string::npos ? codigo.size() : primero);
  }
  AsignarCodigo(PtString(codigo));
}

namespace {
// The text with every run of blanks reduced to one, as repeated passes of "  " -> " " leave it.
std::string SinDoblesBlancos(std::string texto) {
  for (;;) {
    const std::string antes = texto;
    ReemplazarTodo(texto, "  ", " ");
    if (texto == antes) return texto;
  }
}
}  // namespace

void Turno::NormalizarTextos() {
  AsignarTexto(PtString(SinDoblesBlancos(PtStringATexto(ObtenerTexto()))));
  AsignarResumen(PtString(SinDoblesBlancos(PtStringATexto(ObtenerResumen()))));
}

int Turno::AsegurarIdentificador() {
  if (!identificador_.IsEmpty()) return estado_ = 0;
  if (!IsStored()) {
    if (const int s = Store(0); s < 0) return estado_ = s;
  }
  identificador_ = GetInfo();
  return estado_ = Store(0);
}

Turno* BuscarTurnoPorIdentificador(PtObjectSet& conjunto, const PtString& identificador) {
  if (identificador.IsEmpty()) return nullptr;
  TurnoQuery consulta;
  consulta.FiltrarIdentificador(identificador);
  PtOnDemandSet resultado(conjunto.GetBase());
  if (conjunto.Query(&consulta, &resultado) < 0) return nullptr;
  // The identity may hold "*", which a query pattern reads as any run: compare exactly.
  for (int k = 0; k < resultado.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (resultado.Get(objeto, k) < 0 || !objeto) continue;
    auto* turno = dynamic_cast<Turno*>(objeto);
    if (turno && turno->ObtenerIdentificador() == identificador) return turno;
    resultado.Unget(objeto);
  }
  return nullptr;
}

Turno* Turno::BuscarEnBase(PtBase* base) const {
  if (!base) return nullptr;
  TurnoAllSet extension(base);
  return BuscarTurnoPorIdentificador(extension, identificador_);
}

void Turno::QuitarDuplicados(PtObjectSet& conjunto) {
  // An extent holds no duplicates and cannot be refilled.
  if (dynamic_cast<PtAllSet*>(&conjunto)) {
    Comprobar(pt::kReadOnly);
    return;
  }
  PtOnDemandSet unicos(GetBase());
  const int total = conjunto.GetNum();
  for (int k = 0; k < total; ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k, 0) < 0) continue;
    if (unicos.Find(objeto) < 0) unicos.Append(objeto);
    conjunto.Unget(objeto);
  }
  conjunto.Clear();
  PtGenericQuery todos(GetBase());
  unicos.Query(&todos, &conjunto);
}
