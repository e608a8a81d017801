#pragma once
// Sets the global resolution type for one scope and puts the old value back when the
// scope ends, so a failed assertion cannot leave it changed for the tests that follow.
#include "framework/launch/Resolution.h"

namespace testsupport {

class ScopedResolutionType {
public:
    explicit ScopedResolutionType(int type) : m_before(kids::RESOLUTION_TYPE) { kids::RESOLUTION_TYPE = type; }
    ~ScopedResolutionType() { kids::RESOLUTION_TYPE = m_before; }
    ScopedResolutionType(const ScopedResolutionType&) = delete;
    ScopedResolutionType& operator=(const ScopedResolutionType&) = delete;

private:
    int m_before;
};

} // namespace testsupport
