// The reduction factor of the decimals settings taken from a work.
#pragma once

class DecimalesFiebdc;
class Obra;

// BAJA becomes the factor of the current certification of the work's PREEJEMAT budget; nothing
// changes, and nothing is created, when there is no such budget or it has no certification.
void CargarBajaDeObra(DecimalesFiebdc& decimales, Obra& obra);
