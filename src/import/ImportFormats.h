// The model formats Add Object accepts besides our own, and what it shows in its file chooser.
#pragma once

#include <string>

// Description and pattern pairs split by bars, as FileDialogOptions::filter takes them.
inline constexpr const char* kAddObjectFilter =
    "All models|*.vtr;*.obj;*.gltf;*.glb;*.fbx;*.dae;*.3ds;*.ply;*.stl|"
    "Vantor (*.vtr)|*.vtr|"
    "Other model formats (imported)|*.obj;*.gltf;*.glb;*.fbx;*.dae;*.3ds;*.ply;*.stl|"
    "All Files|*.*";

// True for a file to import first rather than place as it is: anything but ".vtr".
bool NeedsImport(const std::string& path);
