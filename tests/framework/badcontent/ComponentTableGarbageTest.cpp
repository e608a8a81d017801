// "componet.csv" with garbage in its number columns: each number reads by the C rules (what
// leads in digits counts, nothing readable is 0) and the row is still indexed, so the item
// keeps its picture and stays reachable; every row is logged with the position it got.
#include "engine/base/AutoreleasePool.h"
#include "framework/tables/KDCSVManager4Salon.h"
#include "framework/util/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(ComponentTableGarbage, NumbersReadByTheCRulesAndTheRowIsKept) {
    struct Case {
        const char* id;
        const char* z;
        const char* scale;
        const char* rotation;
        int wantId, wantZ;
        float wantScale, wantRotation;
    };
    const std::vector<Case> cases = {
        {"x7", "high", "big", "left", 0, 0, 0.0f, 0.0f},
        {"12abc", "  -3 ", "0.5x", "1e1deg", 12, -3, 0.5f, 10.0f},
        {"", "", "", "", 0, 0, 0.0f, 0.0f},
        {"+4", "--2", ".", "-.5", 4, 0, 0.0f, -0.5f},
        {"3.9", "0x10", "1,5", "  7", 3, 0, 1.0f, 7.0f},
    };
    std::string rows;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        rows += std::string(c.id) + ",top,top_" + std::to_string(i + 1) + ",top.png,\"{1,2}\"," + c.z + "," +
                (std::string(c.scale).find(',') != std::string::npos ? "\"" + std::string(c.scale) + "\"" : c.scale) +
                "," + c.rotation + ",\"{1,2,3}\",RGB\n";
    }
    testsupport::TempDir tmp;
    kids::test::LogCapture log;
    {
        kids::KDCSVManager4Salon table(tmp.write("componet.csv", rows));
        for (size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            const std::string name = "top_" + std::to_string(i + 1);
            const auto* list = table.getInfo("top", name.c_str());
            ASSERT_NE(list, nullptr) << name;
            ASSERT_EQ(list->size(), 1u) << name;
            const kids::SalonInfo& info = list->front();
            EXPECT_EQ(info.id, c.wantId) << '"' << c.id << '"';
            EXPECT_EQ(info.texture.zOrder, c.wantZ) << '"' << c.z << '"';
            EXPECT_FLOAT_EQ(info.texture.scale, c.wantScale) << '"' << c.scale << '"';
            EXPECT_FLOAT_EQ(info.texture.rotation, c.wantRotation) << '"' << c.rotation << '"';
            EXPECT_EQ(info.texture.fileName, "top.png");
        }
    }
    EXPECT_EQ(log.count("pointX: 1.000000, pointY: 2.000000"), cases.size());
    engine::AutoreleasePool::getInstance().clear();
}
