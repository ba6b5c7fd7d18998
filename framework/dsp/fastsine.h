// fastSin and fastCos: parabolic sine and cosine approximations (within 0.056 of the true ones).
#pragma once

// Exact at multiples of pi/2; 0.75 at pi/4.
float fastSin(float x);
float fastCos(float x);
