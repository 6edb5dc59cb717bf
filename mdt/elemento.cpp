// Materials: code normalisation, soil-class tables, use lookups and the catalogue row.
#include "mdt/elemento.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string_view>

#include "mdt/error.h"
#include "mdt/modelo_texto_campos.h"
#include "mdt/proyecto.h"
#include "mdt/texto_mdt.h"
#include "mdt/valores_admitidos.h"

namespace mdt {

namespace {

// The factor setters call this before assigning, so a refused value throws and the factor keeps
// its old value.
void ComprobarFactor(double f) {
  if (!FactorAdmitido(f)) MDT_ERROR_DOMINIO(kFactorNoValido);
}

// Removes every plain space, not tabs, and turns each underscore into a hyphen; for example "AB
// C_1" becomes "ABC-1".
std::string CodigoMaterialNormalizado(std::string codigo) {
  std::erase(codigo, ' ');
  std::replace(codigo.begin(), codigo.end(), '_', '-');
  return codigo;
}

// The unit-price codes of a soil class: CodigoPrecio, its alternative form, CodigoPrecioAlternativo,
// its alternative form, SegundoCodigoPrecio, OtroCodigoPrecio, OtrosCodigosPrecio.
struct CodigosDeClase {
  const char* precio;
  const char* precioAlt;
  const char* alternativo;
  const char* alternativoAlt;
  const char* segundo;
  const char* otro;
  const char* otros;
};

// Rows 0 to 9 belong to soil classes 0 to 9. Row 10 is the fallback for any other class and
// repeats row 3. The columns follow the field order of CodigosDeClase, and an empty string means
// the class has no such code.
constexpr std::array<CodigosDeClase, 11> kCodigos{{
    {"ABB993a", "ABB993a", "ABB993a", "ABB993a", "ABB993f", "", ""},
    {"ABB996fa", "ABB996i", "ABB996fa", "ABB996i", "ABC993a", "ABC010", "ABC993a"},
    {"ABB996ea", "ABB996i", "ABB996ea", "ABB996i", "ABC993b", "ABC020", "ABC993b"},
    {"ABB996g", "ABB996g", "ABB996fa", "ABB996fa", "ABC993c", "", ""},
    {"ABB996aa", "ABB996aa", "ABB996aa", "ABB996aa", "ABC993c", "ABC030", "ABC993c"},
    {"ABB996aa", "ABB996aa", "ABB996aa", "ABB996aa", "ABC993c", "ABC030", "ABC993c"},
    {"ABB996ba", "ABB996ba", "ABB996ba", "ABB996ba", "ABC993c", "ABC030", "ABC993c"},
    {"ABB996ba", "ABB996ba", "ABB996ba", "ABB996ba", "ABC993c", "ABC030", "ABC993c"},
    {"ABB996ca", "ABB996ca", "ABB996ca", "ABB996ca", "ABC993c", "ABC030", "ABC993c"},
    {"ABB996da", "ABB996da", "ABB996da", "ABB996da", "ABC993c", "ABC030", "ABC993c"},
    {"ABB996g", "ABB996g", "ABB996fa", "ABB996fa", "ABC993c", "", ""},
}};

// Any class outside 0 to 9, such as 10 or -1, takes row 10, so the index never leaves the 11-row
// table.
const CodigosDeClase& CodigosDe(int clase) {
  return kCodigos[clase >= 0 && clase <= 9 ? static_cast<std::size_t>(clase) : 10];
}

}  // namespace

// Only the code is normalised; the name keeps the raw text, so "A_1" gives code "A-1" and name
// "A_1". The unlisted fields keep their defaults (kind 2, factors 1.0).
Elemento::Elemento(const std::string& codigo, const std::string& tercerTexto, const std::string& unidad,
                   int claseSuelo, unsigned numero, Proyecto* proyecto)
    : codigo_(CodigoMaterialNormalizado(codigo)),
      nombre_(codigo),
      tercerTexto_(tercerTexto),
      unidad_(unidad),
      claseSuelo_(claseSuelo),
      numero_(numero),
      proyecto_(proyecto) {}

// The code is not normalised here, and the soil class, unit and number keep their defaults (1,
// "m3", 43008).
Elemento::Elemento(const std::string& codigo, Proyecto* proyecto, bool marcado)
    : codigo_(codigo), nombre_(codigo), marcado_(marcado), proyecto_(proyecto) {}

// The name is left as it was, so after this call code and name may differ.
void Elemento::SetCodigo(const std::string& codigo) { codigo_ = CodigoMaterialNormalizado(codigo); }

// Class 1 and every unlisted class, including rock class 10, give "Tierra".
std::string Elemento::GetTextoTipo() const {
  switch (claseSuelo_) {
    case 0:
      return "Tierra vegetal";
    case 2:
      return "Tr\xE1nsito";
    case 3:
      return "Roca";
    case 4:
      return "Roca blanda con precorte";
    case 5:
      return "Roca blanda sin precorte";
    case 6:
      return "Roca media con precorte";
    case 7:
      return "Roca media sin precorte";
    case 8:
      return "Roca dura";
    case 9:
      return "Roca muy dura";
    default:
      return "Tierra";
  }
}

// Kind 2 and every unlisted kind give "Material".
std::string Elemento::TextoTipoRecurso() const {
  switch (tipoRecurso_) {
    case 0:
      return "Indefinido";
    case 1:
      return "Mano de obra";
    case 3:
      return "Maquinaria";
    case 4:
      return "Varios";
    default:
      return "Material";
  }
}

// Builds a kind-1 use from the material's code and name and asks the project whether it holds that
// use.
bool Elemento::ConsultarUso() const {
  if (!proyecto_) return false;
  return proyecto_->BuscarUsoDeElemento(Uso(codigo_, nombre_, 1));
}

// Only the first use found for the code decides; with none found the result is 1.
int Elemento::TipoUso() const {
  if (!proyecto_) return 1;
  std::vector<std::shared_ptr<Uso>> usos;
  proyecto_->BuscarUso(codigo_.data(), codigo_.size(), usos);
  return !usos.empty() && usos.front()->GetTipo() != 1 ? 18 : 1;
}

// True only when the project's search reports a positive count.
bool Elemento::BuscarUsos(std::vector<std::shared_ptr<Uso>>& usos) const {
  if (!proyecto_) return false;
  return proyecto_->BuscarUso(codigo_.data(), codigo_.size(), usos) > 0;
}

// The two columns differ only in the rows for classes 1 and 2, so `alternativo` changes nothing
// for other classes.
void Elemento::CodigoPrecio(std::string& codigo, bool alternativo) const {
  const CodigosDeClase& c = CodigosDe(claseSuelo_);
  codigo = alternativo ? c.precioAlt : c.precio;
}

// For class 3 and the fallback row this column gives "ABB996fa", where CodigoPrecio gives
// "ABB996g".
void Elemento::CodigoPrecioAlternativo(std::string& codigo, bool alternativo) const {
  const CodigosDeClase& c = CodigosDe(claseSuelo_);
  codigo = alternativo ? c.alternativoAlt : c.alternativo;
}

// For classes 0, 1 and 2 these three lookups give codes apart from the shared "ABC993c" of the
// rock rows.
void Elemento::SegundoCodigoPrecio(std::string& codigo) const { codigo = CodigosDe(claseSuelo_).segundo; }

// Classes 0 and 3 and the fallback row give an empty code.
void Elemento::OtroCodigoPrecio(std::string& codigo) const { codigo = CodigosDe(claseSuelo_).otro; }

void Elemento::OtrosCodigosPrecio(std::string& codigo) const { codigo = CodigosDe(claseSuelo_).otros; }

// Appends to `codigos` without clearing it, and does not read kCodigos. Class 1 appends two codes;
// classes 4, 6, 8 and 9 append three. Classes 3 and 10 and any unlisted class append nothing.
void Elemento::CodigosPrecio(std::vector<std::string>& codigos, bool alternativo) const {
  switch (claseSuelo_) {
    case 0:
      codigos.emplace_back("ABB993a");
      break;
    case 1:
      codigos.emplace_back(alternativo ? "ABB996i" : "ABB996fa");
      codigos.emplace_back("ABB994h");
      break;
    case 2:
      codigos.emplace_back(alternativo ? "ABB996i" : "ABB996ea");
      break;
    case 4:
      codigos.insert(codigos.end(), {"ABB996aa", "ABB995a", "ABB995e"});
      break;
    case 5:
      codigos.emplace_back("ABB996aa");
      break;
    case 6:
      codigos.insert(codigos.end(), {"ABB996ba", "ABB995b", "ABB995e"});
      break;
    case 7:
      codigos.emplace_back("ABB996ba");
      break;
    case 8:
      codigos.insert(codigos.end(), {"ABB996ca", "ABB995c", "ABB995e"});
      break;
    case 9:
      codigos.insert(codigos.end(), {"ABB996da", "ABB995d", "ABB995e"});
      break;
    default:
      break;
  }
}

// Writes a leading bar, then the code, use kind, soil class, factors 1 to 4, two zero fields and
// the number, ending with a newline. Factors 5 and 6 are not written.
void Elemento::EscribirFila(std::ostream& salida) const {
  salida.setf(std::ios::fixed | std::ios::showpoint);
  const LocaleClasico clasico(salida);
  salida << '|' << codigo_ << '|' << TipoUso() << '|' << claseSuelo_ << '|' << RealMT{factor1_} << '|'
         << RealMT{factor2_} << '|' << RealMT{factor3_} << '|' << RealMT{factor4_} << '|' << 0.0 << '|' << 0.0
         << '|' << numero_ << '\n';
}

// Kinds 5, 14 and 22, like any other unlisted kind, give "Otros".
std::string Uso::TextoTipo() const {
  switch (tipo_) {
    case 1:
      return "Inadecuado";
    case 2:
      return "Explanada 1";
    case 3:
      return "Explanada 2";
    case 4:
      return "Explanada 3";
    case 18:
      return "Terraplen";
    case 23:
      return "Vacio";
    default:
      return "Otros";
  }
}

// Each of the six setters checks the factor before storing it, so a throw leaves the stored factor
// unchanged.
void Elemento::SetFactor1(double f) {
  ComprobarFactor(f);
  factor1_ = f;
}

void Elemento::SetFactor2(double f) {
  ComprobarFactor(f);
  factor2_ = f;
}

void Elemento::SetFactor3(double f) {
  ComprobarFactor(f);
  factor3_ = f;
}

void Elemento::SetFactor4(double f) {
  ComprobarFactor(f);
  factor4_ = f;
}

void Elemento::SetFactor5(double f) {
  ComprobarFactor(f);
  factor5_ = f;
}

void Elemento::SetFactor6(double f) {
  ComprobarFactor(f);
  factor6_ = f;
}

}  // namespace mdt

