// DatosListado: the data of a listing of a work or of a bank, kept in memory only (the class has no
// persistent member and is never stored): a counter, the source, its decimals, two cached amounts
// and six free texts.
#pragma once

#include <cstdint>
#include <type_traits>

#include "bank/acceso_banco.h"
#include "bank/banco.h"
#include "persistence/companeros.h"

class Obra;
class DatosListado;
KALVIO_COMPANEROS(DatosListado);

#define PT_MEMBERS_DatosListado(X)

class DatosListado : public PtObject {
  PT_CLASS(DatosListado)
 public:
  // Sources of the data.
  enum Tipo : int32_t { kTipoObra = 0, kTipoBanco = 1 };
  static constexpr int kTextos = 6;
  static constexpr uint8_t kDecimalesFijos = 2;

  DatosListado() = default;
  DatosListado(PtBase*, const PtObjId*, PtPtr2SurrTuple*&) {}
  // Kind 1, no work; the decimals are the DC of the bank's settings.
  DatosListado(Banco* banco, int32_t contador);
  // Kind 0, no bank; the decimals 2, then the DC of the settings of the bank of the work's
  // database when it has one.
  template <class O>
  requires std::is_same_v<O, Obra> DatosListado(O* obra, int32_t contador)
      : contador_(contador), tipo_(kTipoObra), obra_(obra) {
    if (obra == nullptr) return;
    if (Banco* banco = ObtenerBanco(obra->GetBase())) {
      decimales_ = static_cast<uint8_t>(banco->ObtenerDecimales().DecimalesDC());
      banco->Forget();
    }
  }

  virtual PtObject* ConvertirAClase(const PtClassIdentifier& identificador) {
    return ConvertirAClaseDe(this, identificador);
  }

  void PonerContador(int32_t contador) { contador_ = contador; }
  int32_t Contador() const { return contador_; }
  void IncrementarContador() { ++contador_; }
  PtDate Fecha() const { return fecha_; }
  void PonerFecha(const PtDate& fecha) { fecha_ = fecha; }
  int32_t Tipo() const { return tipo_; }
  Obra* ObraListada() const { return obra_; }
  Banco* BancoListado() const { return banco_; }
  uint8_t Decimales() const { return decimales_; }
  static uint8_t DecimalesFijos() { return kDecimalesFijos; }
  // The cached effective amount, and the same in pesetas.
  Dinero ImporteEnCache() const { return cache1_; }
  Dinero ImportePesetasEnCache() const { return cache2_; }

  // Texts 1 to 6 (a position outside reads empty and sets nothing).
  PtString Texto(int numero) const;
  void PonerTexto(int numero, const PtString& texto);
  PtString Texto1() const { return Texto(1); }
  PtString Texto2() const { return Texto(2); }
  PtString Texto3() const { return Texto(3); }
  PtString Texto4() const { return Texto(4); }
  PtString Texto5() const { return Texto(5); }
  PtString Texto6() const { return Texto(6); }
  void PonerTexto1(const PtString& t) { PonerTexto(1, t); }
  void PonerTexto2(const PtString& t) { PonerTexto(2, t); }
  void PonerTexto3(const PtString& t) { PonerTexto(3, t); }
  void PonerTexto4(const PtString& t) { PonerTexto(4, t); }
  void PonerTexto5(const PtString& t) { PonerTexto(5, t); }
  void PonerTexto6(const PtString& t) { PonerTexto(6, t); }

 private:
  int32_t contador_ = 0;
  PtDate fecha_;
  int32_t tipo_ = kTipoObra;
  Obra* obra_ = nullptr;
  Banco* banco_ = nullptr;
  uint8_t decimales_ = kDecimalesFijos;
  Dinero cache1_;
  Dinero cache2_;
  PtString textos_[kTextos];
};
