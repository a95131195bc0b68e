#pragma once
// A tinted sprite filling the object's rectangle.
//
//   auto& img = obj.AddComponent<Engine::Image>();
//   img.SetSprite("ball");            // a sprite drawn by tools/ at build time
//   img.SetColor(Engine::Color::Rgb(230, 60, 70));
//   img.SetPreserveAspect(true);

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine
{

class Image final : public Graphic
{
public:
    using Graphic::Graphic;

    /** sprite name; empty draws a plain rectangle of the colour */
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }
    /** horizontal fill from the left, 0..1 */
    float fillAmount() const { return _fillAmount; }
    /** sets the fill, clamped to 0..1 */
    void SetFillAmount(float amount);
    /** corner radius in canvas units for a plain rectangle (rounded panels) */
    float cornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(float radius) { _cornerRadius = radius; }

    /** adds one sprite command for the rectangle (a centred square when preserving the aspect) */
    void Collect(DrawList& list) const override;

private:
    std::string _sprite;
    bool _preserveAspect = false;
    float _fillAmount = 1.0f;
    float _cornerRadius = 0.0f;
};

} // namespace Engine
