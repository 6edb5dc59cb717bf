// A stored specification document taking one article after another: each derived concept's batch
// writes what it appends, not the whole document, whatever the document's size and however it was
// made; the list keeps its order through stretches, edits, failures and reopens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bank/banco.h"
#include "bank/unidad_de_obra.h"
#include "persistence/ambito_geografico.h"
#include "persistence/excepciones_persistencia.h"
#include "persistence/retenido.h"
#include "platform/objectdb/engine.h"
#include "platform/objectdb/record.h"
#include "platform/objectdb/sqlite_file.h"
#include "platform/objectdb/testhooks.h"
#include "specs/articulo_pliego.h"
#include "specs/concepto_parametrico.h"
#include "specs/pliego.h"
#include "specs/sesion_parametrica.h"
#include "specs/tramo_pliego.h"
#include "tests/specs/dll_prueba.h"
#include "tests/specs/parametrico_prueba.h"
#include "tests/specs/pliegos_prueba.h"

namespace {

constexpr int kPorTramo = TramoPliego::kArticulosPorTramo;

template <class T>
int CuentaDe(PtBase* base) {
  PtAllSetOf<T> todos(base);
  return todos.GetNum();
}

Pliego* DocumentoDe(PtBase* base) {
  PliegoAllSet pliegos(base);
  Pliego* pliego = nullptr;
  EXPECT_EQ(pliegos.Get(pliego, 0, 0), 0);
  return pliego;
}

struct Listado {
  std::vector<std::string> titulos;
  std::vector<int> ordenes;
};

Listado ListadoDe(PtBase* base) {
  Listado l;
  Retenido<Pliego> pliego(DocumentoDe(base));
  for (int k = 0; k < pliego->Articulos().GetNum(); ++k) {
    Retenido<ArticuloPliego> articulo;
    EXPECT_EQ(pliego->Articulos().Get(articulo.Recibir(), k, 0), 0);
    l.titulos.push_back(articulo->ObtenerTitulo().Narrow());
    l.ordenes.push_back(articulo->Orden());
  }
  return l;
}

class DocumentoTramosTest : public DllPruebaTest {
 protected:
  void SetUp() override {
    DllPruebaTest::SetUp();
    Instalar("completa.dll");
  }
  void TearDown() override {
    for (Banco* b : bancos_) b->Forget();
    DllPruebaTest::TearDown();
  }

  // A bank naming the library, with an empty stored document and the family "UNIDAD$".
  Banco* NuevoBanco(const std::string& nombre) {
    Banco* banco = BancoConDll(nombre, "C:\\DLL\\completa.dll", "completa.dll");
    bancos_.push_back(banco);
    PtBase* base = banco->GetBase();
    auto* pliego = new Pliego();
    EXPECT_EQ(pliego->Assign(base), 0);
    EXPECT_EQ(pliego->Store(0), 0);
    pliego->Forget();
    ConceptoParametrico* familia = NuevoConcepto(
        base, "UNIDAD$", [](ConceptoParametrico& c) { c.AsignarResumenConcepto("Familia unidad"); });
    EXPECT_EQ(familia->Store(0), 0);
    familia->Forget();
    return banco;
  }

  // One batch of the derived concept of "UNIDADaa": its article is retitled afterwards, so that
  // the next batch makes a new one.
  static void Lote(Banco* banco, int numero) {
    SesionParametrica sesion(banco);
    ASSERT_TRUE(sesion.AbrirConcepto("UNIDADaa"));
    Retenido<ArticuloPliego> articulo(sesion.CrearArticulosPliego(banco, banco, false));
    ASSERT_TRUE(articulo);
    articulo->AsignarTitulo(("Derivado " + std::to_string(numero)).c_str());
    ASSERT_EQ(articulo->Store(0), 0);
  }

  // n articles in the document's own list, stored with it in one store (a document written
  // whole, as older databases hold it); the first titled `primero` when given.
  static void PorMano(PtBase* base, int n, const std::string& primero = "") {
    Retenido<Pliego> pliego(DocumentoDe(base));
    for (int k = 0; k < n; ++k) {
      Retenido<ArticuloPliego> articulo(new ArticuloPliego());
      const std::string titulo = k == 0 && !primero.empty() ? primero : "Mano " + std::to_string(k);
      articulo->AsignarTitulo(titulo.c_str());
      articulo->AsignarOrden(pliego->NumeroArticulos() + 1);
      ASSERT_EQ(articulo->Assign(base), 0);
      ASSERT_EQ(articulo->Store(0), 0);
      pliego->AnadirArticulo(articulo.get());
    }
    ASSERT_EQ(pliego->Store(0), 0);
  }

