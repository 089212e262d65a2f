#include "storage/ui/CharacterLimit.h"

#include "storage/CharacterCount.h"

#include <QLineEdit>

#include <algorithm>

namespace CharacterLimit {

void apply(QLineEdit *edit, int maxCharacters)
{
    // No text of maxCharacters characters needs more than twice as many units.
    edit->setMaxLength(2 * maxCharacters);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, maxCharacters](const QString &text) {
        if (CharacterCount::of(text) <= maxCharacters)
            return;
        // Refuse what goes beyond the column, as a line edit with a maximum would.
        const int cursor = edit->cursorPosition();
        const QString cut = CharacterCount::left(text, maxCharacters);
        edit->setText(cut);
        edit->setCursorPosition(std::min<int>(cursor, cut.size()));
    });
}

} // namespace CharacterLimit
