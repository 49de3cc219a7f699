// The mouse cursor as the editor uses it: shown, and placed at a screen pixel.
#pragma once

// Undoes any hiding of the cursor by this application.
void ShowCursor();
// Moves the cursor to the screen pixel (x, y) of the primary screen's coordinate space.
void PlaceCursor(int x, int y);