  // Reopens the bank's database (for reading only when `modo` is 1) and takes its bank again.
  void Reabrir(Banco*& banco, int modo = 2) {
    PtBase* base = banco->GetBase();
    std::erase(bancos_, banco);
    banco->Forget();
    const std::string ruta = base->GetPhysicalName().Narrow();
    CerrarBase(base);
    ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base, modo), 0);
    PtAllSetOf<Banco> bancos(base);
    ASSERT_EQ(bancos.Get(banco, 0, 0), 0);
    bancos_.push_back(banco);
  }

  std::vector<Banco*> bancos_;
};

// The bytes written by a full round of stretches' worth of batches, after one batch that may
// rearrange an older document: about the same for a document four times larger, built by
// batches or written whole.
TEST_F(DocumentoTramosTest, OneMoreArticleWritesAsMuchWhateverTheDocumentsSize) {
  struct Caso {
    const char* como;
    bool aMano;
    int pequeno;
  };
  for (const Caso& caso : {Caso{"batches", false, kPorTramo}, Caso{"whole", true, 2 * kPorTramo}}) {
    SCOPED_TRACE(caso.como);
    size_t escrito[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
      const int n = caso.pequeno * (t == 0 ? 1 : 4);
      Banco* banco = NuevoBanco(std::string(caso.como) + std::to_string(n));
      if (caso.aMano) {
        PorMano(banco->GetBase(), n);
      } else {
        for (int k = 0; k < n; ++k) Lote(banco, k);
      }
      Lote(banco, n);
      const size_t antes = pt::testing::RecordBytesWritten();
      for (int k = 0; k < kPorTramo; ++k) Lote(banco, n + 1 + k);
      escrito[t] = pt::testing::RecordBytesWritten() - antes;
      Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
      EXPECT_EQ(pliego->NumeroArticulos(), n + kPorTramo + 2);
    }
    EXPECT_LT(static_cast<double>(escrito[1]), 1.15 * static_cast<double>(escrito[0]))
        << escrito[0] << " then " << escrito[1];
  }
}

// Articles written whole, then by batches over several stretches, one deleted, more by batches,
// with reopens between: the document lists each once, in the order made, numbered in that order,
// and keeps no stretch it does not list.
TEST_F(DocumentoTramosTest, TheListKeepsItsOrderThroughStretchesEditsAndReopens) {
  Banco* banco = NuevoBanco("orden");
  PorMano(banco->GetBase(), 3);
  std::vector<std::string> esperados = {"Mano 0", "Mano 1", "Mano 2", "Familia unidad"};
  for (int k = 0; k < 300; ++k) {
    Lote(banco, k);
    esperados.push_back("Derivado " + std::to_string(k));
  }
  const auto comprobar = [&](const char* paso) {
    SCOPED_TRACE(paso);
    PtBase* base = banco->GetBase();
    {
      Retenido<Pliego> pliego(DocumentoDe(base));
      EXPECT_EQ(pliego->NumeroArticulos(), static_cast<int>(esperados.size()));
      Retenido<ArticuloPliego> ultimo(pliego->ArticuloTitulado(esperados.back().c_str()));
      EXPECT_TRUE(ultimo);
    }
    const Listado l = ListadoDe(base);
    EXPECT_EQ(l.titulos, esperados);
    EXPECT_EQ(CuentaDe<ArticuloPliego>(base), static_cast<int>(esperados.size()));
  };
  comprobar("made");
  Reabrir(banco);
  comprobar("reopened");
  {
    const Listado l = ListadoDe(banco->GetBase());
    for (std::size_t k = 0; k < l.ordenes.size(); ++k) EXPECT_EQ(l.ordenes[k], static_cast<int>(k) + 1);
  }
  // Reading the whole list leaves the stretches as they are stored.
  EXPECT_EQ(CuentaDe<TramoPliego>(banco->GetBase()), (303 + kPorTramo - 1) / kPorTramo);

  Reabrir(banco);
  {
    Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
    Retenido<ArticuloPliego> quitado(pliego->ArticuloTitulado("Derivado 150"));
    ASSERT_TRUE(quitado);
    pliego.Liberar()->Forget();
    ASSERT_EQ(quitado->Delete(0), 0);
  }
  std::erase(esperados, "Derivado 150");
  for (int k = 300; k < 500; ++k) {
    Lote(banco, k);
    esperados.push_back("Derivado " + std::to_string(k));
  }
  const int enTramos = (static_cast<int>(esperados.size()) + kPorTramo - 1) / kPorTramo;
  EXPECT_EQ(CuentaDe<TramoPliego>(banco->GetBase()), enTramos);
  Reabrir(banco);
  EXPECT_EQ(CuentaDe<TramoPliego>(banco->GetBase()), enTramos);
  comprobar("edited and reopened");
}

