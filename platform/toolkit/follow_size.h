// A window, group or splitter pane that the platform gave a new size, and its objects following it.
#pragma once

class ZafWindowObject;

// Gives `object` the size width by height (in the units of its region) and lays its objects out
// again: an object that reaches its parent's right edge (within one cell) widens with it; an area
// (a group, splitter, notebook, table, tree list or text area) more than one line high with no
// other area below it grows with the parent's height, and what stands below a growing area moves
// down with it. A splitter shares its new size between its panes by its position; a table's
// header keeps the table's width. Afterwards the root window hears S_SIZE (-201). A size that is
// already the object's, or below one unit, changes nothing and tells nobody.
void ZafFollowSize(ZafWindowObject& object, int width, int height);
