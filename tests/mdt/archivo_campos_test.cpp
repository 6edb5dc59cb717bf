// The binary project file checked field by field against a table written from the file's layout
// (not from the writer's output): every run of fields below is the member order of one class, with
// values chosen to differ, so that a swap of two members of one type changes the bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mdt/archivo_proyecto.h"
#include "mdt/eje.h"
#include "mdt/movimiento.h"
#include "mdt/perfil.h"
#include "mdt/tarea.h"
#include "mdt/ubicacion.h"
#include "tests/mdt/proyecto_ejecutado.h"
#include "tests/mdt/proyecto_ejemplo.h"

namespace {

// One field: its width in bytes and its value as the file holds it (little-endian numbers, a
// string as its 32-bit length and its bytes).
struct Campo {
  const char* nombre;
  std::string bytes;
};

Campo Logico(const char* nombre, bool v) { return {nombre, std::string(1, v ? '\x01' : '\x00')}; }
Campo U32(const char* nombre, std::uint32_t v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return {nombre, b};
}
Campo I32(const char* nombre, std::int32_t v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return {nombre, b};
}
Campo F32(const char* nombre, float v) {
  std::string b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return {nombre, b};
}
Campo F64(const char* nombre, double v) {
  std::string b(8, '\0');
  std::memcpy(b.data(), &v, 8);
  return {nombre, b};
}
Campo Texto(const char* nombre, const std::string& v) {
  return {nombre, U32("", static_cast<std::uint32_t>(v.size())).bytes + v};
}

// A run of consecutive fields: at a fixed offset, or (offset -1) anywhere, but exactly once.
struct Tramo {
  const char* clase;
  long desplazamiento;
  std::vector<Campo> campos;
};

// Gives every member of the trunk axis's second profile a value of its own.
void DistinguirPerfil(Perfil& perfil) {
  perfil.SetInsertado(true);
  perfil.SetGrupoExcluido(4);
  perfil.SetLongitud(17.5);
  perfil.SetAreaDesmonteSiguiente("M1", 2.25);
  perfil.SetAreaSaneo(0.5);
  perfil.SetAreaSaneoSiguiente(0.625);
  perfil.SetMaterialSaneo("MS");
  perfil.SetAreaTerraplen(101.0);
  perfil.SetAreaTerraplenSiguiente(102.0);
  perfil.SetVolumenTerraplen(103.0);
  perfil.SetAreaExplanada1(104.0);
  perfil.SetAreaExplanada1Siguiente(105.0);
  perfil.SetVolumenExplanada1(106.0);
  perfil.SetAreaExplanada2(107.0);
  perfil.SetAreaExplanada2Siguiente(108.0);
  perfil.SetVolumenExplanada2(109.0);
  perfil.SetAreaExplanada3(110.0);
  perfil.SetAreaExplanada3Siguiente(111.0);
  perfil.SetVolumenExplanada3(112.0);
  perfil.SetAreaSaneoTramo(113.0);
  perfil.SetAreaSaneoTramoSiguiente(114.0);
  perfil.SetVolumenSaneo(115.0);
}

// Gives the movement of the second cut task its own second quantity and flags that alternate, so
// that a swap of two neighbouring flags changes the bytes.
void DistinguirMovimiento(mdt::Movimiento& movimiento) {
  movimiento.SetSegundoValor(0.75);
  movimiento.SetIndicadorDestinoDirecto(false);
  movimiento.SetSegundoIndicador(true);
  movimiento.SetEjecutado(false);
  movimiento.SetIndicador4(true);
  movimiento.SetIndicador5(false);
  movimiento.SetIndicador6(true);
}

// The example project with the two quantities of a location and of a task made to differ, and
// one profile and one movement whose members all differ.
std::string BytesEjemplo() {
  mdt::Proyecto p;
  LlenarProyectoEjemplo(p);
  for (const auto& tarea : p.GetTareas()) {
    if (tarea->GetCodigo() == "P_1") tarea->GetUbicacion()->SetCantidadActual(450.0);
    if (tarea->GetCodigo() == "T1_0") tarea->SetCantidadActual(45.0);
    if (tarea->GetCodigo() == "D1_1") {
      auto con_acarreos = std::dynamic_pointer_cast<mdt::TareaConAcarreos>(tarea);
      DistinguirMovimiento(*con_acarreos->GetMovimientos().front());
    }
  }
  DistinguirPerfil(*std::dynamic_pointer_cast<mdt::Eje>(p.GetAreas().at(0))->GetPerfiles().at(1));
  return GuardarProyectoEnBytes(p, true);
}

TEST(ArchivoCamposTest, EveryRunOfFieldsLiesWhereTheLayoutPutsIt) {
  const std::vector<Tramo> tabla = {
      // The root project: preamble (tracking flag, class version, object identifier), its two
      // texts, then the areas vector's preamble (tracking, version), count and item version.
      {"mdt::Proyecto (start)",
       0,
       {Logico("tracking", true), U32("class version", 0), U32("object id", 0), Texto("name", "Proyecto"),
        Texto("second text", "Obra de prueba \x80"), Logico("areas: tracking", false),
        U32("areas: class version", 0), U32("areas: count", 6), U32("areas: item version", 1)}},
      // The project's closing members: the five unit texts after the currency, the flags and values.
      {"mdt::Proyecto (end)",
       -1,
       {Texto("currency", "\x80"), Texto("distance unit", "km"), Texto("volume unit", "m3"),
        Texto("weight unit", "tn"), Texto("second volume unit", "m3"), Texto("third volume unit", "m3"),
        Logico("tasks generated", false), F64("general value 1", 0.001), F64("general value 2", 0.001),
        F64("general value 3", 0.001), F64("general value 4", 2.5), Logico("general flag 2", true),
        Logico("general flag 3", false), F64("free-haul distance", 20.0), Logico("general flag 4", true),
        Logico("general flag 5", true)}},
      // The trunk axis's area part: code, name, the seven flags (trunk first, sixth set).
      {"mdt::Area of the trunk axis",
       -1,
       {Texto("code", "Troncal"), Texto("name", "Eje principal"), Logico("flag 1 (trunk)", true),
        Logico("flag 2", false), Logico("flag 3 (pit)", false), Logico("flag 4 (spoil tip)", false),
        Logico("flag 5 (stockpile)", false), Logico("flag 6", true), Logico("flag 7", false)}},
      {"mdt::Area of a pit",
       -1,
       {Texto("code", "PR1"), Texto("name", "PR1"), Logico("flag 1", false), Logico("flag 2", false),
        Logico("flag 3 (pit)", true), Logico("flag 4", false), Logico("flag 5", false),
        Logico("flag 6", true), Logico("flag 7", false), U32("connections: count", 1),
        U32("connections: item version", 1)}},
      {"mdt::Area of a spoil tip",
       -1,
       {Texto("code", "VE1"), Texto("name", "VE1"), Logico("flag 1", false), Logico("flag 2", false),
        Logico("flag 3", false), Logico("flag 4 (spoil tip)", true), Logico("flag 5", false),
        Logico("flag 6", true), Logico("flag 7", false)}},
      {"mdt::Area of a stockpile",
       -1,
       {Texto("code", "AC1"), Texto("name", "AC1"), Logico("flag 1", false), Logico("flag 2", false),
        Logico("flag 3", false), Logico("flag 4", false), Logico("flag 5 (stockpile)", true),
        Logico("flag 6", true), Logico("flag 7", false)}},
      // A connection's members after its two area pointers: first station, second station,
      // distance, flag.
      {"mdt::Conexion of the pit",
       -1,
       {F64("first station", 105.0), F64("second station", 130.0), F64("distance", 220.0),
        Logico("flag", false)}},
      {"mdt::Conexion of the trunk axis",
       -1,
       {F64("first station", 40.0), F64("second station", 0.0), F64("distance", 10.0),
        Logico("flag", false)}},
      {"mdt::Conexion to a lost area",
       -1,
       {F64("first station", 1.0), F64("second station", 2.0), F64("distance", 3.0), Logico("flag", true)}},
      // A task's texts, factor and two quantities.
      {"mdt::Tarea of the pit",
       -1,
       {Texto("code", "P_1"), Texto("description", "Prestamo 1"), Texto("unit", "m3"), F32("factor", 1.0F),
        F64("initial quantity", 500.0), F64("current quantity", 400.0)}},
      {"mdt::Tarea of a fill",
       -1,
       {Texto("code", "T1_0"), Texto("description", "Terraplen"), Texto("unit", "m3"), F32("factor", 0.8F),
        F64("initial quantity", 60.0), F64("current quantity", 45.0)}},
      // A location's name (task code and middle station), stations and two doubles.
      {"Ubicacion of the pit",
       -1,
       {Texto("name", "P_1_5"), I32("start station", 0), I32("end station", 10), F64("first double", 500.0),
        F64("second double", 450.0)}},
      // The closing members of a pit and of a spoil tip.
      {"mdt::Prestamo", -1, {F64("canon", 7.0), F64("additional value", 1.25)}},
      {"mdt::Vertedero", -1, {F64("canon", 2.0), F64("additional value", 0.5), Logico("stockpile", false)}},
      // Volume records: the name, then the four doubles last-declared first.
      {"mdt::Desmonte",
       -1,
       {Texto("name", "D1"), F64("fourth", 4.0), F64("third", 3.0), F64("second", 2.0), F64("first", 1.0)}},
      {"mdt::Terraplen",
       -1,
       {Texto("name", "T1"), F64("fourth", 8.0), F64("third", 7.0), F64("second", 6.0), F64("first", 5.0)}},
      {"mdt::Explanada",
       -1,
       {Texto("name", "E1"), F64("fourth", 12.0), F64("third", 11.0), F64("second", 10.0),
        F64("first", 9.0)}},
      // A haul cost's texts; a unit cost's key and value.
      {"CostoAcarreo", -1, {Texto("code", "CA1"), Texto("second text", "Camion"), Texto("third text", "")}},
      {"CosteUnitario", -1, {I32("key", 2), F64("value", 0.75)}},
      // A cut: code and text.
      {"mdt::Corte", -1, {Texto("code", "C1"), Texto("text", "corte")}},
      // The trunk axis's second profile, whole (the classes of its maps' entries were met in the
      // first profile, so no preamble comes between its fields): station, first text, flag, kind,
      // second double; the three maps of doubles and the map of flags (count, item version 0, then
      // key and value); third and fourth doubles, second text; the twelve doubles in declaration
      // order (the fill's, then formation layers 1, 2 and 3's: area, next area, volume); the texts;
      // the three closing doubles.
      {"Perfil",
       -1,
       {F64("station", 20.0),
        Texto("first text", "P1"),
        Logico("flag", true),
        I32("kind", 4),
        F64("second double", 17.5),
        U32("first map: count", 1),
        U32("first map: item version", 0),
        Texto("first map: key", "M1"),
        F64("first map: value", 1.5),
        U32("second map: count", 1),
        U32("second map: item version", 0),
        Texto("second map: key", "M1"),
        F64("second map: value", 2.25),
        U32("third map: count", 1),
        U32("third map: item version", 0),
        Texto("third map: key", "M1"),
        F64("third map: value", 10.0),
        U32("map of flags: count", 1),
        U32("map of flags: item version", 0),
        Texto("map of flags: key", "M1"),
        Logico("map of flags: value", true),
        F64("third double", 0.5),
        F64("fourth double", 0.625),
        Texto("second text", "MS"),
        F64("double 1", 101.0),
        F64("double 2", 102.0),
        F64("double 3", 103.0),
        F64("double 4", 104.0),
        F64("double 5", 105.0),
        F64("double 6", 106.0),
        F64("double 7", 107.0),
        F64("double 8", 108.0),
        F64("double 9", 109.0),
        F64("double 10", 110.0),
        F64("double 11", 111.0),
        F64("double 12", 112.0),
        U32("texts: count", 2),
        U32("texts: item version", 0),
        Texto("text 1", "M1"),
        Texto("text 2", "M2"),
        F64("closing double 1", 113.0),
        F64("closing double 2", 114.0),
        F64("closing double 3", 115.0)}},
      // A movement: its texts, quantity, distance and second quantity, then its path's count and
      // item version (shared pointers); and its last node (code, int) before the six flags.
      {"mdt::Movimiento (start)",
       -1,
       {Texto("origin text", "D1_1"), Texto("destination text", "T1_0"), F64("quantity", 41.0),
        I32("distance", 350), F64("second quantity", 0.75), U32("path: count", 2),
        U32("path: item version", 1)}},
      {"mdt::Movimiento (flags)",
       -1,
       {Texto("last node: code", "E2"), I32("last node: int", 20),
        Logico("flag 1 (direct destination)", false), Logico("flag 2", true), Logico("flag 3", false),
        Logico("flag 4", true), Logico("flag 5", false), Logico("flag 6", true)}},
      // The trunk axis's position (its first point) and a mass-diagram point.
      {"Point", -1, {F64("first coordinate", 10.0), F64("second coordinate", 20.0)}},
      {"Point of the diagram", -1, {F64("first coordinate", 20.0), F64("second coordinate", -3.0)}},
  };
  const std::string bytes = BytesEjemplo();
  for (const Tramo& tramo : tabla) {
    std::string esperado;
    for (const Campo& campo : tramo.campos) esperado += campo.bytes;
    const std::size_t donde = bytes.find(esperado);
    if (tramo.desplazamiento >= 0) {
      EXPECT_EQ(donde, static_cast<std::size_t>(tramo.desplazamiento)) << tramo.clase;
    } else {
      EXPECT_NE(donde, std::string::npos) << tramo.clase;
      if (donde != std::string::npos) {
        EXPECT_EQ(bytes.find(esperado, donde + 1), std::string::npos) << tramo.clase;
      }
    }
  }
}

// A movement's members from class version 1 on, after its project pointer: the flag of what carrying
// out applied, then the four changes (origin task, origin location, destination task, destination
// location). 100 carried out from D1 (1000) to the spoil tip at the factor 1.6: the cut goes to 938
// and its location to 937, the tip's task and location take 100 each way.
TEST(ArchivoCamposTest, AMovementCarriedOutStoresWhatItApplied) {
  ObraEjecutada o(1.6);
  const auto primero = MovimientosDe(o.proyecto).front();
  primero->Ejecutar();
  const std::string bytes = GuardarProyectoEnBytes(o.proyecto, true);
  std::string esperado;
  for (const Campo& campo :
       {Logico("applied", true), F64("origin task", -62.0), F64("origin location", -63.0),
        F64("destination task", 100.0), F64("destination location", -100.0)})
    esperado += campo.bytes;
  const std::size_t donde = bytes.find(esperado);
  ASSERT_NE(donde, std::string::npos);
  EXPECT_EQ(bytes.find(esperado, donde + 1), std::string::npos);
  // The flags of the other movements, not carried out, are clear: the file is that much longer.
  primero->Deshacer();
  EXPECT_EQ(GuardarProyectoEnBytes(o.proyecto, true).size(), bytes.size() - 32);
}

}  // namespace
