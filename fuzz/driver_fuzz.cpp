// Fuzzes the driver's command parser: any bytes as lines of commands. Every line gets one line
// of JSON back, and nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "headless/driver.hpp"

using namespace glintmoss;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  Driver d(Driver::Options{});
  std::size_t start = 0;
  for (int lines = 0; start <= input.size() && lines < 64 && !d.finished(); ++lines) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    start = end + 1;
    // Waits are capped so that an input is a moment of play, not hours of it.
    if (line.rfind("wait", 0) == 0 && line.size() > 10) continue;
    const std::string answer = d.handle(line);
    if (answer.find('\n') != std::string::npos) std::abort();
    auto j = nlohmann::json::parse(answer, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("ok")) std::abort();
  }
  return 0;
}
