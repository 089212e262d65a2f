#include "evaluation/JumpMath.h"

double CalcEff(double FZ, double SZ)
{
    if (SZ == 0)
        return 0;
    // (FZ*1000)^2 / (SZ*1000) / 10 / 100, which is FZ^2 / SZ.
    const double fz = FZ * 1000;
    return fz * fz / (SZ * 1000) / 10 / 100;
}

double JumpHeight(double t)
{
    // Time to the apex tau = t / 2, take-off speed u = 9.81 * tau:
    // u * tau - 4.905 * tau^2 = 9.81 * t^2 / 8.
    const double tau = t / 2;
    const double u = 9.81 * tau;
    return u * tau - 4.905 * tau * tau;
}
