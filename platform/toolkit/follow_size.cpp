// Windows and panes following a size the platform gave them: their objects' regions laid out again.
#include "platform/toolkit/follow_size.h"

#include <algorithm>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window.h"

namespace {

bool Pixels(const ZafRegionStruct& r) { return r.coordinateType == ZafCoordinate::Pixel; }

// A distance in pixels in the units of a region (cells round towards zero).
int InUnits(int pixels, const ZafRegionStruct& r, bool across) {
  if (Pixels(r)) return pixels;
  return pixels / (across ? ZafCellWidth() : ZafCellHeight());
}

int ToPixels(int units, const ZafRegionStruct& r, bool across) {
  if (Pixels(r)) return units;
  return units * (across ? ZafCellWidth() : ZafCellHeight());
}

bool IsArea(const ZafWindowObject& o) {
  return (dynamic_cast<const ZafWindow*>(&o) && !dynamic_cast<const ZafTableHeader*>(&o)) ||
         dynamic_cast<const ZafText*>(&o);
}

void Resize(ZafWindowObject& object, int width, int height);

void SetSize(ZafWindowObject& object, int width, int height) {
  const ZafRegionStruct& old = object.Region();
  if (old.Width() == width && old.Height() == height) return;
  Resize(object, width, height);
}

// The objects of a window whose size went from (oldW, oldH) to its present one.
void LayOut(ZafWindow& window, int oldW, int oldH) {
  const ZafRegionStruct& now = window.Region();
  const int dwPixels = ToPixels(now.Width() - oldW, now, true);
  const int dhPixels = ToPixels(now.Height() - oldH, now, false);
  if (auto* splitter = dynamic_cast<ZafSplitter*>(&window)) {
    // The panes share the splitter's length by its position and take its whole breadth.
    const bool vertical = splitter->Vertical();
    const int total = ToPixels(vertical ? now.Height() : now.Width(), now, !vertical);
    const int breadth = ToPixels(vertical ? now.Width() : now.Height(), now, vertical);
    const int share = total * splitter->Position() / 100;
    for (int i = 0; i < 2; ++i) {
      ZafWindowObject* pane = splitter->Pane(i);
      if (!pane) continue;
      ZafRegionStruct r = pane->Region();
      const int length = InUnits(i == 0 ? share : total - share, r, !vertical);
      const int start = i == 0 ? 0 : InUnits(share, r, !vertical);
      const int oldWidth = r.Width(), oldHeight = r.Height();
      (vertical ? r.top : r.left) = start;
      (vertical ? r.left : r.top) = 0;
      r.right = r.left + oldWidth - 1;
      r.bottom = r.top + oldHeight - 1;
      pane->SetRegion(r);
      const int across = InUnits(breadth, r, vertical);
      SetSize(*pane, std::max(1, vertical ? across : length), std::max(1, vertical ? length : across));
    }
    return;
  }
  if (auto* table = dynamic_cast<ZafTable*>(&window)) {
    if (ZafTableHeader* header = table->Header()) {
      ZafRegionStruct r = header->Region();
      r.right = std::max(r.left, r.right + InUnits(dwPixels, r, true));
      header->SetRegion(r);
    }
    return;
  }
  if (dynamic_cast<ZafTreeList*>(&window)) return;
  std::vector<ZafWindowObject*> objects;
  for (int i = 0; i < window.Count(); ++i)
    if (ZafWindowObject* o = window.Get(i); o && !o->IsSupportObject()) objects.push_back(o);
  const int edge = Pixels(now) ? ZafCellWidth() : 1;
  // Areas that grow: more than one line high, no other area wholly below them.
  std::vector<ZafWindowObject*> growing;
  for (ZafWindowObject* o : objects) {
    const ZafRegionStruct& r = o->Region();
    if (!IsArea(*o) || ToPixels(r.Height(), r, false) <= ZafCellHeight()) continue;
    const bool below = std::any_of(objects.begin(), objects.end(), [&](ZafWindowObject* other) {
      return other != o && IsArea(*other) &&
             ToPixels(other->Region().top, other->Region(), false) > ToPixels(r.bottom, r, false);
    });
    if (!below) growing.push_back(o);
  }
  for (ZafWindowObject* o : objects) {
    ZafRegionStruct r = o->Region();
    const int oldWidth = r.Width(), oldHeight = r.Height();
    if (oldW - 1 - InUnits(ToPixels(r.right, r, true), now, true) <= edge)
      r.right = std::max(r.left, r.right + InUnits(dwPixels, r, true));
    if (std::find(growing.begin(), growing.end(), o) != growing.end()) {
      r.bottom = std::max(r.top, r.bottom + InUnits(dhPixels, r, false));
    } else {
      const bool underGrowing = std::any_of(growing.begin(), growing.end(), [&](ZafWindowObject* g) {
        return ToPixels(r.top, r, false) > ToPixels(g->Region().bottom, g->Region(), false);
      });
      if (underGrowing) {
        const int move = InUnits(dhPixels, r, false);
        r.top += move;
        r.bottom += move;
      }
    }
    const int newWidth = r.Width(), newHeight = r.Height();
    r.right = r.left + oldWidth - 1;
    r.bottom = r.top + oldHeight - 1;
    o->SetRegion(r);
    SetSize(*o, newWidth, newHeight);
  }
}

void Resize(ZafWindowObject& object, int width, int height) {
  ZafRegionStruct r = object.Region();
  const int oldW = r.Width(), oldH = r.Height();
  r.right = r.left + width - 1;
  r.bottom = r.top + height - 1;
  object.SetRegion(r);
  if (auto* window = dynamic_cast<ZafWindow*>(&object)) LayOut(*window, oldW, oldH);
}

}  // namespace

void ZafFollowSize(ZafWindowObject& object, int width, int height) {
  const ZafRegionStruct& r = object.Region();
  if (width < 1 || height < 1 || (r.Width() == width && r.Height() == height)) return;
  Resize(object, width, height);
  if (ZafWindow* root = object.RootWindow()) root->Event(ZafEventStruct(S_SIZE, root));
}
