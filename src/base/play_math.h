// The maths of play, called through functions the compiler cannot see into: an optimising build
// would otherwise work out sin(30 degrees) and the like at compile time with a rounding of its own,
// and a replay recorded by one build would part from the same replay in another. Play code calls
// these, never the library functions directly.
#pragma once

double PlaySin(double x);
double PlayCos(double x);
double PlayAtan2(double y, double x);
