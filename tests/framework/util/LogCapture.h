#pragma once
#include "support/LogCapture.h"

namespace kids::test {

using LogCapture = testsupport::LogCapture;

} // namespace kids::test
