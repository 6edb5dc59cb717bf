// The work publishes the figures of earthworks text model files as its "#MT" parameters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/redondeo.h"
#include "mdt/modelo_texto.h"
#include "mdt/modelo_texto_campos.h"
#include "obra_costeo_prueba.h"
#include "tests/support/directorio_temporal.h"

namespace {

using PublicacionMTTest = BancoTest;

// Folder of the golden model files, taken from the source tree; every model path in these tests is
// built by appending a file name to it.
const std::string kCarpetaModelos = KALVIO_SOURCE_DIR "/tests/mdt/golden/";
const std::string kModelo = kCarpetaModelos + "valores_mt.txt";
const std::string kModeloDirectos = kCarpetaModelos + "valores_mt_directos.txt";

using ValorEsperado = std::function<double(const ModeloTextoMT&)>;
// One published parameter: its name in the work's database and the function that computes its
// expected value from a model the test reads itself.
struct Publicado {
  const char* nombre;
  ValorEsperado valor;
};

// The six volume parameters pair ValorMTCE and ValorMTCC at the same arguments; #MTCET comes first
// so the first test can skip it with begin() + 1.
const std::vector<Publicado> kVolumenes = {
    {"#MTCET", [](const ModeloTextoMT& m) { return m.ValorMTCE(1, false); }},
    {"#MTCCT", [](const ModeloTextoMT& m) { return m.ValorMTCC(1, false); }},
    {"#MTCEN", [](const ModeloTextoMT& m) { return m.ValorMTCE(2, false); }},
    {"#MTCCN", [](const ModeloTextoMT& m) { return m.ValorMTCC(2, false); }},
    {"#MTCER", [](const ModeloTextoMT& m) { return m.ValorMTCE(3, true); }},
    {"#MTCCR", [](const ModeloTextoMT& m) { return m.ValorMTCC(3, true); }},
};
const std::vector<Publicado> kDistancias = {
    {"#MTDTE", [](const ModeloTextoMT& m) { return m.ValorMTDTE(); }},
    {"#MTDTT", [](const ModeloTextoMT& m) { return m.ValorMTDTT(); }},
};
// The expected value divides by the total volume, so it is only evaluated for models with volume;
// the zero-volume case is checked against a literal 0 instead.
const Publicado kCocienteAcarreo = {"#MTHCPM", [](const ModeloTextoMT& m) {
                                      return RedondearDecimales(m.ValorMTHCPM() / m.VolumenTotal(), 6);
                                    }};
// A single-model publication writes #MTPML as this marked-volume share rounded to 4 decimals,
// while a list writes ValorMTPML() as in kGruposPMLyN; this entry is not seeded by ParametrosMT,
// since the name already comes from kGruposPMLyN.
const Publicado kCuotaMarcados = {"#MTPML", [](const ModeloTextoMT& m) {
                                    return RedondearDecimales(
                                        m.VolumenMovimientosMarcados() / m.VolumenTotal(), 4);
                                  }};
// These come only from a list publication: the first test expects #MTTIN to keep its seed after
// publishing one model.
const std::vector<Publicado> kGruposPMLyN = {
    {"#MTPML", [](const ModeloTextoMT& m) { return m.ValorMTPML(); }},
    {"#MTPMLTIE", [](const ModeloTextoMT& m) { return m.ValorMTPMLTIE(); }},
    {"#MTPMLTRA", [](const ModeloTextoMT& m) { return m.ValorMTPMLTRA(); }},
    {"#MTPMLRBSP", [](const ModeloTextoMT& m) { return m.ValorMTPMLRBSP(); }},
    {"#MTPMLRBCP", [](const ModeloTextoMT& m) { return m.ValorMTPMLRBCP(); }},
    {"#MTPMLRMSP", [](const ModeloTextoMT& m) { return m.ValorMTPMLRMSP(); }},
    {"#MTPMLRMCP", [](const ModeloTextoMT& m) { return m.ValorMTPMLRMCP(); }},
    {"#MTPMLRD", [](const ModeloTextoMT& m) { return m.ValorMTPMLRD(); }},
    {"#MTPMLRMD", [](const ModeloTextoMT& m) { return m.ValorMTPMLRMD(); }},
    {"#MTTIN", [](const ModeloTextoMT& m) { return m.ValorMTTIN(); }},
    {"#MTTRN", [](const ModeloTextoMT& m) { return m.ValorMTTRN(); }},
    {"#MTRON", [](const ModeloTextoMT& m) { return m.ValorMTRON(); }},
    {"#MTRBSPN", [](const ModeloTextoMT& m) { return m.ValorMTRBSPN(); }},
    {"#MTRBCPN", [](const ModeloTextoMT& m) { return m.ValorMTRBCPN(); }},
    {"#MTRMSPN", [](const ModeloTextoMT& m) { return m.ValorMTRMSPN(); }},
    {"#MTRMCPN", [](const ModeloTextoMT& m) { return m.ValorMTRMCPN(); }},
    {"#MTRDN", [](const ModeloTextoMT& m) { return m.ValorMTRDN(); }},
    {"#MTRMDN", [](const ModeloTextoMT& m) { return m.ValorMTRMDN(); }},
};

// Every "#MT" parameter at -7, but those named in `sin`.
ParametrosPrueba ParametrosMT(const std::vector<std::string>& sin = {}) {
  ParametrosPrueba parametros;
  // Pointers into the static tables, so the names stay valid while the list is built.
  std::vector<const Publicado*> todos;
  for (const auto* grupo : {&kVolumenes, &kDistancias, &kGruposPMLyN})
    for (const Publicado& p : *grupo) todos.push_back(&p);
  todos.push_back(&kCocienteAcarreo);
  for (const Publicado* p : todos) {
    // Names in `sin` are never created, so the database lacks them and ValorDe answers nothing for
    // them.
    if (std::find(sin.begin(), sin.end(), p->nombre) != sin.end()) continue;
    // A name reached twice is stored once; every value is the seed -7, which the tests read back
    // to show a parameter was left untouched.
    if (std::find_if(parametros.begin(), parametros.end(),
                     [&](const auto& e) { return e.first == p->nombre; }) == parametros.end())
      parametros.emplace_back(p->nombre, -7.0);
  }
  return parametros;
}

void ComprobarPublicados(Obra& obra, const ModeloTextoMT& modelo, const std::vector<Publicado>& publicados) {
  for (const Publicado& p : publicados) {
    const std::optional<double> valor = ValorDe(obra, p.nombre);
    // ASSERT_TRUE returns only from this helper, so a missing parameter stops checking this list
    // while the calling test goes on.
    ASSERT_TRUE(valor) << p.nombre;
    // Absolute tolerance of 1e-9 against the value recomputed from the test's own model.
    EXPECT_NEAR(*valor, p.valor(modelo), 1e-9) << p.nombre;
  }
}

TEST_F(PublicacionMTTest, OneModelPublishesVolumesDistancesAndTheMarkedShareAndSkipsAMissingParameter) {
  PtBase* base = CrearBase("db");
  // The seeding work is released and the base reopened before publishing and again after, so the
  // checks below read a fresh work, not the one that published.
  ObraConParametros(base, ParametrosMT({"#MTCET"}))->Forget();
  Reabrir(base);
  auto* obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);
  obra->PublicarModeloMT(PtString(kModelo.c_str()));
  obra->Forget();
  Reabrir(base);

