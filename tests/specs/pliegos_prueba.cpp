// Helpers of the specification document tests.
#include "tests/specs/pliegos_prueba.h"

#include "persistence/conversiones_ptstring.h"
#include "persistence/retenido.h"

// Conversion for comparisons goes through PtStringATexto.
std::string PliegosTest::Texto(const PtString& texto) { return PtStringATexto(texto); }

// EXPECT rather than ASSERT lets the test go on and report any later failures too.
void PliegosTest::Guardar(PtBase* base, Turno* objeto) {
  EXPECT_EQ(objeto->Assign(base), 0);
  EXPECT_EQ(objeto->Store(0), 0);
}

// The bank is saved unchanged. After the document is stored, the creator's hold is forgotten, and
// later code reaches the document through Documento.
PtBase* PliegosTest::BaseConPliego(const std::string& nombre) {
  PtBase* base = CrearBase(nombre);
  GuardarBanco(base, [](Banco&) {});
  auto* pliego = new Pliego();
  Guardar(base, pliego);
  pliego->Forget();
  return base;
}

// Takes the first document of the database. With none, the expectation fails and null is returned.
Pliego* PliegosTest::Documento(PtBase* base) {
  PliegoAllSet pliegos(base);
  Pliego* pliego = nullptr;
  EXPECT_GE(pliegos.Get(pliego, 0, 0), 0);
  return pliego;
}

// The article is stored before the document lists it, and the document is then stored again. The
// caller keeps the hold on the new article.
ArticuloPliego* PliegosTest::NuevoArticulo(PtBase* base, const std::string& titulo, int orden) {
  auto* articulo = new ArticuloPliego();
  articulo->AsignarTitulo(titulo.c_str());
  articulo->AsignarOrden(orden);
  Guardar(base, articulo);
  Retenido<Pliego> pliego(Documento(base));
  pliego->AnadirArticulo(articulo);
  EXPECT_EQ(pliego->Store(0), 0);
  return articulo;
}

ArticuloPliego* PliegosTest::Articulo(PtBase* base, const std::string& titulo) {
  Retenido<Pliego> pliego(Documento(base));
  IteradorArticuloPliego cursor(&pliego->Articulos());
  // Looks up the article by its title among the document's articles. Remember gives the caller a
  // hold of its own, like the other helpers that return objects.
  auto* articulo = dynamic_cast<ArticuloPliego*>(cursor.Buscar(titulo.c_str()));
  if (articulo) articulo->Remember();
  return articulo;
}

ParrafoPliego* PliegosTest::NuevoParrafo(PtBase* base, const std::string& codigo, const std::string& texto) {
  auto* parrafo = new ParrafoPliego();
  parrafo->AsignarCodigo(codigo.c_str());
  parrafo->PonerTexto(texto.c_str());
  Guardar(base, parrafo);
  return parrafo;
}

UnidadDeObra* PliegosTest::NuevaUnidad(PtBase* base, const std::string& codigo) {
  // The unit is built inside the database, so only Store is needed here, with no Assign.
  auto* unidad = new UnidadDeObra(UnidadDeObra::kPreciosNuevos, UnidadDeObra::kProcesosNuevos, base);
  unidad->AsignarCodigo(codigo.c_str());
  unidad->AsignarUnidad("m2");
  EXPECT_EQ(unidad->Store(0), 0);
  return unidad;
}

Elemento* PliegosTest::NuevoElemento(PtBase* base, const std::string& codigo) {
  auto* elemento = new Elemento();
  elemento->AsignarCodigo(codigo.c_str());
  elemento->AsignarTipo(1);
  Guardar(base, elemento);
  return elemento;
}

Presupuesto* PliegosTest::NuevoPresupuesto(PtBase* base, const std::string& codigo) {
  auto* presupuesto = new Presupuesto();
  presupuesto->PonerCodigo(codigo.c_str());
  Guardar(base, presupuesto);
  return presupuesto;
}

// Uses the code, or the title when the code is empty, as it is for articles. Each entry is "?"
// when it cannot be loaded or is not a Turno. Forget releases each loaded entry.
std::vector<std::string> PliegosTest::Nombres(PtObjectSet& conjunto) {
  std::vector<std::string> nombres;
  for (int k = 0; k < conjunto.GetNum(); ++k) {
    PtObject* objeto = nullptr;
    if (conjunto.Get(objeto, k, 0) < 0 || !objeto) {
      nombres.emplace_back("?");
      continue;
    }
    auto* turno = dynamic_cast<Turno*>(objeto);
    std::string nombre = turno ? Texto(turno->ObtenerCodigo()) : "?";
    if (turno && nombre.empty()) nombre = Texto(turno->ObtenerTitulo());
    nombres.push_back(nombre);
    objeto->Forget();
  }
  return nombres;
}
