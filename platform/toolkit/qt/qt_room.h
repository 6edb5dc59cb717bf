// Room in pixels beyond the model's cells: the pixels a window or pane has past its last whole
// cell go to the objects that follow its size, and a label or a dialog too small for its text
// makes room for it.
#pragma once

#include <QRect>

class QLabel;
class QWidget;
class ZafWindowObject;

namespace zafqt {

// The geometry of `object` (placed by its region in `parent`'s area, `unitX` by `unitY` pixels a
// cell) with the pixels `parent` has beyond its region's whole cells: an area that grows with its
// parent's height (more than one line high, no other area below it) takes them downwards and what
// stands below it moves down by them; an object that reaches the parent's right edge (within one
// cell) takes them sideways, but for a table or a tree list, which lays its columns out in its
// region's width. A parent shorter or narrower than its region (a dialog fitted to its screen) takes
// the pixels from the same objects (a table then scrolls sideways).
QRect WithLeftover(const ZafWindowObject& object, const QWidget& parent, QRect geometry, int unitX,
                   int unitY);

// A label narrower than its text widens up to the next widget on its line, or without limit when
// none follows it; it never narrows.
void WidenToText(QLabel* label);

// A dialog's area of fixed size grows to hold every widget in it, with the margins its leftmost
// and topmost widgets keep.
void GrowToHold(QWidget* area);

// A dialog (`window`, its fixed-size `area`) taller or wider than its screen's free area is made as
// short or as narrow as the screen, when a list or table in it can give up the rows or the width (it
// scrolls them); true when it was, and its objects are then to be placed again (WithLeftover moves
// what stands below the view up and narrows what reaches the right edge).
bool FitOnScreen(QWidget* window, QWidget* area);

// A window moved, as far as it must, back onto its screen's free area; one larger than the area
// keeps its top left corner (title, first fields) on it.
void KeepOnScreen(QWidget* window);

}  // namespace zafqt
