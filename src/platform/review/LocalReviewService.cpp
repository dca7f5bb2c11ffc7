/*
 * Plays a store's review flow on a clock that advances by frame time. Request and Launch only
 * queue an operation with a due time; OnFrameStart moves the clock, and AnswerDue then completes
 * requests and opens the dialog for launches. A launch whose dialog is shown stays incomplete
 * until Answer runs, from a button or the timeout. Queued operations therefore need OnFrameStart
 * to keep being called.
 */
#include "platform/review/LocalReviewService.h"

#include <algorithm>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/review/LocalReviewManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Over the game's canvases, under an advert's.
constexpr int kDialogOrder = 950;
constexpr glm::vec2 kDialogSize{760.0f, 300.0f};
constexpr glm::vec2 kStarSize{100.0f, 100.0f};
constexpr float kStarGap = 20.0f;
constexpr int kStars = 5;
const glm::vec4 kDialogColour{0.96f, 0.96f, 0.98f, 1.0f};
const glm::vec4 kStarColour{1.0f, 0.78f, 0.15f, 1.0f};
const glm::vec4 kInk{0.15f, 0.15f, 0.2f, 1.0f};

// The default of -1 leaves the number out of the trace; 0 is still written, as for "Not now".
void TraceReview(std::string_view what, int value = -1) {
  if (!Trace::enabled()) return;
  TraceEvent event("review");
  event.Str("what", what);
  if (value >= 0) event.Int("v", value);
  Trace::Emit(event);
}

RectTransform& Place(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) {
  auto& rect = RectTransform::Require(parent.CreateChild(name));
  rect.SetAnchors(anchor, anchor);
  // With the pivot on the anchor, position is the offset between matching points: anchor {0.5, 1}
  // and position {0, -60} put the top edge 60 units below the parent's top. Equal anchors make
  // sizeDelta the full size.
  rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return rect;
}

void Caption(SceneObject& parent, const std::string& name, const std::string& text, int size,
             glm::vec2 position, glm::vec2 box) {
  auto& label = Place(parent, name, {0.5f, 0.5f}, position, box).gameObject().AddComponent<Text>();
  // "Not now" is laid over its button as a sibling, so the text must not catch the press.
  label.raycastTarget = false;
  label.fontSize = size;
  label.color = kInk;
  label.SetText(text);
}

Button& PressBox(SceneObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                 glm::vec4 colour, std::function<void()> onClick) {
  auto& rect = Place(parent, name, {0.5f, 0.5f}, position, size);
  auto& image = rect.gameObject().AddComponent<Image>();
  image.color = colour;
  auto& button = rect.gameObject().AddComponent<Button>();
  button.image = &image;
  button.onClick.AddListener(std::move(onClick));
  return button;
}

// At the top, clear of the shop's cards and the HUD's buttons: the game goes on beneath it.
SceneObject& BuildDialog(LocalReviewService& service) {
  Engine& engine = *Engine::Current();
  SceneObject& root = engine.CreateObject("reviewDialog");
  root.AddComponent<Canvas>().sortOrder = kDialogOrder;
  // A scene change must not take the dialog away while its launch waits for an answer.
  engine.DontDestroyOnLoad(root);
  auto& box = Place(root, "reviewBox", {0.5f, 1.0f}, {0.0f, -60.0f}, kDialogSize);
  box.gameObject().AddComponent<Image>().color = kDialogColour;
  SceneObject& panel = box.gameObject();
  Caption(panel, "reviewTitle", "Enjoying Horde Arena?", 48, {0.0f, 95.0f}, {700.0f, 70.0f});
  // Centre of the leftmost star, so that the row is centred: -(5 - 1) * (100 + 20) * 0.5 = -240,
  // giving centres at -240, -120, 0, 120 and 240.
  const float first = -(kStars - 1) * (kStarSize.x + kStarGap) * 0.5f;
  for (int i = 0; i < kStars; ++i) {
    // A clear box to press with the star drawn by the font on it.
    Button& star = PressBox(panel, "reviewStar", {first + i * (kStarSize.x + kStarGap), 0.0f},
                            kStarSize, glm::vec4(0.0f), [&service, i] { service.Answer(i + 1); });
    auto& mark = Place(star.gameObject(), "reviewStarMark", {0.5f, 0.5f}, {0.0f, 0.0f}, kStarSize)
                     .gameObject()
                     .AddComponent<Text>();
    mark.raycastTarget = false;
    mark.fontSize = 90;
    mark.color = kStarColour;
    mark.SetText("\u2605");
  }
  PressBox(panel, "reviewLater", {0.0f, -100.0f}, {260.0f, 70.0f}, glm::vec4(0.8f, 0.8f, 0.85f, 1),
           [&service] { service.Answer(0); });
  Caption(panel, "reviewLaterText", "Not now", 36, {0.0f, -100.0f}, {260.0f, 60.0f});
  return root;
}

}  // namespace

