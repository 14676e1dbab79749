#pragma once

#include <vector>

#include "bgi/term/cells.h"
#include "bgi/term/indexed_view.h"

namespace bgi {

/// The texts written on the picture with the 8 x 8 bitmap font, found again
/// from its pixels so that a cell rendering can show them as characters.
/// A character is recognised where an 8 x 8 block holds exactly the set
/// pixels of a glyph in one colour and no other pixel of that colour;
/// recognised characters 8 pixels apart in one row form one text, with
/// blank blocks between them taken as spaces. Printable ASCII and the
/// German letters are recognised; a character crossed by a line or a dot
/// of its own colour is not, and stays a picture of dots.
std::vector<PictureText> FindTexts(const IndexedView& view);

}  // namespace bgi
