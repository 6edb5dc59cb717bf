// The Qt display: mirrors toolkit windows into widgets, keeps them in step with the model, and
// turns Qt input into toolkit events.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <unordered_map>

#include "platform/toolkit/display.h"

class ZafWindowObject;
class ZafWindow;
class QMenuBar;
class QMenu;
class QTabWidget;
class QTranslator;

namespace zafqt {

class Display : public QObject, public ZafDisplay {
 public:
  Display();
  ~Display() override;

  void WindowAdded(ZafWindow* window) override;
  void WindowSubtracted(ZafWindow* window) override;
  void ObjectAdded(ZafWindowObject* object) override;
  void ObjectChanged(ZafWindowObject* object) override;
  void ObjectRemoved(ZafWindowObject* object) override;
  void ModalBegin(ZafWindow* window) override;
  void ModalEnd(ZafWindow* window) override;
  void Pump(bool wait) override;
  bool CanWait() const override;
  ZafFileAnswer ChooseFile(const ZafFileRequest& request, ZafWindow* owner) override;
  void WaitPointer(bool wait) override;

  // The widget that shows an object (for a window, its top-level widget); null when none does.
  QWidget* WidgetOf(const ZafWindowObject* object) const;
  // Builds the widgets of a window that is not shown, for rendering; the caller deletes the
  // top-level widget.
  QWidget* BuildDetached(ZafWindow* window);

  int CellWidth() const override { return cellWidth_; }
  int CellHeight() const override { return cellHeight_; }
  int LineMargin() const override;
  ZafTextSize TextSize(const wchar_t* text) const override;
  ZafColorRef SystemColor(ZafSystemColor color) const override;
  ZafTextSize ScreenSize() const override;
  bool ScreenPoint(const ZafWindowObject& object, ZafPositionStruct& position) const override;

  // Qt's own texts (those of the file chooser) in the toolkit's running language, when Qt's
  // translations are installed; otherwise they stay English.
  void TranslateQt();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The input and size changes of the widgets that show objects, turned into the model's events;
  // true when the widget is not to hear the event.
  bool Filter(QObject* watched, QEvent* event);
  // What the platform does with an event of the type, as a failure names it.
  static const char* InputKind(int type);
  QWidget* BuildWindow(ZafWindow* window, bool track);
  void BuildChildren(ZafWindowObject* object, QWidget* parent, bool track);
  QWidget* BuildObject(ZafWindowObject* object, QWidget* parent, bool track);
  void BuildMenuBar(ZafWindowObject* menu, QMenuBar* bar, bool track);
  void AddPage(ZafWindowObject* page, QTabWidget* tabs, bool track);
  void FillMenu(ZafWindowObject* popUp, QMenu* menu, bool track);
  QWidget* ClientOf(ZafWindowObject* object) const;
  // Gives the keyboard to the front window the manager shows, other than the one leaving, unless
  // `active` (a window other than the leaving one) has it.
  void ActivateFront(const ZafWindow* leaving, const QWidget* active);
  void Update(ZafWindowObject* object, QWidget* widget);
  void Place(ZafWindowObject* object, QWidget* widget);
  // The objects placed in the area of `object` placed again (its area's pixels changed).
  void PlaceChildren(ZafWindowObject* object);
  void Forget(ZafWindowObject* object);
  void Map(ZafWindowObject* object, QWidget* widget, bool track);
  // Input that reaches `receiver` (a view's viewport) is the object's, as its widget's is.
  void MapInput(ZafWindowObject* object, QWidget* receiver, bool track);
  ZafWindowObject* ObjectOf(QObject* widget) const;
  ZafWindowObject* MenuOwnerOf(ZafWindowObject* object) const;
  // The pointer or the focus came to (or left) the object: its help in its window's status line.
  void ShowHelpOf(ZafWindowObject* object, bool come);

  std::unordered_map<const ZafWindowObject*, QPointer<QWidget>> widgets_;
  std::unordered_map<const QObject*, ZafWindowObject*> objects_;
  std::unordered_map<const ZafWindowObject*, QPointer<QWidget>> clients_;  // client area of windows
  std::unordered_map<const QObject*, ZafWindow*> sizable_;                 // client areas that may be resized
  // The widget's size (a window's client area, a splitter's pane) given to its object in the model.
  void FollowWidgetSize(ZafWindowObject* object, QWidget* widget);
  int cellWidth_ = 8;
  int cellHeight_ = 24;
  bool updating_ = false;
  std::chrono::steady_clock::time_point lastPump_;
  QTimer wake_;  // ends a wait for input when a repeated call of the event loop is due
  unsigned long lastMouseTimestamp_ = 0;
  int lastMouseType_ = 0;
  std::unique_ptr<QTranslator> translator_;
  std::string translatorLanguage_;
};

Display* Current();

}  // namespace zafqt
