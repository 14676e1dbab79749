#pragma once

#include <string>

#include <gtest/gtest.h>

#include "bgi/framebuffer.h"

namespace bgi {

/// Test helper: compares `actual` pixel by pixel with the golden PNG at
/// `golden_path`. On a mismatch (or a missing golden) it writes
/// NAME_actual.png and NAME_diff.png (differences in light red over a dimmed
/// picture) into $DGLPLOT_BINARY_DIR/golden (or beside the golden file) and
/// explains how to accept the new picture. With the environment variable
/// UPDATE_GOLDEN=1 it writes `actual` as the new golden instead and succeeds.
::testing::AssertionResult MatchesGolden(const Framebuffer& actual,
                                         const std::string& golden_path);

}  // namespace bgi
