#pragma once

#include <string>

namespace velmora {

// The shortest text that reads back to the same number, as std::to_chars
// writes it without a format: the fewest significant digits, in fixed or
// scientific notation ("1e-05", "123.25", "1e+22"), whichever is shorter,
// fixed on a tie; a whole number in fixed notation has all its digits.
// Only for finite values.
std::string ShortestNumber(double value);
std::string ShortestNumber(float value);

// The same texts found with printf alone: the fewest "%.*e" digits that
// read back, laid out as to_chars lays them out. Where the C++ library has
// no floating-point to_chars (the browser's), ShortestNumber is these.
std::string ShortestNumberByPrintf(double value);
std::string ShortestNumberByPrintf(float value);

}  // namespace velmora
