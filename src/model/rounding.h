#pragma once
// "Rounded" without more said means the nearest whole number with halves to the even neighbour,
// as everywhere in the charts and analyses.
namespace alt {

double RoundHalfEven(double x);

// The nearest whole number to numerator / denominator for numerator ≥ 0 and denominator > 0,
// exact in integers so that a half is recognised as one.
long long RoundedQuotient(long long numerator, long long denominator);

}  // namespace alt
