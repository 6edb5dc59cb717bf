/*
 * Checks that RecursoVentana<T> finds an object in a window by its string ID and accepts it only
 * when its class is exactly T. A fixture builds a window named VENTANA holding a string, a button
 * and a pop-up item. A null or unnamed window, an unknown name, or an object of another class,
 * even a derived one, throws a zinc_error whose message is checked, and the wrapper then tests
 * false. Envolver wraps an object already at hand and applies the same class check.
 */
#include "core/recurso_ventana.h"

#include <gtest/gtest.h>

#include "core/literales.h"
#include "platform/toolkit/menus.h"

namespace {

class RecursoVentanaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The literals are loaded before anything else; every message compared below is a Spanish
    // text.
    CargarLiterales("es", "ES");
    ventana_.SetStringID(L"VENTANA");
    for (ZafWindowObject* o : {static_cast<ZafWindowObject*>(new ZafString(1, 1, 10, L"")),
                               static_cast<ZafWindowObject*>(new ZafButton(1, 2, 10, 1, L"Aceptar")),
                               static_cast<ZafWindowObject*>(new ZafPopUpItem(L"Item"))}) {
      ventana_.Add(o);
    }
    // Get indexes in the order of Add: 0 is the string, 1 the button, 2 the pop-up item.
    ventana_.Get(0)->SetStringID(L"TEXTO");
    ventana_.Get(1)->SetStringID(L"BOTON");
    ventana_.Get(2)->SetStringID(L"ITEM");
  }
  ZafWindow ventana_{0, 0, 40, 10};
};

TEST_F(RecursoVentanaTest, FindsOnlyAnObjectOfExactlyTheExpectedClass) {
  RecursoVentana<ZafButton> boton;
  boton.Buscar(&ventana_, "BOTON");
  EXPECT_EQ(boton.Objeto(), ventana_.Get(1));

  struct Caso {
    ZafWindow* ventana;
    const char* nombre;
    const char* mensaje;
  };
  // A window with no string ID gives the same message as a null window.
  ZafWindow sinNombre(0, 0, 1, 1);
  const Caso casos[] = {
      {nullptr, "BOTON", "No se pudo obtener el recurso de una ventana nula BOTON"},
      {&sinNombre, "BOTON", "No se pudo obtener el recurso de una ventana nula BOTON"},
      {&ventana_, "NADA", "No se pudo obtener el recurso NADA[VENTANA]"},
      {&ventana_, "TEXTO", "No se pudo convertir el recurso TEXTO\r\nZafString->ZafButton>."},
      // A class derived from the expected one is refused too.
      {&ventana_, "ITEM", "No se pudo convertir el recurso ITEM\r\nZafPopUpItem->ZafButton>."},
  };
  for (const auto& c : casos) {
    RecursoVentana<ZafButton> r;
    try {
      r.Buscar(c.ventana, c.nombre);
      ADD_FAILURE() << c.nombre << " was accepted";
    } catch (const zinc_error& e) {
      EXPECT_STREQ(e.what(), c.mensaje);
    }
    // After a failed lookup the wrapper holds nothing, so it converts to false.
    EXPECT_FALSE(r);
  }
}

TEST_F(RecursoVentanaTest, WrapsAnObjectAtHand) {
  RecursoVentana<ZafString> texto;
  texto.Envolver(nullptr);
  EXPECT_EQ(texto.Objeto(), nullptr);
  // Used with nothing found: the resource exception, not a null dereference.
  try {
    texto->SetText(L"x");
    ADD_FAILURE() << "no exception";
  } catch (const zinc_recurso_ventana_nula& e) {
    EXPECT_STREQ(e.what(), "No se pudo obtener el recurso de una ventana nula ZafString");
  }
  texto.Envolver(ventana_.Get(0));
  EXPECT_EQ(texto.Objeto(), ventana_.Get(0));
  // The button is not a ZafString, so wrapping it throws the cast exception.
  EXPECT_THROW(texto.Envolver(ventana_.Get(1)), zinc_cast_imposible);
  EXPECT_STREQ(RecursoVentana<ZafProgressBar>::NombreClase, "ZafProgressBar");
  EXPECT_STREQ(RecursoVentana<ZafString>::NombreClaseBoton, "ZafButton");
  EXPECT_STREQ(RecursoVentana<ZafString>::NombreClaseBarra, "ZafProgressBar");
}

}  // namespace
