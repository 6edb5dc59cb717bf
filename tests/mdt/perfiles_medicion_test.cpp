// Cross-section import from XML documents: global and detailed measurements, the pair test, the
// dropped profiles, names in UTF-8 and their normalising, mass-curve documents, numbers read the
// same in any locale, and a large document of garbage.
#include <clocale>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "mdt/eje.h"
#include "mdt/elemento.h"
#include "mdt/perfiles_medicion.h"
#include "mdt/proyecto.h"

namespace {

// The fixture's document, and its "Perfiles" element in `raiz`.
std::unique_ptr<pugi::xml_document> Documento(const std::string& nombre, pugi::xml_node& raiz) {
  auto doc = std::make_unique<pugi::xml_document>();
  const auto r = doc->load_file((KALVIO_SOURCE_DIR "/tests/mdt/" + nombre).c_str());
  EXPECT_TRUE(r) << nombre << ": " << r.description();
  raiz = doc->child("Perfiles");
  return doc;
}

struct ImportacionMedicion {
  mdt::Proyecto proyecto{"P", ""};
  std::vector<std::shared_ptr<Perfil>> perfiles;
  double inicial = -1.0;
  double final = -1.0;
  bool global = false;

  // Materials given as (code, name, kind value).
  explicit ImportacionMedicion(const std::vector<std::tuple<std::string, std::string, int>>& materiales) {
    for (const auto& [codigo, nombre, tipo] : materiales) {
      mdt::Elemento e(codigo, &proyecto, false);
      e.SetNombre(nombre);
      e.SetValorTipo(tipo);
      proyecto.AgregarElemento(e);
    }
  }
  void Leer(const pugi::xml_node& doc, bool incluirSinUso = true, bool usarCurvaMasa = true) {
    global = LeerPerfilesMedicion(doc, proyecto.GetElementos(), perfiles, inicial, final, proyecto,
                                  incluirSinUso, usarCurvaMasa);
  }
  Perfil& P(std::size_t i) { return *perfiles.at(i); }
};

// Sets a locale whose decimal separator is a comma, when the machine has one, for a scope.
class LocaleComaMedicion {
 public:
  LocaleComaMedicion() : anterior_(std::setlocale(LC_ALL, nullptr)) {
    for (const char* nombre : {"es_ES.UTF-8", "es_ES.utf8", "de_DE.UTF-8"})
      if (std::setlocale(LC_ALL, nombre) != nullptr) break;
  }
  ~LocaleComaMedicion() { std::setlocale(LC_ALL, anterior_.c_str()); }
  LocaleComaMedicion(const LocaleComaMedicion&) = delete;
  LocaleComaMedicion& operator=(const LocaleComaMedicion&) = delete;

 private:
  std::string anterior_;
};

void CompruebaGlobales() {
  pugi::xml_node doc;
  const auto xml = Documento("medicion_globales.xml", doc);
  ImportacionMedicion im({{"Roca", "Roca", 1}, {"Tierra", "Tierra", 1}, {"Tr\xE1nsito", "Tr\xE1nsito", 1}});
  im.Leer(doc);
  EXPECT_TRUE(im.global);
  ASSERT_EQ(im.perfiles.size(), 3u);  // 39.9995 lies 0.0005 before the next: dropped
  EXPECT_DOUBLE_EQ(im.inicial, 0.0);
  EXPECT_DOUBLE_EQ(im.final, 40.0);
  Perfil& p = im.P(0);
  EXPECT_DOUBLE_EQ(p.GetLongitud(), 20.0);
  EXPECT_DOUBLE_EQ(p.GetAreaTerraplen(), 10.0);
  EXPECT_DOUBLE_EQ(p.GetAreaTerraplenSiguiente(), 14.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenTerraplen(), 240.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("Tierra"), 100.0);
  // The theoretical excavation replaces the rock.
  EXPECT_DOUBLE_EQ(p.GetAreaDesmonte("Roca"), 3.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("Roca"), 80.0);
  EXPECT_TRUE(p.MaterialSinUso("Roca"));
  // Both areas at or below the minimum: nothing.
  EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("Tr\xE1nsito"), 0.0);
  EXPECT_EQ(im.P(1).GetEstacion(), 20.0);                // "20.0m" reads as 20
  EXPECT_DOUBLE_EQ(im.P(1).GetVolumenTerraplen(), 0.0);  // a fill of 10 000 next
  EXPECT_DOUBLE_EQ(im.P(1).GetLongitud(), 19.9995);
  EXPECT_DOUBLE_EQ(im.P(2).GetAreaTerraplen(), 7.0);
  EXPECT_DOUBLE_EQ(im.P(2).GetVolumenTerraplen(), 0.0);
  EXPECT_TRUE(im.proyecto.BuscarElemento("Roca")->EstaMarcado());
  EXPECT_TRUE(im.proyecto.BuscarElemento("Tierra")->EstaMarcado());
  EXPECT_FALSE(im.proyecto.BuscarElemento("Tr\xE1nsito")->EstaMarcado());