// The match is exact and case-sensitive against either spelling of a row; for example "ROCA DURA"
// gives 1. "Terr. escarificable" is a separate case giving 2. Classes 1 and 3 have no text, and
// anything unlisted gives 1.
int ClaseSueloSegunTexto(const std::string& texto) {
  struct Fila {
    std::string_view a, b;
    int clase;
  };
  static constexpr std::array<Fila, 8> kFilas{{
      {"Despalme", "Tierra vegetal", 0},
      {"Tr\xE1nsito", "Transito", 2},
      {"Roca Blanda Con Precorte", "Roca blanda con precorte", 4},
      {"Roca Blanda Sin Precorte", "Roca blanda sin precorte", 5},
      {"Roca Media Con Precorte", "Roca media con precorte", 6},
      {"Roca Media Sin Precorte", "Roca media sin precorte", 7},
      {"Roca Dura", "Roca dura", 8},
      {"Roca Muy Dura", "Roca muy dura", 9},
  }};
  if (texto == "Terr. escarificable") return 2;
  for (const Fila& f : kFilas)
    if (texto == f.a || texto == f.b) return f.clase;
  return 1;
}

// The topsoil and transit tests run before the substring test. Any other text containing "Roca"
// anywhere takes the rock number, and the rest, such as "Tierra", share the topsoil number.
unsigned NumeroSegunTextoTipo(const std::string& texto) {
  if (texto == "Despalme" || texto == "Tierra vegetal") return 43008;
  if (texto == "Tr\xE1nsito" || texto == "Terr. escarificable") return 11010216;
  if (texto.find("Roca") != std::string::npos) return 7368816;
  return 43008;
}

