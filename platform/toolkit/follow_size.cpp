// Windows and panes following a size the platform gave them: their objects' regions laid out again
// from their layout regions, so any sequence of sizes ends in the same layout.
#include "platform/toolkit/follow_size.h"

#include <algorithm>
#include <vector>

#include "platform/toolkit/controls.h"
#include "platform/toolkit/panes.h"
#include "platform/toolkit/table.h"
#include "platform/toolkit/window.h"

namespace {

bool Pixels(const ZafRegionStruct& r) { return r.coordinateType == ZafCoordinate::Pixel; }

// A distance in pixels in the units of a region (cells round towards zero), and back.
int InUnits(int pixels, const ZafRegionStruct& r, bool across) {
  if (Pixels(r)) return pixels;
  return pixels / (across ? ZafCellWidth() : ZafCellHeight());
}

int ToPixels(int units, const ZafRegionStruct& r, bool across) {
  if (Pixels(r)) return units;
  return units * (across ? ZafCellWidth() : ZafCellHeight());
}

// Objects that grow with their parent's height: windows of any kind but a table's header, and
// text areas.
bool IsArea(const ZafWindowObject& o) {
  return (dynamic_cast<const ZafWindow*>(&o) && !dynamic_cast<const ZafTableHeader*>(&o)) ||
         dynamic_cast<const ZafText*>(&o);
}

void Place(ZafWindowObject& object, const ZafRegionStruct& region);

// The objects of a window laid out for its present size from their layout regions.
void LayOut(ZafWindow& window) {
  const ZafRegionStruct& now = window.Region();
  const ZafRegionStruct& base = window.LayoutRegion();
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
      const int start = i == 0 ? 0 : InUnits(share, r, !vertical);
      const int length = std::max(1, InUnits(i == 0 ? share : total - share, r, !vertical));
      const int across = std::max(1, InUnits(breadth, r, vertical));
      (vertical ? r.top : r.left) = start;
      (vertical ? r.left : r.top) = 0;
      r.right = r.left + (vertical ? across : length) - 1;
      r.bottom = r.top + (vertical ? length : across) - 1;
      Place(*pane, r);
    }
    return;
  }
  if (auto* table = dynamic_cast<ZafTable*>(&window)) {
    if (ZafTableHeader* header = table->Header()) {
      ZafRegionStruct r = header->Region();
      r.right = r.left + std::max(1, InUnits(ToPixels(now.Width(), now, true), r, true)) - 1;
      Place(*header, r);
    }
    return;
  }
  if (dynamic_cast<ZafTreeList*>(&window)) return;
  const int dw = ToPixels(now.Width() - base.Width(), now, true);
  const int dh = ToPixels(now.Height() - base.Height(), now, false);
  std::vector<ZafWindowObject*> objects;
  for (int i = 0; i < window.Count(); ++i)
    if (ZafWindowObject* o = window.Get(i); o && !o->IsSupportObject()) objects.push_back(o);
  // The last pixel row of an object's layout region, and its first.
  auto bottom = [](const ZafWindowObject* o) {
    return ToPixels(o->LayoutRegion().bottom + 1, o->LayoutRegion(), false) - 1;
  };
  auto top = [](const ZafWindowObject* o) {
    return ToPixels(o->LayoutRegion().top, o->LayoutRegion(), false);
  };
  // Areas that grow: more than one line high, no other area wholly below them.
  std::vector<ZafWindowObject*> growing;
  for (ZafWindowObject* o : objects) {
    const ZafRegionStruct& r = o->LayoutRegion();
    if (!IsArea(*o) || ToPixels(r.Height(), r, false) <= ZafCellHeight()) continue;
    const bool below = std::any_of(objects.begin(), objects.end(), [&](ZafWindowObject* other) {
      return other != o && IsArea(*other) && top(other) > bottom(o);
    });
    if (!below) growing.push_back(o);
  }
  const int rightEdge = ToPixels(base.Width(), base, true) - 1;
  for (ZafWindowObject* o : objects) {
    ZafRegionStruct r = o->LayoutRegion();
    // Within one cell of the parent's right edge: it widens with the parent.
    if (rightEdge - (ToPixels(r.right + 1, r, true) - 1) <= ZafCellWidth())
      r.right = std::max(r.left, r.right + InUnits(dw, r, true));
    if (std::find(growing.begin(), growing.end(), o) != growing.end()) {
      r.bottom = std::max(r.top, r.bottom + InUnits(dh, r, false));
    } else if (std::any_of(growing.begin(), growing.end(),
                           [&](ZafWindowObject* g) { return top(o) > bottom(g); })) {
      const int move = InUnits(dh, r, false);
      r.top += move;
      r.bottom += move;
    }
    Place(*o, r);
  }
}

// The object takes the region, and what it holds is laid out for it.
void Place(ZafWindowObject& object, const ZafRegionStruct& region) {
  const ZafRegionStruct& r = object.Region();
  if (r.left == region.left && r.top == region.top && r.right == region.right && r.bottom == region.bottom)
    return;
  object.SetFollowedRegion(region);
  if (auto* window = dynamic_cast<ZafWindow*>(&object)) LayOut(*window);
}

}  // namespace

void ZafFollowSize(ZafWindowObject& object, int width, int height) {
  ZafRegionStruct r = object.Region();
  if (width < 1 || height < 1 || (r.Width() == width && r.Height() == height)) return;
  r.right = r.left + width - 1;
  r.bottom = r.top + height - 1;
  Place(object, r);
  if (ZafWindow* root = object.RootWindow()) root->Event(ZafEventStruct(S_SIZE, root));
}
