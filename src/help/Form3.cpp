/*
 * Holds the first-steps text and a top-level window that shows it read-only in a plain text box.
 */
#include "help/Form3.h"

#include <QPlainTextEdit>

// The text is exported through the header so other code can use the same steps; the box shows it
// as written, line breaks included.
const char* const InstructionsText =
    "Welcome! This is an early test version of Qorvane, so a few steps still have to be done by hand.\n"
    "\n"
    "1. Click the small top-down picture of the terrain at the bottom right of the main window. "
    "The Terrain Builder opens.\n"
    "2. In the Terrain Builder, press \"Save\" and choose a file name in the program's own folder.\n"
    "3. Paint the heightmap: the first brush raises hills, the second digs pits. Hold the left "
    "mouse button and move over the picture.\n"
    "4. Save the project, best in the program's folder too.\n"
    "5. When asked for a project title, type any name you like.\n"
    "6. Add objects to the scene.\n"
    "7. A new object appears where the camera is and faces the way the camera is turned (only the "
    "turn counts, not looking up or down). Hold the right mouse button and move the mouse to turn it.\n"
    "8. Hold the middle mouse button to look around. W, A, S and D move the camera; R and F move it "
    "up and down.\n"
    "9. To move an object, pick it in the list on the right, set the slider at the bottom right to "
    "the step you want and press the move buttons. Y is the up and down axis.\n"
    "10. When you save with \"Save As\" again, choose the project file again; the title is kept and "
    "need not be typed again.\n"
    "11. For now the JMS export is meant for objects.\n"
    "12. Models made in a 3D modelling program can be brought in with a separate exporter that "
    "writes this editor's model files.\n";

Form3::Form3(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Form3");
  setWindowTitle("Form3");
  resize(566, 419);
  instructionsBox = new QPlainTextEdit(this);
  instructionsBox->setObjectName("instructionsBox");
  // The geometry is fixed, so unlike Form1's web view the box does not follow the window's size.
  instructionsBox->setGeometry(8, 8, 425, 353);
  // Read-only still lets the user select and copy the text.
  instructionsBox->setReadOnly(true);
  instructionsBox->setPlainText(InstructionsText);
}