  ModeloTextoMT modelo;
  modelo.LeerFichero(kModelo);
  // A positive total keeps the quotient in kCuotaMarcados finite.
  ASSERT_GT(modelo.VolumenTotal(), 0.0);
  obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);
  // Publishing does not create a parameter the database lacks.
  EXPECT_FALSE(ValorDe(*obra, "#MTCET"));
  ComprobarPublicados(*obra, modelo, {kVolumenes.begin() + 1, kVolumenes.end()});
  ComprobarPublicados(*obra, modelo, kDistancias);
  ComprobarPublicados(*obra, modelo, {kCuotaMarcados});
  // Neither the haul ratio nor the groups are published from one model.
  EXPECT_EQ(ValorDe(*obra, "#MTHCPM"), -7.0);
  EXPECT_EQ(ValorDe(*obra, "#MTTIN"), -7.0);
  // Called after the checks; the test only requires that it does not throw.
  obra->PublicarModeloMT(PtString(""));  // no file: nothing happens
  obra->Forget();
  CerrarBase(base);
}

TEST_F(PublicacionMTTest, AListIsReadWholeIntoOneModelBeforeAnythingIsPublished) {
  PtBase* base = CrearBase("db");
  Obra* obra = ObraConParametros(base, ParametrosMT());
  // A file that cannot be read stops the list before anything is published.
  EXPECT_THROW(obra->PublicarModelosMT(PtString((kModelo + ";" + kCarpetaModelos + "no_existe.txt").c_str())),
               std::exception);
  // Both keep the seed -7, including the values the readable first file would have given.
  EXPECT_EQ(ValorDe(*obra, "#MTCCT"), -7.0);
  EXPECT_EQ(ValorDe(*obra, "#MTDTE"), -7.0);

  // A trailing ";" names no file.
  obra->PublicarModelosMT(PtString((kModelo + ";" + kModeloDirectos + ";").c_str()));
  obra->Forget();
  Reabrir(base);
  // The expected model reads both files into one ModeloTextoMT in list order, as the list
  // publication does.
  ModeloTextoMT modelo;
  modelo.LeerFichero(kModelo);
  modelo.LeerFichero(kModeloDirectos);
  ModeloTextoMT primero;
  primero.LeerFichero(kModelo);
  // Makes sure the second file changes the total, so a work that published only the first file
  // would fail the checks.
  ASSERT_NE(modelo.VolumenTotal(), primero.VolumenTotal());
  obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);
  // The list publication writes all four tables, with #MTPML from ValorMTPML() rather than the
  // single-model share.
  ComprobarPublicados(*obra, modelo, kVolumenes);
  ComprobarPublicados(*obra, modelo, kDistancias);
  ComprobarPublicados(*obra, modelo, {kCocienteAcarreo});
  ComprobarPublicados(*obra, modelo, kGruposPMLyN);
  obra->Forget();
  CerrarBase(base);
}

