#pragma once
// The plain records that pass between the game and an advert network: a request, a revenue
// report, a failure.

#include <string>
#include <vector>

namespace engine {

struct AdRequest {
  std::vector<std::string> keywords;
};

// Revenue as the network reports it: a currency code and a value in its own unit.
struct AdValue {
  std::string currencyCode;
  long long value = 0;
};

struct AdError {
  std::string message;
};

}  // namespace engine
