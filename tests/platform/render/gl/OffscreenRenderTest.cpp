// Frames drawn through SDL's offscreen driver (EGL on Mesa, no X server) and read back from the
// PNG that a screenshot run writes: the clear colour, a lit box where the camera looks, its
// outline and blob shadow, a character's shadow from the sun's shadow map, particles, the camera
// with the higher depth, images (sliced ones too, and ones shown much smaller than painted) and
// text labels where their rectangles are, and the scene at reduced resolution under sharp
// widgets. The scene is drawn at full resolution unless a test says otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include "content/characters/CharacterShape.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SceneResolution.h"
#include "platform/render/gl/PngImage.h"
#include "platform/render/gl/WindowedGame.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using engine::PngImage;
using engine::SceneObject;

constexpr glm::ivec2 kScreen{640, 360};
constexpr glm::vec4 kSky{0.2f, 0.4f, 0.8f, 1.0f};
constexpr glm::vec4 kRed{0.8f, 0.1f, 0.1f, 1.0f};

glm::ivec3 Rgb(glm::vec4 c) {
  return glm::ivec3(glm::round(glm::vec3(c) * 255.0f));
}

bool Near(glm::u8vec4 pixel, glm::ivec3 expected, int tolerance = 3) {
  const glm::ivec3 d = glm::abs(glm::ivec3(pixel) - expected);
  return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
}