  // Without the materials that have no use, the profiles of their cut groups are dropped.
  ImportacionMedicion sinUso({{"Roca", "Roca", 1}, {"Tierra", "Tierra", 1}});
  sinUso.Leer(doc, false);
  ASSERT_EQ(sinUso.perfiles.size(), 1u);
  EXPECT_DOUBLE_EQ(sinUso.inicial, 40.0);
}

void CompruebaDetalladas() {
  pugi::xml_node doc;
  const auto xml = Documento("medicion_detallada.xml", doc);
  ImportacionMedicion im(
      {{"TR1", "Tr\xE1nsito", 1}, {"AR", "Arcilla_roja fina", 1}, {"Tierravegetal", "Tierra vegetal", 1}});
  im.Leer(doc);
  EXPECT_FALSE(im.global);
  ASSERT_EQ(im.perfiles.size(), 2u);
  Perfil& p = im.P(0);
  // UTF-8 names match the model's Windows-1252; one that Windows-1252 cannot hold is left out.
  EXPECT_EQ(p.GetNombresMateriales(),
            (std::vector<std::string>{"Tr\xE1nsito", "Arcilla-rojafina", "Tierravegetal"}));
  EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("TR1"), 50.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("AR"), 10.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("Tierravegetal"), 0.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("Tierra"), 0.0);  // global groups unused
  EXPECT_DOUBLE_EQ(p.GetVolumenTerraplen(), 5.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenExplanada1(), 25.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenExplanada3(), 0.0);
  EXPECT_DOUBLE_EQ(p.GetVolumenSaneo(), 20.0);
  EXPECT_EQ(p.GetMaterialSaneo(), "Suelo-blando");
  EXPECT_TRUE(im.proyecto.BuscarElemento("TR1")->EstaMarcado());
  // The last profile reads its cut areas by the materials' names.
  EXPECT_DOUBLE_EQ(im.P(1).GetAreaDesmonte("TR1"), 6.0);
  EXPECT_DOUBLE_EQ(im.final, 10.0);

  // Without the materials that have no use, only that material is skipped.
  ImportacionMedicion sinUso({{"TR1", "Tr\xE1nsito", 1}, {"AR", "Arcilla_roja fina", 1}});
  sinUso.proyecto.AgregarUso(mdt::Uso("AR", "Arcilla_roja fina", 1));
  sinUso.Leer(doc, false);
  ASSERT_EQ(sinUso.perfiles.size(), 2u);
  EXPECT_DOUBLE_EQ(sinUso.P(0).GetVolumenDesmonte("TR1"), 0.0);
  EXPECT_DOUBLE_EQ(sinUso.P(0).GetVolumenDesmonte("AR"), 10.0);
}

