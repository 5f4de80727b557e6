/*
 * Flattens the scene's light and settings components into the plain vectors of Lighting.
 * defaultLighting sends default-constructed components through the same two functions, so the
 * members' initial values also define the fallback look. applyLight and applySettings write
 * separate fields, so either can be laid over the defaults without the other.
 */
#include "engine/render/lighting.h"

namespace rp {

RP_REGISTER(DirectionalLight)
RP_REGISTER(RenderSettings)

void DirectionalLight::reflect(Reflect<DirectionalLight>& r) {
  r.field("color", &DirectionalLight::color)
      .field("intensity", &DirectionalLight::intensity)
      .field("ambient", &DirectionalLight::ambient);
}

void RenderSettings::reflect(Reflect<RenderSettings>& r) {
  r.field("skyTopColor", &RenderSettings::skyTopColor)
      .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .field("fog", &RenderSettings::fog)
      .field("fogColor", &RenderSettings::fogColor)
      .field("fogStart", &RenderSettings::fogStart)
      .field("fogEnd", &RenderSettings::fogEnd);
}

namespace {
Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
}  // namespace

Lighting defaultLighting() {
  Lighting l;
  applyLight(DirectionalLight(), l);
  l.lightDirection = glm::normalize(Vec3(0.4f, -0.8f, 0.45f));
  applySettings(RenderSettings(), l);
  return l;
}

void applyLight(const DirectionalLight& light, Lighting& out) {
  // A light that is not awoken leaves the direction as it was, so `out` must already hold a usable
  // one, as defaultLighting provides.
  if (light.awoken()) out.lightDirection = light.transform().forward();
  out.lightColor = rgb(light.color) * light.intensity;
  out.ambient = rgb(light.ambient);
}

void applySettings(const RenderSettings& s, Lighting& out) {
  out.skyTop = rgb(s.skyTopColor);
  out.skyHorizon = rgb(s.skyHorizonColor);
  out.fogColor = rgb(s.fogColor);
  out.fogRange = s.fog ? Vec2(s.fogStart, s.fogEnd) : Vec2(1e9f, 2e9f);
}

}  // namespace rp
