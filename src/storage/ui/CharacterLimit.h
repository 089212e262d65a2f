#pragma once
// A line edit that holds at most a number of characters (code points), as
// the database column behind it does. QLineEdit's own maximum counts UTF-16
// units and would cut a name of emoji to half its length.

class QLineEdit;

namespace CharacterLimit {

void apply(QLineEdit *edit, int maxCharacters);

} // namespace CharacterLimit
