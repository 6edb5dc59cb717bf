// ItemFieb: a node of the validator's concept tree. It draws itself - the expander box, a picture
// that follows its state, its code, its description and up to two numbers at the right edge of the
// tree - keeps the database object it stands for held for its whole life, and turns presses and
// the select action into the validator window's events.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/toolkit/tree_item.h"
#include "validator/controls/imagen_efectos.h"

class PtObject;

class ItemFieb : public ZafTreeItem {
 public:
  static constexpr ZafClassID classID = 3500;
  static constexpr const char* className = "ItemFieb";
  // The events queued for the validator window: a press on the picture, the expansion of the
  // current node, a press on the rest of the node.
  static constexpr ZafEventType kEventoImagen = 11000;
  static constexpr ZafEventType kEventoExpandir = 11001;
  static constexpr ZafEventType kEventoTexto = 11002;
  // A number of -1 is no number.
  static constexpr double kSinNumero = -1.0;

  // The code is the node's text; the object (none allowed) is held until the node goes.
  ItemFieb(std::string codigo, std::string descripcion, double primero, PtObject* objeto, double segundo);
  // A node without numbers or object; the third text is kept as the node's additional text.
  ItemFieb(std::string codigo, std::string descripcion, std::string adicional);
  ~ItemFieb() override;
  ItemFieb(const ItemFieb&) = delete;
  ItemFieb& operator=(const ItemFieb&) = delete;

  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  ZafEventType Event(const ZafEventStruct& event) override;
  bool OwnerDrawn() const override { return true; }
  void Draw(ZafDrawContext& contexto) override { Dibujar(contexto, S_REDISPLAY); }
  // Draws the node in its row; -16 redraws only from the text to the right.
  void Dibujar(ZafDrawContext& contexto, ZafEventType codigo);
  bool SetExpandable(bool expandible) override { return PonerExpandible(expandible); }
  // The expander box opens and closes a node.
  bool ExpanderAt(int x, int y) const override;
  // Up to the end of the description and the numbers shown, as drawn.
  int RowWidth() const override;
  bool PonerExpandible(bool expandible);
  bool SetSelected(bool seleccionado) override { return PonerSeleccionado(seleccionado); }
  bool PonerSeleccionado(bool seleccionado);
  // Called at the start of every drawing; nothing here.
  virtual void AlDibujar() {}
  // The pictures of a closed, an open and a selected node (16 by 16 on the colour).
  void PonerImagenCerrada(int imagen, int mascara, ZafColorRef color);
  void PonerImagenAbierta(int imagen, int mascara, ZafColorRef color);
  void PonerImagenSeleccionada(int imagen, int mascara, ZafColorRef color);

  PtObject* Objeto() const { return objeto_; }
  const std::string& Descripcion() const { return descripcion_; }
  void PonerDescripcion(std::string descripcion);
  double PrimerNumero() const { return primero_; }
  void PonerPrimerNumero(double numero);
  double SegundoNumero() const { return segundo_; }
  void PonerSegundoNumero(double numero);
  bool MuestraSegundo() const { return muestraSegundo_; }
  void PonerMuestraSegundo(bool muestra);
  int DecimalesPrimero() const { return decimalesPrimero_; }
  void PonerDecimalesPrimero(int decimales) { decimalesPrimero_ = decimales; }
  int DecimalesSegundo() const { return decimalesSegundo_; }
  void PonerDecimalesSegundo(int decimales) { decimalesSegundo_ = decimales; }
  ZafColorRef ColorImagenes() const { return imagenes_[0].Color(); }
  void PonerColorImagenes(ZafColorRef color);
  const std::string& TextoAdicional() const { return adicional_; }
  // The decomposition line of its parent's concept the node was made from; -1 for none (the root).
  int LineaOrigen() const { return lineaOrigen_; }
  void PonerLineaOrigen(int linea) { lineaOrigen_ = linea; }
  // The node's place among every node of its tree, depth first, from 0; -1 outside a tree.
  int Posicion() const;

  // The zones of the row, in pixels from the row's top-left corner.
  const ZafRegionStruct& ZonaCaja() const;
  const ZafRegionStruct& ZonaImagen() const;
  const ZafRegionStruct& ZonaTexto() const;
  // Where the last drawing put the code, the description and the second number.
  const ZafRegionStruct& ZonaCodigo() const { return zonaCodigo_; }
  const ZafRegionStruct& ZonaDescripcion() const { return zonaDescripcion_; }
  const ZafRegionStruct& ZonaSegundo() const { return zonaSegundo_; }

 private:
  // The box and picture zones from the row's height and the node's depth.
  void CalcularZonas() const;
  // Zones again and the text zone from the text's width.
  void CalcularTamano();
  void DibujarTextos(ZafDrawContext& contexto, const ZafRegionStruct& banda, ZafColorRef color);
  void DibujarLineas(ZafDrawContext& contexto, ZafLogicalColor color) const;
  void Encolar(ZafEventType tipo, bool conLista) const;

  std::string descripcion_;
  std::string adicional_;
  double primero_ = kSinNumero;
  int decimalesPrimero_ = 2;
  double segundo_ = kSinNumero;
  int decimalesSegundo_ = 2;
  bool muestraSegundo_ = false;
  int lineaOrigen_ = -1;
  std::array<ImagenEfectos, 3> imagenes_;  // closed, open, selected
  PtObject* objeto_ = nullptr;
  mutable bool zonasValidas_ = false;
  mutable int profundidadZonas_ = -1;  // the depth and row height the zones were made for
  mutable int altoZonas_ = -1;
  mutable ZafRegionStruct caja_;
  mutable ZafRegionStruct imagen_;
  mutable ZafRegionStruct texto_;
  ZafRegionStruct zonaCodigo_;
  ZafRegionStruct zonaDescripcion_;
  ZafRegionStruct zonaSegundo_;
};
