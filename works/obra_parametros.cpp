// The work's named parameters: families of its database, a parameter's value read and set by name.
#include "works/obra.h"
#include "works/parametro_vexo.h"

// Without a base nothing is added; the query status is not checked.
void Obra::FamiliasParametrosVexo(PtObjectSet& familias) {
  PtBase* base = GetBase();
  if (!base) return;
  FamiliaParametrosVexoAllSet extension(base);
  FamiliaParametrosVexoQuery consulta(base);
  extension.Query(&consulta, &familias);
}

ParametroVexo* Obra::BuscarParametro(const PtString& nombre, int porNombre2) {
  PtBase* base = GetBase();
  if (!base) return nullptr;
  // porNombre2 nonzero selects kNombre2, matched against ObtenerTexto; zero selects kNombre,
  // matched against ObtenerCodigo.
  const int miembro = porNombre2 ? ParametroVexo::kNombre2 : ParametroVexo::kNombre;
  ParametroVexoAllSet extension(base);
  ParametroVexoQuery consulta(base);
  consulta.Filtrar(miembro, pt::Value(nombre));
  ParametroVexoIndirectCSet encontrados(base);
  // A failed query answers null, just as no match does.
  if (extension.Query(&consulta, &encontrados) < 0) return nullptr;
  // "*" in an equality condition matches any run: only an exact name counts.
  const int numero = encontrados.GetNum();
  for (int i = 0; i < numero; ++i) {
    ParametroVexo* parametro = nullptr;
    if (encontrados.Get(parametro, i) < 0 || !parametro) continue;
    const PtString valor = porNombre2 ? parametro->ObtenerTexto() : parametro->ObtenerCodigo();
    if (valor == nombre) return parametro;
    // Each non-matching candidate is given back; the match returned stays held and the caller must
    // Forget it. For example, a search for "A*" may bring back "AB" and "A*", and only "A*" is
    // returned.
    encontrados.Unget(parametro);
  }
  return nullptr;
}

bool Obra::ValorParametroVexo(const PtString& nombre, double* valor, int porNombre2) {
  ParametroVexo* parametro = BuscarParametro(nombre, porNombre2);
  if (!parametro) return false;
  // A null valor turns this into an existence test.
  if (valor) *valor = parametro->ValorReal();
  parametro->Forget();
  return true;
}

bool Obra::PonerValorParametroVexo(const PtString& nombre, double valor, int porNombre2) {
  ParametroVexo* parametro = BuscarParametro(nombre, porNombre2);
  if (!parametro) return false;
  parametro->AsignarValorReal(valor);
  // The status is kept so the hold is released before Comprobar can throw.
  const int estado = parametro->Store(0);
  parametro->Forget();
  Comprobar(estado);
  return true;
}