void CompruebaCurvaMasa() {
  pugi::xml_node doc;
  const auto xml = Documento("medicion_curva_masa.xml", doc);
  EXPECT_TRUE(EsMedicionCurvaMasa(doc));
  for (const bool usar : {true, false}) {
    SCOPED_TRACE(usar);
    ImportacionMedicion im({{"E2", "Estrato 2", 1}, {"E3", "Estrato 3", 2}});
    im.proyecto.SetIndicadorGeneral2(true);
    im.Leer(doc, true, usar);
    ASSERT_EQ(im.perfiles.size(), 2u);
    Perfil& p = im.P(0);
    EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("E2"), usar ? 30.0 : 5.0);
    EXPECT_DOUBLE_EQ(p.GetVolumenDesmonte("E3"), usar ? 30.0 : 5.0);
    EXPECT_DOUBLE_EQ(p.GetVolumenExplanada1(), 30.0);
    EXPECT_DOUBLE_EQ(p.GetVolumenExplanada2(), 10.0);
    EXPECT_DOUBLE_EQ(p.GetVolumenExplanada3(), 0.0);
  }
  // Not a mass-curve document without the layer-naming flag: the layers are read by order.
  ImportacionMedicion im({{"E2", "Estrato 2", 1}});
  im.Leer(doc);
  EXPECT_DOUBLE_EQ(im.P(0).GetVolumenExplanada3(), 50.0);
}

// The same figures in the classic locale and in one whose decimal separator is a comma.
TEST(MdtPerfilesMedicion, DocumentsInAnyLocale) {
  for (const bool coma : {false, true}) {
    SCOPED_TRACE(coma);
    std::unique_ptr<LocaleComaMedicion> locale;
    if (coma) locale = std::make_unique<LocaleComaMedicion>();
    CompruebaGlobales();
    CompruebaDetalladas();
    CompruebaCurvaMasa();
  }
}

TEST(MdtPerfilesMedicion, ShapeTestsAndEmptyDocuments) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(
      "<d><Perfil><Mediciones><Globales TierraVegetal='1'/><Materiales><a/><b/><c/></Materiales></Mediciones>"
      "</Perfil><Perfil><Mediciones><Materiales><a/><b/><c/><d/></Materiales></Mediciones></Perfil></d>"));
  const auto d = doc.child("d");
  EXPECT_TRUE(TieneTierraVegetal(d.child("Perfil")));
  EXPECT_FALSE(EsMedicionCurvaMasa(d));  // the limit grows to 3, never to 4
  auto materiales = d.last_child().child("Mediciones").child("Materiales");
  materiales.remove_child(materiales.last_child());
  EXPECT_TRUE(EsMedicionCurvaMasa(d));
  ASSERT_TRUE(
      doc.load_string("<d><Perfil><Mediciones><Explanadas><Explanada nombre='Otra'/></Explanadas>"
                      "</Mediciones></Perfil></d>"));
  EXPECT_FALSE(EsMedicionCurvaMasa(doc.child("d")));

  ImportacionMedicion im({});
  pugi::xml_document vacio;
  im.Leer(vacio);
  EXPECT_TRUE(im.global);
  EXPECT_TRUE(im.perfiles.empty());
  EXPECT_EQ(im.inicial, -1.0);
}

