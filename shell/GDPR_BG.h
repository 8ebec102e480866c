#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Canvas;

// Keeps the consent screen's backdrop square and as tall as the canvas. The
// height the orientation detector caches is used at once; without it the
// canvas is measured a few frames apart while the layout settles, and the
// third measurement is cached. A turned window measures again.
class GDPR_BG final : public Component {
public:
    Link<Canvas> mCanvas; // empty: the canvas the backdrop sits in
    int count = 0;

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    bool SizeFromCache();
    void Measure();
    float CanvasHeight();
    void SizeTo(float height);

    Connections m_connections;
};

} // namespace tessivo
