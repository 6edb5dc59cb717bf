// Windows: objects that hold other objects (ordinary and support objects), with an owner, a title
// and the find-by-identifier that the program uses on windows loaded from the resource file.
#pragma once

#include <vector>

#include "platform/toolkit/object.h"

class ZafWindow : public ZafWindowObject {
 public:
  static constexpr ZafClassID classID = 10;
  static constexpr const char* className = "ZafWindow";

  ZafWindow(int left, int top, int width, int height);
  ZafWindow(const ZafIChar* name, ZafObjectPersistence& persist);
  // Leaves the window manager, then destroys every object the window holds.
  ~ZafWindow() override;
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);

  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
  ZafEventType Event(const ZafEventStruct& event) override;
  void Write(ZafAttributes& out) const override;
  int ChildCount() const override;
  ZafWindowObject* Child(int index) const override;

  // Takes the object (ownership included) as an ordinary or a support object; adding an object
  // that is already here does nothing. Answers the object; null when it is this window or one that
  // holds it (nothing changes: the tree would become a cycle). An ordinary object goes right after
  // `after` when that is one of this window's ordinary objects, else last.
  ZafWindowObject* Add(ZafWindowObject* object, const ZafWindowObject* after = nullptr);
  // Gives the object back to the caller (who then owns it); null when it is not here.
  ZafWindowObject* Subtract(ZafWindowObject* object);
  int Count() const { return static_cast<int>(objects_.size()); }
  ZafWindowObject* Get(int index) const;
  int SupportCount() const { return static_cast<int>(support_.size()); }
  ZafWindowObject* SupportGet(int index) const;
  // The first object below this window, at any depth, with that string identifier; null when
  // none has it.
  ZafWindowObject* GetObject(const ZafIChar* stringID) const;
  ZafWindowObject* GetObject(ZafNumberID numberID) const;

  // The window's title: the text of its title object when it has one.
  const ZafIChar* Text() const override;
  void SetText(const ZafIChar* text) override;

  ZafWindow* Owner() const { return owner_; }
  // A window cannot own itself: that owner is ignored.
  void SetOwner(ZafWindow* owner) { owner_ = owner == this ? nullptr : owner; }
  // Whether closing the window (S_CLOSE) while the window manager holds it also destroys it.
  bool Destroyable() const { return destroyable_; }
  void SetDestroyable(bool destroyable) { destroyable_ = destroyable; }
  bool Modal() const { return modal_; }
  // Shown by the window manager.
  bool InWindowManager() const { return inWindowManager_; }
  // The identifier of its operating-system window: a number of its own, never 0, while the
  // window manager holds it; 0 otherwise.
  long ScreenID() const { return screenID_; }

  // Place on the screen.
  bool Centered() const { return centered_; }
  void SetCentered(bool centered) { centered_ = centered; }
  bool Maximized() const { return maximized_; }
  void SetMaximized(bool maximized) { maximized_ = maximized; }

 protected:
  void SetModal(bool modal) { modal_ = modal; }

 private:
  friend class ZafWindowManager;
  ZafWindowObject* FindTitle() const;
  std::vector<ZafWindowObject*> objects_;
  std::vector<ZafWindowObject*> support_;
  ZafWindow* owner_ = nullptr;
  bool destroyable_ = true;
  bool modal_ = false;
  bool inWindowManager_ = false;
  long screenID_ = 0;
  bool centered_ = false;
  bool maximized_ = false;
};

// A plain window used to group objects inside another window.
class ZafGroup : public ZafWindow {
 public:
  static constexpr ZafClassID classID = 26;
  static constexpr const char* className = "ZafGroup";
  using ZafWindow::ZafWindow;
  static ZafWindowObject* Read(const ZafIChar* name, ZafObjectPersistence& persist);
  ZafClassID ClassID() const override { return classID; }
  const char* ClassName() const override { return className; }
};
