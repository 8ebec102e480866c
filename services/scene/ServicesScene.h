#pragma once

namespace tessivo {

// The social network's and the game services' screens, for templates.
void RegisterSocialComponents();

} // namespace tessivo
