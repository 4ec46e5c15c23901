// Where PgUp, PgDn and Ctrl+End move the help window's view: the keys move
// it there, and the label line lights PgUp and PgDn by the same answers,
// so that a lit label is a key that moves the view.
#pragma once

#include "helpwin/help_state.h"

namespace helpwin {

// The last view: in normal mode the one that ends with the last line; in
// page mode the last page from its marker line when that shows the last
// line, else the view that ends with it. Marker lines at the end, such as
// a closing mark, need not be seen: page mode never shows a mark as text.
int EndTop(const ViewState& view);

// The view top that PgUp moves to; the view's own when it does not move.
int PageUpTop(const ViewState& view);

// The view top that PgDn moves to; the view's own when it does not move.
int PageDownTop(const ViewState& view);

}  // namespace helpwin