std::unique_ptr<ReviewManager> LocalReviewService::CreateManager() {
  return std::make_unique<LocalReviewManager>(*this);
}

std::shared_ptr<ReviewFlowRequest> LocalReviewService::Request() {
  TraceReview("request");
  auto request = std::make_shared<ReviewFlowRequest>();
  pending_.push_back({clock_ + settings_.answerSeconds, request, nullptr});
  return request;
}

// The flow number is only traced; it is not matched against earlier requests.
std::shared_ptr<AsyncOperation> LocalReviewService::Launch(const ReviewInfo& info) {
  TraceReview("launch", info.flow);
  auto launch = std::make_shared<AsyncOperation>();
  pending_.push_back({clock_ + settings_.answerSeconds, nullptr, launch});
  return launch;
}

void LocalReviewService::OnFrameStart(float deltaTime) {
  clock_ += deltaTime;
  AnswerDue();
  // A dialog opened by AnswerDue in this same frame has an elapsed time of 0, so it stays for at
  // least one frame.
  const bool timedOut =
      settings_.closeAfterSeconds > 0.0f && clock_ - dialogOpenedAt_ >= settings_.closeAfterSeconds;
  if (dialog_ && timedOut) Answer(0);
}

void LocalReviewService::AnswerDue() {
  // Due entries are taken out before any is completed, since code run by a completion may call
  // Request or Launch and grow pending_. Such a new entry waits for a later frame even with a
  // delay of 0.
  std::vector<Pending> due;
  for (const auto& p : pending_)
    if (p.dueAt <= clock_) due.push_back(p);
  std::erase_if(pending_, [&](const Pending& p) { return p.dueAt <= clock_; });
  for (auto& p : due) {
    if (p.request) {
      if (settings_.fail) {
        p.request->error = "the store refused the request";
        TraceReview("error");
      } else {
        // Flows count from 1, and failed requests use up no number.
        p.request->info = ReviewInfo{++flows_};
        TraceReview("info", flows_);
      }
      // Last, so that whoever waits finds info or error already set.
      p.request->Complete();
      continue;
    }
    OpenDialog(p.launch);
  }
}

void LocalReviewService::OpenDialog(std::shared_ptr<AsyncOperation> launch) {
  // The store decides: one prompt a run, and none while one is up.
  if (prompted_ || dialog_) {
    TraceReview("not shown");
    launch->Complete();
    return;
  }
  // Never reset, so later launches complete without a dialog even after this one has closed.
  prompted_ = true;
  dialog_ = &BuildDialog(*this);
  dialogOpenedAt_ = clock_;
  dialogLaunch_ = std::move(launch);
  TraceReview("shown");
}

void LocalReviewService::Answer(int stars) {
  // A further press, or a timeout after a press, ends here, so the launch completes only once.
  if (!dialog_) return;
  TraceReview(stars > 0 ? "rated" : "not now", stars);
  Engine::Current()->Destroy(*dialog_);
  dialog_ = nullptr;
  // The launch is moved out and dialog_ cleared first, so code run by the completion sees no
  // dialog open.
  if (auto launch = std::exchange(dialogLaunch_, nullptr)) launch->Complete();
}

}  // namespace engine
