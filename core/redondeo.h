// Rounding of amounts to a number of decimals: half away from zero, with a tolerance that lets a
// decimal half held a little below .5 by the double still round up.
#pragma once

// Rounds half away from zero to `decimales` places (negative places round to tens, hundreds...).
// A fraction from .45 up to .5 rounds up when its distance to .5, relative to the integer part,
// is below 1e-15. Infinities, NaN and values too large to hold a fraction come back unchanged.
// Any int is a valid count: beyond ±309 (10^309 exceeds every double) each rounds as ±309 does.
double RedondearDecimales(double valor, int decimales);

// The same with a ten times smaller tolerance (1e-16).
double RedondearDecimalesFino(double valor, int decimales);