// Only that exact spelling is replaced; every other text is returned unchanged.
std::string NormalizarTextoTipo(const std::string& texto) {
  return texto == "Tr\xE1nsito" ? std::string("Transito") : texto;
}

// A null pointer gives an empty view whatever `longitud` is, so it yields 23, as does any unlisted
// text.
int TipoUsoSegunTexto(const char* texto, std::size_t longitud) {
  const std::string_view t(texto, texto ? longitud : 0);
  if (t == "Se desperdicia" || t == "Inadecuado") return 1;
  if (t == "Se reutiliza" || t == "Adecuado" || t == "Nucleo") return 18;
  if (t == "Subrasante") return 2;
  if (t == "Subyacente") return 3;
  if (t == "Sub-base") return 5;
  if (t == "Concreto") return 14;
  if (t == "Zampeado de manposteria") return 22;
  return 23;
}

int TipoUsoSegunTexto(const std::string& texto) { return TipoUsoSegunTexto(texto.data(), texto.size()); }

// The texts compared here are written without blanks ("Sedesperdicia"), unlike those of
// TipoUsoSegunTexto. Waste takes factor 6, fill factor 2, the first layer factor 4, and the second
// and third layers factor 3. Factors 1 and 5 are never returned, and a null or unlisted text gives
// 1.0.
double FactorSegunUso(const char* texto, std::size_t longitud, const mdt::Elemento& elemento) {
  const std::string_view t(texto, texto ? longitud : 0);
  if (t == "Sedesperdicia" || t == "Inadecuado") return elemento.GetFactor6();
  if (t == "Sereutiliza" || t == "Adecuado" || t == "Terraplen") return elemento.GetFactor2();
  if (t == "Subrasante" || t == "Explanada1") return elemento.GetFactor4();
  if (t == "Subyacente" || t == "Explanada2" || t == "Explanada3") return elemento.GetFactor3();
  return 1.0;
}

