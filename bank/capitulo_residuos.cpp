// CapituloResiduos: declaration, tree, related chapters, listed concepts and classification codes.
#include "bank/capitulo_residuos.h"

#include <algorithm>

#include "bank/clases_banco.h"

KALVIO_CLASE(CapituloResiduos, Turno);

namespace {

// The position of the code in the table; the table's size for any other code or an empty one.
template <size_t N>
int IndiceEn(const std::array<std::string_view, N>& tabla, const PtString& codigo) {
  const std::string& texto = codigo.Narrow();
  // std::find answers end() for a code not in the table, so the difference is N: with
  // kCodigosTipo2, ZC19013 gives 1 and any other or empty code gives 3.
  const auto* hallado = std::find(tabla.begin(), tabla.end(), std::string_view(texto));
  return static_cast<int>(hallado - tabla.begin());
}

}  // namespace

// --- tree ---

void CapituloResiduos::AnadirSubcapitulo(CapituloResiduos* capitulo) {
  Comprobar(subcapitulos_.Append(capitulo));
  // The child is not taken out of an earlier parent's list, and neither chapter is stored here.
  capitulo->tienePadre_ = 1;
  capitulo->Comprobar(capitulo->padre_.SetReference(this));
  capitulo->tipo_ = tipo_;
}

int CapituloResiduos::QuitarSubcapitulo(CapituloResiduos* capitulo) {
  const int hallado = subcapitulos_.Find(capitulo);
  // When the child is not listed, the negative find status goes back and the child is left
  // untouched.
  if (hallado < 0) return hallado;
  // The argumentless Delete acts on the entry that Find just located.
  const int estado = Comprobar(subcapitulos_.Delete());
  capitulo->tienePadre_ = 0;
  capitulo->Comprobar(capitulo->padre_.SetReference(nullptr));
  capitulo->tipo_ = kSinTipo;
  return estado;
}

void CapituloResiduos::PonerPadre(CapituloResiduos* padre) {
  Comprobar(padre_.SetReference(padre));
  tipo_ = padre ? padre->tipo_ : kSinTipo;
}

CapituloResiduos* CapituloResiduos::Padre() {
  // An unset reference answers null without trying to load anything.
  if (padre_.IsInvalid()) return nullptr;
  CapituloResiduos* padre = nullptr;
  if (padre_.Get(padre) < 0) return nullptr;
  return padre;
}

// --- related chapters and waste concepts ---

void CapituloResiduos::AnadirRelacionado(CapituloResiduos* capitulo) {
  // Through this method the list never grows past kMaximoRelacionados (3) entries.
  if (relacionados_.GetNum() >= kMaximoRelacionados || relacionados_.Find(capitulo) == 0) return;
  Comprobar(relacionados_.Append(capitulo));
}

int CapituloResiduos::QuitarRelacionado(CapituloResiduos* capitulo) {
  const int hallado = relacionados_.Find(capitulo);
  if (hallado < 0) return hallado;
  return Comprobar(relacionados_.Delete());
}

void CapituloResiduos::AnadirResiduo(::Residuo* residuo) {
  if (residuos_.Find(residuo) == 0) return;
  Comprobar(residuos_.Append(residuo));
  // The concept's chapter reference is set only when it is newly appended.
  residuo->AsignarCapitulo(this);
}

int CapituloResiduos::QuitarResiduo(::Residuo* residuo) {
  const int hallado = residuos_.Find(residuo);
  if (hallado < 0) return hallado;
  const int estado = Comprobar(residuos_.Delete());
  residuo->AsignarCapitulo(nullptr);
  return estado;
}

// --- classification ---

PtString CapituloResiduos::CodigoRelacionado(int32_t tipo, int primera, int segunda) {
  // Positions are tried in the given order; one past the list's end or one that does not load is
  // skipped. Example: CodigoTipo2 looks at position 1 first, so with related chapters of kinds [1,
  // 2] it answers the second one's code.
  for (const int posicion : {primera, segunda}) {
    if (posicion >= relacionados_.GetNum()) continue;
    CapituloResiduos* relacionado = nullptr;
    if (relacionados_.Get(relacionado, posicion) < 0 || !relacionado) continue;
    const bool delTipo = relacionado->Tipo() == tipo;
    const PtString codigo = relacionado->ObtenerCodigo();
    // The code is copied before Unget releases the loaded chapter.
    relacionados_.Unget(relacionado);
    if (delTipo) return codigo;
  }
  return PtString();
}

PtString CapituloResiduos::CodigoDeTipo(int32_t tipo, int primera, int segunda) {
  if (tipo_ == tipo) return codigo_;
  // Only kind 0 looks at related chapters; a kind 1 chapter asked for CodigoTipo2 gets empty, so
  // IndiceTipo2 answers 3.
  if (tipo_ == kTipoClasificado) return CodigoRelacionado(tipo, primera, segunda);
  return PtString();
}

PtString CapituloResiduos::CodigoTipo1() { return CodigoDeTipo(kTipo1, 0, 1); }
PtString CapituloResiduos::CodigoTipo2() { return CodigoDeTipo(kTipo2, 1, 0); }
int CapituloResiduos::IndiceTipo1() { return IndiceEn(kCodigosTipo1, CodigoTipo1()); }
int CapituloResiduos::IndiceTipo2() { return IndiceEn(kCodigosTipo2, CodigoTipo2()); }

// --- roots ---

void BuscarCapitulosResiduosRaiz(PtObjectSet& resultado) {
  PtBase* base = resultado.GetBase();
  CapituloResiduosAllSet todos(base);
  CapituloResiduosQuery raices(base);
  // Roots are judged by the flag, not the parent reference: a chapter given a parent only through
  // PonerPadre still counts as a root.
  raices.Filtrar(CapituloResiduos::kTienePadre, pt::Value(0));
  raices.Ordenar(CapituloResiduos::kCodigo);
  const int estado = todos.Query(&raices, &resultado);
  // Finding no root is not an error; the set is left as it was.
  if (estado != pt::kNothingFound) ComprobarEstadoBase(estado);
}
