/*
 * Converts a SavedRun to and from a table of named values kept in the stored settings. The same
 * two field lists drive ToFields and FromFields, so both use the same names and types, and a field
 * added to a list is written, read and checked without further code. Load takes an empty table to
 * mean no run, and clears a table that FromFields rejects.
 */
#include "match/SavedRun.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// One stored field: its name, where it lives in the record, and its lowest sound value.
struct IntField {
  const char* name;
  int SavedRun::*member;
  int min;
  // Both limits are inclusive: weapon accepts 0 to 3, since kWeaponCount is 4.
  int max;
};
// Floats carry no limits of their own; FromFields accepts any finite value above zero.
struct FloatField {
  const char* name;
  float SavedRun::*member;
};

constexpr int kMaxInt = 2147483647;

const std::vector<IntField>& IntFields() {
  static const std::vector<IntField> fields = {
      {"wave", &SavedRun::wave, 1, kMaxInt},
      {"enemy_spawn_value", &SavedRun::enemySpawnValue, 1, kMaxInt},
      {"round", &SavedRun::round, 1, kMaxInt},
      // The shop only opens to a fighter that is alive.
      {"health", &SavedRun::health, 1, kMaxInt},
      {"health_max", &SavedRun::healthMax, 1, kMaxInt},
      {"damage", &SavedRun::damage, 0, kMaxInt},
      {"weapon", &SavedRun::weapon, 0, SavedRun::kWeaponCount - 1},
      {"ammo", &SavedRun::ammo, 0, kMaxInt},
      {"teammates", &SavedRun::teammates, 0, SavedRun::kMaxTeammates},
      {"kills", &SavedRun::kills, 0, kMaxInt},
      {"map", &SavedRun::map, 0, kMaxInt},
  };
  return fields;
}

const std::vector<FloatField>& FloatFields() {
  static const std::vector<FloatField> fields = {{"speed", &SavedRun::speed},
                                                 {"atk_speed", &SavedRun::atkSpeed}};
  return fields;
}

constexpr const char* kVersionField = "version";

}  // namespace

engine::StoredValues SavedRun::ToFields() const {
  engine::StoredValues fields;
  fields[kVersionField] = kVersion;
  for (const IntField& f : IntFields()) fields[f.name] = this->*f.member;
  for (const FloatField& f : FloatFields()) fields[f.name] = this->*f.member;
  return fields;
}

std::optional<SavedRun> SavedRun::FromFields(const engine::StoredValues& fields, std::string& why) {
  auto version = fields.find(kVersionField);
  // The type is tested before the value is read, because std::get throws when the variant holds
  // another type.
  if (version == fields.end() || std::get_if<int>(&version->second) == nullptr ||
      std::get<int>(version->second) != kVersion) {
    why = "not a version " + std::to_string(kVersion) + " record";
    return std::nullopt;
  }
  SavedRun run;
  // The first bad field ends the read with nothing returned, so no partly filled run gets out; a
  // wave of 0 is refused because its minimum is 1.
  for (const IntField& f : IntFields()) {
    auto found = fields.find(f.name);
    const int* value = found == fields.end() ? nullptr : std::get_if<int>(&found->second);
    if (!value || *value < f.min || *value > f.max) {
      why = std::string("its ") + f.name + " is missing or out of range";
      return std::nullopt;
    }
    run.*f.member = *value;
  }
  for (const FloatField& f : FloatFields()) {
    auto found = fields.find(f.name);
    const float* value = found == fields.end() ? nullptr : std::get_if<float>(&found->second);
    // The finite test is needed beside the lower bound: infinity is above zero, and comparing NaN
    // with zero gives false, so both would pass without it.
    if (!value || !std::isfinite(*value) || *value <= 0.0f) {
      why = std::string("its ") + f.name + " is missing or out of range";
      return std::nullopt;
    }
    run.*f.member = *value;
  }
  return run;
}

std::optional<SavedRun> SavedRun::Load() {
  const engine::StoredValues fields = engine::PlayerPrefs::GetTable(kTable);
  if (fields.empty()) return std::nullopt;
  std::string why;
  std::optional<SavedRun> run = FromFields(fields, why);
  if (run) return run;
  engine::Log::Line("saved run discarded: " + why);
  // With the rejected record deleted, the next Load finds an empty table and returns without
  // logging again.
  Clear();
  return std::nullopt;
}

void SavedRun::Store() const {
  engine::PlayerPrefs::SetTable(kTable, ToFields());
}

void SavedRun::Clear() {
  engine::PlayerPrefs::DeleteTable(kTable);
}
