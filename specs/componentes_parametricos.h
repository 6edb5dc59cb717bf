// The component look-ups of the parametric builders: a component code found among the target
// database's elements, units of work and percentages, copied from the source database when the
// two differ; the percentage that matches a line's value; the auxiliary-means percentage.
#pragma once

#include "bank/elemento.h"
#include "bank/porcentaje.h"
#include "bank/unidad_de_obra.h"
#include "persistence/retenido.h"

class ComponentesParametricos {
 public:
  struct Hallados {
    Retenido<Elemento> elemento;
    Retenido<UnidadDeObra> unidad;
    Retenido<Porcentaje> porcentaje;
    explicit operator bool() const { return elemento || unidad || porcentaje; }
  };

  ComponentesParametricos(PtBase* origen, PtBase* destino) : origen_(origen), destino_(destino) {}

  // The target's element, unit and percentage of the code; with two databases and none of them in
  // the target, the first kind found in the source (element, unit, percentage) is copied and the
  // target looked at again; a unit copied takes its specification articles along when asked.
  Hallados BuscarCopiando(const PtString& codigo, bool conArticulos);
  // The target's percentage of the code, else (two databases) a copy of the source's; held.
  Retenido<Porcentaje> PorcentajeCopiando(const PtString& codigo);
  // The percentage of the line: `nombrado` when its first value is `p` to two decimals; else the
  // code's variants in turn (from the next one, or from the code itself for a "%%" code), the
  // first that matches or the first free one created with `nombrado`'s summary and p, 0, 0.
  Retenido<Porcentaje> CasarPorcentaje(Retenido<Porcentaje> nombrado, const PtString& codigo, double p,
                                       bool desdeElMismo);
  // A "MEDAUX" percentage of value m (never another percentage): "MEDAUX00" or a later MEDAUX
  // code with that value, else created under the first free of "MEDAUX00", "MEDAUX101", ...
  Retenido<Porcentaje> MediosAuxiliares(double m);

  // The target's object of the code (held by the caller), or null.
  Elemento* ElementoDestino(const PtString& codigo) {
    return Buscar<Elemento, IteradorElemento>(destino_, codigo);
  }
  UnidadDeObra* UnidadDestino(const PtString& codigo) {
    return Buscar<UnidadDeObra, IteradorUnidadDeObra>(destino_, codigo);
  }
  Porcentaje* PorcentajeDestino(const PtString& codigo) {
    return Buscar<Porcentaje, IteradorPorcentaje>(destino_, codigo);
  }
  // A new percentage of the target, stored (held).
  Porcentaje* NuevoPorcentaje(const PtString& codigo, const PtString& texto, const PtString& resumen,
                              double p);

  bool DosBases() const { return origen_ && origen_ != destino_; }

 private:
  template <class T, class Cursor>
  static T* Buscar(PtBase* base, const PtString& codigo) {
    if (!base || codigo.IsEmpty()) return nullptr;
    PtAllSetOf<T> todos(base);
    Cursor cursor(&todos);
    T* objeto = dynamic_cast<T*>(cursor.BuscarCodigo(codigo));
    if (objeto) objeto->Remember();
    return objeto;
  }

  PtBase* origen_;
  PtBase* destino_;
};
