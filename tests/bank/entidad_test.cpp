// Entities and divisions: a round trip through the database, the list operations at their edges,
// the generic code setter, and the texts of the office kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/entidad.h"
#include "core/literales.h"
#include "tests/bank/banco_prueba.h"

namespace {

using EntidadTest = BancoTest;

std::vector<std::string> Textos(PtStringLSet& lista) {
  std::vector<std::string> textos;
  // Each item is narrowed so the lists compare against plain strings.
  for (const PtString& t : lista.Items()) textos.push_back(t.Narrow());
  return textos;
}

std::vector<std::string> Nombres(Entidad& entidad) {
  std::vector<std::string> nombres;
  for (int k = 0; k < entidad.Divisiones().GetNum(); ++k) {
    Division* division = nullptr;
    EXPECT_GE(entidad.Divisiones().Get(division, k), 0);
    // A division that fails to load shows as a placeholder name, failing the comparison instead of
    // dereferencing null.
    nombres.push_back(division ? division->ObtenerNombre().Narrow() : "<no carga>");
    if (division) division->Forget();
  }
  return nombres;
}

// The division is not assigned to any database; it is stored through the entity it is added to,
// and the caller still Forgets it.
Division* NuevaDivision(const std::string& nombre, int tipo) {
  auto* division = new Division();
  division->AsignarNombre(nombre.c_str());
  division->AsignarTipo(tipo);
  return division;
}

TEST_F(EntidadTest, AnEntityWithTwoDivisionsRoundTrips) {
  // A separate database keeps this round trip away from base_.
  PtBase* base = CrearBase("entidades");
  auto* entidad = new Entidad("_EMP", "Empresa");
  entidad->AsignarNombre("Empresa de pruebas S.A.");
  entidad->AsignarCif("A12345678");
  entidad->AsignarWeb("www.ejemplo.es");
  entidad->AsignarEmail("info@ejemplo.es");
  Division* central = NuevaDivision("Central", Division::kOficinaCentral);
  central->AsignarDireccion("Calle Mayor 1");
  central->AsignarCodigoPostal("28001");
  central->AsignarLocalidad("Madrid");
  central->AsignarProvincia("Madrid");
  // The literal is split because a hex escape would otherwise take the following a, itself a hex
  // digit, into the same escape.
  central->AsignarPais(
      "Espa\xF1"
      "a");
  central->AnadirTelefono("910000001");
  central->AnadirTelefono("910000002");
  central->AnadirFax("910000009");
  central->AnadirContacto("Ana");
  Division* delegacion = NuevaDivision("Norte", Division::kDelegacion);
  delegacion->AnadirTelefono("940000001");
  delegacion->AnadirFax("940000008");
  delegacion->AnadirFax("940000009");
  delegacion->AnadirContacto("Luis");
  delegacion->AnadirContacto("Luis");  // repeats are kept
  // The entity is assigned before its divisions are added and only the entity is stored; the
  // divisions come back after reopening all the same.
  ASSERT_EQ(entidad->Assign(base), 0);
  entidad->AnadirDivision(central);
  entidad->AnadirDivision(delegacion);
  ASSERT_EQ(entidad->Store(0), 0);
  central->Forget();
  delegacion->Forget();
  // Every handle is released before reopening so the reads below come from storage.
  entidad->Forget();
  Reabrir(base);

  EntidadAllSet entidades(base);
  EntidadQuery porCodigo(base);
  // The entity is found by a query on its code column rather than by position.
  porCodigo.Filtrar(Entidad::kCodigo, pt::Value("_EMP"));
  PtOnDemandSet halladas(base);
  ASSERT_GE(entidades.Query(&porCodigo, &halladas), 0);
  ASSERT_EQ(halladas.GetNum(), 1);
  PtObject* objeto = nullptr;
  ASSERT_GE(halladas.Get(objeto, 0), 0);
  entidad = dynamic_cast<Entidad*>(objeto);
  ASSERT_NE(entidad, nullptr);
  EXPECT_EQ(entidad->ObtenerCodigo(), "_EMP");
  EXPECT_EQ(entidad->ObtenerResumen(), "Empresa");
  EXPECT_EQ(entidad->ObtenerNombre(), "Empresa de pruebas S.A.");
  EXPECT_EQ(entidad->ObtenerCif(), "A12345678");
  EXPECT_EQ(entidad->ObtenerWeb(), "www.ejemplo.es");
  EXPECT_EQ(entidad->ObtenerEmail(), "info@ejemplo.es");
  // Divisions come back in the order they were added.
  EXPECT_EQ(Nombres(*entidad), (std::vector<std::string>{"Central", "Norte"}));
  ASSERT_GE(entidad->Divisiones().Get(central, 0), 0);
  ASSERT_GE(entidad->Divisiones().Get(delegacion, 1), 0);
  EXPECT_EQ(central->ObtenerTipo(), Division::kOficinaCentral);
  EXPECT_EQ(central->ObtenerDireccion(), "Calle Mayor 1");
  EXPECT_EQ(central->ObtenerCodigoPostal(), "28001");
  EXPECT_EQ(central->ObtenerLocalidad(), "Madrid");
  EXPECT_EQ(central->ObtenerProvincia(), "Madrid");
  EXPECT_EQ(central->ObtenerPais(),
            "Espa\xF1"
            "a");
  EXPECT_EQ(Textos(central->Telefonos()), (std::vector<std::string>{"910000001", "910000002"}));
  EXPECT_EQ(Textos(central->Faxes()), std::vector<std::string>{"910000009"});
  EXPECT_EQ(Textos(central->Contactos()), std::vector<std::string>{"Ana"});
  EXPECT_EQ(delegacion->ObtenerTipo(), Division::kDelegacion);
  EXPECT_EQ(Textos(delegacion->Telefonos()), std::vector<std::string>{"940000001"});
  EXPECT_EQ(Textos(delegacion->Faxes()), (std::vector<std::string>{"940000008", "940000009"}));
  // The repeated contact survives storage as two entries.
  EXPECT_EQ(Textos(delegacion->Contactos()), (std::vector<std::string>{"Luis", "Luis"}));
  central->Forget();
  delegacion->Forget();
  entidad->Forget();
  CerrarBase(base);
}

TEST_F(EntidadTest, ListOperationsChangeNothingOutsideTheirLists) {
  Entidad entidad;
  Division* a = NuevaDivision("A", Division::kOficinaCentral);
  Division* b = NuevaDivision("B", Division::kRepresentante);
  Division* c = NuevaDivision("C", Division::kDelegacion);
  // Inserting at 0 into an empty list does nothing, so the first division has to be appended.
  entidad.InsertarDivision(a, 0);  // empty list
  EXPECT_EQ(entidad.Divisiones().GetNum(), 0);
  entidad.AnadirDivision(a);
  // With one division, index 1, equal to the count, and -1 are both ignored; only an index inside
  // the list inserts before that entry.
  entidad.InsertarDivision(b, 1);  // at the count
  entidad.InsertarDivision(b, -1);
  EXPECT_EQ(Nombres(entidad), std::vector<std::string>{"A"});
  entidad.InsertarDivision(b, 0);
  EXPECT_EQ(Nombres(entidad), (std::vector<std::string>{"B", "A"}));
  // Removing a division not in the list reports kNoObjectThere and leaves the order as it was.
  EXPECT_EQ(entidad.QuitarDivision(c), pt::kNoObjectThere);
  EXPECT_EQ(Nombres(entidad), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(entidad.QuitarDivision(b), 0);
  EXPECT_EQ(Nombres(entidad), std::vector<std::string>{"A"});

  a->AnadirFax("1");
  a->AnadirFax("2");
  // Position 2, one past the last fax, and -1 are refused with a negative result and leave both
  // faxes.
  for (const int posicion : {2, -1}) {
    EXPECT_LT(a->QuitarFax(posicion), 0);
    EXPECT_EQ(Textos(a->Faxes()), (std::vector<std::string>{"1", "2"}));
  }
  EXPECT_EQ(a->QuitarFax(0), 0);
  EXPECT_EQ(Textos(a->Faxes()), std::vector<std::string>{"2"});
  // Removing from the empty phone list is refused too.
  EXPECT_LT(a->QuitarTelefono(0), 0);
  a->AnadirContacto("x");
  EXPECT_EQ(a->QuitarContacto(0), 0);
  EXPECT_EQ(a->Contactos().GetNum(), 0);

  // Code and summary are the entity's own: Turno's setters do nothing on it.
  entidad.PonerCodigo("_E1");
  Turno& comoTurno = entidad;
  comoTurno.AsignarCodigo("OTRO");
  comoTurno.AsignarResumen("otro");
  EXPECT_EQ(comoTurno.ObtenerCodigo(), "_E1");
  EXPECT_EQ(comoTurno.ObtenerResumen(), "");
  a->Forget();
  b->Forget();
  c->Forget();
}

TEST_F(EntidadTest, TheOfficeKindsAndColumnsHaveTheirTexts) {
  const char* tipos[] = {"CENTRAL", "DELEGACION", "REPRESENTANTE"};
  for (const int tipo : {Division::kOficinaCentral, Division::kDelegacion, Division::kRepresentante})
    EXPECT_EQ(BuscarLiteral(Division::kClavesTipo.at(static_cast<size_t>(tipo))), tipos[tipo]);
  EXPECT_EQ(BuscarLiteral(Division::kClavesColumnas[Division::kTipo].nombre), "TIPO");
  EXPECT_EQ(BuscarLiteral(Division::kClavesColumnas[Division::kDireccion].etiqueta), "Direcci\xF3n");  // ó
  EXPECT_EQ(BuscarLiteral(Division::kClavesColumnas[Division::kContactos].etiqueta), "Contacto");
  // After loading the English literals the kind key gets a new text while the column name keeps
  // the same one.
  CargarLiterales("en", "GB");
  EXPECT_EQ(BuscarLiteral(Division::kClavesTipo[Division::kDelegacion]), "BRANCH");
  EXPECT_EQ(BuscarLiteral(Division::kClavesColumnas[Division::kTelefonos].nombre), "TELEFONOS");
}

}  // namespace
