/*
 * Builds a run in layers and tears it down in reverse. RunApp loads the script first, then opens
 * the trace, creates the engine, installs the settings store, and registers services and scenes
 * before checking the requested one. RunHeadless and RunWindowed then share one order: script
 * prelude, scene, built-in player, frame loop. Script commands reach the game through the hooks,
 * which write preferences, steer the local advert network or locate widgets.
 */
#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/AutoPilot.h"
#include "content/Content.h"
#include "content/SoakMeter.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/harness/HeadlessRunner.h"
#include "platform/harness/Script.h"
#include "platform/harness/ScriptRunner.h"
#include "platform/harness/TraceFile.h"
#include "platform/input/Input.h"
#include "platform/render/gl/WindowedGame.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/WidgetLocator.h"

namespace {

// Keeps the trace sink installed for exactly the life of the run.
class TraceScope {
 public:
  // The sink is null when no trace was asked for.
  explicit TraceScope(engine::TraceSink* sink) { engine::Trace::SetSink(sink); }
  ~TraceScope() { engine::Trace::SetSink(nullptr); }
};

// Keeps a store installed behind PlayerPrefs for exactly the life of the run.
class SettingsScope {
 public:
  explicit SettingsScope(const std::filesystem::path& dataDir)
      : settings_(engine::StoredSettings::Open(dataDir)) {
    engine::PlayerPrefs::Install(settings_.get());
  }
  // The body of a destructor runs before its members are destroyed, so PlayerPrefs lets go of the
  // store while it still exists.
  ~SettingsScope() { engine::PlayerPrefs::Install(nullptr); }

 private:
  std::unique_ptr<engine::StoredSettings> settings_;
};

void WritePrefs(const std::string& key, bool isFloat, double value) {
  if (isFloat)
    engine::PlayerPrefs::SetFloat(key, static_cast<float>(value));
  else
    engine::PlayerPrefs::SetInt(key, static_cast<int>(value));
}

// `ads fill|nofill|earn|skip` set the local advert network.
void SetAdverts(const std::string& word) {
  // The cast gives null both when there is no advert network and when it is another kind, so one
  // check covers the two.
  auto* network = dynamic_cast<engine::LocalAdNetwork*>(
      engine::Engine::Current()->GetSystem<engine::AdNetwork>());
  if (!network) {
    engine::Log::Line("script: ads " + word + " ignored: no local advert network");
    return;
  }
  // Fill and earn are separate switches: "nofill" leaves the earn setting as it was, and a word
  // outside these four changes nothing.
  if (word == "fill" || word == "nofill") network->SetFill(word == "fill");
  if (word == "earn" || word == "skip") network->SetEarn(word == "earn");
}

// The hooks look up the current engine when called instead of capturing one, because RunApp builds
// them before its engine exists.
engine::ScriptRunner::Hooks ScriptHooks() {
  engine::ScriptRunner::Hooks hooks;
  hooks.prefs = WritePrefs;
  hooks.ads = SetAdverts;
  hooks.widgetCentre = [](const std::string& name, int index) {
    return engine::WidgetLocator::Centre(*engine::Engine::Current(), name, index);
  };
  return hooks;
}

// The built-in player when asked for, and on a soak run the meter that reports on it.
content::SoakMeter* InstallAutoPilot(engine::Engine& world, const CommandLine& options) {
  if (!options.autoplay) return nullptr;
  content::AutoPilot::Install(world).immortalFighter = options.immortal;
  // The meter exists only when autoplay and immortal are both set; callers must expect null
  // otherwise.
  if (!options.immortal) return nullptr;
  return &content::SoakMeter::Install(world, options.waves);
}

int RunWindowed(engine::Engine& world, const CommandLine& options,
                std::unique_ptr<engine::ScriptRunner> script) {
  engine::WindowOptions window;
  window.width = options.windowWidth;
  window.height = options.windowHeight;
  window.screenshotPath = options.screenshot;
  // An absent limit is passed as -1, for frames and seconds alike.
  window.frames = options.frames.value_or(-1);
  window.seconds = options.seconds.value_or(-1);
  window.dataDir = options.dataDir;
  engine::Input& input = *world.GetSystem<engine::Input>();
  if (script) {
    // Runs before the scene loads, so whatever the prelude sets is in place when the scene's
    // objects start.
    script->ApplyPrelude(world, input);
    // Past its end the run goes on without input to the frame of the picture.
    window.beforeFrame = [&world, &input, runner = script.get()] {
      runner->BeforeFrame(world, input);
    };
  }
  world.LoadSceneNow(options.scene);
  InstallAutoPilot(world, options);
  return engine::RunWindowed(world, window);
}

int RunHeadless(engine::Engine& world, const CommandLine& options,
                std::unique_ptr<engine::ScriptRunner> script) {
  engine::Input& input = *world.GetSystem<engine::Input>();
  if (script) script->ApplyPrelude(world, input);
  world.LoadSceneNow(options.scene);
  engine::HeadlessRunner::Limits limits{options.frames, options.seconds, {}};
  // The extra stop condition is added only with a wave goal; otherwise frames and seconds alone
  // set the limits.
  if (content::SoakMeter* meter = InstallAutoPilot(world, options); meter && options.waves > 0)
    limits.until = [meter] { return meter->finished(); };
  engine::HeadlessRunner::Run(world, input, script.get(), limits);
  return 0;
}

}  // namespace

int RunApp(const CommandLine& options) {
  std::unique_ptr<engine::ScriptRunner> script;
  try {
    // Loaded before the trace is opened, so a bad script ends the run without creating a trace
    // file.
    if (!options.script.empty())
      script = std::make_unique<engine::ScriptRunner>(engine::Script::Load(options.script),
                                                      ScriptHooks());
  } catch (const engine::ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }

  std::unique_ptr<engine::TraceFile> trace;
  if (!options.trace.empty()) {
    std::string error;
    trace = engine::TraceFile::Open(options.trace, error);
    if (!trace) {
      std::fprintf(stderr, "horde-arena: %s\n", error.c_str());
      return 2;
    }
  }
  // Declared before the engine and so destroyed after it: events from the engine's teardown still
  // find the sink, and the file outlives both.
  TraceScope traceScope(trace.get());

  const uint64_t seed = options.seed.value_or(engine::Random::FreshSeed());
  engine::Engine world(seed);
  // Logged even when drawn fresh, so that a run can be repeated by passing the number to --seed.
  engine::Log::Line("seed " + std::to_string(seed));
  const std::filesystem::path dataDir = options.dataDir.empty()
                                            ? engine::StoredSettings::PrefPath()
                                            : std::filesystem::path(options.dataDir);
  SettingsScope settings(dataDir);
  const content::Platform platform =
      options.headless ? content::Platform::Headless : content::Platform::Windowed;
  content::InstallServices(world, platform, dataDir);
  content::RegisterScenes(world, platform);
  // Can be checked only after registration; the command line has ruled out negative numbers alone.
  if (!world.HasScene(options.scene)) {
    std::fprintf(stderr, "horde-arena: --scene %d: no such scene\n", options.scene);
    return 2;
  }

  try {
    if (options.headless) return RunHeadless(world, options, std::move(script));
    return RunWindowed(world, options, std::move(script));
  } catch (const engine::ScriptError& e) {
    // Script errors can also surface while the run is under way, after loading succeeded.
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