std::string Show(glm::u8vec4 p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

class OffscreenRender : public testing::Test {
 protected:
  OffscreenRender() {
    engine::Log::SetEcho(false);
    world.AddSystem(std::make_unique<engine::Input>());
    folder =
        fs::temp_directory_path() / ("horde-render-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder);
    engine::SceneResolution::SetFull(true);
  }
  ~OffscreenRender() override {
    engine::PlayerPrefs::DeleteKey(engine::SceneResolution::SCENE_RESOLUTION);
    engine::Log::SetEcho(true);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  engine::Camera& AddCamera(glm::vec3 at, glm::vec4 background = kSky) {
    SceneObject& o = world.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    auto& camera = o.AddComponent<engine::Camera>();
    camera.backgroundColor = background;
    return camera;
  }

  // A light shining along +Z and down, onto the faces that look back at a camera on -Z.
  engine::Light& AddLight(glm::vec3 euler = {30.0f, 0.0f, 0.0f}) {
    SceneObject& o = world.CreateObject("Sun");
    o.transform().SetEulerAngles(euler);
    return o.AddComponent<engine::Light>();
  }

  engine::MeshRenderer& AddBox(glm::vec3 at, glm::vec4 color = kRed) {
    SceneObject& o = world.CreateObject("box");
    o.transform().SetPosition(at);
    engine::Material material;
    material.color = color;
    return o.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(glm::vec3(2.0f)), material);
  }

  // One still yellow particle that lives on, burst as the system is added.
  engine::ParticleSystem& AddSpark(const char* name, glm::vec3 at, float size) {
    SceneObject& effect = world.CreateObject(name);
    effect.transform().SetPosition(at);
    auto& spark = effect.AddComponent<engine::ParticleSystem>();
    spark.rateOverTime = 0.0f;
    spark.bursts = {{0.0f, 1}};
    spark.startSpeed = 0.0f;
    spark.startSize = size;
    spark.startLifetime = 10.0f;
    spark.startColor = spark.endColor = {1.0f, 1.0f, 0.0f, 1.0f};
    // It played on being added, with the settings it had then.
    spark.Stop(true);
    spark.Play();
    return spark;
  }
  void AddFloor() {
    SceneObject& o = world.CreateObject("floor");
    engine::Material grey;
    grey.color = {0.5f, 0.5f, 0.5f, 1.0f};
    o.AddComponent<engine::MeshRenderer>(engine::Mesh::Plane({40.0f, 40.0f}), grey);
  }

  SceneObject& AddCanvas() {
    SceneObject& o = world.CreateObject("Canvas");
    o.AddComponent<engine::Canvas>();
    return o;
  }

  // A widget anchored at the canvas's bottom-left corner: min and size in canvas units.
  engine::RectTransform& Place(SceneObject& canvas, const std::string& name, glm::vec2 min,
                               glm::vec2 size) {
    SceneObject& o = world.CreateObject(name, &canvas);
    auto& rect = engine::RectTransform::Require(o);
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.pivot = glm::vec2(0.0f);
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    return rect;
  }

  PngImage Render(int frames = 3, glm::ivec2 screen = kScreen) {
    engine::WindowOptions options;
    options.width = screen.x;
    options.height = screen.y;
    options.frames = frames;
    options.screenshotPath = (folder / "frame.png").string();
    options.dataDir = folder.string();
    EXPECT_EQ(engine::RunWindowed(world, options), 0);
    std::string error;
    auto image = PngImage::Load(options.screenshotPath, error);
    if (!image) {
      ADD_FAILURE() << error;
      return {};
    }
    EXPECT_EQ(image->width, screen.x);
    EXPECT_EQ(image->height, screen.y);
    return *image;
  }

  // The picture's pixel under a world point, as the camera projects it.
  static glm::u8vec4 PixelAt(const PngImage& image, const engine::Camera& camera, glm::vec3 world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
  }
  // (x, y) in screen pixels from the bottom-left, as widgets are placed.
  static glm::u8vec4 ScreenPixel(const PngImage& image, glm::vec2 at) {
    return image.At(static_cast<int>(at.x), image.height - 1 - static_cast<int>(at.y));
  }

  static int CountPixels(const PngImage& image, glm::ivec2 min, glm::ivec2 max,
                         const std::function<bool(glm::u8vec4)>& wanted) {
    int count = 0;
    for (int y = std::max(min.y, 0); y < std::min(max.y, image.height); ++y)
      for (int x = std::max(min.x, 0); x < std::min(max.x, image.width); ++x)
        if (wanted(image.At(x, y))) ++count;
    return count;
  }

  engine::Engine world{1};
  fs::path folder;
};

TEST_F(OffscreenRender, ClearsToTheCameraBackgroundAndShowsALitBoxWhereItLooks) {
  auto& camera = AddCamera({0.0f, 1.0f, -6.0f});
  AddLight();
  AddBox({0.0f, 1.0f, 0.0f});
  const PngImage image = Render();
  ASSERT_FALSE(image.pixels.empty());
  EXPECT_TRUE(Near(image.At(2, 2), Rgb(kSky))) << Show(image.At(2, 2));
  EXPECT_TRUE(Near(image.At(kScreen.x - 3, kScreen.y - 3), Rgb(kSky)));
  // The face toward the camera faces the light too: red at full strength, the rest dim.
  const glm::u8vec4 centre = image.At(kScreen.x / 2, kScreen.y / 2);
  EXPECT_GT(centre.x, 200) << Show(centre);
  EXPECT_LT(centre.y, 60) << Show(centre);
  EXPECT_LT(centre.z, 60) << Show(centre);
  EXPECT_TRUE(Near(PixelAt(image, camera, {0.0f, 1.0f, 0.0f}), glm::ivec3(centre), 0));
  // Beside the box: sky.
  EXPECT_TRUE(Near(PixelAt(image, camera, {3.0f, 1.0f, 0.0f}), Rgb(kSky)));
}

TEST_F(OffscreenRender, AFaceTurnedFromTheLightGetsOnlyTheAmbientLight) {
  AddCamera({0.0f, 1.0f, -6.0f});
  // Shining toward the camera: the face it sees is in shade.
  AddLight({30.0f, 180.0f, 0.0f});
  AddBox({0.0f, 1.0f, 0.0f});
  const glm::u8vec4 centre = Render().At(kScreen.x / 2, kScreen.y / 2);
  EXPECT_GT(centre.x, 30) << Show(centre);
  EXPECT_LT(centre.x, 130) << Show(centre);
  EXPECT_GT(centre.x, centre.y * 3) << "still the box's red";
}

TEST_F(OffscreenRender, ACameraInsideABoxSeesThroughItsWallsFromBehind) {
  // Walls seen from inside are back faces: culled, so the winding of every face is right.
  AddCamera({0.0f, 1.0f, 0.0f});
  AddBox({0.0f, 1.0f, 0.0f});
  const PngImage image = Render();
  const int sky =
      CountPixels(image, {0, 0}, kScreen, [](glm::u8vec4 p) { return Near(p, Rgb(kSky)); });
  EXPECT_EQ(sky, kScreen.x * kScreen.y);
}

TEST_F(OffscreenRender, OutlineShowsARimOnlyWhileEnabled) {
  AddCamera({0.0f, 1.0f, -6.0f});
  AddLight();
  auto& box = AddBox({0.0f, 1.0f, 0.0f});
  auto& outline = box.gameObject().AddComponent<engine::Outline>();
  outline.color = {0.0f, 1.0f, 0.0f, 1.0f};
  outline.width = 6.0f;
  auto green = [](glm::u8vec4 p) { return p.y > 200 && p.x < 40 && p.z < 40; };
  const int rim = CountPixels(Render(), {0, 0}, kScreen, green);
  // About the box's outline in length, a couple of pixels wide at this size.
  EXPECT_GT(rim, 400);
  EXPECT_LT(rim, 4000);
  outline.SetEnabled(false);
  EXPECT_EQ(CountPixels(Render(), {0, 0}, kScreen, green), 0);
}

TEST_F(OffscreenRender, BlobShadowDarkensTheFloorUnderItsObjectAndFadesWithHeight) {
  // Looking down at the floor in front of and under a box that hovers, with the sun's shadow
  // map off, as where the context cannot make one.
  auto& camera = AddCamera({0.0f, 8.0f, -5.0f});
  camera.transform().SetEulerAngles({55.0f, 0.0f, 0.0f});
  AddLight().shadowMap = false;
  AddFloor();
  auto& box = AddBox({0.0f, 1.5f, 0.0f});
  box.transform().SetLocalScale(glm::vec3(0.5f));
  const glm::vec3 under{0.0f, 0.0f, 0.0f}, aside{4.0f, 0.0f, 0.0f};
  const PngImage bare = Render();
  const int floor = PixelAt(bare, camera, aside).x;
  EXPECT_NEAR(PixelAt(bare, camera, under).x, floor, 2);

  box.blobShadow = true;
  const int low = PixelAt(Render(), camera, under).x;
  EXPECT_LT(low, floor - 30) << "a dark disc under the box";
  box.transform().SetPosition({0.0f, 3.0f, 0.0f});
  const PngImage high = Render();
  const int fainter = PixelAt(high, camera, under).x;
  EXPECT_GT(fainter, low + 10) << "higher up, fainter";
  EXPECT_LT(fainter, floor);
  EXPECT_NEAR(PixelAt(high, camera, aside).x, floor, 2) << "and nowhere else";
}

TEST_F(OffscreenRender, ACharacterCastsItsShadowOnTheFloorAlongTheSun) {
  // A fighter on the floor, the sun low from its left (shining along +X), seen from the front
  // and above: its shadow falls to its right, on floor the camera sees.
  auto& camera = AddCamera({0.0f, 7.0f, -7.0f});
  camera.transform().SetEulerAngles({40.0f, 0.0f, 0.0f});
  auto& sun = AddLight({45.0f, 90.0f, 0.0f});
  AddFloor();
  SceneObject& fighter = world.CreateObject("fighter");
  const content::CharacterShape shape;
  content::BuildCharacter(fighter, shape);
  // Where the sun's ray through the chest meets the floor, and floor well clear of it.
  const glm::vec3 chest{0.0f, shape.legLength + shape.torsoHeight * 0.5f, 0.0f};
  const glm::vec3 along = sun.direction();
  const glm::vec3 shaded = chest + along * (chest.y / -along.y);
  const glm::vec3 clear{-3.0f, 0.0f, 1.0f};
  ASSERT_GT(shaded.x, 1.0f) << "the shadow lies beside the figure, not under it";

  const PngImage lit = Render();
  const int floor = PixelAt(lit, camera, clear).x;
  const int shadow = PixelAt(lit, camera, shaded).x;
  EXPECT_LT(shadow, floor - 25) << "darker where the shadow falls";
  EXPECT_GT(shadow, 10) << "shade still gets the sky's light";
  // The same place without the fighter: plain floor.
  fighter.SetActive(false);
  EXPECT_NEAR(PixelAt(Render(), camera, shaded).x, floor, 3);
}

TEST_F(OffscreenRender, ParticlesShowAsBillboardsWhereTheyAre) {
  auto& camera = AddCamera({0.0f, 1.0f, -6.0f});
  auto& sparks = AddSpark("sparks", {-1.5f, 1.0f, -3.0f}, 1.0f);
  const PngImage image = Render();
  ASSERT_FALSE(sparks.particles().empty());
  const glm::u8vec4 at = PixelAt(image, camera, sparks.particles().front().position);
  EXPECT_TRUE(Near(at, {255, 255, 0}, 6)) << Show(at);
  EXPECT_TRUE(Near(PixelAt(image, camera, {1.5f, 1.0f, -3.0f}), Rgb(kSky)));
}

TEST_F(OffscreenRender, TheEnabledCameraWithTheHigherDepthIsDrawn) {
  AddCamera({0.0f, 1.0f, -6.0f});
  const glm::vec4 pink{0.9f, 0.2f, 0.6f, 1.0f};
  auto& deathCamera = AddCamera({0.0f, 30.0f, 0.0f}, pink);
  deathCamera.depth = 1.0f;
  EXPECT_TRUE(Near(Render().At(2, 2), Rgb(pink)));
  deathCamera.SetEnabled(false);
  EXPECT_TRUE(Near(Render().At(2, 2), Rgb(kSky)));
}

TEST_F(OffscreenRender, AReducedSceneIsStretchedOverTheScreenUnderSharpWidgets) {
  AddCamera({0.0f, 1.0f, -6.0f});
  AddLight();
  AddBox({0.0f, 1.0f, 0.0f});
  // Canvas units: 3 to a pixel here, so the white square spans pixels 20..120.
  Place(AddCanvas(), "white", {60, 60}, {300, 300})
      .gameObject()
      .AddComponent<engine::Image>()
      .color = {1.0f, 1.0f, 1.0f, 1.0f};
  const PngImage full = Render();
  engine::SceneResolution::SetFull(false);
  const PngImage reduced = Render();
  ASSERT_FALSE(full.pixels.empty() || reduced.pixels.empty());

  // Pixels across the box's middle that are neither sky nor the box: its edges' blend.
  const int row = kScreen.y / 2;
  auto edgePixels = [&](const PngImage& image) {
    const glm::ivec3 box(image.At(kScreen.x / 2, row));
    return CountPixels(image, {0, row}, {kScreen.x, row + 1},
                       [&](glm::u8vec4 p) { return !Near(p, Rgb(kSky), 8) && !Near(p, box, 8); });
  };
  EXPECT_EQ(edgePixels(full), 0) << "one sample a pixel: hard edges";
  EXPECT_GE(edgePixels(reduced), 2) << "stretched: each edge blended over a pixel or more";
  for (const PngImage* image : {&full, &reduced}) {
    EXPECT_TRUE(Near(image->At(2, 2), Rgb(kSky)));
    const glm::u8vec4 centre = image->At(kScreen.x / 2, row);
    EXPECT_GT(centre.x, 200) << Show(centre);
    EXPECT_LT(centre.y, 60) << Show(centre);
    // The widget at the screen's own resolution: white to its edge, sky beside it.
    EXPECT_TRUE(Near(ScreenPixel(*image, {20.5f, 70.0f}), {255, 255, 255}, 2));
    EXPECT_TRUE(Near(ScreenPixel(*image, {19.5f, 70.0f}), Rgb(kSky)));
  }
}

TEST_F(OffscreenRender, AReducedSceneShowsEverythingItDrawsUnderTheSkyItClearsAbove) {
  engine::SceneResolution::SetFull(false);
  auto& camera = AddCamera({0.0f, 1.0f, -6.0f});
  AddLight();
  AddBox({0.0f, -0.5f, 0.0f});
  // A spark high above the box, the highest thing drawn.
  auto& spark = AddSpark("spark", {-1.5f, 2.2f, -3.0f}, 0.4f);
  const PngImage image = Render();
  ASSERT_FALSE(image.pixels.empty() || spark.particles().empty());
  const glm::vec3 sparkAt = spark.particles().front().position;
  const glm::u8vec4 at = PixelAt(image, camera, sparkAt);
  EXPECT_TRUE(Near(at, {255, 255, 0}, 12)) << Show(at);
  // The spark's top edge blends into the sky, its middle rows yellow, the sky above it plain.
  const glm::vec3 screen = camera.WorldToScreenPoint(sparkAt);
  const int column = static_cast<int>(screen.x);
  const int sparkRow = image.height - 1 - static_cast<int>(screen.y);
  const int yellowRows =
      CountPixels(image, {column, 0}, {column + 1, sparkRow + 1}, [](glm::u8vec4 p) {
        return Near(p, {255, 255, 0}, 12);
      });
  EXPECT_GE(yellowRows, 4) << "the spark is cut";
  EXPECT_TRUE(Near(image.At(column, 2), Rgb(kSky)));
  EXPECT_TRUE(Near(PixelAt(image, camera, {1.5f, 2.2f, -3.0f}), Rgb(kSky)));
  const glm::u8vec4 box = PixelAt(image, camera, {0.0f, -0.5f, -1.0f});
  EXPECT_GT(box.x, 150) << Show(box);
  EXPECT_LT(box.y, 60) << Show(box);
}

TEST_F(OffscreenRender, ImagesShowTheirSpriteTheRightWayUpFilledAndFaded) {
  AddCamera({0.0f, 1.0f, -6.0f});
  SceneObject& canvas = AddCanvas();
  // Bottom row red, top row blue; left column as the rest.
  std::vector<std::uint8_t> rgba(2 * 2 * 4, 255);
  for (int texel = 0; texel < 4; ++texel) {
    const bool top = texel >= 2;
    rgba[texel * 4] = top ? 0 : 255;
    rgba[texel * 4 + 1] = 0;
    rgba[texel * 4 + 2] = top ? 255 : 0;
  }
  const engine::Sprite twoRows("rows", 2, 2, rgba);
  // Canvas units: 1080 high, so 3 units to a pixel on this 360-pixel screen.
  auto& full =
      Place(canvas, "full", {60, 60}, {300, 300}).gameObject().AddComponent<engine::Image>();
  full.sprite = twoRows;
  auto& half =
      Place(canvas, "half", {600, 60}, {300, 300}).gameObject().AddComponent<engine::Image>();
  half.SetFillAmount(0.5f);
  half.color = {1.0f, 1.0f, 1.0f, 1.0f};
  SceneObject& faded = Place(canvas, "faded", {1200, 60}, {300, 300}).gameObject();
  faded.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 1.0f};
  faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);

  const PngImage image = Render();
  // Pixels: the full image spans 20..120 across and up.
  EXPECT_TRUE(Near(ScreenPixel(image, {70, 35}), {255, 0, 0}, 40)) << "the bottom is red";
  EXPECT_TRUE(Near(ScreenPixel(image, {70, 105}), {0, 0, 255}, 40)) << "the top is blue";
  EXPECT_TRUE(Near(ScreenPixel(image, {220, 70}), {255, 255, 255}, 2)) << "filled left half";
  EXPECT_TRUE(Near(ScreenPixel(image, {290, 70}), Rgb(kSky))) << "empty right half";
  const glm::ivec3 halfway = (Rgb(kSky) + glm::ivec3(255)) / 2;
  EXPECT_TRUE(Near(ScreenPixel(image, {450, 70}), halfway, 3))
      << Show(ScreenPixel(image, {450, 70}));
}

