// Documents: the copy Turno's assignment makes of an owner's documents, the copy into another
// database by code, the text and the typed cursor.
#include <gtest/gtest.h>

#include <string>

#include "bank/documento.h"
#include "tests/bank/conceptos_prueba.h"

namespace {

using DocumentoTest = ConceptosTest;

Documento* NuevoDocumento(PtBase* base, const char* codigo, const char* descripcion, int tipo) {
  auto* documento = new Documento();
  documento->PonerTipo(tipo);
  documento->PonerCodigo(codigo);
  documento->PonerDescripcion(descripcion);
  EXPECT_EQ(documento->Assign(base), 0);
  EXPECT_GE(documento->Store(0), 0);
  return documento;
}

Documento* BuscarDocumento(PtBase* base, const char* codigo) {
  DocumentoAllSet documentos(base);
  IteradorDocumento cursor(&documentos);
  auto* documento = dynamic_cast<Documento*>(cursor.Buscar(codigo));
  // The found object is remembered so the caller holds its own reference and must Forget it; a
  // code not found gives null.
  if (documento) documento->Remember();
  return documento;
}

TEST_F(DocumentoTest, OwnerAssignmentGivesTheTargetItsOwnDocumentCopies) {
  Elemento* fuente = NuevoElemento("E1");
  Documento* documento = NuevoDocumento(base_, "_D1", "Plano de detalle", 7);
  documento->AsignarTexto("otro texto");  // a document's text is its description only
  EXPECT_EQ(documento->ObtenerTexto(), "Plano de detalle");
  fuente->AnadirDocumento(documento);
  ASSERT_GE(fuente->Store(0), 0);

  PtBase* otra = CrearBase("otra");
  auto* destino = new Elemento();
  ASSERT_EQ(destino->Assign(otra), 0);
  *static_cast<Turno*>(destino) = *fuente;
  ASSERT_GE(destino->Store(0), 0);
  ASSERT_EQ(destino->ObtenerDocumentos().GetNum(), 1);
  Turno* copia = nullptr;
  ASSERT_GE(destino->ObtenerDocumentos().Get(copia, 0), 0);
  auto* copiaDocumento = dynamic_cast<Documento*>(copia);
  ASSERT_NE(copiaDocumento, nullptr);
  EXPECT_NE(copiaDocumento, documento);
  EXPECT_EQ(copiaDocumento->GetBase(), otra);
  EXPECT_EQ(copiaDocumento->Tipo(), 7);
  EXPECT_EQ(copiaDocumento->Codigo(), "_D1");
  EXPECT_EQ(copiaDocumento->ObtenerTexto(), "Plano de detalle");
  // Unget gives back the reference Get took on the list entry.
  destino->ObtenerDocumentos().Unget(copia);
  destino->Forget();
  CerrarBase(otra);
  // Reopening shows the document copy was stored together with the destination element.
  otra = AbrirBase("otra");
  Documento* guardado = BuscarDocumento(otra, "_D1");
  ASSERT_NE(guardado, nullptr);
  EXPECT_EQ(guardado->ObtenerTexto(), "Plano de detalle");
  guardado->Forget();
  CerrarBase(otra);

  // The cursor compares the code literally: "_D1" is not stored as "!D1".
  EXPECT_EQ(BuscarDocumento(base_, "!D1"), nullptr);
  // A % is not taken as a wildcard either.
  EXPECT_EQ(BuscarDocumento(base_, "_D%"), nullptr);
  documento->Forget();
  fuente->Forget();
}

TEST_F(DocumentoTest, CopyIntoAnotherDatabaseFindsByCodeOrCreates) {
  Documento* documento = NuevoDocumento(base_, "D1", "Nuevo", 1);
  Documento* otroCodigo = NuevoDocumento(base_, "D2", "Segundo", 2);
  PtBase* otra = CrearBase("otra");
  Documento* existente = NuevoDocumento(otra, "D1", "Antiguo", 9);

  Documento* encontrado = documento->CopiarABase(otra);
  // A document with the same code already in the target is returned unchanged: its description and
  // type are not overwritten.
  EXPECT_EQ(encontrado, existente);
  EXPECT_EQ(encontrado->ObtenerTexto(), "Antiguo");
  EXPECT_EQ(encontrado->Tipo(), 9);
  encontrado->Forget();
  // A code absent from the target makes a new document there with the source's description.
  Documento* creado = otroCodigo->CopiarABase(otra);
  EXPECT_EQ(creado->ObtenerTexto(), "Segundo");
  creado->Forget();
  existente->Forget();
  CerrarBase(otra);
  otra = AbrirBase("otra");
  DocumentoAllSet todos(otra);
  // Only the existing D1 and the new D2, so the first copy added no duplicate.
  EXPECT_EQ(todos.GetNum(), 2);
  Documento* leido = BuscarDocumento(otra, "D2");
  ASSERT_NE(leido, nullptr);
  EXPECT_EQ(leido->Tipo(), 2);
  leido->Forget();
  CerrarBase(otra);
  documento->Forget();
  otroCodigo->Forget();
}

}  // namespace