// The reads of a stored document's whole list, each as a user's operation meets it.
struct Lectura {
  const char* nombre;
  std::function<void(Banco*)> leer;
};

std::vector<Lectura> Lecturas() {
  const auto conDocumento = [](Banco* banco, const std::function<void(Pliego&)>& leer) {
    Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
    leer(*pliego);
  };
  const auto deUnidad = [](Banco* banco, void (Pliego::*reunir)(UnidadDeObra*, Pliego&)) {
    Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
    Retenido<UnidadDeObra> unidad(PliegosTest::PorCodigo<UnidadDeObra>(banco->GetBase(), "ULEIDA"));
    Retenido<Pliego> resultado(new Pliego());
    (pliego.get()->*reunir)(unidad.get(), *resultado);
    EXPECT_EQ(resultado->Articulos().GetNum(), 1);
  };
  return {
      {"list", [=](Banco* b) { conDocumento(b, [](Pliego& p) { EXPECT_GT(p.Articulos().GetNum(), 0); }); }},
      {"search by title",
       [=](Banco* b) {
         conDocumento(b, [](Pliego& p) {
           PtOnDemandSet encontrados(p.GetBase());
           p.BuscarArticulos("Derivado", encontrados);
           EXPECT_GT(encontrados.GetNum(), 0);
         });
       }},
      {"bank's articles",
       [=](Banco* b) {
         conDocumento(b, [b](Pliego& p) {
           Retenido<Pliego> resultado(new Pliego());
           p.ReunirArticulosBanco(b, *resultado);
         });
       }},
      {"unit's articles", [=](Banco* b) { deUnidad(b, &Pliego::ReunirArticulosUnidad); }},
      {"unit's titles",
       [](Banco* b) {
         Retenido<UnidadDeObra> unidad(PliegosTest::PorCodigo<UnidadDeObra>(b->GetBase(), "ULEIDA"));
         EXPECT_FALSE(PliegosTest::Texto(unidad->TitulosArticulosPliego()).empty());
       }},
  };
}

// Each read of the whole list of a document with stretches writes nothing and keeps the
// stretches, in a fresh opening, in one for reading only and after a batch; appends that follow
// reads write as much for a document four times larger.
TEST_F(DocumentoTramosTest, ReadingTheListWritesNothingAndAppendsAfterReadsStayCheap) {
  const std::vector<Lectura> lecturas = Lecturas();
  size_t escrito[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    const int n = 2 * kPorTramo * (t == 0 ? 1 : 4);
    SCOPED_TRACE(n);
    Banco* banco = NuevoBanco("lecturas" + std::to_string(n));
    for (int k = 0; k < n; ++k) Lote(banco, k);
    {
      Retenido<UnidadDeObra> unidad(PliegosTest::NuevaUnidad(banco->GetBase(), "ULEIDA"));
      Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
      Retenido<ArticuloPliego> articulo(pliego->ArticuloTitulado("Derivado 3"));
      ASSERT_TRUE(articulo);
      articulo->AsociarUnidad(unidad.get());
      ASSERT_EQ(articulo->Store(0), 0);
    }
    const int tramos = CuentaDe<TramoPliego>(banco->GetBase());
    ASSERT_GT(tramos, 1);
    for (int vez = 0; vez < 3; ++vez) {
      if (vez > 0) Reabrir(banco, vez == 1 ? 1 : 2);
      for (const Lectura& lectura : lecturas) {
        SCOPED_TRACE(lectura.nombre);
        const size_t antes = pt::testing::RecordBytesWritten();
        lectura.leer(banco);
        EXPECT_EQ(pt::testing::RecordBytesWritten(), antes);
        EXPECT_EQ(CuentaDe<TramoPliego>(banco->GetBase()), tramos);
      }
    }
    // A stretch's worth of rounds, each a batch then every read.
    const size_t antes = pt::testing::RecordBytesWritten();
    for (int k = 0; k < kPorTramo; ++k) {
      Lote(banco, n + k);
      for (const Lectura& lectura : lecturas) lectura.leer(banco);
    }
    escrito[t] = pt::testing::RecordBytesWritten() - antes;
    Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
    EXPECT_EQ(pliego->NumeroArticulos(), n + kPorTramo + 1);
    EXPECT_EQ(ListadoDe(banco->GetBase()).titulos.back(), "Derivado " + std::to_string(n + kPorTramo - 1));
  }
  EXPECT_LT(static_cast<double>(escrito[1]), 1.15 * static_cast<double>(escrito[0]))
      << escrito[0] << " then " << escrito[1];
}

