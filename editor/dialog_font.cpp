/*
 * Builds the small dialogs' font from a family list that Qt tries in order.
 */
#include "editor/dialog_font.h"

#include <QStringList>

namespace editor {

QFont SansSerifDialogFont(bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  font.setPointSizeF(8.25);
  font.setBold(bold);
  return font;
}

}  // namespace editor
