// The terrain the editor starts with when the default project cannot be read.
#pragma once

class ELandScape;

// Rebuilds `landscape` flat at height 0 with the usual terrain texture, or with no texture when
// that cannot be read either. Raises a FileError only when no temporary file can be written.
void BuildFlatTerrain(ELandScape& landscape);
