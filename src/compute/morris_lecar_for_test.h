#pragma once

// The Morris–Lecar neuron for the tests: once with helper definitions and
// once with each definition written out in place, so that both must give
// the same bits. V is the variable x, the recovery w is y.

#include <string>
#include <vector>

#include "model/definition.h"

namespace compute::testing {

/// C=20, gL=2, VL=-60, gCa=4.4, VCa=120, gK=8, VK=-84, V1=-1.2, V2=18, V3=2,
/// V4=30, phi=0.04, I=90 as NAME=VALUE texts.
inline const std::vector<std::string> kMorrisLecarParameters = {
    "C=20",    "gL=2",  "VL=-60", "gCa=4.4", "VCa=120",  "gK=8", "VK=-84",
    "V1=-1.2", "V2=18", "V3=2",   "V4=30",   "phi=0.04", "I=90",
};

inline const model::Definitions kMorrisLecarDefinitions = {
    {"minf", "0.5*(1+tanh((x-V1)/V2))"},
    {"winf", "0.5*(1+tanh((x-V3)/V4))"},
    {"tauw", "1/cosh((x-V3)/(2*V4))"},
};

/// dx/dt and dy/dt using the definitions.
inline const std::vector<std::string> kMorrisLecarFormulas = {
    "(I-gL*(x-VL)-gCa*minf*(x-VCa)-gK*y*(x-VK))/C",
    "phi*(winf-y)/tauw",
};

/// The same with every definition written out in parentheses in its place.
inline const std::vector<std::string> kMorrisLecarWrittenOut = {
    "(I-gL*(x-VL)-gCa*(0.5*(1+tanh((x-V1)/V2)))*(x-VCa)-gK*y*(x-VK))/C",
    "phi*(0.5*(1+tanh((x-V3)/V4))-y)/(1/cosh((x-V3)/(2*V4)))",
};

}  // namespace compute::testing
