#pragma once
// The two jump formulas shared by the jump, CMJ and hopping evaluations.

// Efficiency from a flight time FZ and a support time SZ (both seconds):
// FZ^2 / SZ, 0 when SZ is 0.
double CalcEff(double FZ, double SZ);

// Jump height in metres from a flight time in seconds: 9.81 * t^2 / 8.
double JumpHeight(double t);
