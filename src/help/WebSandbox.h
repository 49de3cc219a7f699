// The help browser's web engine will not start as root (as in a container) while its sandbox is
// on, and the editor would end. As root, and only then, the sandbox is turned off.
#pragma once

// Call before the first web view is made; a choice already made in the environment is kept.
void TurnOffWebSandboxForRoot();
