// SDL's events as the game's input: keys by position, the mouse in drawable pixels from the
// bottom-left on high-DPI windows, touches by finger index, SDL's mouse copies of touches
// ignored.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/gl/SdlInputFeed.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::SdlInputFeed;

// A window of 640 x 360 points drawn at twice the pixels, as on a high-DPI screen.
constexpr glm::ivec2 kWindow{640, 360};
constexpr glm::ivec2 kDrawable{1280, 720};

// Builds a zeroed event, so fields a test does not name read as 0. Only the scancode is filled in
// and the keycode stays 0, so a mapping that went by keycode would fail these tests.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = scancode;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// x and y are window points from the top-left, as SDL reports them. which tells a real mouse, 0
// here, from the copy SDL makes of a touch, SDL_TOUCH_MOUSEID.
SDL_Event MouseButtonEvent(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1, again from the
// top-left.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlInput : public testing::Test {
 protected:
  // The world owns the Input and the fixture keeps a reference to it, so world must be declared
  // before input, and input before feed, for each to exist when the next is built.
  SdlInput() : input(world.AddSystem(std::make_unique<Input>())), feed(input) {}
  void Feed(const SDL_Event& e) { feed.Feed(e, kWindow, kDrawable); }
  // The tests read the state only after a step: Feed hands events over, and Step runs the frame in
  // which presses and releases show.
  void Step() { world.Step(1.0f / 60.0f); }

  engine::Engine world{1};
  Input& input;
  SdlInputFeed feed;
};

struct KeyCase {
  SDL_Scancode scancode;
  KeyCode key;
};

class SdlKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, MapToTheGamesKeyCodes) {
  EXPECT_EQ(SdlInputFeed::KeyFor(GetParam().scancode), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    SdlInputFeed, SdlKeys,
    testing::Values(KeyCase{SDL_SCANCODE_A, KeyCode::A}, KeyCase{SDL_SCANCODE_W, KeyCode::W},
                    KeyCase{SDL_SCANCODE_Z, KeyCode::Z}, KeyCase{SDL_SCANCODE_1, KeyCode::Alpha1},
                    KeyCase{SDL_SCANCODE_9, KeyCode::Alpha9},
                    KeyCase{SDL_SCANCODE_0, KeyCode::Alpha0}, KeyCase{SDL_SCANCODE_F5, KeyCode::F5},
                    KeyCase{SDL_SCANCODE_F12, KeyCode::F12},
                    KeyCase{SDL_SCANCODE_LEFT, KeyCode::Left},
                    KeyCase{SDL_SCANCODE_KP_ENTER, KeyCode::Return},
                    KeyCase{SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}));

TEST(SdlInputFeed, KeysTheGameDoesNotKnowAreNotInput) {
  EXPECT_FALSE(SdlInputFeed::KeyFor(SDL_SCANCODE_PRINTSCREEN));
}

TEST_F(SdlInput, AKeyGoesDownOnceAndUpAgainWhateverItsRepeats) {
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F5));
  Step();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::F5));
  // The key is still held from the first event, so this one must leave GetKey true without setting
  // GetKeyDown again.
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F5, true));
  Step();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::F5)) << "a repeat is no new press";
  EXPECT_TRUE(input.GetKey(KeyCode::F5));
  Feed(KeyEvent(SDL_KEYUP, SDL_SCANCODE_F5));
  Step();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::F5));
  EXPECT_FALSE(input.GetKey(KeyCode::F5));
}

TEST_F(SdlInput, MouseIsInDrawablePixelsFromTheBottomLeft) {
  Feed(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 0, 0));
  Step();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // A point covers 2 x 2 pixels here and the position is its centre: x is (0 + 0.5) * 2 = 1, and
  // y, counted from the bottom, is 720 - 1 = 719.
  EXPECT_NEAR(input.mousePosition().x, 1.0f, 1e-4);
  EXPECT_NEAR(input.mousePosition().y, 719.0f, 1e-4) << "the top row";
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  // The last row of points is 359: (320 + 0.5) * 2 = 641 across, and 720 - 359.5 * 2 = 1 up.
  move.motion.x = 320;
  move.motion.y = 359;
  Feed(move);
  Step();
  EXPECT_NEAR(input.mousePosition().x, 641.0f, 1e-4);
  EXPECT_NEAR(input.mousePosition().y, 1.0f, 1e-4) << "the bottom row";
  EXPECT_TRUE(input.GetMouseButton(0));
}

TEST_F(SdlInput, TouchesTakeTheLowestFreeFingerIndexAndTheirMouseCopiesAreIgnored) {
  Feed(FingerEvent(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
  Feed(FingerEvent(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
  // Point (160, 90) is a quarter of the window each way, just where the first finger is, as SDL's
  // copy would be.
  Feed(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 160, 90, SDL_TOUCH_MOUSEID));
  Step();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  // 0.25 * 1280 = 320 across; (1 - 0.25) * 720 = 540 up from the bottom.
  EXPECT_NEAR(input.GetTouch(0).position.x, 320.0f, 1e-3);
  EXPECT_NEAR(input.GetTouch(0).position.y, 540.0f, 1e-3);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_FALSE(input.GetMouseButton(0)) << "a touch is not also a click";

  Feed(FingerEvent(SDL_FINGERUP, 9001, 0.25f, 0.25f));
  Step();
  // SDL's finger 42 still holds index 1, so the new finger gets 0, which the lifted one gave up a
  // step earlier.
  Feed(FingerEvent(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  Feed(FingerEvent(SDL_FINGERMOTION, 42, 0.8f, 0.5f));
  Step();
  // The indices are gathered and searched because the order of the touches is not part of what is
  // tested.
  std::vector<int> ids;
  for (const engine::Touch& t : input.touches()) ids.push_back(t.fingerId);
  EXPECT_NE(std::find(ids.begin(), ids.end(), 0), ids.end()) << "the freed index is reused";
  EXPECT_NE(std::find(ids.begin(), ids.end(), 1), ids.end());
}

TEST_F(SdlInput, LosingTheWindowReleasesWhatWasHeld) {
  Feed(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
  Feed(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, 10, 10));
  Step();
  // No key-up or button-up event is fed; the release alone must make the next step report W as
  // going up.
  feed.ReleaseAll();
  Step();
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(input.GetMouseButton(0));
}

}  // namespace
