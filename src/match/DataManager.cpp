/*
 * Reads and writes the stored values by key, with 0 as the reading for a key that was never
 * written. Coins, levels and kills are built up by reading the current value and storing the sum,
 * whereas the switches and first-play progress are replaced outright.
 */
#include "match/DataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

engine::Ref<DataManager> DataManager::ins;

void DataManager::Awake() {
  ins = this;
}

namespace {

// A total near the limit stays at it instead of wrapping to a debt.
int CoinsPlus(int value) {
  // The sum is formed in 64 bits before clamping: 2147483000 plus 1000 is 2147484000, which is
  // stored as 2147483647.
  const int64_t sum = int64_t{DataManager::GET_COIN()} + value;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void DataManager::SET_COIN(int value) {
  PlayerPrefs::SetInt(COIN, CoinsPlus(value));
}

void DataManager::BookRun(int coins) {
  // Both new values are worked out from the stored ones before the single write.
  PlayerPrefs::SetMany(
      {{std::string(COIN), CoinsPlus(coins)}, {std::string(LEVEL), GET_LEVEL() + 1}});
}

int DataManager::GET_COIN() {
  return PlayerPrefs::GetInt(COIN, 0);
}

void DataManager::SET_LEVEL(int value) {
  PlayerPrefs::SetInt(LEVEL, GET_LEVEL() + value);
}

int DataManager::GET_LEVEL() {
  return PlayerPrefs::GetInt(LEVEL, 0);
}

void DataManager::SET_BGM(float value) {
  PlayerPrefs::SetFloat(BGM, value);
}

float DataManager::GET_BGM() {
  return PlayerPrefs::GetFloat(BGM, 0.0f);
}

void DataManager::SET_SOUNDFX(float value) {
  PlayerPrefs::SetFloat(SOUNDFX, value);
}

float DataManager::GET_SOUNDFX() {
  return PlayerPrefs::GetFloat(SOUNDFX, 0.0f);
}

void DataManager::SET_FRISTPLAY(int value) {
  PlayerPrefs::SetInt(FRISTPLAY, value);
}

int DataManager::GET_FRISTPLAY() {
  return PlayerPrefs::GetInt(FRISTPLAY, 0);
}

std::string DataManager::KillKey(int id) {
  return std::string(KILLCOUNT_MONSTER) + std::to_string(id);
}

void DataManager::SetKillValue(int id) {
  // A kind never killed reads 0, so its first kill stores 1.
  PlayerPrefs::SetInt(KillKey(id), GetKillValue(id) + 1);
}

int DataManager::GetKillValue(int id) {
  return PlayerPrefs::GetInt(KillKey(id), 0);
}
