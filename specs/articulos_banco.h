// The links between the bank's concepts and chapters and the articles of the bank's specification
// document, as the bank's deletes and copies need them. Each operation asks for the document with
// ObtenerPliegoBanco and does nothing when the database has none.
#pragma once

#include "platform/objectdb/objectdb.h"

class CapituloElementos;
class CapituloUnidades;
class Elemento;
class Pliego;
class Presupuesto;
class UnidadDeObra;

// Every article of the document that lists the object drops it on both sides; each article and the
// object are stored.
void QuitarDeArticulosBanco(UnidadDeObra& unidad);
void QuitarDeArticulosBanco(Elemento& elemento);
void QuitarDeArticulosBanco(CapituloUnidades& capitulo);
void QuitarDeArticulosBanco(CapituloElementos& capitulo);
void QuitarDeArticulosBanco(Presupuesto& presupuesto);

// The copy of a chapter into another database takes the articles of the chapter: each article the
// chapter lists gives its associations to the same-titled article of the copy's database (made
// there when missing, nothing created beside it), which then lists the copy on both sides. Nothing
// when the chapter's database has no document or the chapter lists no article.
void LlevarArticulosACopia(CapituloUnidades& origen, CapituloUnidades& copia);
void LlevarArticulosACopia(CapituloElementos& origen, CapituloElementos& copia);

// Each article of the object's own list gives its associations to the same-titled article of the
// target database (`crear`: the objects the target lacks are copied there first).
void TrasladarArticulosDe(UnidadDeObra& unidad, PtBase* destino, bool crear);
void TrasladarArticulosDe(Elemento& elemento, PtBase* destino, bool crear);