TEST_F(PublicacionMTTest, WithoutVolumeTheHaulRatioAndTheMarkedShareAreZero) {
  const std::string vacio = kCarpetaModelos + "modelo_sin_movimientos.txt";
  PtBase* base = CrearBase("db");
  Obra* obra = ObraConParametros(base, ParametrosMT());
  // The file has no movements, so its total volume is 0 and the shares come out exactly 0 rather
  // than a quotient by zero.
  obra->PublicarModeloMT(PtString(vacio.c_str()));
  EXPECT_EQ(ValorDe(*obra, "#MTPML"), 0.0);
  // The list publication of the same file also overwrites #MTCET, which held the seed -7.
  obra->PublicarModelosMT(PtString(vacio.c_str()));
  EXPECT_EQ(ValorDe(*obra, "#MTHCPM"), 0.0);
  EXPECT_EQ(ValorDe(*obra, "#MTCET"), 0.0);
  obra->Forget();
  CerrarBase(base);
}

// Broken variants of the model file, by named substitutions: each publication refuses it with the
// incomplete-file error naming the line, and the work's parameters stay as they were, also when a
// sound file was read before it in the same list.
TEST_F(PublicacionMTTest, AnIncompleteModelRaisesNamingTheLineAndPublishesNothing) {
  const std::string sano = LeerTextoFichero(kModelo);
  // Replaces the first occurrence of `de`; `de` must occur, since find returning npos makes
  // replace throw std::out_of_range.
  const auto sustituir = [&](const std::string& de, const std::string& a) {
    std::string texto = sano;
    texto.replace(texto.find(de), de.size(), a);
    return texto;
  };
  const std::string incompleto = "Fichero de modelo incompleto en la linea ";
  struct Caso {
    const char* nombre;
    std::string texto;
    std::string mensaje;
  };
  // Each message names the line where reading stopped, so these numbers follow the layout of
  // valores_mt.txt and change with it.
  const std::vector<Caso> casos = {
      {"cut after the third movement", sano.substr(0, sano.find("|0|100.000000|0.000000|390")),
       incompleto + "26: la seccion *Movimientos anuncia 4 filas y la fila 3 no esta completa"},
      {"movement count one too many", sustituir("*Movimientos|4", "*Movimientos|5"),
       incompleto + "32: la seccion *Movimientos anuncia 5 filas y la fila 5 no esta completa"},
      {"no end field", sustituir("*FIN\n", ""), incompleto + "33: el fichero termina antes de *FIN"},
  };
  PtBase* base = CrearBase("db");
  Obra* obra = ObraConParametros(base, ParametrosMT());
  // A fresh copy of the seeds, the values every parameter must still hold.
  const ParametrosPrueba antes = ParametrosMT();
  const auto sinCambios = [&](Obra& o) {
    for (const auto& [nombre, valor] : antes) EXPECT_EQ(ValorDe(o, nombre), valor) << nombre;
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EscribirTextoFichero("incompleto.txt", caso.texto);
    // Only ErrorModeloIncompletoMT is caught; any other exception escapes and fails the test, and
    // a normal return is recorded as a failure.
    const auto publicar = [&](const std::function<void()>& accion, const char* como) {
      try {
        accion();
        ADD_FAILURE() << como << ": published without error";
      } catch (const mdt::ErrorModeloIncompletoMT& error) {
        EXPECT_EQ(error.what(), caso.mensaje) << como;
      }
    };
    publicar([&] { obra->PublicarModeloMT(PtString("incompleto.txt")); }, "one model");
    // A sound model read first still publishes nothing when a later file in the list fails.
    publicar([&] { obra->PublicarModelosMT(PtString((kModelo + ";incompleto.txt").c_str())); },
             "after a sound model");
    publicar([&] { obra->PublicarModelosMT(PtString(("incompleto.txt;" + kModelo).c_str())); },
             "before a sound model");
    // Checked after all three attempts of each case, on the same work.
    sinCambios(*obra);
  }
  obra->Forget();
  // Checking again after reopening shows the failed attempts stored nothing in the base.
  Reabrir(base);
  obra = new Obra();
  ASSERT_EQ(obra->Assign(base), 0);
  sinCambios(*obra);
  obra->Forget();
  CerrarBase(base);
}

TEST_F(PublicacionMTTest, AListNamingNoFilePublishesNothing) {
  PtBase* base = CrearBase("db");
  Obra* obra = ObraConParametros(base, ParametrosMT());
  // The empty list, a lone separator and two separators name no file: no exception, and both seeds
  // stay -7.
  for (const char* lista : {"", ";", ";;"}) {
    obra->PublicarModelosMT(PtString(lista));
    EXPECT_EQ(ValorDe(*obra, "#MTCET"), -7.0) << lista;
    EXPECT_EQ(ValorDe(*obra, "#MTHCPM"), -7.0) << lista;
  }
  obra->Forget();
  CerrarBase(base);
}

}  // namespace
