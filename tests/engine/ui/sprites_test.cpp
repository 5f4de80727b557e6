// Procedural sprites come out as their shapes; scene data names only sprites that exist; a
// designer's PNG reads back pixel for pixel.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>

#include "engine/core/reflect.h"
#include "engine/ui/sprite_image.h"
#include "engine/ui/sprite_ref.h"
#include "engine/ui/sprite_shapes.h"

namespace rp {
namespace {

int alphaAt(const SpriteImage& img, float u, float v) {  // v from the top
  return img.pixel(int(u * float(img.width - 1)), int(v * float(img.height - 1)))[3];
}

TEST(ProceduralSprites, EveryNamedShapeDrawsSomethingWithTransparentSpace) {
  for (const std::string& name : proceduralSpriteNames()) {
    SpriteImage img;
    std::string error;
    ASSERT_TRUE(buildSprite(SpriteRef{name}, "", 64, 64, img, error)) << error;
    int opaque = 0, clear = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) {
      opaque += img.rgba[i] == 255;
      clear += img.rgba[i] == 0;
    }
    EXPECT_GT(opaque, 64 * 4) << name;
    if (name != "solid") {
      EXPECT_GT(clear, 4) << name;
    }
  }
}

TEST(ProceduralSprites, ShapesSitWhereTheirNamesSay) {
  SpriteImage circle, ring, arrow;
  rasterizeSprite(ProceduralSprite::Circle, 64, 32, circle);  // wide: a centred disc
  rasterizeSprite(ProceduralSprite::Ring, 64, 64, ring);
  rasterizeSprite(ProceduralSprite::Arrow, 64, 64, arrow);
  EXPECT_EQ(alphaAt(circle, 0.5f, 0.5f), 255);
  EXPECT_EQ(alphaAt(circle, 0.1f, 0.5f), 0);
  EXPECT_EQ(alphaAt(ring, 0.5f, 0.5f), 0);
  EXPECT_EQ(alphaAt(ring, 0.5f, 0.05f), 255);
  // Pointing up: the tip row is filled at the middle, the bottom corners of the head are not.
  EXPECT_EQ(alphaAt(arrow, 0.5f, 0.1f), 255);
  EXPECT_EQ(alphaAt(arrow, 0.1f, 0.1f), 0);
  EXPECT_EQ(circle.pixel(0, 0)[0], 255);  // white, so an image's colour tints it
}

TEST(SpriteNames, SceneDataNamesAShapeOrAPng) {
  detail::NoRefs refs;
  SpriteRef s;
  std::string error;
  EXPECT_TRUE(FieldCodec<SpriteRef>::read(json("paddle"), s, refs, error));
  EXPECT_TRUE(FieldCodec<SpriteRef>::read(json("sprites/Boat.PNG"), s, refs, error));
  EXPECT_TRUE(s.isFile());
  EXPECT_FALSE(FieldCodec<SpriteRef>::read(json("padle"), s, refs, error));
  EXPECT_NE(error.find("unknown sprite \"padle\""), std::string::npos) << error;
  EXPECT_NE(error.find("rounded"), std::string::npos) << error;
  EXPECT_FALSE(FieldCodec<SpriteRef>::read(json(3), s, refs, error));
}

TEST(PngSprites, DesignersFilesLoadAndMissingOnesAreReported) {
  auto dir = std::filesystem::temp_directory_path() / "rp_sprites_test";
  std::filesystem::create_directories(dir / "sprites");
  const unsigned char rgb[] = {255, 0, 0, 0, 0, 255};  // red, blue; no alpha channel
  ASSERT_TRUE(stbi_write_png((dir / "sprites/two.png").c_str(), 2, 1, 3, rgb, 6));

  SpriteImage img;
  std::string error;
  ASSERT_TRUE(buildSprite(SpriteRef{"sprites/two.png"}, dir.string(), 0, 0, img, error)) << error;
  ASSERT_EQ(img.width, 2);
  ASSERT_EQ(img.height, 1);
  EXPECT_EQ(std::vector<uint8_t>(img.rgba.begin(), img.rgba.end()),
            (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));

  EXPECT_FALSE(buildSprite(SpriteRef{"sprites/none.png"}, dir.string(), 0, 0, img, error));
  EXPECT_NE(error.find("sprites/none.png"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rp
