// Work parameters: declarations, values as text, deletion from the family, copies into another
// database.
#include "works/parametro_vexo.h"

#include "core/texto_numerico.h"
#include "works/clases_obras.h"

// Parameters keep their value as text, converted to and from doubles through TextoDecimal and
// DecimalInicial. Every status goes through Comprobar, which raises on failure. ConNuevo wraps
// each step that may raise, so a just-created or just-loaded object is released before the
// exception goes on. A family copy makes the new family in the target database, then copies and
// appends each parameter, and stores the family last.
KALVIO_CLASE(ParametroVexo, Turno);
KALVIO_CLASE(FamiliaParametrosVexo, Turno);

namespace {

// Gives the caller's hold on a new object up when a check raises before it is handed over.
template <class T, class Paso>
void ConNuevo(T* nuevo, Paso paso) {
  try {
    paso();
  } catch (...) {
    // This runs only on failure; after a successful step the caller still holds the object and
    // must release it itself.
    nuevo->Forget();
    throw;
  }
}

}  // namespace

ParametroVexo::ParametroVexo() { AsignarValorReal(0.0); }

ParametroVexo::ParametroVexo(const PtString& nombre, const PtString& nombre2, const PtString& valor,
                             FamiliaParametrosVexo* familia)
    : nombre_(nombre), nombre2_(nombre2), valor_(valor), tipo_(kTipoTexto) {
  PonerFamilia(familia);
}

ParametroVexo::ParametroVexo(const PtString& nombre, const PtString& nombre2, double valor,
                             FamiliaParametrosVexo* familia)
    : nombre_(nombre), nombre2_(nombre2) {
  AsignarValorReal(valor);
  PonerFamilia(familia);
}

void ParametroVexo::AsignarValorReal(double valor) { valor_ = PtString(TextoDecimal(valor)); }

double ParametroVexo::ValorReal() const { return DecimalInicial(valor_.Narrow()); }

void ParametroVexo::PonerFamilia(FamiliaParametrosVexo* familia) { familia_.SetReference(familia); }

FamiliaParametrosVexo* ParametroVexo::Familia() {
  FamiliaParametrosVexo* familia = nullptr;
  familia_.Get(familia);
  return familia;
}

int ParametroVexo::Delete(int profundidad, int bloqueo, int vigilancia) {
  PtBase* base = GetBase();
  // Without a database no transaction can be opened, so the object is deleted directly and its
  // family is left untouched.
  if (!base) return PtObject::Delete(profundidad, bloqueo, vigilancia);
  PtTransaction transaccion(base);
  Comprobar(transaccion.Status());
  if (FamiliaParametrosVexo* familia = Familia()) {
    // The family is unlinked and stored before the parameter is deleted, all inside the same
    // transaction. Its hold is released here on failure and just below on success.
    ConNuevo(familia, [&] {
      familia->QuitarParametro(this);
      Comprobar(familia->Store(0));
    });
    familia->Forget();
  }
  const int estado = PtObject::Delete(profundidad, bloqueo, vigilancia);
  Comprobar(estado);
  Comprobar(transaccion.Commit());
  return estado;
}

ParametroVexo* ParametroVexo::CopiarAFamilia(PtBase* base, FamiliaParametrosVexo* familia) {
  auto* copia = new ParametroVexo();
  ConNuevo(copia, [&] {
    Comprobar(copia->Assign(base));
    Comprobar(copia->Store(0));
    copia->nombre_ = nombre_;
    copia->nombre2_ = nombre2_;
    // The value passes through a double, so a text such as 2.5x copies as 2.5, and a text with no
    // leading number copies as the text of 0.
    copia->AsignarValorReal(ValorReal());
    copia->tipo_ = tipo_;
    copia->PonerFamilia(familia);
    Comprobar(copia->Store(0));
  });
  return copia;
}

void FamiliaParametrosVexo::AnadirParametro(ParametroVexo* parametro) {
  Comprobar(parametros_.Append(parametro));
}

int FamiliaParametrosVexo::InsertarParametro(ParametroVexo* parametro, int posicion) {
  const int numero = parametros_.GetNum();
  // Example: with three parameters, positions 0 to 2 insert. Position 3 or -1 inserts nothing and
  // answers 3, so appending at the end needs AnadirParametro.
  if (posicion < 0 || posicion >= numero) return numero;
  Comprobar(parametros_.Seek(posicion));
  Comprobar(parametros_.Insert(parametro));
  return ObtenerEstado();
}

void FamiliaParametrosVexo::QuitarParametro(ParametroVexo* parametro) {
  // A nonzero Find means the parameter is not in the set; otherwise the Delete that follows
  // removes the entry Find located.
  if (parametros_.Find(parametro) != 0) return;
  Comprobar(parametros_.Delete());
}

FamiliaParametrosVexo* FamiliaParametrosVexo::CopiarABase(PtBase* base) {
  auto* nueva = new FamiliaParametrosVexo();
  ConNuevo(nueva, [&] {
    Comprobar(nueva->Assign(base));
    Comprobar(nueva->Store(0));
    nueva->nombre_ = nombre_;
    nueva->texto_ = texto_;
    const int numero = parametros_.GetNum();
    for (int i = 0; i < numero; ++i) {
      ParametroVexo* parametro = nullptr;
      if (parametros_.Get(parametro, i) < 0 || !parametro) continue;
      ParametroVexo* copia = nullptr;
      // ConNuevo releases the source parameter if copying raises; otherwise the Unget below
      // releases it.
      ConNuevo(parametro, [&] { copia = parametro->CopiarAFamilia(base, nueva); });
      parametros_.Unget(parametro);
      ConNuevo(copia, [&] { nueva->AnadirParametro(copia); });
      copia->Forget();
    }
    Comprobar(nueva->Store(0));
  });
  return nueva;
}
