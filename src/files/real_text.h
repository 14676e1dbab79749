#pragma once

#include <string>

#include "real/real6.h"

namespace files {

/// The shortest decimal text that StrToReal reads back to the value of
/// `number`, for files people read and edit: "0", "20", "-0.5", "1E-9",
/// "3.14159265359". Values from 1E-4 to below 1E10 are written with a point
/// ("0.0001", "123456789"), others as digits and an exponent ("1.5E-7",
/// "1E20"). Every Real6 the program makes (by StoreReal6 or StrToReal)
/// reads back to the same bytes.
std::string ShortRealText(const real::Real6& number);

}  // namespace files