// Changes of the list: one among the document's own entries, or of an article it does not list,
// leaves the stretches where they are; one among the stretches' entries gathers them. Either way
// the list reads as changed after a reopen.
TEST_F(DocumentoTramosTest, OnlyAChangeAmongTheStretchesEntriesGathersThem) {
  using Titulos = std::vector<std::string>;
  const auto nuevo = [](PtBase* base, const char* titulo) {
    Retenido<ArticuloPliego> articulo(new ArticuloPliego());
    articulo->AsignarTitulo(titulo);
    EXPECT_EQ(articulo->Assign(base), 0);
    EXPECT_EQ(articulo->Store(0), 0);
    return articulo;
  };
  const auto quitar = [](const char* titulo) {
    return [titulo](Pliego& pliego, Titulos& esperados) {
      Retenido<ArticuloPliego> articulo(pliego.ArticuloTitulado(titulo));
      ASSERT_TRUE(articulo);
      pliego.QuitarArticulo(articulo.get());
      std::erase(esperados, titulo);
    };
  };
  const auto insertar = [nuevo](int posicion) {
    return [nuevo, posicion](Pliego& pliego, Titulos& esperados) {
      Retenido<ArticuloPliego> articulo(nuevo(pliego.GetBase(), "Nuevo"));
      pliego.InsertarArticulo(articulo.get(), posicion);
      esperados.insert(esperados.begin() + posicion, "Nuevo");
    };
  };
  struct Caso {
    const char* nombre;
    std::function<void(Pliego&, Titulos&)> cambiar;
    bool reune;
  };
  const std::vector<Caso> casos = {
      {"remove an own entry", quitar("Mano 1"), false},
      {"remove an article not listed",
       [nuevo](Pliego& pliego, Titulos&) {
         Retenido<ArticuloPliego> suelto(nuevo(pliego.GetBase(), "Suelto"));
         pliego.QuitarArticulo(suelto.get());
       },
       false},
      {"insert among the own entries", insertar(1), false},
      {"remove a stretch's entry", quitar("Derivado 200"), true},
      {"insert among the stretches' entries", insertar(200), true},
  };
  int n = 0;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Banco* banco = NuevoBanco("cambios" + std::to_string(n++));
    PorMano(banco->GetBase(), 3);
    Titulos esperados = {"Mano 0", "Mano 1", "Mano 2", "Familia unidad"};
    for (int k = 0; k < 2 * kPorTramo; ++k) {
      Lote(banco, k);
      esperados.push_back("Derivado " + std::to_string(k));
    }
    const int tramos = CuentaDe<TramoPliego>(banco->GetBase());
    ASSERT_EQ(tramos, 3);
    {
      Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
      caso.cambiar(*pliego, esperados);
      ASSERT_EQ(pliego->Store(0), 0);
    }
    EXPECT_EQ(CuentaDe<TramoPliego>(banco->GetBase()), caso.reune ? 0 : tramos);
    Reabrir(banco);
    EXPECT_EQ(ListadoDe(banco->GetBase()).titulos, esperados);
    Lote(banco, 1000);
    esperados.push_back("Derivado 1000");
    EXPECT_EQ(ListadoDe(banco->GetBase()).titulos, esperados);
  }
}

