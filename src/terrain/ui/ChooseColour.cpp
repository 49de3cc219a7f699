/*
 * Shows Qt's modal colour dialog; the invalid colour a cancel returns becomes nothing.
 */
#include "terrain/ui/ChooseColour.h"

#include <QColorDialog>

std::optional<QColor> ChooseColourWithDialog(const QColor& current, QWidget* parent) {
  const QColor chosen = QColorDialog::getColor(current, parent, "Light Colour");
  if (!chosen.isValid()) return std::nullopt;
  return chosen;
}
