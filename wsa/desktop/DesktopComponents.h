#pragma once

namespace tessivo {

// The wide window's frame and the desktop-store components, by name for the templates.
void RegisterDesktopComponents();

} // namespace tessivo
