// The component table is a process-wide singleton that can be loaded only once, and
// the launch tests load it from their own (empty) resource folder. Loading the
// generated table before any test runs gives every test of this program the real one.
#include "game/model/ModelFixture.h"

#include "engine/base/Log.h"

namespace {

class GeneratedTableEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (kids::KDCSVManager4Salon::getInstance()) return;
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(testsupport::contentRoot());
        files->setSearchPaths({});
        // The table logs every row it reads; no test is listening yet.
        engine::LogSink previous = engine::setLogSink([](const std::string&) {});
        kids::KDCSVManager4Salon::initData(SalonLaunchDelegate::kComponentTable);
        engine::setLogSink(previous);
        files->reset();
    }
};

[[maybe_unused]] ::testing::Environment* const kGeneratedTable =
    ::testing::AddGlobalTestEnvironment(new GeneratedTableEnvironment);

} // namespace