// A document of 10 000 profiles with garbage attribute texts imports without a fault.
TEST(MdtPerfilesMedicion, GarbageAttributesImport) {
  std::mt19937 azar(68);
  const std::vector<std::string> textos{"",        "x",   "-3",      "1e400", "nan",      "inf",   "0x1p3",
                                        "  7.5kg", "1,5", "-1e-400", "99999", "\xC3\xA1", "1e308", "-inf"};
  auto texto = [&] { return textos[azar() % textos.size()]; };
  // A station beyond what an axis holds, or one that reads as a number behind the one before,
  // refuses the whole document (tested on their own below): the garbage stations here are those
  // that are no finite number, which are left out.
  auto estacion = [&] {
    std::string t;
    do {
      t = texto();
    } while (t != "nan" && t != "inf" && t != "-inf" && t != "1e400");
    return t;
  };
  std::string xml = "<d>";
  for (int i = 0; i < 10000; ++i) {
    xml += "<Perfil Estacion='" + (azar() % 4 ? std::to_string(i) : estacion()) + "'><Mediciones><Globales";
    for (const char* a :
         {"DesmonteRoca", "DesmonteTierra", "Terraplen", "ExcavacionTeorica", "TierraVegetal"})
      xml += std::string(" ") + a + "='" + texto() + "'";
    xml += "/><Materiales><Material Nombre='M' Medicion='" + texto() +
           "'/></Materiales><Saneos><Saneo Medicion='" + texto() + "' Material='" + texto() +
           "'/></Saneos><Explanadas><Explanada orden='" + std::to_string(azar() % 4) + "' medicion='" +
           texto() + "'/></Explanadas></Mediciones></Perfil>";
  }
  xml += "</d>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  ImportacionMedicion im({{"Roca", "Roca", 1}, {"M", "M", 2}});
  im.Leer(doc.child("d"));
  EXPECT_LE(im.perfiles.size(), 10000u);
  EXPECT_FALSE(im.perfiles.empty());
  // Nothing infinite or undefined is recorded.
  EXPECT_TRUE(std::isfinite(im.inicial) && std::isfinite(im.final));
  for (const auto& p : im.perfiles) {
    ASSERT_TRUE(std::isfinite(p->GetEstacion()));
    ASSERT_TRUE(std::isfinite(p->GetLongitud()));
    for (const double v :
         {p->GetVolumenTerraplen(), p->GetAreaTerraplen(), p->GetAreaTerraplenSiguiente(),
          p->GetVolumenSaneo(), p->GetVolumenExplanada1(), p->GetVolumenExplanada2(),
          p->GetVolumenExplanada3(), p->GetVolumenDesmonte("Roca"), p->GetVolumenDesmonte("M"),
          p->GetAreaDesmonte("Roca"), p->GetAreaDesmonte("M"), p->SumarVolumenesDesmonte()})
      ASSERT_TRUE(std::isfinite(v)) << p->GetEstacion();
  }
}

// A cross-section document of one profile of fill 2 per station, written as given.
std::string DocumentoDeEstaciones(const std::vector<std::string>& estaciones) {
  std::string xml = "<d>";
  for (const auto& e : estaciones)
    xml += "<Perfil Estacion='" + e + "'><Mediciones><Globales Terraplen='2'/></Mediciones></Perfil>";
  return xml + "</d>";
}

// A profile whose station is not a finite number is left out, as if the document did not hold it:
// the profile before it measures its stretch to the next finite station.
TEST(MdtPerfilesMedicion, NonFiniteStationsAreLeftOut) {
  const auto documento = DocumentoDeEstaciones;
  struct Caso {
    std::vector<std::string> estaciones;
    std::vector<double> leidas;
    std::vector<double> longitudes;  // of all but the last
  };
  const std::vector<Caso> casos{
      {{"0", "1e400", "20", "40"}, {0, 20, 40}, {20, 20}},
      {{"0", "nan", "10"}, {0, 10}, {10}},
      {{"-inf", "5", "inf"}, {5}, {}},
      {{"0", "10", "1e400"}, {0, 10}, {10}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estaciones.front() + " " + c.estaciones[1]);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(documento(c.estaciones).c_str()));
    ImportacionMedicion im({});
    im.Leer(doc.child("d"));
    ASSERT_EQ(im.perfiles.size(), c.leidas.size());
    for (std::size_t i = 0; i < c.leidas.size(); ++i) {
      EXPECT_EQ(im.P(i).GetEstacion(), c.leidas[i]);
      if (i < c.longitudes.size()) {
        EXPECT_DOUBLE_EQ(im.P(i).GetLongitud(), c.longitudes[i]);
        EXPECT_DOUBLE_EQ(im.P(i).GetVolumenTerraplen(), 2.0 * c.longitudes[i]);
      }
    }
    EXPECT_EQ(im.inicial, c.leidas.front());
    EXPECT_EQ(im.final, c.leidas.back());
  }
}

