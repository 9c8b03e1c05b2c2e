#pragma once

#include "cameradevice.h"

namespace nor::shell {

class ModuleOpener;

/// Registers the shell's own windows (calculator, about box, notes, the
/// picture browser and the camera window) with the opener.
void registerShellWindows(ModuleOpener& opener);

/// Registers the picture browser and the camera window; the camera window
/// takes its video devices from `camera` (the program: the Linux devices).
/// Without a device the camera command says so and opens nothing.
void registerPictureWindows(ModuleOpener& opener, CameraFactory camera);

}  // namespace nor::shell
