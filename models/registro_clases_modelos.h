// Registration of the model layer's classes (bank, works, specifications, plan) with the object
// database, and the hooks the layers below leave for the models. The program calls it once at start,
// before the first database is opened; calling it again is harmless. Each folder keeps the list of
// its own classes beside their sources; this is the top of the layer, which gathers them.
#pragma once

#include "bank/clases_banco.h"
#include "plan/clases_plan.h"
#include "specs/clases_pliegos.h"
#include "works/clases_obras.h"

// Every persistent class of the layer, one row each.
#define KALVIO_CLASES_MODELOS(X) \
  KALVIO_CLASES_BANCO(X)         \
  KALVIO_CLASES_OBRAS(X)         \
  KALVIO_CLASES_PLIEGOS(X)       \
  KALVIO_CLASES_PLAN(X)

// Registers the persistence layer's classes, then this list, and installs the models' hooks:
// Turno::PonerFuenteDecimales, Turno::PonerCopiaDocumento, BaseGBD::PonerOperacionesBanco (with the reset
// of the legacy unit lists) and AmbitoGeografico::PonerQuitarDeListas (a deleted scope leaves the
// specification paragraphs). Defined beside it (models/registro_clases_modelos.cpp).
void RegistrarClasesModelos();