// A finite station that an axis cannot hold (beyond half the int range on either side, so that
// the axis's length between two stations is an int) refuses the document, naming the station, before
// any profile is appended; the largest and the smallest station held import, and the axis's length
// over them is an int.
TEST(MdtPerfilesMedicion, AStationTheAxisCannotHoldRefusesTheDocument) {
  const auto documento = DocumentoDeEstaciones;
  const std::vector<std::vector<std::string>> malos{{"0", "20", "3e9"},
                                                    {"-3e9", "0", "20"},
                                                    {"0", "1e300", "20"},
                                                    {"0", "-1e300", "20"},
                                                    {"0", "1073741823.5"},
                                                    {"-1073741824", "0"},
                                                    {"-1.5e308", "1.5e308", "1.6e308"},
                                                    {"nan", "0", "10", "2147483648"}};
  for (const auto& estaciones : malos) {
    SCOPED_TRACE(estaciones.back());
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(documento(estaciones).c_str()));
    ImportacionMedicion im({});
    im.perfiles.push_back(std::make_shared<Perfil>());
    std::string error;
    try {
      im.Leer(doc.child("d"));
    } catch (const std::domain_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error.find("Estaci\xF3n fuera del intervalo que admite un eje: "), 0U) << error;
    EXPECT_NE(error.find(" Archivo: perfiles_medicion.cpp"), std::string::npos) << error;
    EXPECT_EQ(im.perfiles.size(), 1U);
    EXPECT_EQ(im.inicial, -1.0);
    EXPECT_EQ(im.final, -1.0);
  }
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(documento({"-1073741823", "0", "1073741823"}).c_str()));
  ImportacionMedicion im({});
  im.Leer(doc.child("d"));
  ASSERT_EQ(im.perfiles.size(), 3U);
  EXPECT_EQ(im.inicial, -1073741823.0);
  EXPECT_EQ(im.final, 1073741823.0);
  mdt::Eje eje("E", "E", 0.0, 10.0, true);
  for (const auto& p : im.perfiles) eje.GetPerfiles().push_back(p);
  EXPECT_EQ(eje.GetLongitud(), 2147483646);
}

}  // namespace

// A profile whose station lies behind the one before it refuses the whole document, naming both
// stations, before any profile is appended (read in file order it would measure a negative stretch
// and be dropped without a word); equal and ascending stations import every profile but those the
// minimum length drops.
TEST(MdtPerfilesMedicion, ProfilesOutOfStationOrderRefuseTheDocument) {
  const auto documento = DocumentoDeEstaciones;
  const std::vector<std::pair<std::vector<std::string>, std::string>> malos{
      {{"0", "50", "60", "10", "20"}, "10 tras 60"},
      {{"20", "10"}, "10 tras 20"},
      {{"0", "nan", "-5", "10"}, "-5 tras 0"},
      {{"0", "10", "9.9995"}, "9.9995 tras 10"}};
  for (const auto& [estaciones, detalle] : malos) {
    SCOPED_TRACE(detalle);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(documento(estaciones).c_str()));
    ImportacionMedicion im({});
    std::string error;
    try {
      im.Leer(doc.child("d"));
    } catch (const std::domain_error& e) {
      error = e.what();
    }
    EXPECT_EQ(error.find("Perfiles fuera del orden de sus estaciones: " + detalle +
                         " Archivo: perfiles_medicion.cpp"),
              0U)
        << error;
    EXPECT_TRUE(im.perfiles.empty());
  }
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(documento({"0", "10", "10", "20"}).c_str()));
  ImportacionMedicion im({});
  im.Leer(doc.child("d"));
  ASSERT_EQ(im.perfiles.size(), 3U);  // of two profiles at one station the first measures nothing
  EXPECT_EQ(im.P(1).GetEstacion(), 10.0);
  EXPECT_EQ(im.P(1).GetLongitud(), 10.0);
}