// A write refused while a batch lists its article: the batch raises, its article is not left
// stored without being listed, and the document reads as before, in memory and after a reopen;
// the next batch lists its article. Mid-stretch, at a stretch's end, and when an older
// document's own list is moved into stretches. (The first write of a batch whose scope and
// concept article are there already is its article's.)
TEST_F(DocumentoTramosTest, AFailedAppendLeavesTheDocumentAsStored) {
  struct Caso {
    const char* donde;
    int aMano;
    int lotes;
  };
  for (const Caso& caso : {Caso{"mid-stretch", 0, 5}, Caso{"stretch full", 0, kPorTramo - 1},
                           Caso{"own list moved", kPorTramo + 10, 0}}) {
    SCOPED_TRACE(caso.donde);
    Banco* banco = NuevoBanco(std::string("fallo") + std::to_string(caso.aMano + caso.lotes));
    if (caso.aMano > 0) {
      PorMano(banco->GetBase(), caso.aMano, "Familia unidad");
      auto* general = new AmbitoGeografico();
      ASSERT_EQ(general->Assign(banco->GetBase()), 0);
      general->AsignarCodigo("GE");
      ASSERT_EQ(general->Store(0), 0);
      general->Forget();
    }
    for (int k = 0; k < caso.lotes; ++k) Lote(banco, k);
    const Listado antes = ListadoDe(banco->GetBase());
    const int articulos = CuentaDe<ArticuloPliego>(banco->GetBase());
    {
      // The stretches listed before the failure, as stored.
      Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
      ASSERT_EQ(pliego->NumeroArticulos(), static_cast<int>(antes.titulos.size()));
    }
    pt::testing::InjectWriteFailures(1);
    {
      SesionParametrica sesion(banco);
      ASSERT_TRUE(sesion.AbrirConcepto("UNIDADaa"));
      EXPECT_THROW(Retenido<ArticuloPliego>(sesion.CrearArticulosPliego(banco, banco, false)), error_poet);
    }
    pt::testing::InjectWriteFailures(0);
    for (int vez = 0; vez < 2; ++vez) {
      SCOPED_TRACE(vez == 0 ? "in memory" : "reopened");
      PtBase* base = banco->GetBase();
      {
        Retenido<Pliego> pliego(DocumentoDe(base));
        EXPECT_EQ(pliego->NumeroArticulos(), static_cast<int>(antes.titulos.size()));
      }
      EXPECT_EQ(CuentaDe<ArticuloPliego>(base), articulos);
      EXPECT_EQ(ListadoDe(base).titulos, antes.titulos);
      if (vez == 0) Reabrir(banco);
    }
    Lote(banco, 1000);
    Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
    EXPECT_EQ(pliego->NumeroArticulos(), static_cast<int>(antes.titulos.size()) + 1);
  }
}

// A database opened for reading only lists every article of the stretches and writes nothing.
TEST_F(DocumentoTramosTest, ADatabaseOpenForReadingListsEveryArticle) {
  Banco* banco = NuevoBanco("lectura");
  std::vector<std::string> esperados = {"Familia unidad"};
  for (int k = 0; k < kPorTramo + 20; ++k) {
    Lote(banco, k);
    esperados.push_back("Derivado " + std::to_string(k));
  }
  PtBase* base = banco->GetBase();
  const std::string ruta = base->GetPhysicalName().Narrow();
  std::erase(bancos_, banco);
  banco->Forget();
  CerrarBase(base);
  ASSERT_EQ(PtBase::POET()->GetBase("LOCAL", ruta.c_str(), base, 1), 0);
  const size_t antes = pt::testing::RecordBytesWritten();
  {
    Retenido<Pliego> pliego(DocumentoDe(base));
    EXPECT_EQ(pliego->NumeroArticulos(), static_cast<int>(esperados.size()));
  }
  EXPECT_EQ(ListadoDe(base).titulos, esperados);
  EXPECT_EQ(pt::testing::RecordBytesWritten(), antes);
  EXPECT_EQ(CuentaDe<TramoPliego>(base), 2);
  CerrarBase(base);
}

// The transfer of a document's articles into another database's empty document makes each there
// and appends it: four times the articles write about four times the bytes, not sixteen.
TEST_F(DocumentoTramosTest, TransferringTheArticlesWritesInProportionToThem) {
  size_t escrito[2] = {0, 0};
  for (int t = 0; t < 2; ++t) {
    const int n = kPorTramo * (t == 0 ? 1 : 4);
    Banco* origen = NuevoBanco("origen" + std::to_string(n));
    Banco* destino = NuevoBanco("destino" + std::to_string(n));
    PorMano(origen->GetBase(), n);
    Retenido<Pliego> pliego(DocumentoDe(origen->GetBase()));
    const size_t antes = pt::testing::RecordBytesWritten();
    Retenido<Pliego> suyo(pliego->TrasladarArticulos(destino->GetBase(), true));
    escrito[t] = pt::testing::RecordBytesWritten() - antes;
    ASSERT_TRUE(suyo);
    EXPECT_EQ(suyo->NumeroArticulos(), n);
    suyo.Liberar()->Forget();
    EXPECT_EQ(ListadoDe(destino->GetBase()).titulos, ListadoDe(origen->GetBase()).titulos);
  }
  EXPECT_LT(static_cast<double>(escrito[1]), 4.6 * static_cast<double>(escrito[0]))
      << escrito[0] << " then " << escrito[1];
}

