#pragma once

namespace velmora {

// x raised to the power y, the double nearest the exact value (ties to
// even), for every pair of doubles; the special values as the C library's
// pow gives them (pow(x, 0) and pow(1, y) are 1 even for NaN; a negative x
// takes a whole y, else NaN). The C library's pow is off by one unit in the
// last place now and then, and which results it misses depends on the
// library and, on the desktop, on the processor; this one is the same bits
// on every machine and in the browser.
//
// Whole exponents from 1 to 64 are squared out in double-double arithmetic;
// others go as exp(y log x), first in doubles that keep the errors of
// their large sums, then, where that leaves the rounding open, in
// double-double to within (1 + |y log x|) 2^-96 of the exact value, which
// decides all but about one pair in 2^40. A result that is exact or exactly
// halfway between two doubles (3^34, 9^1.5) is then formed with whole
// numbers. A pair that is neither but lies closer to halfway than that
// margin, of which none is known, would be rounded from the double-double
// value: still the same bits everywhere.
double RoundedPower(double x, double y);

}  // namespace velmora