TEST_F(OffscreenRender, PicturesShownMuchSmallerKeepTheirOwnColour) {
  AddCamera({0.0f, 1.0f, -6.0f});
  SceneObject& canvas = AddCanvas();
  // Painted at 64 pixels, shown at 30, 10 and 4: each read from its own smaller copies.
  struct Case {
    glm::vec4 color;
    float pixels;
  };
  const Case cases[] = {{{0.9f, 0.1f, 0.1f, 1.0f}, 30.0f},
                        {{0.1f, 0.8f, 0.2f, 1.0f}, 10.0f},
                        {{0.9f, 0.8f, 0.1f, 1.0f}, 4.0f},
                        {{0.6f, 0.2f, 0.9f, 1.0f}, 4.0f}};
  float x = 60.0f;
  for (const Case& c : cases) {
    auto& image = Place(canvas, "icon", {x, 60.0f}, glm::vec2(c.pixels * 3.0f))
                      .gameObject()
                      .AddComponent<engine::Image>();
    image.sprite = engine::Sprite::Solid("solid", 64, 64, c.color);
    x += 150.0f;
  }
  const PngImage image = Render();
  x = 20.0f;
  for (const Case& c : cases) {
    const glm::vec2 middle{x + c.pixels * 0.5f, 20.0f + c.pixels * 0.5f};
    EXPECT_TRUE(Near(ScreenPixel(image, middle), Rgb(c.color), 4))
        << c.pixels << " pixels: " << Show(ScreenPixel(image, middle));
    x += 50.0f;
  }
}

