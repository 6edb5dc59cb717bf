// BotonPlano: a flat toolbar button whose picture has three prepared states (normal, pointer
// over it, disabled), all three built into the picture cache when the picture is set. It mirrors
// its text, help, disabled state and value on a linked object.
#pragma once

#include <array>
#include <cstdint>

#include "platform/toolkit/controls.h"
#include "validator/controls/imagen_efectos.h"

class BotonPlano : public ZafButton {
 public:
  static constexpr const char* className = "BotonPlano";

  // The effect of one state: flags and the three percentages.
  struct Efecto {
    std::uint32_t efectos = ImagenEfectos::Ninguno;
    int porcentajeGris = 0;
    int porcentajeMezcla = 0;
    int porcentajeRelieve = 0;
  };
  enum Estado { Normal = 0, RatonEncima = 1, Desactivado = 2 };

  BotonPlano(int left, int top, int width, int height, const ZafIChar* text, int estilo = 0);
  const char* ClassName() const override { return className; }
  ZafEventType Event(const ZafEventStruct& event) override;
  void Draw(ZafDrawContext& context) override;

  // The style (0 to 4; any other: no effect) sets the three states' effects.
  void PonerEstilo(int estilo);
  int Estilo() const { return estilo_; }
  const Efecto& EfectoDe(Estado estado) const { return efectos_[estado]; }
  // Sets the picture and builds its three states at ancho × alto on the button colour.
  void PonerImagen(long imagen, long mascara, int ancho, int alto);
  bool ConRatonEncima() const { return ratonEncima_; }
  void PonerRatonEncima(bool encima);
  void PonerTamanoAutomatico(bool automatico) { tamanoAutomatico_ = automatico; }
  bool TamanoAutomatico() const { return tamanoAutomatico_; }
  const ImagenEfectos& Imagen() const { return imagen_; }
  // The state the button draws now.
  Estado EstadoActual() const;

  // The object that mirrors this button (not a menu item of the program); null: none.
  void Enlazar(ZafWindowObject* objeto);
  ZafWindowObject* Enlace() const { return enlace_; }
  void SetText(const ZafIChar* text) override;
  void SetQuickTip(const ZafIChar* tip) override;
  void SetDisabled(bool disabled) override;
  void SetValue(ZafEventType value) override;

 private:
  ImagenEfectos imagen_;
  bool ratonEncima_ = false;
  int estilo_ = 0;
  bool tamanoAutomatico_ = false;
  int anchoImagen_ = 0;
  int altoImagen_ = 0;
  std::array<Efecto, 3> efectos_{};
  ZafWindowObject* enlace_ = nullptr;
};