namespace {

// Returns the first match in list order and skips null entries. A lookup for class 8 also accepts
// classes 3 to 9, so a class-3 material listed earlier wins over a class-8 one; class 10 is never
// matched by it.
const mdt::Elemento* ElementoDeClase(int clase, const ListaElementos& elementos) {
  for (const auto& e : elementos) {
    if (!e) continue;
    const int c = e->GetClaseSuelo();
    if (c == clase || (clase == 8 && c >= 3 && c <= 9)) return e.get();
  }
  return nullptr;
}

}  // namespace

double Factor2DeClase(int clase, const ListaElementos& elementos) {
  const mdt::Elemento* e = ElementoDeClase(clase, elementos);
  return e ? e->GetFactor2() : 1.0;
}

double Factor3DeClase(int clase, const ListaElementos& elementos) {
  const mdt::Elemento* e = ElementoDeClase(clase, elementos);
  return e ? e->GetFactor3() : 1.0;
}

double Factor4DeClase(int clase, const ListaElementos& elementos) {
  const mdt::Elemento* e = ElementoDeClase(clase, elementos);
  return e ? e->GetFactor4() : 1.0;
}

// A class with no material in the list counts as not inadecuado.
bool ClaseNoInadecuadaEnLista(int clase, const ListaElementos& elementos) {
  const mdt::Elemento* e = ElementoDeClase(clase, elementos);
  return e ? e->TipoUso() != 1 : true;
}

// Compares with the stored, normalised code, so "A_1" never matches a material stored as "A-1".
// Only the first equal code decides.
bool MaterialSinUsoPorCodigo(const std::string& codigo, const ListaElementos& elementos) {
  for (const auto& e : elementos)
    if (e && e->GetCodigo() == codigo) return !e->ConsultarUso();
  return false;
}
