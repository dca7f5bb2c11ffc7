#pragma once
// A single-producer, single-consumer queue of samples: the main thread writes mixed sound,
// the audio device's thread reads it, and neither waits for the other.

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class AudioRingBuffer {
 public:
  explicit AudioRingBuffer(size_t capacity);  // rounded up to a power of two

  // Producer side. Writes what fits and returns how many samples that was.
  size_t Write(std::span<const float> samples);
  // Consumer side. Reads up to out.size() samples and returns how many it read.
  size_t Read(std::span<float> out);

  size_t size() const;  // samples queued, as seen from the calling side
  size_t capacity() const { return data_.size(); }

 private:
  std::vector<float> data_;
  size_t mask_;
  std::atomic<size_t> written_{0};
  std::atomic<size_t> read_{0};
};

}  // namespace engine