TEST_F(OffscreenRender, ALargeSlicedPanelKeepsItsCornerRadiusInPixels) {
  AddCamera({0.0f, 1.0f, -6.0f});
  SceneObject& canvas = AddCanvas();
  // White, with corners rounded to 12 pixels: outside the quarter circles is clear.
  constexpr int kPixels = 64;
  constexpr float kRadius = 12.0f;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < kPixels; ++y)
    for (int x = 0; x < kPixels; ++x) {
      const glm::vec2 p{x + 0.5f, y + 0.5f};
      const glm::vec2 centre = glm::clamp(p, glm::vec2(kRadius), glm::vec2(kPixels - kRadius));
      const bool inside = glm::length(p - centre) <= kRadius;
      rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(inside ? 255 : 0)});
    }
  // 3 canvas units to a pixel: a border scale of 3 puts one texel on one pixel.
  auto& panel =
      Place(canvas, "panel", {60, 60}, {1800, 990}).gameObject().AddComponent<engine::Image>();
  panel.sprite = engine::Sprite("panel", kPixels, kPixels, rgba, glm::vec4(kRadius));
  panel.borderScale = 3.0f;
  panel.color = kRed;

  // Pixels: the panel spans 20..620 across and 20..350 up. Stretched whole, its corners would
  // have grown to about 110 by 60 pixels.
  const PngImage image = Render();
  const glm::vec2 min{20.0f, 20.0f}, max{620.0f, 350.0f};
  for (const glm::vec2 corner : {min + 1.0f, glm::vec2(max.x - 2.0f, min.y + 1.0f), max - 2.0f}) {
    EXPECT_TRUE(Near(ScreenPixel(image, corner), Rgb(kSky)))
        << "the corner itself is clear " << Show(ScreenPixel(image, corner));
  }
  const glm::vec2 alongLeft{min.x + 1.0f, min.y + kRadius + 3.0f};
  const glm::vec2 alongBottom{min.x + kRadius + 3.0f, min.y + 1.0f};
  const glm::vec2 alongTop{max.x - kRadius - 4.0f, max.y - 2.0f};
  for (const glm::vec2 edge : {alongLeft, alongBottom, alongTop}) {
    EXPECT_TRUE(Near(ScreenPixel(image, edge), Rgb(kRed), 4))
        << "just past the radius the edge is the panel's " << Show(ScreenPixel(image, edge));
  }
}