// A document deleted takes its stretches with it, at any depth; a stretch deleted behind the
// document's back is passed over when the list is read.
TEST_F(DocumentoTramosTest, AStretchGoesWithItsDocument) {
  for (int profundidad : {0, 1}) {
    SCOPED_TRACE(profundidad);
    Banco* banco = NuevoBanco("borrado" + std::to_string(profundidad));
    for (int k = 0; k < 2 * kPorTramo + 5; ++k) Lote(banco, k);
    PtBase* base = banco->GetBase();
    ASSERT_EQ(CuentaDe<TramoPliego>(base), 3);
    Retenido<Pliego> pliego(DocumentoDe(base));
    ASSERT_EQ(pliego->Delete(profundidad), 0);
    EXPECT_EQ(CuentaDe<TramoPliego>(base), 0);
    EXPECT_EQ(CuentaDe<Pliego>(base), 0);
  }
  Banco* banco = NuevoBanco("tramo_perdido");
  for (int k = 0; k < 2 * kPorTramo + 5; ++k) Lote(banco, k);
  PtBase* base = banco->GetBase();
  {
    TramoPliegoAllSet tramos(base);
    Retenido<TramoPliego> medio;
    ASSERT_EQ(tramos.Get(medio.Recibir(), 1, 0), 0);
    ASSERT_EQ(medio->Delete(0), 0);
  }
  Reabrir(banco);
  const Listado l = ListadoDe(banco->GetBase());
  EXPECT_EQ(l.titulos.size(), static_cast<std::size_t>(kPorTramo + 6));
  EXPECT_EQ(l.titulos.back(), "Derivado " + std::to_string(2 * kPorTramo + 4));
}

// A document as databases of before hold it: its record without the stretches member, at the same
// class version. It opens with every article in its own list; batches then go into stretches and
// the list stays whole and in order through reopens.
TEST_F(DocumentoTramosTest, ADocumentStoredBeforeTheStretchesReadsWholeAndTakesMore) {
  Banco* banco = NuevoBanco("anterior");
  PorMano(banco->GetBase(), kPorTramo + 3, "Familia unidad");
  {
    Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
    ptdb::Record registro = ptdb::Engine::BuildRecord(*pliego);
    bool recortado = false;
    for (ptdb::Level& nivel : registro.levels) {
      if (nivel.class_number != Pliego::PtClass().number) continue;
      ASSERT_EQ(nivel.members.size(), 2u);
      nivel.members.resize(1);
      std::erase_if(nivel.stored_lists, [](const ptdb::StoredList& l) { return l.member >= 1; });
      recortado = true;
    }
    ASSERT_TRUE(recortado);
    ASSERT_EQ(banco->GetBase()->engine()->file().Put(pliego->GetObjId().Value(), ptdb::Encode(registro)), 0);
  }
  Reabrir(banco);
  std::vector<std::string> esperados = {"Familia unidad"};
  for (int k = 1; k < kPorTramo + 3; ++k) esperados.push_back("Mano " + std::to_string(k));
  {
    Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
    EXPECT_EQ(pliego->NumeroArticulos(), kPorTramo + 3);
  }
  for (int k = 0; k < 10; ++k) {
    Lote(banco, k);
    esperados.push_back("Derivado " + std::to_string(k));
  }
  EXPECT_EQ(CuentaDe<TramoPliego>(banco->GetBase()), 2);
  Reabrir(banco);
  {
    Retenido<Pliego> pliego(DocumentoDe(banco->GetBase()));
    EXPECT_EQ(pliego->NumeroArticulos(), static_cast<int>(esperados.size()));
  }
  const Listado l = ListadoDe(banco->GetBase());
  EXPECT_EQ(l.titulos, esperados);
  for (std::size_t k = 0; k < l.ordenes.size(); ++k) EXPECT_EQ(l.ordenes[k], static_cast<int>(k) + 1);
}

}  // namespace
