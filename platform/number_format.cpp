// Numbers as the text output of the time writes them: a sign place (blank or "-"), the digits and
// one trailing blank. Reals are single precision: whole values print as integers, others with up
// to seven significant digits, without a leading zero before the decimal point.
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace kav5 {

std::string FormatNumber(long value) {
  const std::string digits =
      std::to_string(value < 0 ? -static_cast<unsigned long>(value) : static_cast<unsigned long>(value));
  return (value < 0 ? "-" : " ") + digits + " ";
}

std::string FormatReal(double value) {
  const auto single = static_cast<float>(value);
  const bool negative = single < 0;
  const double magnitude = std::fabs(static_cast<double>(single));
  std::string digits;
  if (magnitude == std::floor(magnitude) && magnitude < 1e7) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    digits = buffer;
  } else {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", magnitude);
    digits = buffer;
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
  }
  return (negative ? "-" : " ") + digits + " ";
}

}  // namespace kav5
