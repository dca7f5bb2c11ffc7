/*
 * Passes samples between two threads through a pair of running counters: each side stores only its
 * own, and that release store, met by the other side's acquire load, makes the copied samples or
 * freed slots visible first.
 */
#include "platform/audio/AudioRingBuffer.h"

#include <algorithm>
#include <bit>

namespace engine {

AudioRingBuffer::AudioRingBuffer(size_t capacity)
    : data_(std::bit_ceil(std::max<size_t>(capacity, 2))), mask_(data_.size() - 1) {}

size_t AudioRingBuffer::Write(std::span<const float> samples) {
  const size_t written = written_.load(std::memory_order_relaxed);
  const size_t read = read_.load(std::memory_order_acquire);
  // The counters are masked only when indexing, so their difference is the fill: with 8 slots, 10
  // written and 7 read, 3 are queued and 5 fit.
  const size_t n = std::min(samples.size(), data_.size() - (written - read));
  for (size_t i = 0; i < n; ++i) data_[(written + i) & mask_] = samples[i];
  written_.store(written + n, std::memory_order_release);
  return n;
}

size_t AudioRingBuffer::Read(std::span<float> out) {
  const size_t read = read_.load(std::memory_order_relaxed);
  const size_t written = written_.load(std::memory_order_acquire);
  const size_t n = std::min(out.size(), written - read);
  for (size_t i = 0; i < n; ++i) out[i] = data_[(read + i) & mask_];
  read_.store(read + n, std::memory_order_release);
  return n;
}

size_t AudioRingBuffer::size() const {
  return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
}

}  // namespace engine