TEST_F(OffscreenRender, TextLabelIsDrawnInsideItsRectangleAtEveryScale) {
  AddCamera({0.0f, 1.0f, -6.0f});
  SceneObject& canvas = AddCanvas();
  auto& rect = Place(canvas, "levelText", {90, 720}, {600, 240});
  auto& label = rect.gameObject().AddComponent<engine::Text>();
  label.SetText("关卡 12");
  label.fontSize = 120;
  label.color = {1.0f, 1.0f, 0.0f, 1.0f};
  auto yellow = [](glm::u8vec4 p) { return p.x > 200 && p.y > 200 && p.z < 80; };

  // The rectangle in picture pixels (rows from the top) on a 640 x 360 screen: x 30..230,
  // y 40..120; twice that on 1280 x 720.
  for (int scale : {1, 2}) {
    SCOPED_TRACE("screen scale " + std::to_string(scale));
    const PngImage image = Render(3, kScreen * scale);
    const glm::ivec2 min = glm::ivec2(30, 40) * scale, max = glm::ivec2(230, 120) * scale;
    const int inside = CountPixels(image, min, max, yellow);
    EXPECT_GT(inside, 300 * scale * scale) << "the label's strokes";
    EXPECT_EQ(CountPixels(image, {0, 0}, kScreen * scale, yellow), inside)
        << "nothing of the label outside its rectangle";
    // Centred: some of it either side of the rectangle's middle.
    const int left = CountPixels(image, min, {130 * scale, max.y}, yellow);
    EXPECT_GT(left, inside / 4);
    EXPECT_LT(left, inside * 3 / 4);
  }
}

}  // namespace
