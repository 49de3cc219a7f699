// How the Lights window asks for a colour: Qt's colour dialog for the user, a script in tests.
#pragma once

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

// The colour chosen starting from `current`; nothing when the user cancels.
using ChooseColour = std::function<std::optional<QColor>(const QColor& current, QWidget* parent)>;

// Asks with Qt's modal colour dialog.
std::optional<QColor> ChooseColourWithDialog(const QColor& current, QWidget* parent);
