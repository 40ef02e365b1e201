/*
 * Checks the object describing one transition: how its constructor fills in a missing speed, and
 * how its fields can be read by name while writes by name leave them unchanged.
 */
#include "vexa/lumo/core/LuTransitionValue.h"

#include <gtest/gtest.h>

namespace {

TEST(LuTransitionValue, DefaultsToTenStepsOfEaseInEaseOut) {
    // Undefined, zero and null all count as no speed given, so each must end in the same list,
    // whose text is "-100,100".
    for (const DynValue& speed : {DynValue(), DynValue(0), DynValue::null()}) {
        LuTransitionValue value(DynValue::bag({{"y", "-screen"}}), DynValue::bag({{"y", 0}}), 10,
                                speed);
        EXPECT_EQ(value.step(), 10);
        ASSERT_TRUE(value.speed().isList());
        EXPECT_EQ(value.speed().text(), "-100,100");
        EXPECT_EQ(value.start().get("y").text(), "-screen");
        EXPECT_TRUE(value.target().isUndefined());
    }
}

TEST(LuTransitionValue, FieldsAreReadByNameAndCannotBeWritten) {
    auto target = std::make_shared<PlainObject>("Sprite");
    auto value = std::make_shared<LuTransitionValue>(
        DynValue::bag({{"x", 0}}), DynValue::bag({{"x", 5}}), 4, 100, DynValue(target));
    EXPECT_EQ(value->getProperty("step").toNumber(), 4);
    EXPECT_EQ(value->getProperty("speed").toNumber(), 100);
    EXPECT_TRUE(value->getProperty("target").identical(DynValue(target)));
    EXPECT_EQ(value->getProperty("end").get("x").toNumber(), 5);
    // Neither write may take hold: the step count stays 4 and the end bag still gives 5 for x.
    value->setProperty("step", 99);
    value->setProperty("end", DynValue::bag());
    EXPECT_EQ(value->step(), 4);
    EXPECT_EQ(value->end().get("x").toNumber(), 5);
    EXPECT_TRUE(value->hasProperty("start"));
    EXPECT_EQ(value->kindName(), "LuTransitionValue");
}

} // namespace
